// A bitmap font of known glyph widths for the message window and keyboard tests.
#pragma once

#include "core/fonts.h"
#include "raylib.h"

// Characters 32..126 at base size 7: every glyph is a solid 5 x 7 block advancing 5 pixels, except
// the space (3 pixels, empty) and "~" (advance 0, a 7-pixel rectangle). With spacing 1 a plain text
// of n glyphs measures the sum of its advances + n - 1.
// Without a graphics context the texture id is a stand-in: the font measures but must not be drawn.
inline Font MakeGlyphFont(bool withTexture) {
    constexpr int kGlyphs = 95;
    constexpr int kCell = 8;
    Font font{};
    font.baseSize = 7;
    font.glyphCount = kGlyphs;
    font.recs = new Rectangle[kGlyphs];
    font.glyphs = new GlyphInfo[kGlyphs];
    for (int i = 0; i < kGlyphs; ++i) {
        const int codepoint = 32 + i;
        int width = 5;
        int advance = 5;
        if (codepoint == ' ') width = advance = 3;
        if (codepoint == '~') {
            width = 7;
            advance = 0;
        }
        font.recs[i] = Rectangle{static_cast<float>(i * kCell), 0, static_cast<float>(width), 7};
        font.glyphs[i] = GlyphInfo{codepoint, 0, 0, advance, Image{}};
    }
    if (withTexture) {
        Image atlas = GenImageColor(kGlyphs * kCell, 7, BLANK);
        for (int i = 1; i < kGlyphs; ++i) {
            ImageDrawRectangle(&atlas, i * kCell, 0, static_cast<int>(font.recs[i].width), 7, WHITE);
        }
        font.texture = LoadTextureFromImage(atlas);
        UnloadImage(atlas);
    } else {
        font.texture.id = 1;
        font.texture.width = kGlyphs * kCell;
        font.texture.height = 7;
    }
    return font;
}

// Puts the fixture into every game font slot; the slots were empty before.
inline void InstallGlyphFonts(bool withTexture) {
    const Font font = MakeGlyphFont(withTexture);
    for (int i = 0; i < FONT_COUNT; ++i) gFonts[i] = font;
}

inline void ClearGlyphFonts() {
    delete[] gFonts[0].recs;
    delete[] gFonts[0].glyphs;
    for (int i = 0; i < FONT_COUNT; ++i) gFonts[i] = Font{};
}

// Width of a plain fixture text of `letters` 5-pixel glyphs and `spaces` spaces.
constexpr int FixtureWidth(int letters, int spaces) {
    return letters * 5 + spaces * 3 + (letters + spaces - 1);
}
