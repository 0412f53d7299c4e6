// Archive models and model animations through one temporary file, and their run-long caches.
#include "assets/model_cache.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "assets/archive.h"
#include "assets/gltf_check.h"

// Loads models and animations from archives through a temporary file, since raylib's loaders take
// a path, and keeps the results in two fixed arrays searched by archive path and entry name. The
// Get functions look there first, then load, and store the result while a slot is free. Slots fill
// from the front and are not given up, so the pointers are shared and whoever receives a cached
// one must not unload it. The caches have no lock and each load uses the same temporary path, so
// loads must not overlap.
static ModelCacheEntry gModelCache[MODEL_CACHE_SLOTS];
static int gModelCacheCount = 0;
static AnimCacheEntry gAnimCache[ANIM_CACHE_SLOTS];
static int gAnimCacheCount = 0;

static ModelIndexFixup gIndexFixup = nullptr;
static ModelIndexRelease gIndexRelease = nullptr;

// Takes effect for later calls only: models loaded earlier are not passed to a new fixup, so this
// belongs before the first load. Either pointer may be null, which skips that step.
void SetModelIndexFixup(ModelIndexFixup fixup, ModelIndexRelease release) {
    gIndexFixup = fixup;
    gIndexRelease = release;
}

bool ReadModelPayload(const char* archivePath, const char* entryName, std::vector<uint8_t>* payload,
                      bool forAnimations) {
    // The entry must be read before it can be checked. After a refusal the payload still holds the
    // refused bytes, so callers have to go by the result.
    return ReadArchiveEntry(archivePath, entryName, payload) &&
           !(forAnimations ? IsGltfAnimationPayloadRefused(payload->data(), payload->size())
                            : IsGltfPayloadRefused(payload->data(), payload->size()));
}

// Writes the payload as the temporary model file; on failure the path is removed again.
static bool WriteTempModel(const std::vector<uint8_t>& payload, char* path, size_t pathSize) {
    if (!FormatPath(path, pathSize, "%s/data/tmp/tmp.glb", gSaveBase)) return false;
    FILE* f = std::fopen(path, "wb");
    bool ok = f != nullptr;
    if (ok && !payload.empty()) ok = std::fwrite(payload.data(), 1, payload.size(), f) == payload.size();
    // Closing writes out buffered data and can fail by itself, so its result counts too. It stands
    // first in the condition so that the file is closed even after a short write.
    if (f) ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::remove(path);
    return ok;
}

Model* LoadModelFromArchive(const char* archivePath, const char* entryName) {
    std::vector<uint8_t> payload;
    if (!ReadModelPayload(archivePath, entryName, &payload)) return nullptr;
    char path[kPathSize];
    if (!WriteTempModel(payload, path, sizeof path)) return nullptr;
    Model* model = new Model(LoadModel(path));
    // raylib has read the file by now, and the next load writes to the same name.
    std::remove(path);
    // The payload is freed when this function returns, so the fixup must not keep the pointer.
    if (gIndexFixup) gIndexFixup(model, payload.data(), static_cast<int32_t>(payload.size()));
    return model;
}

void UnloadArchiveModel(Model* model) {
    if (!model) return;
    // The release comes first because it needs the model's data while it still exists.
    if (gIndexRelease) gIndexRelease(*model);
    UnloadModelAndPose(*model);
    delete model;
}

void UnloadModelAndPose(Model model) {
    // Freed and cleared first, so that a raylib which frees them itself sees nulls.
    MemFree(model.currentPose);
    MemFree(model.boneMatrices);
    // model is a copy, so UnloadModel sees these nulls but the caller's own Model keeps its old
    // pointers and must not be used again.
    model.currentPose = nullptr;
    model.boneMatrices = nullptr;
    UnloadModel(model);
}

