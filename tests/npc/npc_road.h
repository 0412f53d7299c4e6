// The road to the prisoner of map 1 for the NPC window tests: a Quick Start, one step onto his cell, and the
// keys through his intro to the menu.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/game_state.h"
#include "exploration/exploration_state.h"
#include "exploration/party_movement.h"
#include "frontend/frontend_fixture.h"
#include "npc/npc_encounter.h"
#include "npc/npc_screen.h"
#include "support/config_fixture.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "world/npc_table.h"
#include "world/world_state.h"

namespace npc_road {

constexpr int kCellX = 11;
constexpr int kCellY = 24;
// Frames after a move until any slide or glide has ended and its latch has run out.
constexpr int kSettleFrames = 24;

inline void Key(int key) {
    PushKeyDown(key);
    RunFrames(2);
    PushKeyUp(key);
    RunFrames(kSettleFrames);
}

// Input events reach the game when a frame presents, so the frame after a push is the first to see them.
// Down and Up each run the frame that takes their event in.
inline void Down(int key) {
    PushKeyDown(key);
    RunFrames(1);
}
inline void Up(int key) {
    PushKeyUp(key);
    RunFrames(1);
}
// One frame with the key down, then the frame that sees its release.
inline void Tap(int key) {
    Down(key);
    Up(key);
    RunFrames(1);
}

// Quick Start from the main menu with no random encounters and the tutorials done, the opening event closed.
inline void QuickStartWithoutEncounters() {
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

inline NpcRecord* FindPrisoner() {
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
inline bool PlaceBesideTheCell() {
    for (uint8_t d = 0; d < 4; ++d) {
        int32_t x = 0, y = 0;
        if (!GetCellAhead(kCellX, kCellY, d, &x, &y)) continue;
        if (!PlacePartyAt(1, kCellX, kCellY, d) || !CanStepForward()) continue;
        if (PlacePartyAt(1, x, y, (d + 2) % 4) && CanStepForward()) return true;
    }
    return false;
}

// Quick Start, then one step onto the prisoner's cell; the first frames of the encounter have not run.
inline NpcRecord* MeetPrisoner() {
    QuickStartWithoutEncounters();
    if (::testing::Test::HasFatalFailure()) return nullptr;
    NpcRecord* prisoner = FindPrisoner();
    EXPECT_NE(prisoner, nullptr);
    if (prisoner == nullptr || !PlaceBesideTheCell()) {
        ADD_FAILURE() << "no road to the prisoner";
        return nullptr;
    }
    RunFrames(kSettleFrames);
    PushKeyDown(KEY_UP);
    for (int i = 0; i < 30 && gWorld.inGameScreen != SCREEN_NPC; ++i) RunFrames(1);
    PushKeyUp(KEY_UP);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_NPC);
    EXPECT_EQ(gCurrentNpc, prisoner);
    return gWorld.inGameScreen == SCREEN_NPC ? prisoner : nullptr;
}

// From the arrival to the menu: Space shows each segment whole, Enter continues.
inline void SkipToMenu() {
    for (int i = 0; i < 400 && gNpcEncounter.mode != NPC_MODE_MENU; ++i) {
        if (gNpcEncounter.mode == NPC_MODE_INTRO && gNpcEncounter.typeTimer > 0 && gNpcEncounter.panelY <= 299) {
            Tap(KEY_SPACE);
        } else if (gNpcEncounter.mode == NPC_MODE_INTRO && gNpcEncounter.typeTimer == 0) {
            Tap(KEY_ENTER);
        } else {
            RunFrames(1);
        }
    }
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
    RunFrames(10);  // the menu's cooldown, if any
}

}  // namespace npc_road
