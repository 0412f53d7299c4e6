#include "ui/window_frames.h"

#include <gtest/gtest.h>

#include "assets/gfx_registry.h"
#include "ui/pad_glyphs.h"
#include "ui/ui_test_fixtures.h"

namespace {

Color PieceColour(int piece) { return Color{static_cast<unsigned char>(20 + piece * 25), 180, 40, 255}; }

// The nine info-window pictures at their real sizes, piece k (reading order) in its own colour.
void InstallInfoFrame(bool withTopLeft = true) {
    const int sizes[9][2] = {{22, 33}, {1, 33}, {22, 33}, {22, 1}, {1, 1}, {22, 1}, {22, 21}, {1, 21}, {22, 21}};
    for (int k = 0; k < 9; ++k) {
        if (k == 0 && !withTopLeft) continue;
        SpriteImage piece = MakeSolidSprite(sizes[k][0], sizes[k][1], PieceColour(k));
        SetGfxSprite(11 + k, &piece);
    }
}

}  // namespace

TEST(InfoWindowFrame, TooSmallIsDrawnAtTheLeastSize) {
    OpenTestWindow();
    InstallInfoFrame();
    DrawOnScreenTarget([] { DrawInfoWindowFrame(100, 50, 10, 10); });
    Image screen = ReadScreenTarget();
    // 45 x 65 covered, nothing around it.
    int covered = 0;
    for (int y = 40; y < 130; ++y) {
        for (int x = 90; x < 160; ++x) {
            const bool inside = x >= 100 && x < 145 && y >= 50 && y < 115;
            const bool drawn = !PixelIs(screen, x, y, kFixtureBackground);
            EXPECT_EQ(drawn, inside) << x << "," << y;
            covered += drawn ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 45 * 65);
    // Each piece where it belongs: corners, one-pixel middle column and 11-row middle band.
    struct Probe {
        int x, y, piece;
    };
    const Probe probes[] = {
        {100, 50, 0}, {121, 82, 0}, {122, 50, 1}, {122, 82, 1}, {123, 50, 2}, {144, 82, 2},
        {100, 83, 3}, {121, 93, 3}, {122, 83, 4}, {122, 93, 4}, {123, 83, 5}, {144, 93, 5},
        {100, 94, 6}, {121, 114, 6}, {122, 94, 7}, {122, 114, 7}, {123, 94, 8}, {144, 114, 8},
    };
    for (const Probe& p : probes) EXPECT_TRUE(PixelIs(screen, p.x, p.y, PieceColour(p.piece))) << p.x << "," << p.y;
    UnloadImage(screen);
}

TEST(InfoWindowFrame, AMissingCornerIsSkipped) {
    OpenTestWindow();
    InstallInfoFrame(false);
    DrawOnScreenTarget([] { DrawInfoWindowFrame(100, 50, 100, 100); });
    Image screen = ReadScreenTarget();
    EXPECT_TRUE(PixelIs(screen, 100, 50, kFixtureBackground));
    EXPECT_TRUE(PixelIs(screen, 130, 50, PieceColour(1)));
    EXPECT_TRUE(PixelIs(screen, 199, 149, PieceColour(8)));
    UnloadImage(screen);
}

TEST(PadHintBar, UncountedGapsShiftTheRowAndDimmedLabelsFadeTheGlyph) {
    OpenTestWindow();
    const FixtureFont font;
    const Color glyph{250, 0, 0, 255};
    SpriteImage sheet = MakeSolidSprite(256, 144, glyph, SPRITE_SHEET, 16, 16);
    SetGfxSprite(kGfxXboxGlyphs, &sheet);
    const Color light{255, 244, 182, 255};
    const Color dimmed{50, 50, 50, 120};
    int ends[3] = {};
    DrawOnScreenTarget([&] {
        // "ab" is 11 wide: hint = 16 + 11 + 1 = 28; two hints and a gap: 66 drawn.
        ends[0] = DrawPadHintBar(0, 100, 200, font, PadHintList{{{97, "ab", &light}, {109, "ab", &light}}});
        ends[1] = DrawPadHintBar(0, 150, 200, font, PadHintList{{{97, "ab", &light}, {111, "ab", &light}}});
        ends[2] = DrawPadHintBar(0, 200, 200, font, PadHintList{{{97, "ab", &dimmed}}});
    });
    Image screen = ReadScreenTarget();
    // Centred start 100 - 33 = 67; with 109 the gap is not counted: 5 further right.
    EXPECT_TRUE(PixelIs(screen, 72, 103, glyph));
    EXPECT_TRUE(PixelIs(screen, 71, 103, kFixtureBackground));
    EXPECT_TRUE(PixelIs(screen, 67, 153, glyph));
    EXPECT_TRUE(PixelIs(screen, 66, 153, kFixtureBackground));
    EXPECT_EQ(ends[0], 72 + 66);
    EXPECT_EQ(ends[1], 67 + 66);
    // Glyph rows y + 3 .. y + 18; label at pen + 1, y + 8.
    EXPECT_TRUE(PixelIs(screen, 72, 118, glyph));
    EXPECT_TRUE(PixelIs(screen, 72, 119, kFixtureBackground));
    EXPECT_TRUE(PixelIs(screen, 89, 108, light));
    EXPECT_TRUE(PixelIs(screen, 89, 107, kFixtureBackground));
    // Second hint after the 10-pixel gap.
    EXPECT_TRUE(PixelIs(screen, 72 + 28 + 10, 103, glyph));
    // Dimmed label colour: glyph at alpha 175 over the background, label in its own colour.
    const int start = 100 - 14;
    const Color blended = GetImageColor(screen, start, 203);
    EXPECT_NEAR(blended.r, (250 * 175 + 30 * 80) / 255, 2);
    EXPECT_NEAR(blended.b, (0 * 175 + 90 * 80) / 255, 2);
    EXPECT_EQ(ends[2], start + 28);
    UnloadImage(screen);
}
