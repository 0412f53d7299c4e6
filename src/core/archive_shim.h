// Stand-in for the sound loader and the writers of the resource archives until their reader lands:
// the same layout, entries stored without scrambling.
#pragma once

#include <cstdint>

struct SoundSlot;

bool LoadSoundFromArchive(SoundSlot* slot, const char* archivePath, const char* fileType, const char* entryName,
                          int32_t id, float baseVolume);
bool CreateArchive(const char* archivePath, const char* sourcePath, const char* entryName);
bool AppendArchiveEntry(const char* archivePath, const char* sourcePath, const char* entryName);
