// Hit, armour and damage rules of both battle sides, and the song, spell and Wardance effects on one monster.
// Pure computations on the actors, the difficulty and the party effects; only the apply rules write into the
// party action result and raise the monster's status strengths. Every draw goes through RandomBelow, the
// Wardance's effect pick through RandomValueBetween.
#pragma once

#include <cstdint>

struct ActorAction;
struct BattleMonster;
struct Character;
struct ItemSlot;
struct SongDef;
struct SpellDef;

// Single-precision helpers, rounded half away from zero.
int32_t RoundToInt(float value);
int32_t CeilToInt(float value);
int32_t FloorToInt(float value);
// "value x percent %": roundf(value x (1 + percent / 100)).
int32_t ScaleByPercent(int32_t value, float percent);
// roundf(a x factor), moved by at least one away from a when the factor is not 1; never below 0.
int32_t ScaleAtLeastOne(int32_t a, float factor);

// 0.75 on easy, 1.25 on hard, 1 for every other setting.
float GetDifficultyFactor(uint8_t difficulty);
float GetDifficultyFactor();  // the current setting

// 0 rested .. 3 worn out, by Stamina against its maximum; and the damage factor of a band.
int GetTirednessBand(const Character* member);
float GetTirednessDamageFactor(int band);

// A d20 roll: RandomBelow(20) + 1 below the target.
bool RollD20(int32_t target);
// A value low .. max(low, high), one draw.
int32_t RollUniform(int32_t low, int32_t high);
// An element pair: 0 when both are 0, else low .. max(low, high).
int32_t RollElementPair(int32_t low, int32_t high);
// Damage after a resistance of 0..100.
int32_t ResistElementDamage(int32_t damage, int32_t resistance);
// The monster's element resistance moved by 25 with the difficulty, within 0..100.
int32_t GetMonsterElementResistance(const BattleMonster* monster, int element);

// The Fighting skill index of the weapon slot: its weapon type, Hands & Feet without a slot, for an item
// that is not a weapon or a weapon type outside 0..9.
int GetSkillWeaponIndex(const ItemSlot* weapon);
uint8_t GetSkillWeaponValue(const Character* member, const ItemSlot* weapon);
// True when the slot holds a weapon whose type is a Fighting skill.
bool IsUsableWeapon(const ItemSlot* weapon);

// Move the range in place by the attribute's or skill's band; both ends end at least 1.
void GetAttributeDamageBonus(int32_t value, int32_t* minimum, int32_t* maximum);
void GetSkillDamageBonus(int32_t value, int32_t* minimum, int32_t* maximum);
// Unarmed range of an order (Punch, Kick; 1..1 for the others).
int32_t GetUnarmedDamageMin(const Character* member, uint8_t order);
int32_t GetUnarmedDamageMax(const Character* member, uint8_t order);
int32_t GetWardanceDamageMin(int32_t wardance);
int32_t GetWardanceDamageMax(int32_t wardance);
// The element roll of a weapon or a missile; 0 for other items.
int32_t RollWeaponElementDamage(const ItemSlot& slot, int element);
int32_t RollMissileElementDamage(const ItemSlot& slot, int element);

int32_t ApplySnakeHatred(const Character* member, const BattleMonster* monster, int32_t damage);
int32_t ApplyVoolkElementFactor(const Character* member, int32_t damage, int element);
// Group 0..3 of a monster slot; -1 for a pointer outside the slots.
int GetMonsterGroup(const BattleMonster* monster);

bool RollMemberHit(const Character* member, const BattleMonster* monster, const ItemSlot* weapon);
bool RollMonsterHit(const BattleMonster* monster, const Character* member, const ActorAction* action);
bool RollMemberPenetration(const Character* member, const BattleMonster* monster, const ItemSlot* weapon);
bool RollMonsterPenetration(const BattleMonster* monster, const Character* member);

// Damage of a member's strike; kCriticalKillDamage for a critical hit. An inserted action (counter-attack or
// protector's strike) does half damage and never crits.
int32_t RollMemberDamage(const Character* member, const BattleMonster* monster, const ItemSlot* weapon,
                         bool inserted = false);
// Launcher in the weapon slot, missile in the missile slot; at least 1.
int32_t RollShootDamage(const Character* member, const BattleMonster* monster, const ItemSlot* weapon);
int32_t RollMonsterDamage(const BattleMonster* monster, const Character* member, const ActorAction* action);

// Writes the strength as inflicted in the party result's column and raises the monster's status strength
// of that kind (at most 100); kind 6 (death) is only written, the result panel carries it out.
void InflictOnMonster(BattleMonster* monster, int column, int kind, int32_t strength);
// Column of the monster among the party result's targets; -1 when absent.
int FindPartyResultColumn(const BattleMonster* monster);
// Write damage and an inflicted strength into the monster's result column (nothing without one) and raise
// the monster's status strength.
void ApplySongToMonster(const SongDef* song, BattleMonster* monster);
void ApplySpellToMonster(const Character* caster, const SpellDef* spell, BattleMonster* monster);
void ApplyWardanceToMonster(const Character* member, BattleMonster* monster);
