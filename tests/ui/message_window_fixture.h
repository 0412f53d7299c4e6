// A bitmap font of known glyph widths for the message window and keyboard tests.
#pragma once

#include "support/glyph_sheet_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/archive.h"
#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/paths.h"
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

// Window-test helpers below need a graphics context.

// The close-button sheet "gfx-btnres2.png" (nine 8 x 13 frames: normal, hover and pressed slices in
// three colours) in "./data/gui.zkd", with the archive base pointed at the working folder.
constexpr Color kSheetNormal{10, 200, 10, 255};
constexpr Color kSheetHover{200, 10, 10, 255};
constexpr Color kSheetPressed{10, 10, 200, 255};

inline bool WriteCloseButtonArchive() {
    Image sheet = GenImageColor(72, 13, BLANK);
    const Color colours[3] = {kSheetNormal, kSheetHover, kSheetPressed};
    for (int f = 0; f < 9; ++f) ImageDrawRectangle(&sheet, f * 8, 0, 8, 13, colours[f / 3]);
    const bool exported = ExportImage(sheet, "btnres.png");
    UnloadImage(sheet);
    if (!exported || MakeDirectory("data") != 0) return false;
    std::snprintf(gArchiveBase, sizeof gArchiveBase, "%s", ".");
    return CreateArchive("data/gui.zkd", "btnres.png", "gfx-btnres2.png");
}

inline Color InfoPieceColour(int piece) { return Color{static_cast<unsigned char>(20 + piece * 25), 180, 40, 255}; }

// The nine info-window frame pictures (GFX 11..19) at their real sizes, each in its own colour.
inline void InstallInfoFramePictures() {
    const int sizes[9][2] = {{22, 33}, {1, 33}, {22, 33}, {22, 1}, {1, 1}, {22, 1}, {22, 21}, {1, 21}, {22, 21}};
    for (int k = 0; k < 9; ++k) {
        Image image = GenImageColor(sizes[k][0], sizes[k][1], InfoPieceColour(k));
        SpriteImage piece{};
        piece.kind = SPRITE_SINGLE;
        piece.texture = LoadTextureFromImage(image);
        UnloadImage(image);
        SetGfxSprite(11 + k, &piece);
    }
}

inline std::string Describe(Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

// Colour without alpha: the screen target's alpha channel is never shown.
inline bool SameRgb(Color a, Color b, int tolerance = 0) {
    auto near = [tolerance](unsigned char x, unsigned char y) { return std::abs(x - y) <= tolerance; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}
