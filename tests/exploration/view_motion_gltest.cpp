// The view's motion drawn for real: slide pictures, scaled and strafing slide frames, slides over frames,
// and the 3D view's hidden wall buttons.
#include "exploration/exploration_view.h"
#include "exploration/view_motion.h"

#include <gtest/gtest.h>

#include "core/render_targets.h"
#include "exploration/party_movement.h"
#include "ui/status_toast.h"
#include "exploration/move_with_slide.h"
#include "support/alloc_counter.h"
#include "support/game_harness.h"
#include "view/view2d.h"
#include "view/view2d_fixture.h"
#include "view/view2d_front.h"

namespace {

using namespace view2d_fixture;

// Draws slides and wall buttons into the game's render targets and reads single pixels back to
// check where each picture lands. A slide has two pictures, A for the view from the present cell
// and B for the view from the next one, and a frame counter that moves them; the party itself
// moves when the slide ends. Some tests render the real pictures, others paint plain fills and set
// the slide state by hand to reach one exact frame. View positions become screen positions by
// adding the view origin, 110 across and 49 down.
constexpr Color kBackground{10, 20, 30, 255};
// The fills, the marker and the background differ clearly, so one sampled pixel tells which layer
// is on top there.
constexpr Color kFillA{30, 160, 60, 255};
constexpr Color kFillB{40, 60, 170, 255};
constexpr Color kMark{230, 30, 30, 255};

// Each test starts from a cleared world with marker images loaded and the party at 5,5 facing +y
// in a corridor, in smooth 2D. The window opens first and closes last because the marker textures
// live in its GL context.
class SlidePixels : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestWindow();
        view_fixture::ClearViewWorld();
        ResetViewCamera();
        gStatusToast = StatusToast{};
        WriteMarkerArchive();
        LoadMarkerSets();
        BuildCorridorMap();
        gViewCamera.isSmooth2D = true;
    }
    void TearDown() override {
        UnloadMarkerSets();
        view_fixture::ClearViewWorld();
        ResetViewCamera();
        CloseWindow();
    }

    // A fixture slide picture: a fill with a one-pixel marker column at x.
    static void FillPicture(const RenderTexture2D& picture, Color fill, int markX) {
        // The one-pixel column shows where a known picture x ends up on screen after scaling or
        // shifting; 261 is the height of the view.
        BeginTextureMode(picture);
        ClearBackground(fill);
        DrawRectangle(markX, 0, 1, 261, kMark);
        EndTextureMode();
    }
    // Takes a plain function pointer, so only lambdas without captures fit. The clear makes a
    // pixel the drawing left alone recognisable as background.
    static void DrawFrame(void (*draw)()) {
        BeginTextureMode(gTargets.screen);
        ClearBackground(kBackground);
        draw();
        EndTextureMode();
    }
};

TEST_F(SlidePixels, PicturesAreTheViewHereAndFromTheNextCellWithEverythingRestored) {
    // Both names belong to the same water set at two floor positions, a farther and a nearer one.
    // The step forward should bring the water from the first to the second.
    const Marker farWater = FindMarker(std::string("water1-w0") + FloorPositions[6] + ".png");
    const Marker nearWater = FindMarker(std::string("water1-w0") + FloorPositions[13] + ".png");
    // A value other than zero, so that a picture render which resets the toggle and doesn't
    // restore it is noticed.
    gWorld.stepToggle = 1;
    ASSERT_TRUE(TryStartViewSlide(SLIDE_FORWARD));
    RenderSlidePictures();
    EXPECT_TRUE(IsMarkerColour(RenderTargetPixel(gTargets.viewport1, farWater.x, farWater.y), Tinted(farWater.colour, 165)));
    EXPECT_TRUE(IsMarkerColour(RenderTargetPixel(gTargets.viewport2, nearWater.x, nearWater.y),
                               Tinted(nearWater.colour, 165)));
    // The far marker must be missing from B; otherwise B would be just another picture of the
    // present cell.
    EXPECT_FALSE(IsMarkerColour(RenderTargetPixel(gTargets.viewport2, farWater.x, farWater.y),
                                Tinted(farWater.colour, 165)));
    EXPECT_EQ(RenderTargetPixel(gTargets.viewport1, 2, 258).a, 255);  // indoors: cleared to opaque black
    // B is drawn as if the party stood one cell on, so the position, toggle, view origin and
    // render flags must all be back once both pictures are done.
    EXPECT_EQ(gWorld.x, 5);
    EXPECT_EQ(gWorld.y, 5);
    EXPECT_EQ(gWorld.stepToggle, 1);
    EXPECT_EQ(gTargets.viewOriginX, 110);
    EXPECT_EQ(gTargets.viewOriginY, 49);
    EXPECT_EQ(gViewCamera.slideRender, 0);
    EXPECT_EQ(gSkipSkyAndHorizon, 0);

    // The same call now has to leave empty parts transparent, because a backdrop may lie under the
    // pictures outdoors.
    gMaps[0].indoor = 0;
    RenderSlidePictures();
    EXPECT_EQ(RenderTargetPixel(gTargets.viewport1, 2, 258).a, 0);  // outdoors: transparent
}

