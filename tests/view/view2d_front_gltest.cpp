// The front of the party drawn for real: the door ahead, a secret button and its hover by real mouse events.
#include "view/view2d_front.h"

#include <gtest/gtest.h>

#include "core/render_targets.h"
#include "core/settings.h"
#include "support/alloc_counter.h"
#include "support/game_harness.h"
#include "view/front_lookups.h"
#include "view/view2d.h"
#include "view/view2d_slots.h"
#include "view2d_fixture.h"

namespace {

using namespace view2d_fixture;

// Draws into the screen target and then presents it, so after a frame the tests can read the
// pixels back from that target.
void ViewFrame() {
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawDungeonView2D();
    PresentScreenFrame();
}

class FrontPixels : public ::testing::Test {
protected:
    // The door kind and the button keep pointers into this member, so it must live until TearDown
    // has released the sets.
    WallFixturePictures pictures;
    MapRecord* map = nullptr;
    int32_t aheadX = 0, aheadY = 0;
    uint8_t aheadSide = 0;
    void SetUp() override {
        map = OpenWallViewWorld(&pictures);
        // If this fails, googletest skips the test body but still runs TearDown, so the window is
        // closed all the same.
        ASSERT_TRUE(GetFrontCell(gWorld.x, gWorld.y, gWorld.facing, &aheadX, &aheadY, &aheadSide));
    }
    void TearDown() override {
        CloseWallViewWorld(&pictures);
    }
    void AddDoorAhead() {
        // The number 4 links the placement on the map to the door record, and kind 1 links that
        // record to the pictures in gDoorKinds[0].
        map->doors[0] = DoorPlacement{4, aheadX, aheadY, aheadSide};
        gDoors[0].id = 4;
        gDoors[0].kind = 1;
    }
    // A button on the wall ahead at (168, 87) from the view origin, its target the walled cell ahead.
    void AddButtonAhead() {
        WritableCellAt(map, aheadX, aheadY)->walls = {kClassicWallCode, kClassicWallCode, kClassicWallCode,
                                                      kClassicWallCode};
        InitSecretButton(&gSecretButtons[0], 1, kMapId, aheadX, aheadY, aheadSide, 1, -1, kMapId, aheadX, aheadY,
                         &pictures.button, 0);
        gSecretButtons[0].screenX = 168;
        gSecretButtons[0].screenY = 87;
    }
    static void MoveMouse(int virtualX, int virtualY) {
        // Mouse events use window pixels, so the virtual screen position is multiplied by the
        // window scale.
        PushMouseMove(virtualX * gSettings.windowScale, virtualY * gSettings.windowScale);
        RunFrameWith(ViewFrame);
        // raylib polls input at the end of a frame, so a move may only be seen by the next one;
        // the second frame draws with the new position.
        RunFrameWith(ViewFrame);
    }
};

TEST_F(FrontPixels, TheDoorAheadFollowsItsCounter) {
    AddDoorAhead();
    struct Case {
        uint8_t opening;
        int32_t counter;
        int picture;
    };
    // The pictures start at counters 0, 16, 32, 47 and 63. Counter 46 is thus the last of picture
    // 2, 47 the first of picture 3, and 100, past the length of 68, stays on picture 4. A door
    // that is not opening shows picture 0 even at counter 50.
    const Case cases[] = {{0, 50, 0}, {1, -1, 0}, {1, 20, 1}, {1, 46, 2}, {1, 47, 3}, {1, 100, 4}};
    for (const Case& c : cases) {
        gDoors[0].opening = c.opening;
        gDoors[0].frame = c.counter;
        RunFrameWith(ViewFrame);
        const Marker m = DoorMarker(c.picture);
        // The view starts at (110, 49) and the door markers share the spot (320, 60), so the same
        // pixel (431, 110) is read each time and only its colour tells the pictures apart.
        EXPECT_TRUE(IsMarkerColour(ScreenPixel(110 + m.x + 1, 49 + m.y + 1), m.colour)) << c.counter;
    }
}

TEST_F(FrontPixels, SecretButtonIsDrawnAndHoveredThroughRealMouseEvents) {
    AddButtonAhead();
    RunFrameWith(ViewFrame);
    Image screen = ReadScreenTarget();
    // The view origin plus the button's place gives (110 + 168, 49 + 87) = (278, 136); the next
    // check reads the last pixel of the 24-pixel frame, 23 further on.
    EXPECT_TRUE(SameColor(GetImageColor(screen, 278, 136), kButtonUp, 1));
    EXPECT_TRUE(SameColor(GetImageColor(screen, 278 + 23, 136 + 23), kButtonUp, 1));
    UnloadImage(screen);

    struct Case {
        int x, y;
        bool hovered;
    };
    // The hover area includes its far edge: offset 24, one pixel beyond the drawn frame, still
    // counts, and offset 25 does not.
    const Case cases[] = {{278, 136, true},       {290, 150, true},  {278 + 24, 136 + 24, true},
                          {278 + 25, 136, false}, {277, 140, false}, {290, 136 + 25, false}};
    for (const Case& c : cases) {
        MoveMouse(c.x, c.y);
        EXPECT_EQ(gHoveredSecretButton, c.hovered ? &gSecretButtons[0] : nullptr) << c.x << "," << c.y;
    }

    // The point (290, 150) hovered the button above, so the null pointer expected now comes from
    // the pressed state alone.
    gSecretButtons[0].pressed = 1;
    MoveMouse(290, 150);
    EXPECT_EQ(gHoveredSecretButton, nullptr);
    EXPECT_TRUE(SameColor(ScreenPixel(290, 150), kButtonDown, 1));
}

TEST_F(FrontPixels, WholeViewCallsAllocateNothing) {
    AddBlockCorridor(map, kClassicWallCode);
    AddDoorAhead();
    AddButtonAhead();
    gDoors[0].opening = 1;
    // The target is filled without presenting it, which keeps the count to the drawing of the
    // view.
    auto frame = [] {
        BeginTextureMode(gTargets.screen);
        ClearBackground(BLACK);
        DrawDungeonView2D();
        EndTextureMode();
    };
    // A few frames run uncounted, so that anything allocated once on first use is not charged to
    // the view.
    for (int i = 0; i < 5; ++i) frame();
    StartCountingAllocations();
    for (int i = 0; i < 100; ++i) {
        // Counters 0 to 99 take the door through all five pictures and past the end of its
        // animation.
        gDoors[0].frame = i;
        frame();
    }
    EXPECT_EQ(StopCountingAllocations(), 0) << kAllocCounterScope;
}

}  // namespace
