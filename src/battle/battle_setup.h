// Setting up a battle from the monster groups of an encounter (stand-in until the battle core exists).
#pragma once

#include <cstdint>

struct MonsterGroupBlock;

void SetUpBattle(const MonsterGroupBlock* groups);
// Calls so far and the block of the last one, for the tests of whoever starts battles.
int32_t GetSetUpBattleCalls();
const MonsterGroupBlock* GetLastBattleGroups();
