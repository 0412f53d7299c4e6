// 3D models and model animations loaded from archive entries, and the caches that share them for the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/paths.h"
#include "raylib.h"

inline constexpr int MODEL_CACHE_SLOTS = 400;
inline constexpr int ANIM_CACHE_SLOTS = 200;
// Keys are kept whole: a path built in a kPathSize buffer always fits, and entry names are at most 50.
inline constexpr size_t MODEL_CACHE_PATH_SIZE = kPathSize;
inline constexpr size_t MODEL_CACHE_NAME_SIZE = 64;

struct ModelCacheEntry {
    char archivePath[MODEL_CACHE_PATH_SIZE];
    char entryName[MODEL_CACHE_NAME_SIZE];
    Model* model;
};

struct AnimCacheEntry {
    char archivePath[MODEL_CACHE_PATH_SIZE];
    char entryName[MODEL_CACHE_NAME_SIZE];
    ModelAnimation* anims;
    int32_t animCount;
};

// The model payload of an entry, refused by the payload check (gltf_check.h).
bool ReadModelPayload(const char* archivePath, const char* entryName, std::vector<uint8_t>* payload,
                      bool forAnimations = false);

// Run on every model loaded from an archive, with its payload (the 32-bit index fix-up of the view), and
// its release, run on the model before it is unloaded.
using ModelIndexFixup = void (*)(Model* model, const unsigned char* bytes, int32_t size);
using ModelIndexRelease = void (*)(const Model& model);
void SetModelIndexFixup(ModelIndexFixup fixup, ModelIndexRelease release);

// A newly allocated model made from the entry (through "%s/data/tmp/tmp.glb" below the save base), or null.
Model* LoadModelFromArchive(const char* archivePath, const char* entryName);
// Releases and unloads a model of LoadModelFromArchive and frees it (never one the cache holds).
void UnloadArchiveModel(Model* model);
// raylib's UnloadModel, with the pose arrays of a skinned model that it leaves behind.
void UnloadModelAndPose(Model model);
// The cached model of that archive and entry, loaded on first use; null is not cached.
Model* GetArchiveModel(const char* archivePath, const char* entryName);
// The entry's animations, or null; animCount (may be null) is set by raylib's loader.
ModelAnimation* LoadModelAnimsFromArchive(const char* archivePath, const char* entryName, int* animCount);
// The cached animations, loaded on first use; animCount (may be null) is always set, 0 when none.
ModelAnimation* GetArchiveModelAnims(const char* archivePath, const char* entryName, int* animCount);

int CountCachedModels();
int CountCachedModelAnims();
