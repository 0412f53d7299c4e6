/*
 * Draws sprites and tiled textures in a real window and compares the pixels read back with colours
 * worked out by hand. The small texture makers give texels colours that tell their position, so a
 * wrong frame, a shift or a flip shows up as a wrong colour. A drawing test opens the window
 * first, since textures cannot be uploaded without it, then draws between BeginCanvas and
 * EndCanvas and probes the returned image. The last tests go through picture files written to the
 * working directory and check the loaded records instead of pixels.
 */
#include "assets/sprite.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/game_state.h"
#include "core/render_targets.h"
#include "raylib.h"
#include "support/game_harness.h"

namespace {

// The makers' colours differ from this black: FrameColor has blue 200 and the gradient blue 90. A
// pixel equal to it was therefore not painted by a sprite.
constexpr Color kBackground{0, 0, 0, 255};

// Gives a cell its own colour, for instance column 1, row 1 is (60, 90, 200). The values fit a
// byte up to column 5 and row 3; larger sheets would wrap and could repeat colours.
Color FrameColor(int column, int row) {
    return Color{static_cast<unsigned char>(40 * column + 20), static_cast<unsigned char>(60 * row + 30), 200, 255};
}

// A sheet of columns x rows frames, each frame one flat colour.
Texture2D MakeFlatSheet(int columns, int rows, int frameW, int frameH) {
    Image img = GenImageColor(columns * frameW, rows * frameH, BLANK);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) ImageDrawRectangle(&img, c * frameW, r * frameH, frameW, frameH, FrameColor(c, r));
    }
    Texture2D t = LoadTextureFromImage(img);
    // The texture lives on the graphics card once uploaded, so the image in main memory can go at
    // once.
    UnloadImage(img);
    return t;
}

// Every texel different: red counts x, green counts y.
Texture2D MakeGradient(int w, int h) {
    Image img = GenImageColor(w, h, BLANK);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The factors keep neighbouring texels apart and still fit a byte at the largest size
            // used here, 64 x 24: red reaches 63 * 2 + 1 = 127 and green 23 * 5 + 1 = 116. Red
            // passes 255 from x = 128 on, green from y = 51 on.
            ImageDrawPixel(&img, x, y, Color{static_cast<unsigned char>(x * 2 + 1), static_cast<unsigned char>(y * 5 + 1), 90, 255});
        }
    }
    Texture2D t = LoadTextureFromImage(img);
    UnloadImage(img);
    return t;
}

// Four 5 x 5 quadrants: red, green / blue, yellow.
Texture2D MakeQuadrants() {
    Image img = GenImageColor(10, 10, BLANK);
    ImageDrawRectangle(&img, 0, 0, 5, 5, RED);
    ImageDrawRectangle(&img, 5, 0, 5, 5, GREEN);
    ImageDrawRectangle(&img, 0, 5, 5, 5, BLUE);
    ImageDrawRectangle(&img, 5, 5, 5, 5, YELLOW);
    Texture2D t = LoadTextureFromImage(img);
    UnloadImage(img);
    return t;
}

// Opens the screen target and wipes it, so pixels of an earlier test cannot satisfy or spoil a
// probe. Pair each call with EndCanvas.
void BeginCanvas() {
    BeginScreenTarget();
    ClearBackground(kBackground);
}

// Presents the frame before reading the target back. The returned image belongs to the caller, who
// must release it with UnloadImage.
Image EndCanvas() {
    PresentScreenFrame();
    return ReadScreenTarget();
}

bool Same(Color a, Color b) { return SameColor(a, b, 0); }

}  // namespace

