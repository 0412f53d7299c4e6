// Walking the real map 1 after a Quick Start, in each view mode, with keys and with the virtual pad.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "assets/archive_fixture.h"
#include "core/game_state.h"
#include "core/paths.h"
#include "core/view_camera.h"
#include "exploration/exploration_state.h"
#include "frontend/frontend_fixture.h"
#include "frontend/load_save_dialog.h"
#include "frontend/main_menu.h"
#include "core/input.h"
#include "party/party.h"
#include "party/roster_file.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "ui/status_toast.h"
#include "world/world_state.h"

namespace {

// Frames after a move until any slide (6) or glide (7) has ended and its latch has run out.
constexpr int kSettleFrames = 24;

// Quick Start from the main menu with config.dat byte 13 (the view mode) set.
void QuickStartInMode(uint8_t mode) {
    std::vector<uint8_t> config = config_fixture::TutorialsDoneConfigBytes();
    config[13] = mode;
    ASSERT_TRUE(config_fixture::WriteConfigBytes(config));
    ASSERT_TRUE(WriteSixCharacterRoster());
    ASSERT_TRUE(StartUpGameForTest());
    ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    ASSERT_EQ(gWorld.x, 6);
    ASSERT_EQ(gWorld.y, 2);
    ASSERT_EQ(gWorld.facing, 0);
    ASSERT_EQ(gViewCamera.isSmooth2D, mode == 1);
    ASSERT_EQ(gViewCamera.is3D, mode == 2);
}

void Key(int key) {
    PushKeyDown(key);
    RunFrames(2);
    PushKeyUp(key);
    RunFrames(kSettleFrames);
}

std::string Line() { return gStatusToast.frames > 0 ? gStatusToast.text : ""; }

class WalkMap1 : public ::testing::TestWithParam<int> {};

TEST_P(WalkMap1, KeysStepToTheLockedDoorAndBackToTheWall) {
    QuickStartInMode(static_cast<uint8_t>(GetParam()));
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
    Key(KEY_UP);
    EXPECT_EQ(gWorld.y, 3);
    EXPECT_EQ(Line(), "");
    Key(KEY_UP);  // door 1, lock 1 not unlocked
    EXPECT_EQ(gWorld.y, 3);
    EXPECT_EQ(Line(), "Locked!");
    Key(KEY_DOWN);
    EXPECT_EQ(gWorld.y, 2);
    RunFrames(kStatusDefaultFrames);
    EXPECT_EQ(Line(), "");
    Key(KEY_DOWN);  // (6, 1) is a block
    EXPECT_EQ(gWorld.y, 2);
    EXPECT_EQ(gWorld.x, 6);
    EXPECT_EQ(Line(), "Ouch!");
    EXPECT_EQ(gParty.stepCounter, 2);
    EXPECT_EQ(gWorld.currentMap->explored[6][3], 1);
}

TEST_P(WalkMap1, ThePadWalksWithTheDPadAndTheLeftStickAndStrafesWithTheRightStick) {
    QuickStartInMode(static_cast<uint8_t>(GetParam()));
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(AttachRestingPad());
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Pad));
    auto button = [](int b) {
        SetPadButton(b, true);
        RunFrames(2);
        SetPadButton(b, false);
        RunFrames(kSettleFrames);
    };
    auto axis = [](int a, float value) {
        SetPadAxis(a, value);
        RunFrames(2);
        SetPadAxis(a, 0.0f);
        RunFrames(kSettleFrames);
    };
    struct Move {
        const char* name;
        int button;  // -1: an axis
        int axis;
        float value;
        int32_t x, y;
    };
    const Move moves[] = {
        {"d-pad up", GAMEPAD_BUTTON_LEFT_FACE_UP, 0, 0.0f, 6, 3},
        {"d-pad down", GAMEPAD_BUTTON_LEFT_FACE_DOWN, 0, 0.0f, 6, 2},
        {"left stick up", -1, GAMEPAD_AXIS_LEFT_Y, -1.0f, 6, 3},
        {"left stick down", -1, GAMEPAD_AXIS_LEFT_Y, 1.0f, 6, 2},
        {"right stick left", -1, GAMEPAD_AXIS_RIGHT_X, -1.0f, 5, 2},
        {"right stick right", -1, GAMEPAD_AXIS_RIGHT_X, 1.0f, 6, 2},
    };
    for (const Move& m : moves) {
        if (m.button >= 0) {
            button(m.button);
        } else {
            axis(m.axis, m.value);
        }
        EXPECT_EQ(gWorld.x, m.x) << m.name;
        EXPECT_EQ(gWorld.y, m.y) << m.name;
    }
    EXPECT_EQ(gWorld.facing, 0);
    DetachVirtualPad();
}

