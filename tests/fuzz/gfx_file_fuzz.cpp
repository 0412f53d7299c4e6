// Feeds arbitrary bytes to the gfx.zkg reader and checks what it registered.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "assets/gfx_registry.h"

namespace {
// Loads each input into a freshly reset registry, then walks the slots and aborts when a used one
// lacks its own id, terminated strings, a permitted path or an empty texture. LeavesFolder
// supplies the rule for loose files: it catches absolute paths and a part that is exactly two
// dots, so a/../b counts but a..b does not.
bool LeavesFolder(const char* path) {
    if (path[0] == '/') return true;
    for (const char* p = path; *p; ++p) {
        const bool partStart = p == path || p[-1] == '/';
        if (partStart && p[0] == '.' && p[1] == '.' && (p[2] == '/' || p[2] == '\0')) return true;
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetGfxRegistry();
    ReadGfxRegistryBytes(data, size, "/base");
    for (int id = 0; id < kGfxSlotCount; ++id) {
        const GfxEntry* e = GetGfxEntry(id);
        if (!e) continue;
        if (e->state != GFX_FREE && e->state != GFX_REGISTERED) std::abort();
        if (e->state == GFX_FREE) continue;
        if (e->id != id) std::abort();
        // Terminators are checked first because the path tests below read two of these arrays as
        // strings.
        if (std::memchr(e->name, 0, sizeof e->name) == nullptr) std::abort();
        if (std::memchr(e->archivePath, 0, sizeof e->archivePath) == nullptr) std::abort();
        if (std::memchr(e->entryName, 0, sizeof e->entryName) == nullptr) std::abort();
        // A data file never names a file outside the game's folder as a loadable source.
        if (e->source == GFX_SOURCE_FILE && LeavesFolder(e->entryName)) std::abort();
        // An empty archive path passes; otherwise all six characters of /base/ must lead it.
        if ((e->source == GFX_SOURCE_ARCHIVE_NAME || e->source == GFX_SOURCE_ARCHIVE_INDEX) && e->archivePath[0] != '\0' &&
            std::strncmp(e->archivePath, "/base/", 6) != 0) {
            std::abort();
        }
        if (e->sprite.texture.id != 0) std::abort();
    }
    if (CountLoadedGfx() != 0) std::abort();
    return 0;
}