TEST(SpriteDrawing, SheetFramesAreAddressedByNumberOrCell) {
    OpenTestWindow();
    SpriteImage sheet{SPRITE_SHEET, 24, 24, MakeFlatSheet(4, 3, 24, 24)};
    struct Case {
        int frame, column, row;
        int expectColumn, expectRow;
    };
    // With 4 columns, frame 5 is column 5 % 4 = 1, row 5 / 4 = 1, and frame 11 is column 3, row 2.
    // A frame of -1 hands the choice to column and row, while frame 0 is a real number and wins
    // over the cell (3, 2).
    const Case cases[] = {{4, 0, 0, 0, 1}, {5, 0, 0, 1, 1}, {-1, 3, 2, 3, 2}, {0, 3, 2, 0, 0}, {11, 0, 0, 3, 2}};
    BeginCanvas();
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        // Steps of 60 leave a gap even beside the 48-pixel frames at scale 2, so the background
        // probes just past an edge cannot hit the next sprite.
        DrawSpriteFrame(&sheet, 20 + i * 60, 20, WHITE, c.frame, c.column, c.row, 0, 1);
        DrawSpriteFrame(&sheet, 20 + i * 60, 100, WHITE, c.frame, c.column, c.row, 0, 2);
    }
    Image img = EndCanvas();
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        const int x = 20 + i * 60;
        const Color want = FrameColor(c.expectColumn, c.expectRow);
        EXPECT_TRUE(Same(GetImageColor(img, x, 20), want)) << "frame " << c.frame;
        // Row 43 is 20 + 23, so this is the last pixel of the 24 x 24 frame. Together with the
        // first pixel and the two probes just outside it pins the exact size.
        EXPECT_TRUE(Same(GetImageColor(img, x + 23, 43), want)) << "frame " << c.frame;
        EXPECT_TRUE(Same(GetImageColor(img, x + 24, 20), kBackground)) << "frame " << c.frame;
        EXPECT_TRUE(Same(GetImageColor(img, x, 44), kBackground)) << "frame " << c.frame;
        // Scale 2 fills 48 x 48.
        EXPECT_TRUE(Same(GetImageColor(img, x + 47, 147), want)) << "frame " << c.frame;
        EXPECT_TRUE(Same(GetImageColor(img, x + 48, 100), kBackground)) << "frame " << c.frame;
        EXPECT_TRUE(Same(GetImageColor(img, x, 148), kBackground)) << "frame " << c.frame;
    }
    UnloadImage(img);
}

TEST(SpriteDrawing, SinglePictureIgnoresFrameArguments) {
    OpenTestWindow();
    SpriteImage single{SPRITE_SINGLE, 5, 5, MakeGradient(30, 20)};
    BeginCanvas();
    // The frame number, the cell and the 5 x 5 frame size in the record are all decoys: a single
    // picture must come out whole, 30 x 20 at scale 2, hence 60 x 40 pixels.
    DrawSpriteFrame(&single, 100, 100, WHITE, 5, 3, 2, 0, 2);
    Image img = EndCanvas();
    // The expected colours are read back from the texture itself. At scale 2 a texel covers 2 x 2
    // pixels, so pixel (x, y) must show texel (x / 2, y / 2).
    Image src = LoadImageFromTexture(single.texture);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            ASSERT_TRUE(Same(GetImageColor(img, 100 + x, 100 + y), GetImageColor(src, x / 2, y / 2))) << x << "," << y;
        }
    }
    EXPECT_TRUE(Same(GetImageColor(img, 160, 100), kBackground));
    EXPECT_TRUE(Same(GetImageColor(img, 100, 140), kBackground));
    UnloadImage(src);
    UnloadImage(img);
}

TEST(SpriteDrawing, TiledTextureRepeatsAndCutsTheLastColumnAndRow) {
    OpenTestWindow();
    const Texture2D quads = MakeQuadrants();
    BeginCanvas();
    // A tile is 10 * 2 = 20 pixels wide and high. The width of 50 holds two full tiles and 10
    // pixels of a third, which is 5 texels; the height of 30 holds one full tile and 10 pixels of
    // a second.
    DrawTiledTexture(quads, {0, 0, 10, 10}, {200, 100, 50, 30}, {0, 0}, 0, 2, WHITE);
    Image img = EndCanvas();
    struct Probe {
        int x, y;
        Color want;
    };
    // Probe positions count from the destination's corner at (200, 100), so -1 is the pixel just
    // before it.
    const Probe probes[] = {
        // Full tiles at x 0 and 20.
        {0, 0, RED}, {15, 5, GREEN}, {5, 15, BLUE}, {15, 15, YELLOW}, {20, 0, RED}, {39, 19, YELLOW},
        // The last column, 10 wide, holds the left half of the source.
        {40, 0, RED}, {49, 9, RED}, {40, 10, BLUE}, {49, 19, BLUE},
        // The bottom row, 10 high, holds the top half.
        {0, 20, RED}, {10, 29, GREEN}, {39, 29, GREEN}, {49, 29, RED},
        // Nothing beyond the destination.
        {50, 0, kBackground}, {0, 30, kBackground}, {-1, 0, kBackground}, {0, -1, kBackground},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(Same(GetImageColor(img, 200 + p.x, 100 + p.y), p.want)) << p.x << "," << p.y;
    }
    UnloadImage(img);
}

