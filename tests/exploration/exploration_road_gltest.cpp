// A whole road by pad alone: main menu, Quick Start, exploration, the in-game menu and back to the menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "core/game_state.h"
#include "core/input.h"
#include "core/paths.h"
#include "exploration/exploration_state.h"
#include "frontend/frontend_fixture.h"
#include "frontend/main_menu.h"
#include "party/party.h"
#include "party/roster_file.h"
#include "support/game_harness.h"
#include "support/intro_skip.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "world/world_state.h"

using frontend_fixture::TapPad;

namespace {

void QuickStartByPad() {
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    for (int i = 0; i < 10 && gGameState != STATE_IN_GAME; ++i) RunFrames(1);
}

TEST(ExplorationRoad, PadAloneFromTheMenuToTheGameAndBack) {
    frontend_fixture::WriteDefaultConfig();
    ASSERT_TRUE(WriteSixCharacterRoster());
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
    ASSERT_TRUE(AttachRestingPad("Xbox Wireless Controller"));
    EXPECT_EQ(gInput.padFamily, PAD_XBOX_STYLE);

    QuickStartByPad();
    ASSERT_EQ(gGameState, STATE_IN_GAME);
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_INTRO);
    const int32_t startY = gWorld.y;
    // The intro skipped with pad 7, then the event that opens once the fade in has ended.
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Pad));
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    TapPad(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);
    EXPECT_EQ(gWorld.facing, 1);

    TapPad(GAMEPAD_BUTTON_MIDDLE_RIGHT);
    ASSERT_TRUE(gPauseFlag);
    for (int i = 0; i < 3; ++i) TapPad(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    RunFrames(2);
    EXPECT_TRUE(IsMainMenuLoaded());

    // A new Quick Start starts clean.
    QuickStartByPad();
    ASSERT_EQ(gGameState, STATE_IN_GAME);
    ASSERT_TRUE(SkipIntroAsPlayer(SkipBy::Pad));
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_FALSE(gPauseFlag);
    EXPECT_EQ(gWorld.facing, 0);
    EXPECT_EQ(gWorld.y, startY);
}

}  // namespace
