// Decoded pictures before upload: the opaque bounds and the cut down to them, on any thread (no GL).
#pragma once

#include <cstdint>

#include "raylib.h"

// The rectangle of pixels with alpha above 0; empty for a fully transparent or empty image.
Rectangle GetOpaqueBounds(Image image);

// A single picture decoded and cut down to its opaque part, ready for upload; no GL needed, so any thread
// may make one. part has no data when the picture did not decode; then width and height are 0.
struct DecodedPicture {
    Image part{};
    int32_t width = 0;   // the whole picture's size
    int32_t height = 0;
    Rectangle bounds{0, 0, 0, 0};  // opaque bounds; part holds exactly them, or the whole picture
};
// Takes the image (unloads it); an empty image gives an empty result.
DecodedPicture CutToOpaquePart(Image image);
void UnloadDecodedPicture(DecodedPicture* picture);
