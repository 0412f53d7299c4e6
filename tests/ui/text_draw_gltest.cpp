#include "ui/text_draw.h"

#include <gtest/gtest.h>

#include <string>

#include "assets/gfx_registry.h"
#include "ui/ui_test_fixtures.h"

namespace {

constexpr Color kLeftCap{200, 0, 0, 255};
constexpr Color kRightCap{0, 200, 0, 255};
constexpr Color kCentre{0, 0, 200, 255};
constexpr Color kInk{0, 0, 0, 255};

// Tooltip pictures: 4 x 13 caps and a 2 x 13 centre tile, each one colour.
void InstallTooltipPictures() {
    SpriteImage left = MakeSolidSprite(4, 13, kLeftCap);
    SpriteImage right = MakeSolidSprite(4, 13, kRightCap);
    SpriteImage centre = MakeSolidSprite(2, 13, kCentre);
    SetGfxSprite(29, &left);
    SetGfxSprite(30, &right);
    SetGfxSprite(31, &centre);
}

}  // namespace

TEST(WordWrap, LineCountsWithTheFixtureFont) {
    OpenTestWindow();
    const FixtureFont font;
    struct Case {
        const char* text;
        int width;
        int lines;
    };
    // A word of n characters takes 6n - 1 pixels plus the 5-pixel space.
    const Case cases[] = {
        {"two  words", 200, 1},
        {"", 200, 1},
        {"a | b", 200, 2},
        {"a|b", 200, 1},
        {"a | | b", 200, 3},
        // An over-wide word leaves the first line empty.
        {"abcdefghij", 30, 2},
        // Two words of 16 each: 32 fits exactly, 31 does not.
        {"ab ab", 32, 1},
        {"ab ab", 31, 2},
        {"ab ab ab ab", 32, 2},
    };
    for (const Case& c : cases) {
        SplitWords(c.text);
        EXPECT_EQ(CountWrappedLines(font, c.width, 7, 1), c.lines) << c.text << " in " << c.width;
    }
}

TEST(WordWrap, DrawsLinesFontSizeApartAndNothingForAnEmptyTable) {
    OpenTestWindow();
    const FixtureFont font;
    int lines = 0;
    int emptyLines = 0;
    DrawOnScreenTarget([&] {
        SplitWords("ab cd | ef");
        lines = DrawWrappedWords(font, 10, 20, 20, 7, 1, kInk);
        SplitWords("");
        emptyLines = DrawWrappedWords(font, 300, 20, 20, 7, 1, kInk);
    });
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(emptyLines, 1);
    Image screen = ReadScreenTarget();
    // "ab" on line 1, "cd" wrapped to line 2 (y 27), "ef" after the break on line 3 (y 34).
    EXPECT_TRUE(PixelIs(screen, 10, 20, kInk));
    EXPECT_TRUE(PixelIs(screen, 20, 26, kInk));
    EXPECT_TRUE(PixelIs(screen, 21, 20, kFixtureBackground));
    EXPECT_TRUE(PixelIs(screen, 10, 27, kInk));
    EXPECT_TRUE(PixelIs(screen, 10, 34, kInk));
    EXPECT_TRUE(PixelIs(screen, 10, 41, kFixtureBackground));
    for (int x = 295; x < 330; ++x) EXPECT_TRUE(PixelIs(screen, x, 22, kFixtureBackground)) << x;
    UnloadImage(screen);
}

TEST(AlignedText, FlagsMoveTheTextByRoundedHalves) {
    OpenTestWindow();
    const FixtureFont font;
    struct Case {
        uint8_t centreX, centreY, rightAlign;
        int left, top;
    };
    // "abc" is 17 x 7: half width 8.5 rounds to 9, half height 3.5 to 4.
    const Case cases[] = {
        {0, 0, 0, 100, 50}, {1, 0, 0, 91, 50}, {0, 0, 1, 83, 50}, {1, 0, 1, 91, 50}, {0, 1, 0, 100, 46},
    };
    for (const Case& c : cases) {
        DrawOnScreenTarget([&] { DrawTextAligned(font, "abc", 100, 50, 7, 1.0f, kInk, c.centreX, c.centreY, c.rightAlign); });
        Image screen = ReadScreenTarget();
        SCOPED_TRACE(std::to_string(c.centreX) + std::to_string(c.centreY) + std::to_string(c.rightAlign));
        EXPECT_TRUE(PixelIs(screen, c.left, c.top, kInk));
        EXPECT_TRUE(PixelIs(screen, c.left - 1, c.top, kFixtureBackground));
        EXPECT_TRUE(PixelIs(screen, c.left, c.top - 1, kFixtureBackground));
        EXPECT_TRUE(PixelIs(screen, c.left + 16, c.top + 6, kInk));
        EXPECT_TRUE(PixelIs(screen, c.left + 17, c.top + 6, kFixtureBackground));
        UnloadImage(screen);
    }
}

TEST(AlignedText, AnEmptyFontDrawsAndMeasuresWithTheDefaultFont) {
    OpenTestWindow();
    const Font empty{};
    SplitWords("aaaa bbbb");
    // The default font measures the words: each is wider than the 10-pixel column.
    EXPECT_EQ(CountWrappedLines(empty, 10, 10, 1), 3);
    DrawOnScreenTarget([&] { DrawTextAligned(empty, "HELLO", 100, 50, 10, 1.0f, kInk, 0, 0, 0); });
    Image screen = ReadScreenTarget();
    int inked = 0;
    for (int y = 50; y < 60; ++y) {
        for (int x = 100; x < 140; ++x) inked += PixelIs(screen, x, y, kInk) ? 1 : 0;
    }
    EXPECT_GT(inked, 20);
    UnloadImage(screen);
}

