// The opaque bounds scan and the cut of a decoded picture.
#include "assets/decoded_picture.h"

#include <cstring>

namespace {

// GetImageAlphaBorder's result for 8-bit RGBA pixels, read in place: rows from the top and the bottom, then
// each row only as far as it can widen the bounds.
Rectangle RgbaOpaqueBounds(const Image& image) {
    const auto* pixels = static_cast<const uint8_t*>(image.data);
    const size_t w = static_cast<size_t>(image.width);
    auto alpha = [&](int x, int y) { return pixels[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4 + 3]; };
    // Two pixels at a time: any alpha byte of the pair set.
    auto rowHasAlpha = [&](int y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * w * 4;
        size_t x = 0;
        for (; x + 2 <= w; x += 2) {
            uint64_t pair;
            std::memcpy(&pair, row + x * 4, sizeof pair);
            if ((pair & 0xFF000000FF000000ull) != 0) return true;
        }
        return x < w && row[x * 4 + 3] != 0;
    };
    int top = 0;
    while (top < image.height && !rowHasAlpha(top)) ++top;
    if (top == image.height) return Rectangle{0, 0, 0, 0};
    int bottom = image.height - 1;
    while (!rowHasAlpha(bottom)) --bottom;
    int left = image.width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < left; ++x) {
            if (alpha(x, y) != 0) {
                left = x;
                break;
            }
        }
        for (int x = image.width - 1; x > right; --x) {
            if (alpha(x, y) != 0) {
                right = x;
                break;
            }
        }
    }
    return Rectangle{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right + 1 - left),
                     static_cast<float>(bottom + 1 - top)};
}

}  // namespace

Rectangle GetOpaqueBounds(Image image) {
    if (!image.data || image.width <= 0 || image.height <= 0) return Rectangle{0, 0, 0, 0};
    if (image.format == PIXELFORMAT_UNCOMPRESSED_R8G8B8A8 && image.mipmaps <= 1) return RgbaOpaqueBounds(image);
    return GetImageAlphaBorder(image, 0.0f);
}

DecodedPicture CutToOpaquePart(Image image) {
    DecodedPicture out{};
    if (!image.data) return out;
    out.width = image.width;
    out.height = image.height;
    out.bounds = GetOpaqueBounds(image);
    const Rectangle b = out.bounds;
    const bool whole = b.x == 0 && b.y == 0 && b.width == static_cast<float>(image.width) &&
                       b.height == static_cast<float>(image.height);
    if (whole) {
        out.part = image;
        return out;
    }
    out.part = b.width > 0 && b.height > 0 ? ImageFromImage(image, b) : GenImageColor(1, 1, BLANK);
    UnloadImage(image);
    if (!out.part.data) out = DecodedPicture{};
    return out;
}

void UnloadDecodedPicture(DecodedPicture* picture) {
    if (!picture) return;
    UnloadImage(picture->part);
    *picture = DecodedPicture{};
}

