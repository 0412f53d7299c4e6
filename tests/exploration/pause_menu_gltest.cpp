#include "exploration/pause_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/settings.h"
#include "exploration/exploration_fixture.h"
#include "exploration/game_screen_assets.h"
#include "frontend/load_save_dialog.h"
#include "frontend/main_menu.h"
#include "journal/tutorial_flags.h"

using namespace exploration_fixture;

namespace {

void PauseWithEscape() {
    Tap(KEY_ESCAPE);
    ASSERT_TRUE(gPauseFlag);
    RunFrames(1);
}

uint8_t RowState(int row) { return gGameButtons.pauseMenu[row]->state; }

TEST(PauseMenu, KeysMoveTheHighlightAndActOnRelease) {
    StartOnOpenField();
    gSettings.tutorialWord = 0x0FFFu | (1u << 13);  // every topic seen but the tip: nothing opens by itself
    HoldKey(KEY_UP, 2);  // the keyboard becomes the device; Escape alone does not make it so
    // Back to the game, then Load / Save, then Help; Up from the top wraps to Quit.
    PauseWithEscape();
    EXPECT_EQ(RowState(PAUSE_BACK_TO_GAME), BUTTON_HOVER);
    Press(KEY_ENTER);
    EXPECT_EQ(RowState(PAUSE_BACK_TO_GAME), BUTTON_PRESSED);
    EXPECT_TRUE(gPauseFlag);  // a row acts on release
    Release(KEY_ENTER);
    EXPECT_FALSE(gPauseFlag);
    EXPECT_EQ(RowState(PAUSE_BACK_TO_GAME), BUTTON_NORMAL);

    PauseWithEscape();
    Tap(KEY_DOWN);
    EXPECT_EQ(gExploration.pauseSelection, 1);
    EXPECT_EQ(RowState(PAUSE_BACK_TO_GAME), BUTTON_NORMAL);
    Tap(KEY_ENTER);
    EXPECT_FALSE(gPauseFlag);
    EXPECT_EQ(gLoadSaveDialogOpen, 1);
    RunFrames(1);
    EXPECT_EQ(gLoadSaveDialogOpen, 1);  // it runs over exploration until closed
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gLoadSaveDialogOpen, 0);
    EXPECT_FALSE(gPauseFlag);

    PauseWithEscape();
    EXPECT_EQ(gExploration.pauseSelection, 0);  // the highlight starts at the top each time
    Tap(KEY_DOWN);
    Tap(KEY_DOWN);
    Tap(KEY_ENTER);
    EXPECT_FALSE(gPauseFlag);
    EXPECT_TRUE(gSettings.tutorialWord & (1u << 12));
    const std::vector<uint8_t> config = frontend_fixture::ReadConfig();
    ASSERT_EQ(config.size(), 18u);
    EXPECT_EQ(config[15] & 0x10, 0x10);
    EXPECT_TRUE(IsTutorialBookOpen()) << "Help opens the book over the pause backdrop";
    Tap(KEY_ESCAPE);
    EXPECT_FALSE(IsTutorialBookOpen());
    EXPECT_FALSE(gPauseFlag) << "the Escape that closed the book does not pause";

    PauseWithEscape();
    Tap(KEY_UP);
    EXPECT_EQ(gExploration.pauseSelection, 4);
    Tap(KEY_ENTER);
    EXPECT_TRUE(gQuitFlag);
    gQuitFlag = false;
}

TEST(PauseMenu, BackToMainMenuLeavesTheGameClean) {
    StartOnOpenField();
    HoldKey(KEY_UP, 2);
    PauseWithEscape();
    gExploration.searchRunning = 1;
    for (int i = 0; i < 3; ++i) Tap(KEY_DOWN);
    Tap(KEY_ENTER);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_FALSE(gPauseFlag);
    EXPECT_FALSE(IsPopupOpen());
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    RunFrames(2);
    EXPECT_TRUE(IsMainMenuLoaded());
}

TEST(PauseMenu, MouseClickActsOnRelease) {
    StartOnOpenField();
    PauseWithEscape();
    // Row 3 ("Back to Main Menu") at y 197; the window is twice the virtual screen.
    PushMouseMove(2 * 320, 2 * (197 + 6));
    RunFrames(2);
    EXPECT_EQ(RowState(PAUSE_MAIN_MENU), BUTTON_HOVER);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    EXPECT_EQ(RowState(PAUSE_MAIN_MENU), BUTTON_PRESSED);
    EXPECT_EQ(gGameState, STATE_IN_GAME);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
}

TEST(PauseMenu, PadRowsAndTheCloseButtons) {
    StartOnOpenField();
    ASSERT_TRUE(AttachRestingPad());
    TapPad(GAMEPAD_BUTTON_MIDDLE_RIGHT);
    ASSERT_TRUE(gPauseFlag);
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    EXPECT_EQ(gExploration.pauseSelection, 1);
    SetPadAxis(GAMEPAD_AXIS_LEFT_Y, -0.9f);  // the stick moves it too
    RunFrames(3);
    SetPadAxis(GAMEPAD_AXIS_LEFT_Y, 0.0f);
    RunFrames(2);
    EXPECT_EQ(gExploration.pauseSelection, 0);
    // Pad button 6 closes the menu even while a row is held down.
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, true);
    RunFrames(2);
    EXPECT_EQ(RowState(PAUSE_BACK_TO_GAME), BUTTON_PRESSED);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    EXPECT_FALSE(gPauseFlag);
    SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN, false);
    RunFrames(2);
    // Face down on "Back to Main Menu".
    TapPad(GAMEPAD_BUTTON_MIDDLE_RIGHT);
    ASSERT_TRUE(gPauseFlag);
    for (int i = 0; i < 3; ++i) TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
}

}  // namespace
