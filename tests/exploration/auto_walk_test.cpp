// Auto-Walk stepping on a small map: turns, the step rhythm, doors, cancels, suspending and resuming.
#include "exploration/auto_walk.h"
#include "exploration/auto_walk_step.h"

#include <gtest/gtest.h>

#include "core/view_camera.h"
#include "exploration/exploration_state.h"
#include "movement_fixture.h"
#include "view/front_lookups.h"
#include "world/events.h"
#include "world/running_event.h"

namespace {

using movement_fixture::MovementTest;

// Places the party on (10, 10) facing +y and drives the walk one AdvanceAutoWalk call per frame.
// The argument says whether the player gave input. The walk, its suspended copy, the doors and the
// running event are globals, so they are cleared before and after.
class AutoWalkTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        // Two separate states: this ends the running walk, the next line drops a suspended one
        // that could still be offered.
        CancelAutoWalk();
        ClearAutoWalkResume();
        gRunningEvent = nullptr;
        // A door left by another test could stand on a path and stop the walk.
        gDoors.fill(DoorRecord{});
        gWorld.facing = 0;  // facing +y from (10, 10)
    }
    void TearDown() override {
        CancelAutoWalk();
        ClearAutoWalkResume();
        // A test may point this at an event record on its own stack, which no longer exists by
        // now.
        gRunningEvent = nullptr;
        MovementTest::TearDown();
    }

    // Starts a walk along the given cells, the party's own first.
    void Walk(std::initializer_list<AutomapCell> cells) {
        // Writes the chosen path as the map's target selection would leave it, then starts the
        // walk from it. The list must not be empty, because the target is read from its last cell.
        AutoWalkState& w = gAutoWalk;
        w.targetCount = 0;
        for (const AutomapCell& c : cells) w.targetPath[w.targetCount++] = c;
        w.targetChosen = 1;
        w.targetX = w.targetPath[w.targetCount - 1].x;
        w.targetY = w.targetPath[w.targetCount - 1].y;
        // A failure returns from this helper only; the calling test carries on.
        ASSERT_TRUE(StartAutoWalk());
    }
    // Frames until the countdown lets the next move happen.
    static void RunOut() {
        // One call fewer than the step time: of 14 frames this runs 13, and the caller's next call
        // makes the move.
        for (int i = 0; i < kAutoWalkStepFrames - 1; ++i) AdvanceAutoWalk(false);
    }
};

TEST_F(AutoWalkTest, TurnsByTheShorterSideAndWaitsFourteenFrames) {
    struct Case {
        uint8_t facing;
        AutomapCell next;
        uint8_t after;
    };
    // The party stands on (10, 10): directions 0 +y, 1 +x, 2 -y, 3 -x.
    const Case cases[] = {
        {0, {11, 10}, 1}, {0, {9, 10}, 3}, {0, {10, 9}, 1}, {1, {10, 11}, 0},
        {2, {11, 10}, 1}, {3, {10, 9}, 2}, {3, {10, 11}, 0}, {1, {10, 9}, 2},
    };
    for (const Case& c : cases) {
        // The walk of the previous case is still running after its turn.
        CancelAutoWalk();
        gWorld.x = 10;
        gWorld.y = 10;
        gWorld.facing = c.facing;
        Walk({{10, 10}, c.next});
        EXPECT_FALSE(AdvanceAutoWalk(false));
        EXPECT_EQ(gWorld.facing, c.after) << int(c.facing) << " to " << c.next.x << "," << c.next.y;
        // A turn loads the full countdown, just as a step does.
        EXPECT_EQ(gAutoWalk.countdown, kAutoWalkStepFrames);
        EXPECT_EQ(gWorld.x, 10);
    }
}

