// The road into a battle for window tests: Quick Start on map 1 with six roster characters and the tutorials
// done, the opening event closed, then a battle against giant rats set up in the front group. The screen is
// still exploration's; callers wrap the call in ASSERT_NO_FATAL_FAILURE.
#pragma once

#include <gtest/gtest.h>

#include "battle/battle_setup.h"
#include "support/config_fixture.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "world/encounters.h"

inline constexpr int kGiantRat = 1;

inline void SetUpRatBattleAfterQuickStart(int count) {
    ASSERT_TRUE(config_fixture::WriteTutorialsDoneConfig());
    ASSERT_TRUE(WriteSixCharacterRoster());
    ASSERT_TRUE(StartUpGameForTest());
    ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
    MonsterGroupBlock block;
    block.actorIds[0] = kGiantRat;
    block.percents[0] = 100;
    block.minCounts[0] = block.maxCounts[0] = count;
    SetUpBattle(&block);
}
