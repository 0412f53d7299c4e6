// The automap's input rules without a window: modes, zoom, the drag and what a release does on a cell.
#include "exploration/automap_screen.h"

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "core/input.h"
#include "exploration/auto_walk.h"
#include "exploration/map_notes.h"
#include "movement_fixture.h"
#include "world/world_state.h"

namespace {

using movement_fixture::MovementTest;

class AutomapScreenTest : public MovementTest {
protected:
    // The base class goes first because it provides map_. Explored cells form the square 5..15
    // around the party at (10, 10), so anything outside it serves as an unexplored target. With
    // the mouse as device, changing modes leaves the virtual pointer off.
    void SetUp() override {
        MovementTest::SetUp();
        ResetAutomapView();
        CancelAutoWalk();
        gInput.device = INPUT_MOUSE_KEYBOARD;
        gInput.cursor = VirtualCursor{};
        for (auto& column : map_->explored) column.fill(0);
        for (int32_t x = 5; x <= 15; ++x) {
            for (int32_t y = 5; y <= 15; ++y) map_->explored[x][y] = 1;
        }
        gWorld.inGameScreen = SCREEN_AUTOMAP;
    }
    // The automap, walk and pointer are globals, so they are put back before the base class tears
    // down its own world.
    void TearDown() override {
        ResetAutomapView();
        CancelAutoWalk();
        gInput.cursor = VirtualCursor{};
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        MovementTest::TearDown();
    }
};

TEST_F(AutomapScreenTest, OpeningCentresOnThePartyInMoveModeAndKeepsTheZoom) {
    // The zoom, mode and centre are set away from their opening values, so the checks show which
    // are reset and which is kept.
    gAutomap.zoom = 2;
    gAutomap.mode = AUTOMAP_MODE_NOTE;
    gAutomap.centreX = 100;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    OpenAutomapCentred();
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_AUTOMAP);
    EXPECT_EQ(gAutomap.mode, AUTOMAP_MODE_MOVE);
    EXPECT_EQ(gAutomap.centreX, 10);
    EXPECT_EQ(gAutomap.centreY, 10);
    EXPECT_EQ(gAutomap.zoom, 2);
    // The party may stand closer to the map's edge than the centre may go: x 290 is clamped to
    // 283, while y 0 is in range and stays.
    gWorld.x = 290;
    gWorld.y = 0;
    OpenAutomapCentred();
    EXPECT_EQ(gAutomap.centreX, 283) << "kept within -16..283";
    EXPECT_EQ(gAutomap.centreY, 0);
}

TEST_F(AutomapScreenTest, ZoomStaysWithinItsThreeLevels) {
    // The steps push once past each end; the spare step is dropped and not stored up, so one step
    // back from level 2 gives 1 at once.
    const int steps[] = {-1, 1, 1, 1, -1, -1, -1};
    const int after[] = {0, 1, 2, 2, 1, 0, 0};
    for (int i = 0; i < 7; ++i) {
        ZoomAutomap(steps[i]);
        EXPECT_EQ(gAutomap.zoom, after[i]) << i;
    }
}

TEST_F(AutomapScreenTest, APressBecomesADragOnlyAfterOneCellSize) {
    gAutomap.centreX = 50;
    gAutomap.centreY = 60;
    PressAutomap(300, 150);
    DragAutomap(318, 150);
    EXPECT_EQ(gAutomap.dragging, 0) << "18 pixels is less than a cell";
    EXPECT_EQ(gAutomap.centreX, 50);
    // 19 pixels down is one whole cell at zoom 0, which starts the drag and raises the centre to
    // 61.
    DragAutomap(300, 169);
    EXPECT_EQ(gAutomap.dragging, 1);
    EXPECT_EQ(gAutomap.centreY, 61);
    // Movement is measured from the press at (300, 150), not from the last position. 38 pixels
    // left give 50 + 2 = 52, and y falls back to 60 because the pointer is level with the press
    // again.
    DragAutomap(262, 150);
    EXPECT_EQ(gAutomap.centreX, 52);
    EXPECT_EQ(gAutomap.centreY, 60);
}

