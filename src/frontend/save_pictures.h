// The saved game's pictures: the thumbnail of the view and the waypoint pictures as PNG bytes. Needs a
// window; the sections themselves stay free of GL.
#pragma once

#include <cstdint>
#include <vector>

#include "raylib.h"

// Encodes an image as PNG bytes; empty when it cannot be encoded.
std::vector<uint8_t> EncodePicturePng(const Image& image);
// Fills gSavePictures: the 84 x 54 thumbnail of the 2D view of the party's place and a PNG of each set
// waypoint's picture. Runs outside every texture mode: a begun screen target is ended for it (its pixels
// stay) and begun again afterwards without clearing.
void BuildSavePictures();
