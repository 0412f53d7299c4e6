// Meeting the prisoner in his cell on map 1 after a Quick Start: one step onto his cell opens the NPC screen,
// Escape or Enter leaves it, and a step away and back meets him again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "assets/archive_fixture.h"
#include "core/game_state.h"
#include "exploration/exploration_state.h"
#include "exploration/party_movement.h"
#include "frontend/frontend_fixture.h"
#include "npc/npc_encounter.h"
#include "support/config_fixture.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "world/npc_table.h"
#include "world/world_state.h"

namespace {

constexpr int kCellX = 11;
constexpr int kCellY = 24;
// Frames after a move until any slide or glide has ended and its latch has run out.
constexpr int kSettleFrames = 24;

void Key(int key) {
    PushKeyDown(key);
    RunFrames(2);
    PushKeyUp(key);
    RunFrames(kSettleFrames);
}

// Quick Start from the main menu with no random encounters and the tutorials done, the opening event closed.
void QuickStartWithoutEncounters() {
    std::vector<uint8_t> config = config_fixture::TutorialsDoneConfigBytes();
    config[10] = 0;  // encounter frequency
    ASSERT_TRUE(config_fixture::WriteConfigBytes(config));
    ASSERT_TRUE(WriteSixCharacterRoster());
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_MAIN_MENU;
    RunFrames(1);
    frontend_fixture::Tap(KEY_DOWN);
    frontend_fixture::Tap(KEY_ENTER);
    for (int i = 0; i < 6 && gGameState != STATE_IN_GAME; ++i) RunFrames(1);
    ASSERT_EQ(gGameState, STATE_IN_GAME);
    ASSERT_EQ(gWorld.mapId, 1);
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
}

NpcRecord* FindPrisoner() {
    for (int n = 0; n < NpcCount && n < kNpcSlots; ++n) {
        NpcRecord& npc = NpcTable[n];
        if (npc.mapId == 1 && npc.x == kCellX && npc.y == kCellY &&
            std::strcmp(npc.introKey, "npc_prisoner_intro") == 0) {
            return &npc;
        }
    }
    return nullptr;
}

// Places the party on an open cell beside the prisoner's, facing his cell; false when no side is open.
bool PlaceBesideTheCell() {
    for (uint8_t d = 0; d < 4; ++d) {
        int32_t x = 0, y = 0;
        if (!GetCellAhead(kCellX, kCellY, d, &x, &y)) continue;
        if (!PlacePartyAt(1, kCellX, kCellY, d) || !CanStepForward()) continue;
        if (PlacePartyAt(1, x, y, (d + 2) % 4) && CanStepForward()) return true;
    }
    return false;
}

TEST(NpcEncounter, StepOntoThePrisonersCellMeetsHimAndLeavingLetsAStepAwayAndBackMeetHimAgain) {
    QuickStartWithoutEncounters();
    if (HasFatalFailure()) return;
    NpcRecord* prisoner = FindPrisoner();
    ASSERT_NE(prisoner, nullptr);
    ASSERT_TRUE(PlaceBesideTheCell());
    RunFrames(kSettleFrames);
    const int32_t besideX = gWorld.x;
    const int32_t besideY = gWorld.y;
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    ASSERT_EQ(gCurrentNpc, nullptr);

    struct Meeting {
        const char* name;
        int leaveKey;
    };
    const Meeting meetings[] = {{"first, Escape", KEY_ESCAPE}, {"again, Enter", KEY_ENTER}};
    for (const Meeting& m : meetings) {
        Key(KEY_UP);
        ASSERT_EQ(gWorld.x, kCellX) << m.name;
        ASSERT_EQ(gWorld.y, kCellY) << m.name;
        ASSERT_EQ(gWorld.inGameScreen, SCREEN_NPC) << m.name;
        EXPECT_EQ(gCurrentNpc, prisoner) << m.name;

        // The screen holds the party and stays until the key is released.
        Key(KEY_DOWN);
        EXPECT_EQ(gWorld.x, kCellX) << m.name;
        EXPECT_EQ(gWorld.y, kCellY) << m.name;
        PushKeyDown(m.leaveKey);
        RunFrames(2);
        EXPECT_EQ(gWorld.inGameScreen, SCREEN_NPC) << m.name;
        PushKeyUp(m.leaveKey);
        RunFrames(2);
        EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION) << m.name;
        EXPECT_EQ(gCurrentNpc, nullptr) << m.name;
        EXPECT_EQ(gTalkKeywordCount, 0) << m.name;
        EXPECT_EQ(prisoner->stepsSinceMet, 0) << m.name;
        EXPECT_EQ(prisoner->lastMetX, kCellX) << m.name;
        EXPECT_EQ(prisoner->lastMetY, kCellY) << m.name;
        EXPECT_EQ(prisoner->active, 1) << m.name;
        RunFrames(3);
        EXPECT_FALSE(gPauseFlag) << m.name;  // the leaving key opens no menu

        // One step away: no meeting; he counts it and forgets the cell.
        Key(KEY_DOWN);
        ASSERT_EQ(gWorld.x, besideX) << m.name;
        ASSERT_EQ(gWorld.y, besideY) << m.name;
        EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION) << m.name;
        EXPECT_EQ(prisoner->stepsSinceMet, 1) << m.name;
        EXPECT_EQ(prisoner->lastMetX, -1) << m.name;
    }
}

}  // namespace
