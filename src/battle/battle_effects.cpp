// Battle state that exploration reads: the effect animation slots.
#include "battle/battle_effects.h"

BattleEffectSlot gBattleEffectSlots[kBattleEffectSlots] = {};
uint8_t gBattleEffectFlip = 0;
