// Spell definitions: the built-in spell table and its lookups and value functions.
#pragma once

#include <cstdint>

constexpr int kSpellTableSize = 300;
constexpr int kSpellEffectSize = 57;
constexpr int kSpellNameSize = 30;
constexpr int kSpellFallbackKind = 99;

// Effect bytes by index: 2-3 physical damage, 4-13 element damage (4 + 2e, 5 + 2e), 14-31 six inflict
// triples (affliction, chance, strength), 35-38 party effects, 39-49 restores, 50 scope, 51 mana,
// 52 damage percent for unlisted monster kinds, 53-56 monster kinds taking full damage.
struct SpellEffect {
    uint8_t bytes[kSpellEffectSize] = {};
};

struct SpellDef {
    uint8_t id = 0;
    char name[kSpellNameSize] = {};
    uint8_t kind = 0;           // SpellKind
    uint8_t school = 0;         // Knowledge skill index that casts it
    uint8_t requiredSkill = 0;
    uint8_t powerMode = 0;      // 2: Higher Magic alone; else Magic Casting + 2 x Higher Magic
    uint8_t level = 0;
    char* description = nullptr;    // owned
    SpellEffect* effect = nullptr;  // owned
    int32_t battleEffect = 0;
    int32_t castSound = 0;
    int32_t impactSound = 0;        // below 1 plays sound 4
};

extern SpellDef* gSpellTable[kSpellTableSize];

// Empties the slots and builds the built-in spells in slots 0 to 24, texts in the current language.
void BuildSpellTable();
// Frees every definition and empties the slots.
void FreeSpellTable();

SpellDef* NewSpellDef(uint8_t id, const char* name, const char* description, uint8_t kind, uint8_t school,
                      uint8_t requiredSkill, uint8_t powerMode, uint8_t level,
                      const uint8_t (&effect)[kSpellEffectSize], int32_t battleEffect, int32_t castSound,
                      int32_t impactSound);
void FreeSpellDef(SpellDef* spell);

// The first definition in slot order with the id, or null.
SpellDef* FindSpellDef(int32_t id);

// Lookups by id with their fallbacks for an unknown id.
const char* GetSpellName(int32_t id);         // null
const char* GetSpellDescription(int32_t id);  // null
int GetSpellKind(int32_t id);                 // 99
int GetSpellSchool(int32_t id);               // 0 from here on
int GetSpellRequiredSkill(int32_t id);
int GetSpellPowerMode(int32_t id);
int GetSpellLevel(int32_t id);
int GetSpellManaCost(int32_t id);
int GetSpellTargetScope(int32_t id);

int GetSpellDefTargetScope(const SpellDef* spell);

// Values at a power level. Damage is byte x level without a cap; 0 for a null spell.
int GetSpellMinDamage(const SpellDef* spell, int level);
int GetSpellMaxDamage(const SpellDef* spell, int level);
// Stores both products of element e as 8-bit values and returns the larger; an element outside
// 0 to 4 stores 0 and 0.
int GetSpellElementDamage(const SpellDef* spell, uint8_t* minOut, uint8_t* maxOut, int element, int level);
// The first triple of the affliction with a chance above 0, through the cap rule; 0 when none.
int GetSpellInflictChance(const SpellDef* spell, int affliction, int level);
int GetSpellInflictStrength(const SpellDef* spell, int affliction, int level);
// Byte 35 + index (0 to 3) through the cap rule; 0 for another index.
int GetSpellModifierForLevel(const SpellDef* spell, int index, int level);
// Byte 39 + index (0 to 10) through the cap rule; 0 for another index.
int GetSpellRestoreForLevel(const SpellDef* spell, int index, int level);

// A byte read as signed: not above 0 gives 0, else byte x level at most 100.
int ApplySpellCapRule(uint8_t value, int level);