TEST_F(AutomapScreenTest, PadOrKeyboardTurnsTheVirtualPointerOnForWalkAndNoteModes) {
    struct Case {
        uint8_t device;
        int32_t mode;
        bool on;
    };
    const Case cases[] = {
        {INPUT_GAMEPAD, AUTOMAP_MODE_WALK, true},        {INPUT_KEYBOARD, AUTOMAP_MODE_NOTE, true},
        {INPUT_MOUSE_KEYBOARD, AUTOMAP_MODE_WALK, false}, {INPUT_GAMEPAD, AUTOMAP_MODE_MOVE, false},
    };
    for (const Case& c : cases) {
        ResetAutomapView();
        gInput.cursor = VirtualCursor{};
        // The device is set before the mode, since the mode change looks at it to decide whether
        // the pointer is needed.
        gInput.device = c.device;
        SetAutomapMode(c.mode);
        EXPECT_EQ(gInput.cursor.active != 0, c.on) << int(c.device) << " " << c.mode;
        if (c.on) {
            EXPECT_EQ(gInput.cursor.x, 155 + 169);
            EXPECT_EQ(gInput.cursor.y, 67 + 116);
            SetAutomapMode(AUTOMAP_MODE_MOVE);
            EXPECT_EQ(gInput.cursor.active, 0) << "move mode turns it off";
        }
    }
}

TEST_F(AutomapScreenTest, AReleaseInMoveModeCentresOnTheCell) {
    ActOnAutomapCell(14, 7);
    EXPECT_EQ(gAutomap.centreX, 14);
    EXPECT_EQ(gAutomap.centreY, 7);
    EXPECT_EQ(gAutoWalk.targetChosen, 0);
}

TEST_F(AutomapScreenTest, TwoClicksOnTheSameCellStartTheWalkAndReturnToExploring) {
    SetAutomapMode(AUTOMAP_MODE_WALK);
    ActOnAutomapCell(12, 10);
    ASSERT_EQ(gAutoWalk.targetChosen, 1);
    // The path is (10, 10), (11, 10), (12, 10): the party's cell counts.
    EXPECT_EQ(gAutoWalk.targetCount, 3);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_AUTOMAP);
    ActOnAutomapCell(12, 10);
    EXPECT_TRUE(IsAutoWalking());
    // Index 0 is where the party already stands, so the walk starts with the path's next cell.
    EXPECT_EQ(gAutoWalk.position, 1);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(gAutomap.mode, AUTOMAP_MODE_MOVE);
    EXPECT_EQ(Line(), "Auto Walking");
    EXPECT_EQ(gStatusToast.frames, 60);
}

TEST_F(AutomapScreenTest, ASecondClickElsewhereRetargetsOrDropsTheTarget) {
    SetAutomapMode(AUTOMAP_MODE_WALK);
    struct Case {
        const char* name;
        int32_t x, y;
        bool chosen;
    };
    // Another reachable cell becomes the new target. The other three cannot be walked to, and they
    // clear the old target instead of keeping it.
    const Case cases[] = {
        {"another explored cell", 12, 12, true}, {"unexplored", 20, 20, false}, {"the party's cell", 10, 10, false},
        {"off the map", -3, 10, false},
    };
    for (const Case& c : cases) {
        // Each case begins by choosing (11, 10), so there is a target to replace or drop. No case
        // clicks that cell again, as a second click on it would start the walk.
        ActOnAutomapCell(11, 10);
        ASSERT_EQ(gAutoWalk.targetChosen, 1);
        ActOnAutomapCell(c.x, c.y);
        EXPECT_EQ(gAutoWalk.targetChosen != 0, c.chosen) << c.name;
        EXPECT_FALSE(IsAutoWalking()) << c.name;
        if (c.chosen) {
            EXPECT_EQ(gAutoWalk.targetX, c.x) << c.name;
        }
    }
}

TEST_F(AutomapScreenTest, LeavingWalkModeDropsTheTargetAndNoteModeClosesNothingElse) {
    SetAutomapMode(AUTOMAP_MODE_WALK);
    ActOnAutomapCell(12, 10);
    SetAutomapMode(AUTOMAP_MODE_NOTE);
    EXPECT_EQ(gAutoWalk.targetChosen, 0);
    // The editor is opened by hand, so the next mode change has something to close.
    gNoteEditor.open = 1;
    SetAutomapMode(AUTOMAP_MODE_WALK);
    EXPECT_EQ(gNoteEditor.open, 0) << "entering walk mode closes the editor";
}

}  // namespace
