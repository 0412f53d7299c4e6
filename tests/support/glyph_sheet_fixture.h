// A pad glyph sheet for window tests: 16 x 9 cells of 16 x 16 whose cell n has red n.
#pragma once

#include "assets/sprite.h"
#include "raylib.h"

// The caller unloads the texture. green tells sheets of different pad families apart.
inline SpriteImage MakeNumberedGlyphSheet(unsigned char green = 77) {
    Image image = GenImageColor(256, 144, BLANK);
    for (int n = 0; n < 144; ++n) {
        ImageDrawRectangle(&image, (n % 16) * 16, (n / 16) * 16, 16, 16,
                           Color{static_cast<unsigned char>(n), green, 0, 255});
    }
    SpriteImage sprite{};
    sprite.kind = SPRITE_SHEET;
    sprite.frameWidth = 16;
    sprite.frameHeight = 16;
    sprite.texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return sprite;
}