TEST_F(SlidePixels, TheSecondForwardFrameScalesPictureAByOnePointOneClippedToTheView) {
    gMaps[0].indoor = 0;
    gMaps[0].environmentSet = 0;  // no backdrop under the picture
    FillPicture(gTargets.viewport1, kFillA, 100);
    gViewCamera.slideKind = SLIDE_FORWARD;
    // The counter holds the frames already shown, so 1 makes the next call draw the second frame.
    gViewCamera.slideFrame = 1;
    DrawFrame([] { AdvanceViewSlide(); });
    EXPECT_EQ(gViewCamera.slideFrame, 2);
    // At 1.1 the 420 wide picture becomes 462 wide and starts at 89. Marker column 100 therefore
    // lands at 89 + 110 = 199, and the samples at 197 and 202 on either side must show the fill.
    EXPECT_TRUE(SameColor(ScreenPixel(199, 150), kMark, 8));
    EXPECT_TRUE(SameColor(ScreenPixel(197, 150), kFillA, 8));
    EXPECT_TRUE(SameColor(ScreenPixel(202, 150), kFillA, 8));
    EXPECT_TRUE(SameColor(ScreenPixel(111, 50), kFillA, 8));
    EXPECT_TRUE(SameColor(ScreenPixel(529, 308), kFillA, 8));
    // The picture spans 89..551 and 42..329; the view clips it.
    EXPECT_TRUE(SameColor(ScreenPixel(105, 150), kBackground));
    EXPECT_TRUE(SameColor(ScreenPixel(535, 150), kBackground));
    EXPECT_TRUE(SameColor(ScreenPixel(300, 45), kBackground));
    EXPECT_TRUE(SameColor(ScreenPixel(300, 315), kBackground));
    // Only two of the six frames are done, so the party must still be in its old cell.
    EXPECT_EQ(gWorld.y, 5);
}

TEST_F(SlidePixels, AStrafeDrawsBBesideA) {
    gMaps[0].indoor = 0;
    gMaps[0].environmentSet = 0;
    FillPicture(gTargets.viewport1, kFillA, 0);
    // B's marker at 50 appears at screen 110 + 50 = 160, and A's marker at 0 appears at 110 + 105
    // = 215, which is the seam between the pictures.
    FillPicture(gTargets.viewport2, kFillB, 50);
    gViewCamera.slideKind = SLIDE_STRAFE_LEFT;
    gViewCamera.slideFrame = 3;  // c = 4: d = q = 105, B at view x, A at view x + 105
    DrawFrame([] { AdvanceViewSlide(); });
    EXPECT_TRUE(SameColor(ScreenPixel(160, 150), kMark));
    EXPECT_TRUE(SameColor(ScreenPixel(150, 150), kFillB));
    EXPECT_TRUE(SameColor(ScreenPixel(214, 150), kFillB));
    EXPECT_TRUE(SameColor(ScreenPixel(215, 150), kMark));
    EXPECT_TRUE(SameColor(ScreenPixel(300, 150), kFillA));
    // A reaches past the view's right edge at 530, so 540 shows whether the view clips it.
    EXPECT_TRUE(SameColor(ScreenPixel(540, 150), kBackground));
    EXPECT_EQ(gWorld.x, 4);  // the slide ended with the step to the left of +y

    // The finished slide moved the party to x 4; it goes back before the second strafe is set up.
    gWorld.x = 5;
    gViewCamera.slideKind = SLIDE_STRAFE_RIGHT;
    gViewCamera.slideFrame = 0;  // c = 1: d = 26.25, B at view x + 78.75, A at view x - 26.25
    FillPicture(gTargets.viewport1, kFillA, 200);
    DrawFrame([] { AdvanceViewSlide(); });
    // Marker 200 shifted by -26.25 falls between two pixels, hence the colour tolerance.
    EXPECT_TRUE(SameColor(ScreenPixel(110 + 200 - 26, 150), kMark, 8));
    EXPECT_TRUE(SameColor(ScreenPixel(111, 150), kFillA));
    // A ends at view x 420 - 26.25 = 393.75. The pictures overlap and A lies on top, so 390 still
    // shows A while 400 shows B.
    EXPECT_TRUE(SameColor(ScreenPixel(110 + 390, 150), kFillA));
    EXPECT_TRUE(SameColor(ScreenPixel(110 + 400, 150), kFillB));
}

