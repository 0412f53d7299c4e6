// Battle state that exploration reads: the running spell-effect slots, drawn over the view.
#pragma once

#include <cstdint>

#include "assets/anim_player.h"

inline constexpr int kBattleEffectSlots = 10;

struct BattleEffectSlot {
    SpriteAnimPlayer* player;  // a battle effect's shared player; null: free
    uint8_t busy;
};

extern BattleEffectSlot gBattleEffectSlots[kBattleEffectSlots];
// Mirrors the running effect animations.
extern uint8_t gBattleEffectFlip;
