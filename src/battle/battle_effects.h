// Battle state that exploration reads: the effect animation slots and the event waiting for the battle's end.
#pragma once

#include <cstdint>

#include "assets/anim_player.h"

inline constexpr int kBattleEffectSlots = 10;

struct BattleEffectSlot {
    GfxAnimPlayer* player;  // null: free
    uint8_t busy;
};

extern BattleEffectSlot gBattleEffectSlots[kBattleEffectSlots];
// Mirrors the running effect animations.
extern uint8_t gBattleEffectFlip;
// Area event id to start once the party is back in exploration; 0 none.
extern int32_t gPendingEventAfterBattle;