// Runs the same slide twice, the second time with smooth 2D turned off before frame 3. Frames 3 to
// 6 then leave the background bare, but the step still has to arrive on frame 6, or a mode switch
// would swallow the move.
TEST_F(SlidePixels, AForwardSlideTakesSixFramesAndAModeSwitchDrawsNothingButStillMoves) {
    for (bool switched : {false, true}) {
        // The first run ends at y 6, so each run has to start from the same cell again.
        gWorld.y = 5;
        ASSERT_TRUE(TryStartViewSlide(SLIDE_FORWARD));
        gViewCamera.isSmooth2D = true;
        for (int32_t frame = 1; frame <= 6; ++frame) {
            if (switched && frame == 3) gViewCamera.isSmooth2D = false;
            PrepareExplorationView();
            DrawFrame([] { DrawExplorationView(); });
            SCOPED_TRACE(std::to_string(frame) + (switched ? " switched" : ""));
            EXPECT_EQ(gWorld.y, frame == 6 ? 6 : 5);
            const bool drawn = !(switched && frame >= 3);
            EXPECT_EQ(!SameColor(ScreenPixel(300, 200), kBackground), drawn);
        }
        EXPECT_EQ(gViewCamera.slideKind, SLIDE_NONE);
        gViewCamera.isSmooth2D = true;
    }
}

TEST_F(SlidePixels, AMoveAskedForDuringASlideIsMadeAtOnce) {
    ASSERT_TRUE(TryStartViewSlide(SLIDE_TURN_LEFT));
    // A running slide refuses a new one, and the refusal tells the caller to make the move
    // directly.
    EXPECT_FALSE(TryStartViewSlide(SLIDE_FORWARD));
    StepPartyForward(0, 0);  // what the caller does when no slide starts
    EXPECT_EQ(gWorld.y, 6);
    for (int32_t frame = 0; frame < 4; ++frame) {
        PrepareExplorationView();
        DrawFrame([] { DrawExplorationView(); });
    }
    // The turn finishes after the step was made. It must change the facing alone and leave y at 6,
    // not bring back the position from when the slide began.
    EXPECT_EQ(gWorld.facing, FACING_MINUS_X);
    EXPECT_EQ(gWorld.y, 6);
}

// A step, a turn left and back, and a step back every 48 frames; the party ends where it started.
void WalkLoopFrame(int n) {
    static constexpr PartyMove kLoop[4] = {PARTY_MOVE_FORWARD, PARTY_MOVE_TURN_LEFT, PARTY_MOVE_TURN_RIGHT,
                                           PARTY_MOVE_BACK};
    // Moves start at frames 0, 12, 24 and 36 of each loop. Twelve frames outlast a six-frame step,
    // so the next move doesn't arrive during a slide.
    if (n % 12 == 0) MovePartyWithSlide(kLoop[(n / 12) % 4]);
    PrepareExplorationView();
    BeginTextureMode(gTargets.screen);
    ClearBackground(kBackground);
    DrawExplorationView();
    EndTextureMode();
}

TEST_F(SlidePixels, WalkingAllocatesNothingInSmooth2DOrIn3D) {
    if (!AllocCounterWrapsMalloc()) GTEST_SKIP() << "malloc is not counted in this build";
    for (bool in3D : {false, true}) {
        gViewCamera.isSmooth2D = !in3D;
        gViewCamera.is3D = in3D;
        // An uncounted first round lets anything allocated once, on first use, happen before the
        // counting starts.
        for (int n = 0; n < 96; ++n) WalkLoopFrame(n);
        int32_t steps = gParty.stepCounter;
        StartCountingAllocations();
        for (int n = 0; n < 96; ++n) WalkLoopFrame(n);
        EXPECT_EQ(StopCountingAllocations(), 0) << (in3D ? "3D" : "smooth 2D") << "; " << kAllocCounterScope;
        // 96 frames are two loops with one step forward and one back in each, so four steps. This
        // proves the counted round really moved the party.
        EXPECT_EQ(gParty.stepCounter - steps, 4) << (in3D ? "3D" : "smooth 2D");
        EXPECT_EQ(gWorld.y, 5);
        EXPECT_EQ(gWorld.facing, FACING_PLUS_Y);
    }
}

