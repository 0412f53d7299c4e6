// The battle's monster slots.
#include "battle/battle_monster.h"

BattleMonster gBattleMonsters[kBattleMonsterCount];
