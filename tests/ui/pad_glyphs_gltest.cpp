/*
 * Draws controller glyphs and the fire-circle marker into an off-screen target and reads single
 * pixels back to see which sheet cell was used. Test sheets carry the cell number in red and a
 * per-sheet value in green, so one pixel identifies both the cell and the sheet. The sprite
 * registry and gInput.padFamily are global inputs to the drawers, so each test sets what it needs
 * before drawing. Reading comes after the draw callback has finished.
 */
#include "ui/pad_glyphs.h"

#include <gtest/gtest.h>

#include "assets/gfx_registry.h"
#include "core/input.h"
#include "support/glyph_sheet_fixture.h"
#include "ui/ui_test_fixtures.h"

namespace {

// The two greens must differ, because green is the only channel that tells one family's sheet from
// the other when the cell number is the same.
constexpr unsigned char kXboxGreen = 100;
constexpr unsigned char kPlayStationGreen = 200;

}  // namespace

TEST(PadGlyphs, EachDrawerPicksItsCellFromTheFamilySheet) {
    OpenTestWindow();
    SpriteImage xbox = MakeNumberedGlyphSheet(kXboxGreen);
    SpriteImage ps = MakeNumberedGlyphSheet(kPlayStationGreen);
    SetGfxSprite(kGfxXboxGlyphs, &xbox);
    SetGfxSprite(kGfxPlayStationGlyphs, &ps);

    using Drawer = void (*)(int, int, uint8_t);
    struct Case {
        Drawer draw;
        uint8_t arg;
        int cell;
    };
    // The argument picks one of two cells, and the order is not uniform: face buttons go up with 1
    // (85 to 86), triggers and bumpers go down (94 to 93), and the blink pair skips a cell (111 to
    // 113).
    const Case cases[] = {
        {DrawPadGlyphFaceDown, 0, 85},     {DrawPadGlyphFaceDown, 1, 86},
        {DrawPadGlyphFaceLeft, 0, 97},     {DrawPadGlyphFaceLeft, 1, 98},
        {DrawPadGlyphFaceUp, 0, 109},      {DrawPadGlyphFaceUp, 1, 110},
        {DrawPadGlyphFaceRight, 0, 121},   {DrawPadGlyphFaceRight, 1, 122},
        {DrawPadGlyphLeftTrigger, 0, 94},  {DrawPadGlyphLeftTrigger, 1, 93},
        {DrawPadGlyphRightTrigger, 0, 106}, {DrawPadGlyphRightTrigger, 1, 105},
        {DrawPadGlyphLeftBumper, 0, 118},  {DrawPadGlyphLeftBumper, 1, 117},
        {DrawPadGlyphRightBumper, 0, 130}, {DrawPadGlyphRightBumper, 1, 129},
        {DrawPadGlyphBlinkUpper, 0, 111},  {DrawPadGlyphBlinkUpper, 1, 113},
        {DrawPadGlyphBlinkLower, 0, 123},  {DrawPadGlyphBlinkLower, 1, 125},
    };
    struct Family {
        uint8_t family;
        unsigned char green;
    };
    // The unknown family uses the Xbox sheet.
    const Family families[] = {
        {PAD_UNKNOWN, kXboxGreen}, {PAD_XBOX_STYLE, kXboxGreen}, {PAD_PLAYSTATION_STYLE, kPlayStationGreen}};
    for (const Family& f : families) {
        // Set before drawing, since the drawers take no family argument. Both sheets stay
        // registered, so a wrong choice shows as the wrong green.
        gInput.padFamily = f.family;
        DrawOnScreenTarget([&] {
            int i = 0;
            for (const Case& c : cases) {
                // Slots are 20 pixels apart for 16-pixel glyphs, which leaves a 4-pixel gap of
                // background. Case 3 lands at x 60, y 10. The readback loop below must use the
                // same formula.
                c.draw((i % 20) * 20, 10 + (i / 20) * 20, c.arg);
                ++i;
            }
            DrawPadGlyphCell99(0, 60);
            DrawPadGlyphCell100(20, 60);
            DrawPadGlyphCell101(40, 60);
            DrawPadGlyphCell102(60, 60);
            DrawPadGlyphCell103(80, 60);
        });
        Image screen = ReadScreenTarget();
        int i = 0;
        for (const Case& c : cases) {
            const int x = (i % 20) * 20;
            const int y = 10 + (i / 20) * 20;
            const Color want{static_cast<unsigned char>(c.cell), f.green, 0, 255};
            EXPECT_TRUE(PixelIs(screen, x, y, want)) << "family " << int(f.family) << " case " << i;
            // The corners at +0 and +15 bound the glyph, and +16 must already be background, so a
            // wrong size or offset fails as well as a wrong cell.
            EXPECT_TRUE(PixelIs(screen, x + 15, y + 15, want)) << "family " << int(f.family) << " case " << i;
            EXPECT_TRUE(PixelIs(screen, x + 16, y, kFixtureBackground)) << "case " << i;
            ++i;
        }
        for (int k = 0; k < 5; ++k) {
            EXPECT_TRUE(PixelIs(screen, k * 20, 60, Color{static_cast<unsigned char>(99 + k), f.green, 0, 255}))
                << "cell " << 99 + k;
        }
        UnloadImage(screen);
    }
}