// Adds a plain 24 pixel sprite and switches the base setup to the 3D view. The texture is made
// after the base opens the window and freed before the base closes it.
class SecretButtons3D : public SlidePixels {
protected:
    void SetUp() override {
        SlidePixels::SetUp();
        Image image = GenImageColor(24, 24, kMark);
        texture_ = LoadTextureFromImage(image);
        // The pixels are already in the texture, so the CPU copy can go.
        UnloadImage(image);
        sprite_ = SpriteImage{SPRITE_SINGLE, 0, 0, texture_};
        gViewCamera.isSmooth2D = false;
        gViewCamera.is3D = true;
    }
    void TearDown() override {
        UnloadTexture(texture_);
        SlidePixels::TearDown();
    }
    Texture2D texture_{};
    SpriteImage sprite_{};
};

// A button needs a known target map, a cell inside its grid and a wall there to be drawn at all.
// Once pressed, or while it is the active button, it is still drawn but no longer counts as
// hovered.
TEST_F(SecretButtons3D, ShownAndHoveredOnlyForAnExistingTargetWithAWall) {
    MapRecord* other = &gMaps[1];
    other->id = 6;
    ResetMapRecord(other);
    // Cell 2,2 is the one given a wall on map 6, so target x 3 stands for a wall that is already
    // gone.
    WritableCellAt(other, 2, 2)->walls[1] = 3;
    struct Case {
        const char* name;
        int32_t targetMap, targetX;
        uint8_t pressed;
        bool active;
        bool shown, hovered;
    };
    const Case cases[] = {
        {"walled target", 6, 2, 0, false, true, true},
        {"no wall left", 6, 3, 0, false, false, false},
        {"unknown map", 44, 2, 0, false, false, false},
        {"target off the grid", 6, 400, 0, false, false, false},
        {"pressed", 6, 2, 1, false, true, false},
        {"last pressed", 6, 2, 0, true, true, false},
    };
    for (const Case& c : cases) {
        // Clears the whole array, so the pressed state of one case can't leak into the next.
        gSecretButtons.fill(SecretButton{});
        InitSecretButton(&gSecretButtons[0], 1, kMapId, 5, 6, FACING_MINUS_Y, 1, -1, c.targetMap, c.targetX, 2, &sprite_, 0);
        gSecretButtons[0].screenX = 100;
        gSecretButtons[0].screenY = 60;
        gSecretButtons[0].pressed = c.pressed;
        gActiveSecretButton = c.active ? &gSecretButtons[0] : nullptr;
        // Button position 100,60 plus the view origin is screen 210,109. Both the point tested for
        // hovering, 215,115, and the sampled pixel 212,112 lie on the sprite.
        DrawFrame([] { DrawSecretButtons3D(215, 115); });
        EXPECT_EQ(SameColor(ScreenPixel(212, 112), kMark), c.shown) << c.name;
        EXPECT_EQ(gHoveredSecretButton == &gSecretButtons[0], c.hovered) << c.name;
    }
}

TEST_F(SecretButtons3D, NotDrawnWhileTheCameraMoves) {
    // Gives the target a wall, so the button qualifies for drawing and its absence below can come
    // only from the turn.
    WritableCellAt(&gMaps[0], 9, 9)->walls[0] = 1;
    InitSecretButton(&gSecretButtons[0], 1, kMapId, 5, 6, FACING_MINUS_Y, 1, -1, kMapId, 9, 9, &sprite_, 0);
    gSecretButtons[0].screenX = 100;
    gSecretButtons[0].screenY = 60;
    TurnPartyLeft();
    PrepareExplorationView();
    DrawFrame([] { DrawExplorationView(); });
    EXPECT_FALSE(SameColor(ScreenPixel(212, 112), kMark));
    // Lets the left turn run out, then turns back and lets that run out too. With the camera at
    // rest and the first facing restored, the same pixel must show the button.
    for (int32_t frame = 0; frame < 30; ++frame) AdvanceCameraMotion();
    TurnPartyRight();
    for (int32_t frame = 0; frame < 30; ++frame) AdvanceCameraMotion();
    PrepareExplorationView();
    DrawFrame([] { DrawExplorationView(); });
    EXPECT_TRUE(SameColor(ScreenPixel(212, 112), kMark));
}

}  // namespace