TEST_F(AutoWalkTest, StepsOneCellPerFourteenFramesAndEndsOnTheTarget) {
    Walk({{10, 10}, {10, 11}, {10, 12}, {11, 12}});
    EXPECT_STREQ(gStatusToast.text, "Auto Walking");
    AdvanceAutoWalk(false);
    EXPECT_EQ(gWorld.y, 11) << "facing +y: the first step at once";
    RunOut();
    EXPECT_EQ(gWorld.y, 11) << "no step inside the 14 frames";
    AdvanceAutoWalk(false);
    EXPECT_EQ(gWorld.y, 12);
    RunOut();
    AdvanceAutoWalk(false);
    EXPECT_EQ(gWorld.facing, 1) << "a turn takes a step's time";
    EXPECT_EQ(gWorld.x, 10);
    RunOut();
    AdvanceAutoWalk(false);
    EXPECT_EQ(gWorld.x, 11);
    // Standing on the target does not end the walk; the next due move finds no cell left and ends
    // it.
    EXPECT_TRUE(IsAutoWalking());
    RunOut();
    AdvanceAutoWalk(false);
    EXPECT_FALSE(IsAutoWalking()) << "the path is used up";
    EXPECT_EQ(gAutoWalk.targetChosen, 0);
}

TEST_F(AutoWalkTest, AClosedDoorIsPushedOnceWaitedForAndPassed) {
    gDoors[0] = DoorRecord{4, 1, 0, 0, 0, 0};
    // The door record's first number, 4, ties it to this placement on the next cell of the path.
    AddDoorPlacement(4, map_, 10, 11, 2);
    Walk({{10, 10}, {10, 11}, {10, 12}});
    AdvanceAutoWalk(false);
    EXPECT_EQ(gWorld.y, 10) << "the bump opens the door, the party stays";
    EXPECT_EQ(gDoors[0].opening, 1);
    EXPECT_EQ(gAutoWalk.doorOpened, 1);
    // Nothing in this test runs the door's animation, so opening stays 1 until the line below
    // clears it.
    for (int i = 0; i < 5; ++i) AdvanceAutoWalk(false);
    EXPECT_EQ(gWorld.y, 10) << "waits while the door moves";
    gDoors[0].opening = 0;  // the opening animation ended without walking the party through
    AdvanceAutoWalk(false);
    EXPECT_EQ(gWorld.y, 11) << "the step passes the door";
    EXPECT_EQ(gAutoWalk.doorOpened, 0);
}

TEST_F(AutoWalkTest, ADoorThatWalkedThePartyInLetsTheWalkGoOn) {
    gDoors[0] = DoorRecord{4, 1, 0, 0, 0, 0};
    AddDoorPlacement(4, map_, 10, 11, 2);
    Walk({{10, 10}, {10, 11}, {10, 12}});
    AdvanceAutoWalk(false);
    // The party now stands on (10, 11), the same cell the path still lists next. Without skipping
    // that entry the walk would look for a neighbour and find its own cell.
    StepPartyForward(1, 1);  // what the door's animation does three frames before its end
    gDoors[0].opening = 0;
    AdvanceAutoWalk(false);
    EXPECT_EQ(gWorld.y, 12) << "the entry under the party is skipped";
    EXPECT_EQ(gAutoWalk.doorOpened, 0);
}

TEST_F(AutoWalkTest, ALockedDoorEndsTheWalkWithLocked) {
    // The third number is the door's lock, matched by the id given to the lock record below.
    gDoors[0] = DoorRecord{4, 1, 6, 0, 0, 0};
    gLocks[0].id = 6;
    AddDoorPlacement(4, map_, 10, 11, 2);
    Walk({{10, 10}, {10, 11}});
    // False although the walk ends here: true is kept for a cancel by input.
    EXPECT_FALSE(AdvanceAutoWalk(false));
    EXPECT_FALSE(IsAutoWalking());
    EXPECT_EQ(Line(), "Locked!");
    EXPECT_EQ(gDoors[0].opening, 0);
    EXPECT_EQ(gWorld.y, 10);
}

TEST_F(AutoWalkTest, ANextPointThatIsNoNeighbourEndsTheWalkSilently) {
    // Two cells away in x, so no single turn or step leads there.
    Walk({{10, 10}, {12, 10}});
    EXPECT_FALSE(AdvanceAutoWalk(false));
    EXPECT_FALSE(IsAutoWalking());
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(gWorld.x, 10);
}

