// Setting up a battle from the monster groups of an encounter.
#pragma once

#include <cstddef>
#include <cstdint>

struct MonsterGroupBlock;

inline constexpr int kBattleGroupListSize = 320;  // 319 characters and the terminator
inline constexpr int kBattleGroupNameSize = 96;

// The monsters of the running battle as the log announced them ("Giant Rat x3, ?? Ghoul ??").
extern char gBattleGroupList[kBattleGroupListSize];

// Stops an auto-walk, resets the battle, spawns the groups, prepares the orders and logs "Battle! ...".
// The caller sets SCREEN_BATTLE. The block is only read; null spawns nothing.
void SetUpBattle(const MonsterGroupBlock* groups);

// The list of the 20 slots: equal types merged across groups, each named as its first slot is known.
void BuildBattleGroupList(char* out, size_t size);

// Calls so far and the block of the last one, for the tests of whoever starts battles.
int32_t GetSetUpBattleCalls();
const MonsterGroupBlock* GetLastBattleGroups();
