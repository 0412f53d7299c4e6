// Feeds arbitrary bytes through the PNG payload path of archive entries, loose pictures and the saved
// game's pictures: the size pre-check (and for saved pictures the 84 x 54 check), then raylib's decoder.
// A decoded picture must have the sides its IHDR states.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "assets/archive.h"
#include "frontend/save_journal_sections.h"
#include "raylib.h"

namespace {

uint32_t BigEndianAt(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetTraceLogLevel(LOG_NONE);
    Image image = DecodeArchivePng(data, size);
    if (image.data) {
        // Only a payload that passed the pre-check decodes, so the IHDR sides are there to compare.
        if (size < 24 || !IsPngWithinSizeLimit(data, size)) std::abort();
        if (static_cast<uint32_t>(image.width) != BigEndianAt(data + 16) ||
            static_cast<uint32_t>(image.height) != BigEndianAt(data + 20)) {
            std::abort();
        }
    }
    UnloadImage(image);
    // The saved game's pictures: only 84 x 54 ones are decoded.
    uint32_t width = 0, height = 0;
    const bool stated = ReadPngSize(data, size, &width, &height);
    Image saved = DecodeSavedPicture(data, size);
    if (saved.data) {
        if (!stated || width != kSavePictureWidth || height != kSavePictureHeight) std::abort();
        if (saved.width != kSavePictureWidth || saved.height != kSavePictureHeight) std::abort();
    }
    UnloadImage(saved);
    return 0;
}