TEST(Tooltip, ClampsAtTheScreenEdgesAndTheTop) {
    OpenTestWindow();
    InstallTooltipPictures();
    const FixtureFont font;
    // 17 characters: 101 pixels. At x 639: box 538..646, text 542..642.
    const std::string text(17, 'x');
    DrawOnScreenTarget([&] {
        DrawTooltip(text.c_str(), font, 639, 20);
        DrawTooltip("ab", font, 0, 100);
        DrawTooltip("ab", font, 300, 5);
        DrawTooltip(nullptr, font, 300, 200);
    });
    Image screen = ReadScreenTarget();
    // Right clamp: box top 6, left cap at 538..541, centre tiles up to the screen edge.
    EXPECT_TRUE(PixelIs(screen, 537, 10, kFixtureBackground));
    EXPECT_TRUE(PixelIs(screen, 538, 6, kLeftCap));
    EXPECT_TRUE(PixelIs(screen, 541, 18, kLeftCap));
    EXPECT_TRUE(PixelIs(screen, 538, 5, kFixtureBackground));
    EXPECT_TRUE(PixelIs(screen, 538, 19, kFixtureBackground));
    EXPECT_TRUE(PixelIs(screen, 542, 7, kCentre));
    EXPECT_TRUE(PixelIs(screen, 542, 8, kInk));
    EXPECT_TRUE(PixelIs(screen, 639, 14, kInk));
    EXPECT_TRUE(PixelIs(screen, 639, 6, kCentre));
    // Left clamp: box from x 0; "ab" (11 wide) in a 26-wide box: text at 13 - 6 = 7.
    EXPECT_TRUE(PixelIs(screen, 0, 86, kLeftCap));
    EXPECT_TRUE(PixelIs(screen, 22, 86, kRightCap));
    EXPECT_TRUE(PixelIs(screen, 26, 86, kFixtureBackground));
    EXPECT_TRUE(PixelIs(screen, 7, 88, kInk));
    EXPECT_TRUE(PixelIs(screen, 6, 88, kCentre));
    // Asked at y 5: drawn as at y 14, box top 0 from x 294, text at (301, 2).
    EXPECT_TRUE(PixelIs(screen, 294, 0, kLeftCap));
    EXPECT_TRUE(PixelIs(screen, 301, 2, kInk));
    EXPECT_TRUE(PixelIs(screen, 300, 2, kCentre));
    EXPECT_TRUE(PixelIs(screen, 301, 1, kCentre));
    // Nothing for a null text.
    EXPECT_TRUE(PixelIs(screen, 300, 190, kFixtureBackground));
    UnloadImage(screen);
}

TEST(MultilineTooltip, PlacesBelowNearTheTopAndKeepsSixteenLines) {
    OpenTestWindow();
    InstallTooltipPictures();
    const FixtureFont font;
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += std::string(i < 19 ? "ab|" : "ab");
    DrawOnScreenTarget([&] {
        // Two lines near the top: box 22 pixels below the point.
        DrawMultilineTooltip("abc abc", font, 100, 10, 20);
        DrawMultilineTooltip(twenty.c_str(), font, 400, 200, 200);
        DrawMultilineTooltip("", font, 250, 200, 200);
    });
    Image screen = ReadScreenTarget();
    // "abc" is 17 wide: box 27 wide from x 87, rows 32 .. 32 + 18 + 3.
    EXPECT_TRUE(PixelIs(screen, 87, 31, kFixtureBackground));
    EXPECT_TRUE(PixelIs(screen, 87, 32, kLeftCap));
    EXPECT_TRUE(PixelIs(screen, 87, 53, kLeftCap));
    EXPECT_TRUE(PixelIs(screen, 87, 54, kFixtureBackground));
    EXPECT_TRUE(PixelIs(screen, 113, 40, kRightCap));
    EXPECT_TRUE(PixelIs(screen, 114, 40, kFixtureBackground));
    EXPECT_TRUE(PixelIs(screen, 92, 34, kInk));
    EXPECT_TRUE(PixelIs(screen, 92, 43, kInk));
    // Sixteen lines of 9: text height 144, box top 200 - 149 = 51, last row 198.
    EXPECT_TRUE(PixelIs(screen, 400, 50, kFixtureBackground));
    EXPECT_TRUE(PixelIs(screen, 400, 51, kCentre));
    EXPECT_TRUE(PixelIs(screen, 400, 198, kCentre));
    EXPECT_TRUE(PixelIs(screen, 400, 199, kFixtureBackground));
    // Line 16 at y 51 + 2 + 135.
    const int left = 400 - 21 / 2;
    EXPECT_TRUE(PixelIs(screen, left + 5, 188, kInk));
    EXPECT_TRUE(PixelIs(screen, left + 5, 194, kInk));
    EXPECT_TRUE(PixelIs(screen, left + 5, 195, kCentre));
    // An empty text draws nothing.
    EXPECT_TRUE(PixelIs(screen, 250, 195, kFixtureBackground));
    UnloadImage(screen);
}

TEST(MultilineTooltip, PastTheBottomEndsOnTheLastRow) {
    OpenTestWindow();
    InstallTooltipPictures();
    const FixtureFont font;
    DrawOnScreenTarget([&] { DrawMultilineTooltip("ab|ab", font, 320, 400, 200); });
    Image screen = ReadScreenTarget();
    // Two lines: box 22 tall, pushed up to rows 338 .. 359.
    EXPECT_TRUE(PixelIs(screen, 320, 337, kFixtureBackground));
    EXPECT_TRUE(PixelIs(screen, 320, 338, kCentre));
    EXPECT_TRUE(PixelIs(screen, 320, 359, kCentre));
    UnloadImage(screen);
}
