// Decoding ahead: while a prefetch runs, worker threads read and decode the PNG entries of some archives,
// and the archive loaders of single pictures take the decoded pictures instead of decoding them themselves.
// Uploads stay on the calling thread in the loaders' own order, so what is loaded, in which order, and the
// log lines (a worker's lines are written when its picture is taken) are those of decoding one by one.
#pragma once

#include <cstdint>

#include "assets/decoded_picture.h"

inline constexpr int32_t kMaxPictureDecodeThreads = 16;

// 0 (the default): as many as the machine's hardware threads, at most 16; 1: no workers, no prefetch.
void SetPictureDecodeThreads(int32_t count);
// The count a prefetch would use now.
int32_t GetPictureDecodeThreads();

// Starts the workers over the archives' entries (in file order, each name once). Nothing happens with one
// thread, when a prefetch runs already or when no archive opens.
void BeginPicturePrefetch(const char* const* archivePaths, int32_t count);
// Stops and joins the workers and drops every picture not taken.
void EndPicturePrefetch();
bool IsPicturePrefetchRunning();

// The picture of that entry, decoded by the prefetch, waiting for it (or decoding it here when no worker
// has begun it); false when the prefetch does not cover the entry, or when a worker could not read it.
// Each entry is handed out once.
bool TakePrefetchedPicture(const char* archivePath, const char* entryName, DecodedPicture* out);
