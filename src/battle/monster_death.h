// What a monster's death earns: experience, gold and the loot drops.
#pragma once

struct BattleMonster;

// The death rule for a monster that has just died: marks it dead and dying, starts its death animation,
// adds its experience and gold with a spread of up to 10 % (both sums stop at the int range) and rolls
// its loot. Does nothing for null.
void ApplyMonsterDeath(BattleMonster* monster);

// Rolls the six drops into the battle's loot list, which holds at most seven entries; nothing for no
// monster, an empty slot or a full list.
void RollMonsterLoot(const BattleMonster* monster);