// Only the Xbox sheet is registered here while the family is PlayStation. The drawer must draw
// nothing rather than fall back to the other sheet; (105, 105) would lie inside the 16-pixel
// glyph.
TEST(PadGlyphs, NothingWithoutALoadedSheet) {
    OpenTestWindow();
    SpriteImage xbox = MakeNumberedGlyphSheet(kXboxGreen);
    SetGfxSprite(kGfxXboxGlyphs, &xbox);
    gInput.padFamily = PAD_PLAYSTATION_STYLE;
    DrawOnScreenTarget([] { DrawPadGlyphFaceDown(100, 100, 0); });
    EXPECT_TRUE(SameColor(ScreenPixel(105, 105), kFixtureBackground));
}

TEST(FireCircle, FrameIsCentredOnThePoint) {
    OpenTestWindow();
    // Four 11 x 11 frames side by side, frame k with red 50 k.
    Image image = GenImageColor(44, 11, BLANK);
    for (int k = 0; k < 4; ++k) {
        ImageDrawRectangle(&image, k * 11, 0, 11, 11, Color{static_cast<unsigned char>(50 * k), 0, 0, 255});
    }
    SpriteImage sheet{SPRITE_SHEET, 11, 11, LoadTextureFromImage(image)};
    UnloadImage(image);
    // Drawn once before the sheet is registered, to show that a missing sprite leaves the
    // background untouched.
    DrawOnScreenTarget([] { DrawFireCircleMarker(100, 100, 2); });
    Image before = ReadScreenTarget();
    EXPECT_TRUE(PixelIs(before, 100, 100, kFixtureBackground));
    UnloadImage(before);

    SetGfxSprite(kGfxFireCircle, &sheet);
    DrawOnScreenTarget([] { DrawFireCircleMarker(100, 100, 2); });
    Image screen = ReadScreenTarget();
    // Frame 2 has red 50 * 2 = 100. An 11-pixel frame centred on 100 covers 95 to 105, so 94 and
    // 106 are the first pixels outside it.
    const Color frame2{100, 0, 0, 255};
    EXPECT_TRUE(PixelIs(screen, 95, 95, frame2));
    EXPECT_TRUE(PixelIs(screen, 105, 105, frame2));
    EXPECT_TRUE(PixelIs(screen, 94, 100, kFixtureBackground));
    EXPECT_TRUE(PixelIs(screen, 106, 100, kFixtureBackground));
    UnloadImage(screen);
}
