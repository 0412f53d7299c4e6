// Window-test fixtures of the interface pieces: a bitmap font of solid 5 x 7 glyphs, solid-colour
// sprites and drawing into the screen target for read-back.
#pragma once

#include <cstdint>

#include "core/render_targets.h"
#include "assets/sprite.h"
#include "raylib.h"
#include "support/game_harness.h"

// Characters 32..126, each a solid white 5 x 7 block advancing 5 pixels: text of n characters at
// size 7 and spacing 1 is 6n - 1 pixels wide. Released with raylib's UnloadFont.
inline Font MakeFixtureFont() {
    constexpr int kGlyphs = 95;
    Image atlas = GenImageColor(kGlyphs * 6, 7, BLANK);
    for (int i = 0; i < kGlyphs; ++i) ImageDrawRectangle(&atlas, i * 6, 0, 5, 7, WHITE);
    Font font{};
    font.baseSize = 7;
    font.glyphCount = kGlyphs;
    font.texture = LoadTextureFromImage(atlas);
    UnloadImage(atlas);
    font.recs = static_cast<Rectangle*>(MemAlloc(kGlyphs * sizeof(Rectangle)));
    font.glyphs = static_cast<GlyphInfo*>(MemAlloc(kGlyphs * sizeof(GlyphInfo)));
    for (int i = 0; i < kGlyphs; ++i) {
        font.recs[i] = Rectangle{static_cast<float>(i * 6), 0, 5, 7};
        font.glyphs[i] = GlyphInfo{32 + i, 0, 0, 5, Image{}};
    }
    return font;
}

// The fixture font for one test, released when the test ends (while its window is still open).
struct FixtureFont {
    Font font = MakeFixtureFont();
    FixtureFont() = default;
    FixtureFont(const FixtureFont&) = delete;
    FixtureFont& operator=(const FixtureFont&) = delete;
    ~FixtureFont() { UnloadFont(font); }
    operator Font() const { return font; }
};

// A texture filled with one colour, as a single picture or as a sheet of frames.
inline SpriteImage MakeSolidSprite(int width, int height, Color colour, uint8_t kind = SPRITE_SINGLE,
                                   int frameWidth = 0, int frameHeight = 0) {
    Image image = GenImageColor(width, height, colour);
    SpriteImage sprite{};
    sprite.kind = kind;
    sprite.frameWidth = frameWidth;
    sprite.frameHeight = frameHeight;
    sprite.texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return sprite;
}

constexpr Color kFixtureBackground{30, 60, 90, 255};

// Clears the screen target, lets draw() paint it and presents it.
template <typename Draw>
void DrawOnScreenTarget(Draw draw) {
    BeginScreenTarget();
    ClearBackground(kFixtureBackground);
    draw();
    PresentScreenFrame();
}

inline bool PixelIs(const Image& image, int x, int y, Color colour) {
    return SameColor(GetImageColor(image, x, y), colour);
}