std::string ModeName(const ::testing::TestParamInfo<int>& info) {
    static const char* const kNames[] = {"Classic2D", "Smooth2D", "View3D"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(ViewModes, WalkMap1, ::testing::Values(0, 1, 2), ModeName);

// A slide (smooth 2D) or glide (3D) under way.
bool Moving() {
    return gViewCamera.slideKind != SLIDE_NONE || gViewCamera.glideStepX != 0.0f || gViewCamera.glideStepZ != 0.0f;
}

class LeaveMidMove : public ::testing::TestWithParam<int> {};

// Escape released while a held Up keeps the party moving pauses the game mid-move; Back to Main Menu and a
// new Quick Start must not finish the old move.
TEST_P(LeaveMidMove, ANewGameStartsStillOnItsStartCell) {
    QuickStartInMode(static_cast<uint8_t>(GetParam()));
    if (HasFatalFailure()) return;
    PushKeyDown(KEY_UP);
    for (int i = 0; i < 40 && !Moving(); ++i) RunFrames(1);
    ASSERT_TRUE(Moving());
    PushKeyDown(KEY_ESCAPE);
    RunFrames(1);
    PushKeyUp(KEY_ESCAPE);
    for (int i = 0; i < 3 && !gPauseFlag; ++i) RunFrames(1);
    ASSERT_TRUE(gPauseFlag);
    ASSERT_TRUE(Moving()) << "the move is frozen under the pause menu";
    PushKeyUp(KEY_UP);
    RunFrames(2);
    for (int i = 0; i < 3; ++i) frontend_fixture::Tap(KEY_DOWN);  // "Back to Main Menu"
    frontend_fixture::Tap(KEY_ENTER);
    ASSERT_EQ(gGameState, STATE_MAIN_MENU);
    RunFrames(2);

    frontend_fixture::Tap(KEY_DOWN);
    frontend_fixture::Tap(KEY_ENTER);
    for (int i = 0; i < 6 && (gGameState != STATE_IN_GAME || gWorld.inGameScreen != SCREEN_EXPLORATION); ++i) {
        RunFrames(1);
    }
    ASSERT_EQ(gGameState, STATE_IN_GAME);
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_FALSE(Moving());
    EXPECT_EQ(Line(), "");
    RunFrames(kSettleFrames);  // no key is down: nothing may move
    EXPECT_EQ(gWorld.x, 6);
    EXPECT_EQ(gWorld.y, 2);
    EXPECT_EQ(gWorld.facing, 0);
    EXPECT_EQ(gParty.stepCounter, 0);
    EXPECT_EQ(Line(), "");
    EXPECT_FALSE(gPauseFlag);
}

INSTANTIATE_TEST_SUITE_P(ViewModes, LeaveMidMove, ::testing::Values(1, 2), ModeName);

enum LoadBy { LOAD_BY_KEYS, LOAD_BY_PAD };

class GameOver : public ::testing::TestWithParam<int> {};

// A party without a living member reaches the game-over screen; it stays there until Load Game (L or pad
// button 5, on release) opens the dialog and a slot held with L or pad button 5 is loaded into the running
// world, which resumes with the saved, living party.
TEST_P(GameOver, LoadGameResumesASavedGame) {
    QuickStartInMode(0);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(SaveGameToSlot(2));
    const bool pad = GetParam() == LOAD_BY_PAD;
    if (pad) {
        ASSERT_TRUE(AttachRestingPad());
    }
    for (Character* member : gParty.members) {
        member->hitPoints = 0;
        member->deadMarker = 1;
    }
    RunFrames(2);
    ASSERT_EQ(gGameState, STATE_GAME_OVER);
    frontend_fixture::Tap(KEY_ESCAPE);
    frontend_fixture::Tap(KEY_ENTER);
    RunFrames(30);
    EXPECT_EQ(gGameState, STATE_GAME_OVER);  // it waits for the player
    gSelectedSaveSlot = 2;
    if (pad) {
        gInput.device = INPUT_GAMEPAD;
        frontend_fixture::TapPad(GAMEPAD_BUTTON_RIGHT_FACE_UP);
    } else {
        frontend_fixture::Tap(KEY_L);
    }
    ASSERT_EQ(gLoadSaveDialogOpen, 1);
    EXPECT_EQ(gGameState, STATE_GAME_OVER);
    if (pad) {
        SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_UP, true);
    } else {
        PushKeyDown(KEY_L);
    }
    for (int i = 0; i < 200 && gGameState == STATE_GAME_OVER; ++i) RunFrames(1);
    if (pad) {
        SetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_UP, false);
    } else {
        PushKeyUp(KEY_L);
    }
    ASSERT_EQ(gGameState, STATE_IN_GAME);
    EXPECT_EQ(gLoadSaveDialogOpen, 0);
    EXPECT_EQ(gLoadCountdown, 0);
    RunFrames(2);
    if (pad) {
        DetachVirtualPad();
    }
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(gWorld.x, 6);
    EXPECT_EQ(gWorld.y, 2);
    for (const Character* member : gParty.members) EXPECT_EQ(member->deadMarker, 0);
    EXPECT_EQ(gGameState, STATE_IN_GAME);
}