TEST_F(AutoWalkTest, AnyInputCancelsAndTheFrameEndsWithoutDrawing) {
    Walk({{10, 10}, {10, 11}, {10, 12}});
    AdvanceAutoWalk(false);
    // True tells the caller that this input was spent on cancelling.
    EXPECT_TRUE(AdvanceAutoWalk(true));
    EXPECT_FALSE(IsAutoWalking());
    EXPECT_EQ(gStatusToast.frames, 0) << "the status line goes with the walk";
    EXPECT_EQ(gAutoWalk.targetX, -1);
    EXPECT_FALSE(AdvanceAutoWalk(true)) << "no walk, nothing to cancel";
}

TEST_F(AutoWalkTest, AnEventPanelSuspendsAndResumeRestoresTheWalk) {
    Walk({{10, 10}, {10, 11}, {10, 12}, {10, 13}});
    AdvanceAutoWalk(false);
    EventRecord event{};
    gRunningEvent = &event;
    // The event is noticed at once, without waiting for the step countdown to run out.
    EXPECT_FALSE(AdvanceAutoWalk(false));
    EXPECT_FALSE(IsAutoWalking());
    EXPECT_EQ(gExploration.resumeOffer, 1);
    EXPECT_EQ(gAutoWalk.suspendedCount, 4);
    // Entry 0 is the starting cell and entry 1 was reached by the first step, so entry 2, (10,
    // 12), comes next.
    EXPECT_EQ(gAutoWalk.suspendedPosition, 2);
    gRunningEvent = nullptr;

    // Called after the event has gone; it turns the pending offer into an open prompt.
    UpdateAutoWalkOffer();
    ASSERT_EQ(gExploration.resumePromptOpen, 1);
    EXPECT_TRUE(IsPopupOpen()) << "the prompt holds the exploration input";
    AnswerResumePrompt(RESUME_ACCEPT);
    EXPECT_TRUE(IsAutoWalking());
    EXPECT_EQ(gAutoWalk.position, 2);
    EXPECT_EQ(gAutoWalk.count, 4);
    EXPECT_EQ(gAutoWalk.targetX, 10);
    EXPECT_EQ(gAutoWalk.targetY, 13);
    EXPECT_EQ(gExploration.resumeOffer, 0);
    EXPECT_EQ(gExploration.resumePromptOpen, 0);
    // The first call after resuming steps at once.
    AdvanceAutoWalk(false);
    EXPECT_EQ(gWorld.y, 12) << "the walk goes on where it stopped";
}

TEST_F(AutoWalkTest, CancelDropsTheSuspendedWalk) {
    Walk({{10, 10}, {10, 11}, {10, 12}});
    SuspendAutoWalk();
    UpdateAutoWalkOffer();
    AnswerResumePrompt(RESUME_DECLINE);
    EXPECT_FALSE(IsAutoWalking());
    EXPECT_EQ(gAutoWalk.suspendedCount, 0);
    EXPECT_EQ(gAutoWalk.suspendedTargetX, -1);
    EXPECT_EQ(gExploration.resumeOffer, 0);
    EXPECT_EQ(gExploration.resumePromptOpen, 0);
    // The declined walk is gone and none is running, so suspending again raises no offer.
    SuspendAutoWalk();
    EXPECT_EQ(gExploration.resumeOffer, 0) << "nothing to keep without a walk";
}

TEST_F(AutoWalkTest, InSmoothTwoDTheStepSlidesAndTheWalkWaitsForIt) {
    gViewCamera.isSmooth2D = true;
    Walk({{10, 10}, {10, 11}, {10, 12}});
    AdvanceAutoWalk(false);
    EXPECT_EQ(gViewCamera.slideKind, SLIDE_FORWARD);
    // The path position has already moved on while the party's cell has not.
    EXPECT_EQ(gWorld.y, 10) << "the slide's end makes the step";
    // Twenty frames exceed the step time of 14, so the countdown alone would have allowed another
    // step; the unfinished slide is what holds it back.
    for (int i = 0; i < 20; ++i) AdvanceAutoWalk(false);
    EXPECT_EQ(gAutoWalk.position, 2) << "no further step while the slide runs";
}

}  // namespace
