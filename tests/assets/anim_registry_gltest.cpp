// Drawing one frame of an Animation Registry entry, checked by pixels of the screen target.
#include "assets/anim_registry.h"

#include <gtest/gtest.h>

#include "assets/gfx_registry.h"
#include "core/render_targets.h"
#include "assets/sprite.h"
#include "support/game_harness.h"

namespace {

struct DrawCall {
    int id;
    int index;
    int32_t cell;
    float rotation;
    float scale;
};
// RunFrameWith gets a plain function without arguments, so each case hands its draw arguments to
// DrawCallFrame through this variable.
DrawCall gCall;

void DrawCallFrame() {
    BeginScreenTarget();
    // With the target cleared to black, the lit pixels counted after a frame come from that
    // frame's draw call and not from the case before it.
    ClearBackground(BLACK);
    DrawAnimFrame(gCall.id, gCall.index, 100, 100, WHITE, gCall.cell, gCall.rotation, gCall.scale);
}

TEST(AnimFrameDraw, DrawsOnlyExistingFramesOfLoadedEntriesWithOverrides) {
    OpenTestWindow();
    ResetGfxRegistry();
    ResetAnimRegistry();
    // A 40 x 20 sheet of two 20 x 20 cells: red, then green.
    Image img = GenImageColor(40, 20, GREEN);
    ImageDrawRectangle(&img, 0, 0, 20, 20, RED);
    SpriteImage sheet{};
    sheet.kind = SPRITE_SHEET;
    sheet.frameWidth = 20;
    sheet.frameHeight = 20;
    sheet.texture = LoadTextureFromImage(img);
    UnloadImage(img);
    RegisterGfx(60, "sheet", 0, GFX_SOURCE_NONE, nullptr, nullptr, 0, SPRITE_SHEET, 20, 20, 0);
    RegisterGfx(61, "unloaded", 0, GFX_SOURCE_NONE, nullptr, nullptr, 0, SPRITE_SHEET, 20, 20, 0);
    SetGfxSprite(60, &sheet);

    RegisterAnim(9, "fx", ANIM_CAT_SPELLS);
    AddAnimFrame(9, 60, 0, 1, 2.0f, 0.0f, 1);   // green cell at twice the size
    AddAnimFrame(9, 61, 3, -1, 1.0f, 0.0f, 1);  // not loaded

    struct Case {
        const char* label;
        DrawCall call;
        Color at100;  // colour at (100, 100)
        int lit;      // lit pixels on the whole screen
    };
    // A cell of -1 and a scale of 1 leave the frame's own values in force: cell 1 at scale 2 gives
    // 40 x 40 = 1600 green pixels. Given values replace them: cell 0 at scale 3 gives 60 x 60 =
    // 3600 red pixels, where multiplying the two scales would give 120 x 120.
    const Case cases[] = {
        {"frame's own cell and scale", {9, 0, -1, 0.0f, 1.0f}, GREEN, 1600},
        {"cell and scale given", {9, 0, 0, 0.0f, 3.0f}, RED, 3600},
        {"unloaded GFX entry", {9, 1, -1, 0.0f, 1.0f}, BLACK, 0},
        {"index equal to the frame count", {9, 2, -1, 0.0f, 1.0f}, BLACK, 0},
        {"negative index", {9, -1, -1, 0.0f, 1.0f}, BLACK, 0},
        {"unregistered entry", {10, 0, -1, 0.0f, 1.0f}, BLACK, 0},
        {"id out of range", {395, 0, -1, 0.0f, 1.0f}, BLACK, 0},
    };
    for (const Case& c : cases) {
        gCall = c.call;
        RunFrameWith(DrawCallFrame);
        EXPECT_TRUE(SameColor(ScreenPixel(100, 100), c.at100)) << c.label;
        // The count over the whole screen also catches a picture drawn away from (100, 100).
        EXPECT_EQ(CountLitPixels(), c.lit) << c.label;
    }
}

}  // namespace
