// Extended glTF models: stand-ins until the extended runtime exists. Without the index fix-up raylib's
// 16-bit indices stay, which draw correctly below 65,536 vertices.
#include "view/ext_model.h"

#include <vector>

#include "assets/model_cache.h"

ExtModel* LoadExtModelFromMemory(const unsigned char*, int32_t) { return nullptr; }

ExtAnimation* LoadExtAnimationsFromMemory(const unsigned char*, int32_t, int32_t* count) {
    if (count) *count = 0;
    return nullptr;
}

void ReloadMeshIndices32(Model*, const unsigned char*, int32_t) {}

ExtModel* LoadExtModelFromArchive(const char* archivePath, const char* entryName) {
    std::vector<uint8_t> payload;
    if (!ReadModelPayload(archivePath, entryName, &payload, true)) return nullptr;
    return LoadExtModelFromMemory(payload.data(), static_cast<int32_t>(payload.size()));
}

ExtAnimation* LoadExtModelClipsFromArchive(const char* archivePath, const char* entryName, int* clipCount) {
    int32_t count = 0;
    if (clipCount) *clipCount = 0;
    std::vector<uint8_t> payload;
    if (!ReadModelPayload(archivePath, entryName, &payload, true)) return nullptr;
    ExtAnimation* clips = LoadExtAnimationsFromMemory(payload.data(), static_cast<int32_t>(payload.size()), &count);
    if (clipCount) *clipCount = count;
    return clips;
}
