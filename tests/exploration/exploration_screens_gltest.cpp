// The screens reachable from exploration by a key come back to it: lock picking, the automap, options.
#include <gtest/gtest.h>

#include "exploration/exploration_fixture.h"
#include "exploration/game_screen_assets.h"
#include "frontend/options_screen.h"
#include "party/character_sheet.h"
#include "party/party_portraits.h"
#include "ui/status_toast.h"
#include "world/doors_chests.h"
#include "world/locks_traps.h"

using namespace exploration_fixture;

namespace {

// A door on the side of the cell ahead (facing 0: (10, 11), side 2) with the lock id given.
void PlaceDoorAhead(int32_t lockId) {
    for (DoorRecord& d : gDoors) d = DoorRecord{};
    gDoors[0].id = 40;
    gDoors[0].lock = lockId;
    for (DoorPlacement& p : gWorld.currentMap->doors) p = DoorPlacement{};
    AddDoorPlacement(40, gWorld.currentMap, kStartX, kStartY + 1, 2);
}

TEST(ExplorationScreens, PickLockKeyNeedsALockThatExistsAndIsLocked) {
    StartOnOpenField();
    HoldKey(KEY_UP, 2);  // the keyboard as the device
    PlaceParty(kStartX, kStartY, 0);
    for (LockRecord& l : gLocks) l = LockRecord{};
    gLocks[0].id = 9;
    struct Row {
        const char* name;
        int32_t lockId;
        uint8_t unlocked;
        uint8_t screen;
    };
    const Row rows[] = {
        {"no lock", 0, 0, SCREEN_EXPLORATION},
        {"a lock id no record carries", 8, 0, SCREEN_EXPLORATION},
        {"an unlocked lock", 9, 1, SCREEN_EXPLORATION},
        {"a locked lock", 9, 0, SCREEN_LOCKPICK},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlaceDoorAhead(row.lockId);
        gLocks[0].unlocked = row.unlocked;
        Tap(KEY_P);
        EXPECT_EQ(gWorld.inGameScreen, row.screen);
        if (gWorld.inGameScreen != SCREEN_LOCKPICK) continue;
        Tap(KEY_ESCAPE);  // the lock panel leaves on Escape
        EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
        RunFrames(2);
        EXPECT_FALSE(gPauseFlag);
    }
}

TEST(ExplorationScreens, MapKeyAndPadOpenTheAutomapAndEscapeComesBack) {
    StartOnOpenField();
    Tap(KEY_M);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_AUTOMAP);
    EXPECT_EQ(gInput.device, INPUT_KEYBOARD);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    RunFrames(2);
    EXPECT_FALSE(gPauseFlag);

    ASSERT_TRUE(AttachRestingPad());
    TapPad(GAMEPAD_BUTTON_RIGHT_THUMB);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_AUTOMAP);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
}

TEST(ExplorationScreens, OptionsKeyOpensThePanelOverTheGame) {
    StartOnOpenField();
    HoldKey(KEY_UP, 2);
    Tap(KEY_O);
    EXPECT_TRUE(IsOptionsScreenOpen());
    EXPECT_EQ(gGameState, STATE_IN_GAME);
    const int32_t y = gWorld.y;
    HoldKey(KEY_UP, 20);  // the panel holds the movement input
    EXPECT_EQ(gWorld.y, y);
    PushKeyDown(KEY_ESCAPE);  // held to cancel
    for (int i = 0; i < 80 && IsOptionsScreenOpen(); ++i) RunFrames(1);
    PushKeyUp(KEY_ESCAPE);
    RunFrames(3);
    EXPECT_FALSE(IsOptionsScreenOpen());
    EXPECT_FALSE(gPauseFlag);  // the Escape that closed the panel does not pause
}

}  // namespace

namespace {

// The window is twice the virtual screen.
void PointAt(int x, int y) {
    PushMouseMove(2 * x, 2 * y);
    RunFrames(2);
}

TEST(ExplorationScreens, HeldArrowButtonStepsEveryFourteenFrames) {
    StartOnOpenField();
    const UiButton* forward = gGameButtons.viewArrows[VIEW_ARROW_FORWARD];
    ASSERT_NE(forward, nullptr);
    PointAt(forward->x + forward->width / 2, forward->y + forward->height / 2);
    ASSERT_EQ(gInput.device, INPUT_MOUSE_KEYBOARD);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(3);
    EXPECT_EQ(gWorld.y, kStartY + 1);
    RunFrames(14);
    EXPECT_EQ(gWorld.y, kStartY + 2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(20);
    EXPECT_EQ(gWorld.y, kStartY + 2);
}

TEST(ExplorationScreens, PortraitClickOpensThatMembersSheet) {
    StartOnOpenField();
    const PortraitSlotPlace& place = GetPortraitSlotPlace(3);
    PointAt(place.x + kPortraitSize / 2, place.y + kPortraitSize / 2);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    EXPECT_EQ(gGameState, STATE_IN_GAME);  // the sheet opens on the release
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
    ASSERT_EQ(gGameState, STATE_CHARACTER_SHEET);
    EXPECT_EQ(gSheetMember, gParty.members[3]);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gGameState, STATE_IN_GAME);
}

}  // namespace

namespace {

TEST(ExplorationScreens, SearchRunsSixtyFramesWithItsText) {
    StartOnOpenField();
    ShowStatusToast(5, "old");
    PushKeyDown(KEY_L);
    RunFrames(2);
    EXPECT_EQ(gExploration.searchRunning, 1);
    EXPECT_STREQ(gStatusToast.text, "Searching ...");
    EXPECT_LE(gStatusToast.frames, 4);  // the text changes, not the frames
    PushKeyUp(KEY_L);
    RunFrames(59);  // the 60th frame after the one that began it ends it
    EXPECT_EQ(gExploration.searchRunning, 1);
    RunFrames(1);
    EXPECT_EQ(gExploration.searchRunning, 0);
    EXPECT_FALSE(IsPopupOpen());
}

}  // namespace
