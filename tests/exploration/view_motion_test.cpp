// The view's motion without a window: shake, glide and turn advance, slide starts, ends and geometry.
#include "exploration/exploration_view.h"
#include "exploration/view_motion.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "exploration/movement_fixture.h"
#include "view/view3d_camera.h"

namespace {

using movement_fixture::MovementTest;
using ViewMotion = MovementTest;

// Drives the camera motion frame by frame, without a window, and checks the numbers it leaves
// behind. Some tests advance a ViewCamera of their own; the ViewMotion ones start moves through
// the game's entry points and then read the shared gViewCamera, gWorld and gParty. A glide or
// slide changes the party's cell only when it ends, so the tests look at the state before the last
// frame as well as after it. The shake values here follow sin(30 degrees x frames left after the
// call): 5 left gives 0.5, 3 left gives 1, and a call at 0 stays at 0.
TEST(ViewShake, AmplitudesOfASixFrameShake) {
    ViewCamera cam;
    cam.shakeFrames = 6;
    const float expected[] = {0.5f, 0.866f, 1.0f, 0.866f, 0.5f, 0.0f, 0.0f};
    for (float amplitude : expected) EXPECT_NEAR(AdvanceViewShake(&cam), amplitude, 1e-3f);
    EXPECT_EQ(cam.shakeFrames, 0);
}

// Row 0 pushes along the facing, row 1 against it, rows 2 and 3 to its left and right. The
// Vector2's y carries world z, which falls as the map's y grows, so direction 0 at facing 0 gives
// z = -0.12.
TEST(ViewShake, OffsetByDirectionAndFacing) {
    // {x, z} per direction (rows) and facing (columns) for amplitude 1.
    const float k = 0.12f;
    const Vector2 expected[4][4] = {
        {{0, -k}, {k, 0}, {0, k}, {-k, 0}},
        {{0, k}, {-k, 0}, {0, -k}, {k, 0}},
        {{-k, 0}, {0, -k}, {k, 0}, {0, k}},
        {{k, 0}, {0, k}, {-k, 0}, {0, -k}},
    };
    for (int32_t direction = 0; direction < 4; ++direction) {
        for (uint8_t facing = 0; facing < 4; ++facing) {
            const Vector2 offset = GetViewShakeOffset(direction, facing, 1.0f);
            EXPECT_FLOAT_EQ(offset.x, expected[direction][facing].x) << direction << " " << int(facing);
            EXPECT_FLOAT_EQ(offset.y, expected[direction][facing].y) << direction << " " << int(facing);
        }
    }
    // The offset scales with the amplitude: 0.5 x 0.12 = 0.06.
    const Vector2 half = GetViewShakeOffset(0, 0, 0.5f);
    EXPECT_FLOAT_EQ(half.y, -0.06f);
    // A zero amplitude, or a direction or facing outside 0 to 3, gives no offset at all.
    for (const Vector2 none : {GetViewShakeOffset(0, 0, 0.0f), GetViewShakeOffset(4, 0, 1.0f),
                               GetViewShakeOffset(-1, 0, 1.0f), GetViewShakeOffset(0, 4, 1.0f)}) {
        EXPECT_EQ(none.x, 0.0f);
        EXPECT_EQ(none.y, 0.0f);
    }
}

TEST_F(ViewMotion, TheShakeMovesOnlyThe3DCamera) {
    gWorld.currentMap = nullptr;  // nothing renders without a map; the camera is still aimed
    gViewCamera.is3D = true;
    gWorld.facing = 0;
    StartViewShake(0);
    PrepareExplorationView();
    PlaceCameraAtCell(gWorld.x, gWorld.y, 0, true);
    // The first shake frame has amplitude 0.5, so the camera sits 0.5 x 0.12 = 0.06 along -z. eyeZ
    // keeps the unshaken place, which stops the offsets from adding up over the frames.
    EXPECT_NEAR(gViewCamera.camera.position.z, gViewCamera.eyeZ - 0.06f, 1e-5f);
    EXPECT_EQ(gViewCamera.camera.position.x, gViewCamera.eyeX);

    gViewCamera.is3D = false;
    // A marker position: in 2D nothing may write to the camera, so z must still be 3 afterwards.
    gViewCamera.camera.position = Vector3{1.0f, 2.0f, 3.0f};
    // Drops what the first shake left over, so the second one counts from its full 6 frames to 5.
    gViewCamera.shakeFrames = 0;
    StartViewShake(0);
    PrepareExplorationView();
    EXPECT_EQ(gViewCamera.camera.position.z, 3.0f);
    EXPECT_EQ(gViewCamera.shakeFrames, 5);  // it still counts down
}

TEST_F(ViewMotion, AGlideStopsExactlyOnItsTargetAndThenCompletesTheStep) {
    gViewCamera.is3D = true;
    StepPartyForward(0, 0);
    const float target = gViewCamera.glideTargetX;
    int32_t frames = 0;
    // The step velocity falls to 0 on arrival and so serves as the end mark; the limit of 100
    // keeps a glide that never arrives from hanging the test.
    while (gViewCamera.glideStepX != 0.0f && frames < 100) {
        // The party stays in its old cell for the whole glide; cell, step count and NPC check
        // change together on arrival.
        EXPECT_EQ(gWorld.x, 10);
        AdvanceCameraMotion();
        ++frames;
    }
    EXPECT_EQ(frames, 7);  // 0.3 a frame for six frames, then the last 0.2 at once
    // Exact equality, because the last frame puts the eye on the target instead of adding one more
    // 0.3, which would overshoot.
    EXPECT_EQ(gViewCamera.eyeX, target);
    EXPECT_EQ(gWorld.x, 11);
    EXPECT_EQ(gParty.stepCounter, 1);
    EXPECT_EQ(gNpcCheckRequested, 1);
    EXPECT_EQ(gInput.keyboardLatch, kGlideArrivalLatch);
    StepPartyForward(0, 0);  // the next glide may start at once
    EXPECT_NE(gViewCamera.glideStepX, 0.0f);
}

// Arrival always takes over the target cell and sets the latch, but it counts a step only if that
// cell differs from the old one and no turn is running. Without this, the glide that goes with a
// turn on the spot would count as walking.
TEST_F(ViewMotion, ArrivalCompletesAStepOnlyForANewCellWithNoTurnRunning) {
    struct Case {
        const char* name;
        int32_t cellX;
        float turnStep;
        int32_t steps;
    };
    const Case cases[] = {{"new cell", 11, 0.0f, 1}, {"same cell", 10, 0.0f, 0}, {"turning", 11, 0.1f, 0}};
    for (const Case& c : cases) {
        ResetViewCamera();
        gWorld.x = 10;
        gParty.stepCounter = 0;
        gInput.keyboardLatch = 0;
        PlaceCameraAtCell(10, 10, 1, true);
        // The target is 0.05 away and the velocity 0.1, so a single advance arrives.
        gViewCamera.glideTargetX = gViewCamera.eyeX + 0.05f;
        gViewCamera.glideStepX = 0.1f;
        gViewCamera.glideTargetCellX = c.cellX;
        gViewCamera.turnStepX = c.turnStep;
        gViewCamera.turnTargetDirX = 1.0f;
        AdvanceCameraMotion();
        EXPECT_EQ(gWorld.x, c.cellX) << c.name;
        EXPECT_EQ(gParty.stepCounter, c.steps) << c.name;
        EXPECT_EQ(gInput.keyboardLatch, kGlideArrivalLatch) << c.name;
    }
}

// Only x has a velocity. The nonzero turnStepZ marks a running turn, during which x advances by
// 0.1, while the idle z axis goes to its target at once. Arrival is not reported, as x still has
// 0.9 to go.
TEST(ViewGlide, TheCapIsLowerWhileTurningAndIdleAxesSnap) {
    ViewCamera cam;
    cam.eyeX = 0.0f;
    cam.eyeZ = 0.0f;
    cam.glideTargetX = 1.0f;
    cam.glideTargetZ = 0.05f;
    cam.glideStepX = 0.1f;
    cam.turnStepZ = 0.1f;
    const GlideArrival first = AdvanceViewGlide(&cam);
    EXPECT_FALSE(first.arrived);
    EXPECT_FLOAT_EQ(cam.eyeX, 0.1f);
    EXPECT_EQ(cam.eyeZ, 0.05f);
    EXPECT_EQ(cam.glideStepZ, 0.0f);
    cam.glideStepX = 0.0f;
    cam.glideStepZ = 0.0f;
    EXPECT_FALSE(AdvanceViewGlide(&cam).arrived);  // nothing while both velocities are 0
    EXPECT_FLOAT_EQ(cam.eyeX, 0.1f);
}

TEST(ViewTurn, TheFacingChangesOnceTheXDifferenceIsBelowPointFour) {
    for (uint8_t from = 0; from < 4; ++from) {
        for (bool left : {true, false}) {
            ResetViewCamera();
            gViewCamera.is3D = true;
            // This test has no fixture, so it clears the shared world itself before each turn.
            gWorld = WorldState{};
            gWorld.facing = from;
            PlaceCameraAtCell(0, 0, from, true);
            left ? TurnPartyLeft() : TurnPartyRight();
            const uint8_t target = gViewCamera.targetFacing;
            const std::string name = std::to_string(from) + (left ? " left" : " right");
            int32_t frames = 0;
            while ((gViewCamera.turnStepX != 0.0f || gViewCamera.turnStepZ != 0.0f) && frames < 100) {
                // Taken before the advance, because the facing changes in the call that finds the
                // x difference already below 0.4, not in the one that brings it there.
                const bool near = std::fabs(gViewCamera.turnTargetDirX - gViewCamera.dirX) < 0.4f;
                AdvanceViewTurn(&gViewCamera, &gWorld.facing);
                EXPECT_EQ(gWorld.facing, near ? target : from) << name << " frame " << frames;
                ++frames;
            }
            EXPECT_LE(frames, 11) << name;
            EXPECT_EQ(gWorld.facing, target) << name;
            // The direction must land exactly on its target, or rounding errors would build up
            // from turn to turn.
            EXPECT_EQ(gViewCamera.dirX, gViewCamera.turnTargetDirX) << name;
            EXPECT_EQ(gViewCamera.dirZ, gViewCamera.turnTargetDirZ) << name;
        }
    }
}

// The eye rests behind the cell's centre as seen from the facing, so a turn on the spot also has
// to glide it to a new place. The step count stays 0 because the cell is the same.
TEST_F(ViewMotion, ATurnWithItsGlideEndsAtTheRestPositionOfTheNewFacing) {
    gViewCamera.is3D = true;
    PlaceCameraAtCell(10, 10, 1, true);
    TurnPartyLeft();
    for (int32_t frame = 0; frame < 30; ++frame) AdvanceCameraMotion();
    EXPECT_EQ(gWorld.facing, 0);
    EXPECT_EQ(gWorld.x, 10);
    EXPECT_EQ(gParty.stepCounter, 0);
    // Kept before the camera is placed afresh below, which overwrites the eye with the reference
    // position for facing 0.
    const float eyeX = gViewCamera.eyeX, eyeZ = gViewCamera.eyeZ;
    PlaceCameraAtCell(10, 10, 0, true);
    EXPECT_NEAR(eyeX, gViewCamera.eyeX, 1e-4f);
    EXPECT_NEAR(eyeZ, gViewCamera.eyeZ, 1e-4f);
}

// The picture grows evenly to both sides: at 1.1 it is 42 wider and x moves 21 left. Vertically
// the fixed point lies above the middle, so 26 more rows move y up by only 7. Fractions of the
// size are dropped: 261 x 0.85 = 221.85 gives 221.
TEST(SlideGeometry, ScaledPictureRectangles) {
    struct Case {
        float scale;
        Rectangle expected;
    };
    const Case cases[] = {
        {1.0f, {110, 49, 420, 261}},
        {1.1f, {89, 42, 462, 287}},
        {1.25f, {58, 31, 525, 326}},
        {0.85f, {141, 60, 357, 221}},
    };
    for (const Case& c : cases) {
        const Rectangle r = GetScaledSlideRect(c.scale);
        EXPECT_EQ(r.x, c.expected.x) << c.scale;
        EXPECT_EQ(r.y, c.expected.y) << c.scale;
        EXPECT_EQ(r.width, c.expected.width) << c.scale;
        EXPECT_EQ(r.height, c.expected.height) << c.scale;
    }
    EXPECT_EQ(GetSlideLength(SLIDE_FORWARD), 6);
    for (int32_t kind : {SLIDE_BACK, SLIDE_TURN_LEFT, SLIDE_TURN_RIGHT, SLIDE_STRAFE_LEFT, SLIDE_STRAFE_RIGHT}) {
        EXPECT_EQ(GetSlideLength(kind), 4) << kind;
    }
}

TEST_F(ViewMotion, SlidesStartOnlyInSmooth2DWhenNoneRunsAndTheWayIsOpen) {
    EXPECT_FALSE(TryStartViewSlide(SLIDE_FORWARD));  // classic 2D
    gViewCamera.isSmooth2D = true;
    gViewCamera.is3D = true;
    EXPECT_FALSE(TryStartViewSlide(SLIDE_FORWARD));
    gViewCamera.is3D = false;
    // The index is the side by which the cell is entered: the party walks towards +x and so comes
    // in through side 3, the one facing -x.
    WritableCellAt(map_, 11, 10)->passable[3] = 0;  // ahead
    EXPECT_FALSE(TryStartViewSlide(SLIDE_FORWARD));
    EXPECT_FALSE(TryStartViewSlide(SLIDE_NONE));
    EXPECT_FALSE(TryStartViewSlide(7));
    EXPECT_EQ(gViewCamera.slideKind, SLIDE_NONE);
    EXPECT_TRUE(TryStartViewSlide(SLIDE_TURN_LEFT));  // turns need no probe
    EXPECT_EQ(gViewCamera.slideKind, SLIDE_TURN_LEFT);
    EXPECT_EQ(gViewCamera.slideFrame, 0);
    // A refusal leaves the running slide untouched.
    EXPECT_FALSE(TryStartViewSlide(SLIDE_BACK));  // one runs: the caller moves at once
    EXPECT_EQ(gViewCamera.slideKind, SLIDE_TURN_LEFT);
    gViewCamera.slideKind = SLIDE_NONE;
    // Only the cell ahead is closed, so each of these probes its own direction. The kind is
    // cleared by hand because no frame is advanced here.
    for (int32_t kind : {SLIDE_BACK, SLIDE_STRAFE_LEFT, SLIDE_STRAFE_RIGHT}) {
        EXPECT_TRUE(TryStartViewSlide(kind)) << kind;
        gViewCamera.slideKind = SLIDE_NONE;
    }
}

// The move belongs to the slide's last frame, whatever is being drawn: position and facing keep
// their old values until then. With facing 1, strafing left raises y and strafing right lowers it.
TEST_F(ViewMotion, ASlideLeftByAModeSwitchStillMakesItsMoveAtItsEnd) {
    struct Case {
        int32_t kind;
        int32_t frames;
        int32_t x, y;
        uint8_t facing;
    };
    const Case cases[] = {
        {SLIDE_FORWARD, 6, 11, 10, 1},   {SLIDE_BACK, 4, 9, 10, 1},       {SLIDE_STRAFE_LEFT, 4, 10, 11, 1},
        {SLIDE_STRAFE_RIGHT, 4, 10, 9, 1}, {SLIDE_TURN_LEFT, 4, 10, 10, 0}, {SLIDE_TURN_RIGHT, 4, 10, 10, 2},
    };
    for (const Case& c : cases) {
        gWorld.x = 10;
        gWorld.y = 10;
        gWorld.facing = 1;
        gViewCamera.isSmooth2D = true;
        ASSERT_TRUE(TryStartViewSlide(c.kind)) << c.kind;
        gViewCamera.isSmooth2D = false;  // switched to classic 2D: nothing drawn, the frames still count
        for (int32_t frame = 1; frame <= c.frames; ++frame) {
            // The call that ends the slide still returns true; false means that none was running.
            EXPECT_TRUE(AdvanceViewSlide()) << c.kind;
            const bool ended = frame == c.frames;
            EXPECT_EQ(gWorld.x, ended ? c.x : 10) << c.kind << " frame " << frame;
            EXPECT_EQ(gWorld.y, ended ? c.y : 10) << c.kind << " frame " << frame;
            EXPECT_EQ(gWorld.facing, ended ? c.facing : 1) << c.kind << " frame " << frame;
        }
        EXPECT_EQ(gViewCamera.slideKind, SLIDE_NONE);
        EXPECT_FALSE(AdvanceViewSlide());
    }
}

// The view mode at the end of the slide decides how the move is made. In 3D it becomes a glide, so
// the party is still at x = 10 while cell 11 is the target.
TEST_F(ViewMotion, ASlideEndingIn3DStartsAGlide) {
    gViewCamera.isSmooth2D = true;
    ASSERT_TRUE(TryStartViewSlide(SLIDE_FORWARD));
    gViewCamera.isSmooth2D = false;
    gViewCamera.is3D = true;
    for (int32_t frame = 0; frame < 6; ++frame) AdvanceViewSlide();
    EXPECT_EQ(gWorld.x, 10);
    EXPECT_EQ(gViewCamera.glideTargetCellX, 11);
}

// The way is probed again when the slide ends, since a cell may have closed after the start.
// Moving back enters (9, 10) by side 1, and the bump shakes in direction 1, backwards.
TEST_F(ViewMotion, ASlideWhoseWayClosedMeanwhileBumps) {
    gViewCamera.isSmooth2D = true;
    ASSERT_TRUE(TryStartViewSlide(SLIDE_BACK));
    gViewCamera.isSmooth2D = false;
    WritableCellAt(map_, 9, 10)->passable[1] = 0;
    for (int32_t frame = 0; frame < 4; ++frame) AdvanceViewSlide();
    EXPECT_EQ(gWorld.x, 10);
    EXPECT_EQ(Line(), "Ouch!");
    EXPECT_EQ(gViewCamera.shakeDirection, 1);
}

}  // namespace
