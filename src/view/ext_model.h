// Extended glTF models (node table and morph targets) and their animation clips.
#pragma once

#include <cstdint>

#include "raylib.h"

struct ExtModel;
struct ExtAnimation;

// A model made from the bytes of a GLB file, or null. The bytes stay the caller's.
ExtModel* LoadExtModelFromMemory(const unsigned char* bytes, int32_t length);
// The animation clips of a GLB file, or null; count is set to 0 first.
ExtAnimation* LoadExtAnimationsFromMemory(const unsigned char* bytes, int32_t length, int32_t* count);
// Re-reads the index lists of a model raylib loaded from the same GLB bytes as 32-bit indices.
void ReloadMeshIndices32(Model* model, const unsigned char* bytes, int32_t length);

// Extended models and clips from archive entries, through the model payload check.
ExtModel* LoadExtModelFromArchive(const char* archivePath, const char* entryName);
// clipCount (may be null) is set to 0 before anything else.
ExtAnimation* LoadExtModelClipsFromArchive(const char* archivePath, const char* entryName, int* clipCount);
