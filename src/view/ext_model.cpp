// Extended glTF models: stand-ins until the extended runtime exists. Without the index fix-up raylib's
// 16-bit indices stay, which draw correctly below 65,536 vertices.
#include "view/ext_model.h"

ExtModel* LoadExtModelFromMemory(const unsigned char*, int32_t) { return nullptr; }

ExtAnimation* LoadExtAnimationsFromMemory(const unsigned char*, int32_t, int32_t* count) {
    if (count) *count = 0;
    return nullptr;
}

void ReloadMeshIndices32(Model*, const unsigned char*, int32_t) {}
