// Walking map 1 after a Quick Start (its opening event closed) with frequent encounters ends in a random
// battle, which Escape does not leave: the monsters walk in and the orders phase begins.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/archive_fixture.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "frontend/frontend_fixture.h"
#include "support/config_fixture.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "world/doors_chests.h"
#include "world/world_state.h"

namespace {

// Frames run after each tap, so that the step can play out before the screen is checked and the
// next key is sent.
constexpr int kSettleFrames = 24;
// Ends the walk if no battle ever comes, and the screen check after the loop then fails with the
// step count.
constexpr int kMaxSteps = 200;

TEST(RandomBattle, WalkingOnMap1EndsInABattleThatEscapeDoesNotLeave) {
    std::vector<uint8_t> config = config_fixture::TutorialsDoneConfigBytes();
    config[10] = 20;  // encounter frequency
    ASSERT_TRUE(config_fixture::WriteConfigBytes(config));
    ASSERT_TRUE(WriteSixCharacterRoster());
    ASSERT_TRUE(StartUpGameForTest());
    // Seeded after start-up, so that draws made there cannot shift the std::rand sequence for the
    // walk.
    std::srand(61);
    ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);

    int steps = 0;
    while (gWorld.inGameScreen == SCREEN_EXPLORATION && steps < kMaxSteps) {
        // Alternating up and down keeps the party going back and forth near its starting place.
        frontend_fixture::Tap(steps % 2 == 0 ? KEY_UP : KEY_DOWN);
        RunFrames(kSettleFrames);
        ++steps;
    }
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_BATTLE) << "after " << steps << " steps";
    EXPECT_GE(steps, 4);  // threshold 10 - 7: the third step cannot roll yet

    const AdventureLogEntry* newest = GetAdventureLogLineFromNewest(0);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(std::strncmp(newest->text, "Battle! ", 8), 0) << newest->text;
    EXPECT_EQ(newest->kind, 1);
    // The opening line goes to both logs with the same text but a different kind: 1 in the
    // adventure log and 4 in the battle log.
    ASSERT_EQ(gBattleLog.count, 1);
    EXPECT_STREQ(GetBattleLogLine(0)->text, newest->text);
    EXPECT_EQ(GetBattleLogLine(0)->kind, 4);
    EXPECT_GT(std::strlen(gBattleGroupList), 0u);
    EXPECT_EQ(gWorld.currentMap->encounterStepCounter, 0);
    // No door may be left halfway through its opening when the battle takes over.
    for (const DoorRecord& door : gDoors) {
        EXPECT_EQ(door.opening, 0);
        EXPECT_EQ(door.frame, 0);
    }

    // The key stays down for two frames before it is let go, so the game sees both the press and
    // the release.
    PushKeyDown(KEY_ESCAPE);
    RunFrames(2);
    PushKeyUp(KEY_ESCAPE);
    RunFrames(2);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_BATTLE);
    // No key is pressed here: the monsters' walk has to lead to the orders phase by itself within
    // 600 frames.
    for (int i = 0; i < 600 && gBattleState.phase != PHASE_ORDERS; ++i) RunFrames(1);
    EXPECT_EQ(gBattleState.phase, PHASE_ORDERS);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_BATTLE);
}

}  // namespace