std::string LoadName(const ::testing::TestParamInfo<int>& info) {
    static const char* const kNames[] = {"Keys", "Pad"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Devices, GameOver, ::testing::Values(LOAD_BY_KEYS, LOAD_BY_PAD), LoadName);

}  // namespace

namespace {

// Load Game from the main menu: the load-only dialog, an L hold on the saved slot, the box, then a fresh
// world with the save applied and the menu gone.
TEST(MenuLoad, AChosenSlotLoadsIntoAFreshWorld) {
    QuickStartInMode(0);
    if (HasFatalFailure()) return;
    gWorld.x = 7;
    gWorld.facing = 1;
    ASSERT_TRUE(SaveGameToSlot(4));
    gGameState = STATE_MAIN_MENU;
    RunFrames(2);
    ASSERT_TRUE(IsMainMenuLoaded());
    gSelectedSaveSlot = 4;
    for (int i = 0; i < 3; ++i) frontend_fixture::Tap(KEY_UP);  // quit, options, load game
    frontend_fixture::Tap(KEY_ENTER);
    ASSERT_EQ(gLoadSaveDialogOpen, 1);
    PushKeyDown(KEY_S);  // load-only: S saves nothing
    RunFrames(100);
    PushKeyUp(KEY_S);
    RunFrames(2);
    EXPECT_EQ(gLoadSaveDialogOpen, 1);
    PushKeyDown(KEY_L);
    for (int i = 0; i < 200 && gGameState == STATE_MAIN_MENU; ++i) RunFrames(1);
    PushKeyUp(KEY_L);
    ASSERT_EQ(gGameState, STATE_IN_GAME);
    EXPECT_FALSE(IsMainMenuLoaded());
    EXPECT_EQ(gLoadCountdown, 0);
    EXPECT_EQ(gWorld.x, 7);
    EXPECT_EQ(gWorld.facing, 1);
    RunFrames(2);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
}

}  // namespace
