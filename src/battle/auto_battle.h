// Auto battle: a plan for every member's order of the coming round, made by estimates and without dice.
#pragma once

#include <cstdint>

struct BattleMonster;
struct Character;
struct SpellDef;

// Heal thresholds of the most wounded member's share of Hit Points; the higher one while the party would
// last fewer than three rounds.
inline constexpr float kAutoHealThreshold = 0.45f;
inline constexpr float kAutoHealThresholdInDanger = 0.60f;

// What an attack spell promises over its targets: the summed expected damage and how many it reaches.
struct SpellEstimate {
    float damage;
    int targets;
};

// The healing spell and power the caster would use on the wounded member: the cheapest that covers the
// loss, else the one that heals most; null when none fits.
const SpellDef* ChooseAutoBattleHealingSpell(const Character* caster, const Character* wounded, int* power);

// Gives all six members an order, argument, power level, protected member and target.
void ChooseAutoBattleOrders();
// Replaces the member's order by the attack spell that promises most, when it beats 1.2 x the attack value
// w (or w is not above 0).
void ChooseAutoBattleSpell(Character* member, float attackValue);
// Expected damage of one attack of the kind (ORDER_NORMAL_ATTACK for a weapon blow or a throw, ORDER_PUNCH,
// ORDER_KICK, ORDER_SHOOT) on the monster; half the summed damage range without one.
float RateAttackForAutoBattle(const Character* member, uint8_t kind, const BattleMonster* monster);
bool CanUseSpellInAutoBattle(const Character* member, const SpellDef* spell);
// The first group 0..3 with a living monster; -1 when none has one.
int FindFirstLivingGroup();
// Slot of the living monster with the fewest Hit Points in the group, the first on ties; -1 when none.
int FindWeakestMonsterInGroup(int group);
// Hit Points of the group's living monsters.
int64_t GetGroupTotalHp(int group);
// By the spell's scope: 2 the group's living monsters, 3 every living monster, otherwise the one monster
// slot (its damage at most its Hit Points); nothing for other scopes or no living monster.
SpellEstimate SumSpellEffectOverTargets(const SpellDef* spell, int power, int group, int monsterSlot);
// Expected damage of the spell at the power on the monster, after its stored resistances and the family
// rule.
float ApplyMonsterResistances(const SpellDef* spell, int power, const BattleMonster* monster);
// The highest power level 1..9 the member's skill and Mana allow for the spell; 0 when Mana allows none.
int GetAutoBattleHighestPower(const Character* member, const SpellDef* spell);
