// Feeds arbitrary font files to the TrueType check, then whatever passes to raylib's glyph loader (CPU only)
// at the game's two font sizes.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "assets/font_file_check.h"
#include "guarded_bytes.h"
#include "raylib.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceLogLevel(LOG_NONE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int fontSize : {22, 44}) {
        if (!IsFontFileSafeToRasterise(data, size, fontSize)) continue;
        GuardedBytes copy(data, size);
        if (!copy.bytes()) return 0;
        int count = 0;
        GlyphInfo* glyphs = LoadFontData(copy.bytes(), static_cast<int>(size), fontSize, nullptr, 0, FONT_DEFAULT, &count);
        UnloadFontData(glyphs, count);
    }
    return 0;
}