// One-texel pieces are drawn as one stretched quad: every pixel still shows the chosen texel, never a neighbour,
// and the piece ends where the destination ends.
TEST(SpriteDrawing, OneTexelPiecesFillTheirRectangleWithThatTexelOnly) {
    OpenTestWindow();
    const Texture2D gradient = MakeGradient(5, 4);
    struct Case {
        Rectangle source;
        Rectangle dest;
    };
    const Case cases[] = {
        {{2, 1, 1, 1}, {100, 50, 157, 62}},  // a window's centre
        {{0, 2, 5, 1}, {300, 50, 5, 40}},    // a left or right edge: one row, stretched down
        {{3, 0, 1, 4}, {400, 50, 90, 4}},    // a top or bottom edge: one column, stretched across
    };
    for (const Case& c : cases) {
        BeginCanvas();
        DrawTiledTexture(gradient, c.source, c.dest, {0, 0}, 0, 1, WHITE);
        Image img = EndCanvas();
        const int x0 = static_cast<int>(c.dest.x), y0 = static_cast<int>(c.dest.y);
        const int w = static_cast<int>(c.dest.width), h = static_cast<int>(c.dest.height);
        // Counting the mismatches gives one message per case. The largest case compares 159 x 64
        // pixels, and a failed expectation for each would bury the result.
        int wrong = 0;
        // Running from -1 up to and including h, and likewise for w, adds a ring one pixel wide
        // around the destination, which must still be background.
        for (int y = -1; y <= h; ++y) {
            for (int x = -1; x <= w; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < w && y < h;
                // Along a side where the source is one texel wide the wanted texel stays put;
                // along the other it advances with the pixel, as the scale is 1. In the row case
                // pixel (3, 17) wants texel (3, 2), colour (7, 11, 90).
                const int tx = static_cast<int>(c.source.x) + (c.source.width == 1 ? 0 : x);
                const int ty = static_cast<int>(c.source.y) + (c.source.height == 1 ? 0 : y);
                const Color want = inside ? Color{static_cast<unsigned char>(tx * 2 + 1),
                                                  static_cast<unsigned char>(ty * 5 + 1), 90, 255}
                                          : kBackground;
                if (!Same(GetImageColor(img, x0 + x, y0 + y), want)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << c.dest.x;
        UnloadImage(img);
    }
    UnloadTexture(gradient);
}

TEST(SpriteDrawing, TileUnderOnePixelDrawsNothingAndReturns) {
    OpenTestWindow();
    const Texture2D quads = MakeQuadrants();
    SpriteImage sheet{SPRITE_SHEET, 10, 10, quads};
    BeginCanvas();
    // 10 * 0.05 = 0.5 truncates to a tile of 0 pixels. Stepping by that size would never reach the
    // end of the destination, so the call has to give up before it starts.
    DrawTiledTexture(quads, {0, 0, 10, 10}, {0, 0, 300, 300}, {0, 0}, 0, 0.05f, WHITE);
    // The destination is narrower than a tile, so this is a single column whose tile height is
    // -10. Stepping down by it would move away from the end.
    DrawTiledTexture(quads, {0, 0, 10, -10}, {0, 0, 5, 300}, {0, 0}, 0, 1, WHITE);
    SpriteImage zero{SPRITE_SHEET, 0, 0, quads};  // a sheet whose frame size is 0 is invisible
    DrawSpriteFrame(&zero, 10, 10, WHITE, 3, 0, 0, 0, 1);
    DrawSpriteFrame(&sheet, 10, 10, WHITE, 0, 0, 0, 0, 0);
    Image img = EndCanvas();
    int lit = 0;
    // Scans the 640 x 360 pixels from the origin, since a stray tile could land anywhere and not
    // just near the places named in the calls.
    for (int y = 0; y < 360; ++y) {
        for (int x = 0; x < 640; ++x) lit += !Same(GetImageColor(img, x, y), kBackground);
    }
    EXPECT_EQ(lit, 0);
    UnloadImage(img);
}

TEST(SpriteDrawing, MirroredFillsTheSameRectangleFlipped) {
    OpenTestWindow();
    SpriteImage sheet{SPRITE_SHEET, 16, 12, MakeGradient(64, 24)};
    SpriteImage single{SPRITE_SINGLE, 0, 0, MakeGradient(20, 10)};
    BeginCanvas();
    // The 64 x 24 gradient holds 4 x 2 frames of 16 x 12. The normal drawings at x = 50 serve as
    // reference for the mirrored ones at x = 200, on the same y and with the same arguments.
    DrawSpriteFrame(&sheet, 50, 50, WHITE, -1, 2, 1, 0, 2);
    DrawSpriteFrameMirrored(&sheet, 200, 50, WHITE, -1, 2, 1, 0, 2);
    DrawSpriteFrame(&sheet, 50, 150, WHITE, 2, 0, 0, 0, 1);
    DrawSpriteFrameMirrored(&sheet, 200, 150, WHITE, 2, 0, 0, 0, 1);
    DrawSpriteFrame(&single, 50, 250, WHITE, 0, 0, 0, 0, 2);
    DrawSpriteFrameMirrored(&single, 200, 250, WHITE, 0, 0, 0, 0, 2);
    Image img = EndCanvas();
    struct Case {
        int y, w, h;
    };
    // These are the drawn sizes: a 16 x 12 frame at scale 2, the same at scale 1, and the 20 x 10
    // single picture at scale 2.
    const Case cases[] = {{50, 32, 24}, {150, 16, 12}, {250, 40, 20}};
    for (const Case& c : cases) {
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const Color normal = GetImageColor(img, 50 + x, c.y + y);
                // Without this check two empty rectangles would count as perfect mirror images.
                ASSERT_FALSE(Same(normal, kBackground)) << c.y;
                // Column x of the normal drawing must appear at w - 1 - x of the mirrored one: for
                // w = 32, pixel 50 is compared with pixel 231. The rectangle itself must not move
                // when flipped.
                ASSERT_TRUE(Same(GetImageColor(img, 200 + c.w - 1 - x, c.y + y), normal)) << c.y << ": " << x << "," << y;
            }
        }
        EXPECT_TRUE(Same(GetImageColor(img, 199, c.y), kBackground)) << c.y;
        EXPECT_TRUE(Same(GetImageColor(img, 200 + c.w, c.y), kBackground)) << c.y;
        EXPECT_TRUE(Same(GetImageColor(img, 200, c.y + c.h), kBackground)) << c.y;
    }
    UnloadImage(img);
}

TEST(SpriteDrawing, CursorIsNotDrawnWhilePointerIsSuppressed) {
    OpenTestWindow();
    SpriteImage cursor{SPRITE_SHEET, 8, 8, MakeFlatSheet(2, 1, 8, 8)};
    // The flag is a global shared with the other tests in the process, so it has to be cleared
    // again below or later cursor drawings would stay hidden.
    gPointerSuppressed = true;
    BeginCanvas();
    DrawCursorSpriteFrame(&cursor, 10, 10, WHITE, 1, 0, 0, 0, 1);
    Image hidden = EndCanvas();
    gPointerSuppressed = false;
    BeginCanvas();
    DrawCursorSpriteFrame(&cursor, 10, 10, WHITE, 1, 0, 0, 0, 1);
    Image shown = EndCanvas();
    EXPECT_TRUE(Same(GetImageColor(hidden, 12, 12), kBackground));
    // Drawing again with the flag cleared proves that the hidden result came from the flag and not
    // from bad arguments. Frame 1 of the 2 x 1 sheet is column 1, row 0.
    EXPECT_TRUE(Same(GetImageColor(shown, 12, 12), FrameColor(1, 0)));
    UnloadImage(hidden);
    UnloadImage(shown);
}

TEST(SpriteImages, LoadGridAndFreeAPictureFile) {
    OpenTestWindow();
    Image img = GenImageColor(100, 30, ORANGE);
    ASSERT_TRUE(ExportImage(img, "sheet.png"));
    UnloadImage(img);

    SpriteImage* sheet = NewSpriteImage(SPRITE_SHEET, "sheet.png", 10, 10);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->kind, SPRITE_SHEET);
    EXPECT_EQ(sheet->texture.width, 100);
    SetSpriteGrid(sheet, 3, 2);
    // The frame size is the texture size divided by the grid in whole numbers: 100 / 3 = 33, with
    // one column of texels left over, and 30 / 2 = 15. The 10 x 10 given at load time is replaced.
    EXPECT_EQ(sheet->frameWidth, 33);
    EXPECT_EQ(sheet->frameHeight, 15);

    SpriteImage* single = NewSpriteImage(SPRITE_SINGLE, "sheet.png", 10, 10);
    ASSERT_NE(single, nullptr);
    SetSpriteGrid(single, 3, 2);
    // A grid has no meaning for a single picture, so the frame size given at load time stays.
    EXPECT_EQ(single->frameWidth, 10);
    EXPECT_EQ(single->frameHeight, 10);

    FreeSpriteImage(&sheet);
    EXPECT_EQ(sheet, nullptr);
    // The first call set the pointer to null, and a second call on it must do no harm.
    FreeSpriteImage(&sheet);
    FreeSpriteImage(&single);
    EXPECT_EQ(single, nullptr);

    SpriteImage filled{};
    EXPECT_TRUE(LoadSpriteImage(&filled, SPRITE_SHEET, "sheet.png", 20, 15));
    EXPECT_EQ(filled.frameWidth, 20);
    EXPECT_EQ(filled.frameHeight, 15);
    EXPECT_NE(filled.texture.id, 0u);
    // This record lives on the stack, so only its texture is released; FreeSpriteImage is for
    // records made by the New functions.
    UnloadTexture(filled.texture);
}

