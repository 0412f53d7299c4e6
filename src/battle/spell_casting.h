// Casting a spell on the party outside battle, the spell-effect slots, and the cast chance that the battle,
// the auto battle and the cast-spell popup share.
#pragma once

#include <cstdint>

struct Character;
struct SpellDef;

inline constexpr int32_t kFizzleToastFrames = 60;

// Level + 5 x power - 5 with the power limited to 1..9; at least 1.
int32_t GetSpellDifficulty(int32_t level, int32_t power);
// Chance in percent of a skill against a difficulty (taken as at least 1): 50 at equal values, the step
// roundf(100 / difficulty) per point of difference, within 0..100. Songs use it with their required skill.
int32_t GetCastSuccessChance(int32_t skill, int32_t difficulty);
// Magic Casting + 2 x Higher Magic, or Higher Magic alone for power mode 2.
int32_t GetCastingSkill(const Character* caster, const SpellDef* spell);
// The chance of casting the spell at the power level.
int32_t GetSpellSuccessChance(const Character* caster, const SpellDef* spell, int32_t power);

// Hit Points, Stamina and cures of a support or party spell at power 1..9 on one living member; the dead
// get nothing.
void ApplySpellRestores(Character* target, const SpellDef* spell, int32_t power);
// A party spell's four effect values, each capped at 100.
void RaisePartyEffects(const SpellDef* spell, int32_t power);
// The revival byte when positive, else 0.
int32_t GetSpellRevival(const SpellDef* spell);
// The mana cost byte.
int32_t GetSpellManaCostByte(const SpellDef* spell);

// The first free effect slot 0..9; -1 when all are busy.
int FindFreeBattleEffectSlot();

// A spell that party member `caster` casts outside battle; target is a party index or -1 for none.
void CastSpell(int caster, int target, const SpellDef* spell, int32_t powerLevel);
