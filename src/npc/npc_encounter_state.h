// The running encounter's state, shared by the encounter screen and the talk and trade windows it opens.
#pragma once

#include <cstdint>

#include "npc/npc_screen_rules.h"

inline constexpr int kNpcIntroTextSize = 2048;
inline constexpr int kNpcSegmentSize = 512;

struct NpcEncounterState {
    uint8_t mode = NPC_MODE_NONE;  // NpcEncounterMode
    int32_t npcX = 0;
    int32_t npcTargetX = 0;
    int32_t panelY = kNpcPanelHidden;
    int32_t typeTimer = 0;
    char introText[kNpcIntroTextSize] = {};
    char segment[kNpcSegmentSize] = {};
    int32_t segmentIndex = 0;
    int32_t introHold = 0, wantedHold = 0, rewardHold = 0, farewellHold = 0;
    int32_t wantedIndex = 0, rewardIndex = 0;
    uint8_t thanksShown = 0;
    NpcMenuInputs menuLatches = {};
    int32_t inputCooldown = 0;
    uint8_t attackConfirmOpen = 0;
    uint8_t waitForRelease = 0;
};
extern NpcEncounterState gNpcEncounter;

// Back to the menu after talk or trade: cooldown 8, latches cleared.
void ReturnToNpcMenu();