// Picture files named by a data file are decoded only when they are PNGs of a sane size.
TEST(SpriteImages, PictureFilesMustBePngsWithinTheSizeLimit) {
    OpenTestWindow();
    // raylib's exporter picks the format by extension.
    auto write = [](const char* file, int width) {
        // One row is enough to test the width limit and keeps the pictures small.
        Image img = GenImageColor(width, 1, ORANGE);
        EXPECT_TRUE(ExportImage(img, file)) << file;
        UnloadImage(img);
    };
    // 8192 is the last width that is accepted and 8193 the first that is refused, so this pair
    // fixes the limit exactly.
    write("wide.png", 8192);
    write("wider.png", 8193);
    write("plain.bmp", 8);
    write("other.bmp", 8);
    ASSERT_EQ(std::rename("other.bmp", "other.png"), 0);  // a bitmap named .png is still no PNG

    struct Case {
        const char* path;
        int width;  // 0: refused
    };
    const Case cases[] = {{"wide.png", 8192}, {"wider.png", 0}, {"plain.bmp", 0}, {"other.png", 0}};
    for (const Case& c : cases) {
        SpriteImage s{};
        EXPECT_EQ(LoadSpriteImage(&s, SPRITE_SINGLE, c.path, 0, 0), c.width != 0) << c.path;
        // A refused file must leave the zeroed texture as it was, so the width 0 in the table
        // serves both as the refusal mark and as the expected value.
        EXPECT_EQ(s.texture.width, c.width) << c.path;
        if (s.texture.id != 0) UnloadTexture(s.texture);
    }
}