ModelAnimation* LoadModelAnimsFromArchive(const char* archivePath, const char* entryName, int* animCount) {
    std::vector<uint8_t> payload;
    if (!ReadModelPayload(archivePath, entryName, &payload, true)) return nullptr;
    char path[kPathSize];
    if (!WriteTempModel(payload, path, sizeof path)) return nullptr;
    // The caller's number is the starting value, and the two early returns leave *animCount
    // untouched, so it should be set before the call.
    int count = animCount ? *animCount : 0;
    ModelAnimation* anims = LoadModelAnimations(path, &count);
    std::remove(path);
    // A skinned model without animations comes back as an empty array: that is no animation either.
    if (anims && count <= 0) {
        UnloadModelAnimations(anims, 0);
        anims = nullptr;
        count = 0;
    }
    if (animCount) *animCount = count;
    return anims;
}

// True when the key fits the cache fields whole; a key that does not is never cached.
static bool KeyFits(const char* archivePath, const char* entryName) {
    // The strict comparison leaves room for the terminator: a name of 63 characters fits, one of
    // 64 does not.
    return archivePath && entryName && std::strlen(archivePath) < MODEL_CACHE_PATH_SIZE &&
           std::strlen(entryName) < MODEL_CACHE_NAME_SIZE;
}

static bool SameKey(const char* path, const char* name, const char* archivePath, const char* entryName) {
    return std::strcmp(path, archivePath) == 0 && std::strcmp(name, entryName) == 0;
}

static void StoreKey(char* path, char* name, const char* archivePath, const char* entryName) {
    // Callers test KeyFits first, so neither copy is cut; a shortened key could match a different
    // entry.
    std::snprintf(path, MODEL_CACHE_PATH_SIZE, "%s", archivePath);
    std::snprintf(name, MODEL_CACHE_NAME_SIZE, "%s", entryName);
}

Model* GetArchiveModel(const char* archivePath, const char* entryName) {
    if (!archivePath || !entryName) return nullptr;
    for (int i = 0; i < gModelCacheCount; ++i) {
        ModelCacheEntry& e = gModelCache[i];
        if (SameKey(e.archivePath, e.entryName, archivePath, entryName)) return e.model;
    }
    Model* model = LoadModelFromArchive(archivePath, entryName);
    // A model that finds no free slot or has too long a key is still returned, but each further
    // request for it loads another copy.
    if (model && gModelCacheCount < MODEL_CACHE_SLOTS && KeyFits(archivePath, entryName)) {
        ModelCacheEntry& e = gModelCache[gModelCacheCount++];
        StoreKey(e.archivePath, e.entryName, archivePath, entryName);
        e.model = model;
    }
    return model;
}

ModelAnimation* GetArchiveModelAnims(const char* archivePath, const char* entryName, int* animCount) {
    // Cleared before anything can return, so each early exit reports 0.
    if (animCount) *animCount = 0;
    if (!archivePath || !entryName) return nullptr;
    for (int i = 0; i < gAnimCacheCount; ++i) {
        AnimCacheEntry& e = gAnimCache[i];
        if (SameKey(e.archivePath, e.entryName, archivePath, entryName)) {
            if (animCount) *animCount = e.animCount;
            return e.anims;
        }
    }
    // A local count is used so that the cache stores the right number even when the caller passes
    // no animCount.
    int count = 0;
    ModelAnimation* anims = LoadModelAnimsFromArchive(archivePath, entryName, &count);
    if (animCount) *animCount = count;
    if (anims && gAnimCacheCount < ANIM_CACHE_SLOTS && KeyFits(archivePath, entryName)) {
        AnimCacheEntry& e = gAnimCache[gAnimCacheCount++];
        StoreKey(e.archivePath, e.entryName, archivePath, entryName);
        e.anims = anims;
        e.animCount = count;
    }
    return anims;
}

// Nothing here removes an entry, so both counts only grow, up to their slot limits.
int CountCachedModels() { return gModelCacheCount; }
int CountCachedModelAnims() { return gAnimCacheCount; }
