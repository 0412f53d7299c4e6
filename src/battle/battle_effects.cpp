// Battle state that exploration reads: the effect animation slots and the event waiting for the battle's end.
#include "battle/battle_effects.h"

BattleEffectSlot gBattleEffectSlots[kBattleEffectSlots] = {};
uint8_t gBattleEffectFlip = 0;
int32_t gPendingEventAfterBattle = 0;
