// Reads name references from arbitrary record bytes: never past the end, always forward.
#include <cstdint>
#include <cstdlib>

#include "content/registry_refs.h"
#include "assets/anim_registry.h"
#include "assets/gfx_registry.h"

// Registers one picture and the built-in animations once per process, then decodes name references
// at successive positions of the input. The offset readers must advance and stay inside the bytes,
// and the cursor reader must end exactly at the input's size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        ResetGfxRegistry();
        ResetAnimRegistry();
        RegisterGfx(12, "chest_iron", 0, GFX_SOURCE_NONE, nullptr, nullptr, 0, SPRITE_SINGLE, 0, 0, 0);
        RegisterBuiltinAnims();
        ready = true;
    }
    size_t pos = 0;
    while (pos < size) {
        uint16_t gfx = 0, anim = 0;
        size_t next = ReadGfxRef(data, size, pos, &gfx);
        if (next <= pos || next > size || gfx > kGfxMaxId) abort();
        // Both offset readers start at the same position and must agree where the reference ends,
        // because the loop moves on by one shared step.
        if (ReadAnimRef(data, size, pos, &anim) != next || anim > kAnimMaxId) abort();
        pos = next;
    }
    ByteReader r = MakeByteReader(data, size);
    uint16_t id = 0;
    while (ReadAnimRef(r, &id)) {
        if (r.pos > size) abort();
    }
    if (r.pos != size) abort();
    return 0;
}
