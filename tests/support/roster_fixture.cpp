// A roster file for window tests that start a game from the main menu.
#include "support/roster_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "core/game_state.h"
#include "core/paths.h"
#include "frontend/frontend_fixture.h"
#include "party/party.h"
#include "party/roster_file.h"
#include "support/game_harness.h"
#include "world/world_state.h"

bool WriteSixCharacterRoster() {
    InitDataDirectoriesAt(".");  // the roster path is made below the save base
    mkdir("data", 0755);
    std::remove("data/chars.zkc");
    for (int i = 0; i < kPartySize; ++i) {
        Character c{};
        std::snprintf(c.name, sizeof c.name, "Walker%d", i);
        c.characterClass = static_cast<uint8_t>(i);
        if (!AppendRosterCharacter(&c)) return false;
    }
    return CountRosterCharacters() == kPartySize;
}

void QuickStartFromMainMenu() {
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
    frontend_fixture::Tap(KEY_DOWN);
    frontend_fixture::Tap(KEY_ENTER);
    for (int i = 0; i < 6 && gGameState != STATE_IN_GAME; ++i) {
        RunFrames(1);
    }
    ASSERT_EQ(gGameState, STATE_IN_GAME);
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_INTRO);
    ASSERT_EQ(gWorld.mapId, 1);
}
