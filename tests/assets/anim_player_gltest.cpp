// Drawing of the sprite animation players, checked by pixels of the screen target.
#include "assets/anim_player.h"

#include <gtest/gtest.h>

#include "assets/gfx_registry.h"
#include "core/render_targets.h"
#include "assets/sprite.h"
#include "support/game_harness.h"

namespace {

// A 40 x 20 sheet of two 20 x 20 cells: red, then green.
SpriteImage MakeSheet() {
    Image img = GenImageColor(40, 20, GREEN);
    ImageDrawRectangle(&img, 0, 0, 20, 20, RED);
    SpriteImage s{};
    s.kind = SPRITE_SHEET;
    s.frameWidth = 20;
    s.frameHeight = 20;
    s.texture = LoadTextureFromImage(img);
    // The texture holds its own pixels on the graphics card, so the image is no longer needed.
    UnloadImage(img);
    return s;
}

// An 8 x 8 picture, left half red and right half blue.
SpriteImage MakeSingle() {
    Image img = GenImageColor(8, 8, BLUE);
    ImageDrawRectangle(&img, 0, 0, 4, 8, RED);
    SpriteImage s{};
    s.kind = SPRITE_SINGLE;
    s.texture = LoadTextureFromImage(img);
    UnloadImage(img);
    return s;
}

// DrawFrame takes no arguments, so the drawing to run reaches it through this pointer, which
// RunDraw sets before each frame.
void (*gDraw)() = nullptr;

void DrawFrame() {
    BeginScreenTarget();
    // Black is the background the tests look for just outside a picture, and it has to be laid
    // down before the drawing.
    ClearBackground(BLACK);
    gDraw();
}

void RunDraw(void (*draw)()) {
    gDraw = draw;
    RunFrameWith(DrawFrame);
}

// Shared with the two draw functions below, which take no arguments. A test that changes the
// scale, anchor or mirroring puts it back at its end, because the other tests count on 1, 1 and
// false.
SpriteAnimPlayer gPlayer;
GfxAnimPlayer gGfxPlayer;
float gScale = 1.0f;
uint8_t gAnchor = 1;
bool gMirrored = false;

void DrawPlayerAt100() { DrawSpriteAnimPlayer(&gPlayer, 100, 100, gScale, gAnchor, gMirrored); }
void DrawGfxPlayerAt100() { DrawGfxAnimPlayer(&gGfxPlayer, 100, 100, gScale, gAnchor, gMirrored); }

TEST(AnimPlayerDraw, ScaleOneTakesTheFrameScaleOtherValuesOverrideIt) {
    OpenTestWindow();
    SpriteImage pic = MakeSingle();
    InitSpriteAnimPlayer(&gPlayer);
    AddSpriteAnimFrame(&gPlayer, &pic, 0, -1, 3.0f, 0.0f);
    gPlayer.loop = 1;  // a lone frame has length 0: only a looping player shows it on update
    StartSpriteAnimPlayer(&gPlayer, nullptr);
    UpdateSpriteAnimPlayer(&gPlayer);  // makes frame 0 current with its scale

    struct Case {
        float scale;
        int size;  // drawn edge in pixels
    };
    // The picture is 8 pixels wide. Scale 1 leaves the frame's own 3 in force, 8 x 3 = 24; scale 2
    // replaces it, 8 x 2 = 16 and not 48.
    for (Case c : {Case{1.0f, 24}, Case{2.0f, 16}}) {
        gScale = c.scale;
        RunDraw(DrawPlayerAt100);
        // The last pixel inside the lower right corner and its two black neighbours together pin
        // down the exact size.
        EXPECT_TRUE(SameColor(ScreenPixel(100 + c.size - 1, 100 + c.size - 1), BLUE)) << c.scale;
        EXPECT_TRUE(SameColor(ScreenPixel(100 + c.size, 100 + c.size - 1), BLACK)) << c.scale;
        EXPECT_TRUE(SameColor(ScreenPixel(100 + c.size - 1, 100 + c.size), BLACK)) << c.scale;
    }
    gScale = 1.0f;
}

TEST(AnimPlayerDraw, AnchorsMoveByTheWholeTexture) {
    OpenTestWindow();
    SpriteImage sheet = MakeSheet();
    InitSpriteAnimPlayer(&gPlayer);
    // The first frame added at start 0 is current at once, so the player can be drawn without a
    // start or an update. Sheet cell -1 shows the red first cell here.
    AddSpriteAnimFrame(&gPlayer, &sheet, 0, -1, 1.0f, 0.0f);

    struct Case {
        uint8_t anchor;
        int left, top;  // where the 20 x 20 red cell lands for the point (100, 100)
    };
    // The shifts use the full 40 x 20 sheet: anchors 3, 6 and 9 go left by 40, anchors 4 to 6 up
    // by 10, anchors 7 to 9 up by 20. Anchors 2, 5 and 8 do not move sideways, and 0 lands like 1.
    const Case cases[] = {
        {1, 100, 100}, {2, 100, 100}, {3, 60, 100}, {4, 100, 90}, {5, 100, 90},
        {6, 60, 90},   {7, 100, 80},  {8, 100, 80}, {9, 60, 80},  {0, 100, 100},
    };
    for (const Case& c : cases) {
        gAnchor = c.anchor;
        RunDraw(DrawPlayerAt100);
        SCOPED_TRACE(testing::Message() << "anchor " << int(c.anchor));
        EXPECT_TRUE(SameColor(ScreenPixel(c.left, c.top), RED));
        EXPECT_TRUE(SameColor(ScreenPixel(c.left + 19, c.top + 19), RED));
        EXPECT_TRUE(SameColor(ScreenPixel(c.left - 1, c.top), BLACK));
        EXPECT_TRUE(SameColor(ScreenPixel(c.left, c.top - 1), BLACK));
        EXPECT_TRUE(SameColor(ScreenPixel(c.left + 20, c.top), BLACK)) << "only the one cell is drawn";
        EXPECT_EQ(CountLitPixels(), 400);
    }
    gAnchor = 1;
}

TEST(AnimPlayerDraw, MirroredFlipsInTheSamePlaceAndSheetCellComesFromTheFrame) {
    OpenTestWindow();
    SpriteImage pic = MakeSingle();
    SpriteImage sheet = MakeSheet();
    InitSpriteAnimPlayer(&gPlayer);
    AddSpriteAnimFrame(&gPlayer, &pic, 0, -1, 1.0f, 0.0f);
    AddSpriteAnimFrame(&gPlayer, &sheet, 1, 1, 1.0f, 0.0f);

    gMirrored = true;
    RunDraw(DrawPlayerAt100);
    // The halves have changed sides, while 8 x 8 = 64 lit pixels from (100, 100) to (107, 107)
    // show that the place has not moved.
    EXPECT_TRUE(SameColor(ScreenPixel(100, 100), BLUE));
    EXPECT_TRUE(SameColor(ScreenPixel(107, 107), RED));
    EXPECT_EQ(CountLitPixels(), 64);
    gMirrored = false;

    StartSpriteAnimPlayer(&gPlayer, nullptr);
    UpdateSpriteAnimPlayer(&gPlayer);  // t = 1: the sheet frame, cell 1
    RunDraw(DrawPlayerAt100);
    EXPECT_TRUE(SameColor(ScreenPixel(100, 100), GREEN));
    EXPECT_EQ(CountLitPixels(), 400);

    // gMirrored is false again, so the mirroring comes from this call alone. The cell is plain
    // green: the checks are that cell 1 is still the one drawn and that it ends at x = 119.
    RunDraw([] { DrawSpriteAnimPlayerMirrored(&gPlayer, 100, 100, 1.0f, 1); });
    EXPECT_TRUE(SameColor(ScreenPixel(100, 100), GREEN));
    EXPECT_TRUE(SameColor(ScreenPixel(120, 100), BLACK));
}

TEST(AnimPlayerDraw, GfxPlayerDrawsOnlyALoadedEntry) {
    OpenTestWindow();
    ResetGfxRegistry();
    // Both ids are registered, but only 50 is given a sprite below.
    RegisterGfx(50, "sheet", 0, GFX_SOURCE_NONE, nullptr, nullptr, 0, SPRITE_SHEET, 20, 20, 0);
    RegisterGfx(51, "never_loaded", 0, GFX_SOURCE_NONE, nullptr, nullptr, 0, SPRITE_SHEET, 20, 20, 0);
    SpriteImage sheet = MakeSheet();
    SetGfxSprite(50, &sheet);

    InitGfxAnimPlayer(&gGfxPlayer);
    AddGfxAnimFrame(&gGfxPlayer, 50, 0, -1, 1.0f, 0.0f, 1);
    AddGfxAnimFrame(&gGfxPlayer, 51, 2, -1, 1.0f, 0.0f, 1);
    gAnchor = 9;
    RunDraw(DrawGfxPlayerAt100);
    // Anchor 9 shifts by the whole sheet, from (100, 100) to (100 - 40, 100 - 20).
    EXPECT_TRUE(SameColor(ScreenPixel(60, 80), RED));
    EXPECT_EQ(CountLitPixels(), 400);

    StartGfxAnimPlayer(&gGfxPlayer, nullptr);
    UpdateGfxAnimPlayer(&gGfxPlayer);
    UpdateGfxAnimPlayer(&gGfxPlayer);  // t = 2: GFX 51, not loaded
    EXPECT_EQ(gGfxPlayer.currentGfxId, 51);
    RunDraw(DrawGfxPlayerAt100);
    // The earlier sprite must not linger once the current id has none loaded.
    EXPECT_EQ(CountLitPixels(), 0);
    gAnchor = 1;
}

}  // namespace
