// Feeds arbitrary pictures to the bitmap-font pre-scan: the first byte is the width, every further byte one
// pixel (odd bytes are the key colour).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "assets/font_image_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int width = data[0] % 64 + 1;
    const int height = static_cast<int>((size - 1) / width);
    if (height == 0) return 0;
    // Exactly sized, so that any read past the picture is caught.
    std::unique_ptr<Color[]> pixels(new Color[static_cast<size_t>(width) * height]);
    for (int i = 0; i < width * height; ++i) {
        const uint8_t b = data[1 + i];
        pixels[i] = (b & 1) ? MAGENTA : Color{b, static_cast<uint8_t>(b >> 1), 0, 255};
    }
    const int cells = CountFontImageCells(pixels.get(), width, height, MAGENTA);
    if (cells < 0 || cells > FONT_IMAGE_MAX_CELLS + 1 || cells > width * height) std::abort();
    return 0;
}
