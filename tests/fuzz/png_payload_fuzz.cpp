// Feeds arbitrary bytes through the PNG payload path of archive entries and loose pictures: the size
// pre-check, then raylib's decoder. A decoded picture must have the sides its IHDR states.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "assets/archive.h"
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
    return 0;
}
