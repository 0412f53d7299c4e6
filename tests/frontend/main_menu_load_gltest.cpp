// Load Game from the main menu of a fresh run whose roster cannot start a Quick Start (five characters, or
// none): the slot written by the game's own writer loads, its members replacing the party.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "core/game_state.h"
#include "core/paths.h"
#include "frontend/frontend_fixture.h"
#include "frontend/load_save_dialog.h"
#include "frontend/main_menu.h"
#include "party/party.h"
#include "party/roster_file.h"
#include "support/game_harness.h"
#include "ui/loading_box.h"
#include "world/world_state.h"

namespace {

using frontend_fixture::Tap;

class MenuLoadRoster : public testing::TestWithParam<int> {};

// The main menu of a fresh run with `rosterCount` roster characters and slot 3 holding a whole file of the
// game's writer (six members "Member 1" to "Member 6", 10 gold, map 1).
void StartMenuWithSlot3(int rosterCount) {
    frontend_fixture::WriteDefaultConfig();
    InitDataDirectoriesAt(".");
    std::remove("data/chars.zkc");
    for (int i = 0; i < rosterCount; ++i) {
        Character c{};
        std::snprintf(c.name, sizeof c.name, "Roster%d", i);
        c.characterClass = static_cast<uint8_t>(i);
        ASSERT_TRUE(AppendRosterCharacter(&c));
    }
    const std::vector<uint8_t> save =
        archive_fixture::ReadWholeFile(std::string(VELLOMIRE_FUZZ_CORPUS) + "/save_file/current");
    ASSERT_FALSE(save.empty());
    ASSERT_TRUE(archive_fixture::WriteWholeFile("data/3.zks", save));
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_MAIN_MENU;
    RunFrames(2);
    ASSERT_TRUE(IsMainMenuLoaded());
    ASSERT_EQ(gMainMenu.rosterCount, rosterCount);
}

// In the open dialog: the arrows to slot 3, then L held until the game runs.
void LoadSlot3ByKeys() {
    for (int i = 0; i < 4; ++i) Tap(KEY_DOWN);  // the first move chooses 0
    ASSERT_EQ(gSelectedSaveSlot, 3);
    PushKeyDown(KEY_L);
    for (int i = 0; i < 200 && gGameState == STATE_MAIN_MENU; ++i) RunFrames(1);
    PushKeyUp(KEY_L);
    ASSERT_EQ(gGameState, STATE_IN_GAME);
}

TEST_P(MenuLoadRoster, ASlotOfTheWritersLoadsWithItsMembers) {
    ASSERT_NO_FATAL_FAILURE(StartMenuWithSlot3(GetParam()));
    for (int i = 0; i < 3; ++i) Tap(KEY_UP);  // quit, options, load game
    Tap(KEY_ENTER);
    ASSERT_EQ(gLoadSaveDialogOpen, 1);
    ASSERT_NO_FATAL_FAILURE(LoadSlot3ByKeys());
    EXPECT_FALSE(IsMainMenuLoaded());
    RunFrames(2);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(gWorld.mapId, 1);
    EXPECT_EQ(gParty.gold, 10);
    for (int m = 0; m < kPartySize; ++m) {
        ASSERT_NE(gParty.members[m], nullptr) << m;
        EXPECT_EQ(std::string(gParty.members[m]->name), "Member " + std::to_string(m + 1));
    }
}

std::string RosterName(const testing::TestParamInfo<int>& info) {
    return info.param == 0 ? "NoRoster" : std::to_string(info.param) + "Characters";
}

INSTANTIATE_TEST_SUITE_P(Rosters, MenuLoadRoster, testing::Values(5, 0), RosterName);

// Load Game clicked with the mouse opens the dialog once: Escape closes it for good, and after a second click
// the arrows and a held L load as they do after Enter.
TEST(MenuLoadClick, TheDialogOpensOnceAndLoadsByKeys) {
    ASSERT_NO_FATAL_FAILURE(StartMenuWithSlot3(5));
    const UiButton* load = gMainMenu.buttons[MENU_LOAD_GAME];
    const int x = load->x + load->width / 2;
    const int y = load->y + load->height / 2;
    frontend_fixture::ClickPointAt(x, y);
    ASSERT_EQ(gLoadSaveDialogOpen, 1);
    Tap(KEY_ESCAPE);
    RunFrames(3);
    EXPECT_EQ(gLoadSaveDialogOpen, 0);
    frontend_fixture::ClickPointAt(x, y);
    ASSERT_EQ(gLoadSaveDialogOpen, 1);
    ASSERT_NO_FATAL_FAILURE(LoadSlot3ByKeys());
    EXPECT_EQ(gParty.gold, 10);
}

}  // namespace
