// Song definitions: the built-in song table and its accessors.
#pragma once

#include <cstdint>

constexpr int kSongTableSize = 200;
constexpr int kSongEffectSize = 45;
constexpr int kSongNameSize = 30;

// Bytes 2-38 as in a spell's effect (no power level); 39 scope, 40-42 Hit Points, Stamina and Mana
// given, 43 the affliction lowered and 44 by how much.
struct SongEffect {
    uint8_t bytes[kSongEffectSize] = {};
};

struct SongDef {
    uint8_t id = 0;
    char name[kSongNameSize] = {};
    uint8_t kind = 0;           // SpellKind: attack or party
    uint8_t skillMode = 0;      // 2: Ancient Music; else Music
    uint8_t requiredSkill = 0;
    char* description = nullptr;   // owned; "|" breaks the line
    SongEffect* effect = nullptr;  // owned
};

extern SongDef* gSongTable[kSongTableSize];

// Empties the slots and builds the built-in songs in slots 0 to 2, texts in the current language.
void BuildSongTable();
// Frees every definition and empties the slots.
void FreeSongTable();

SongDef* NewSongDef(uint8_t id, const char* name, const char* description, uint8_t kind, uint8_t skillMode,
                    uint8_t requiredSkill, const uint8_t (&effect)[kSongEffectSize]);
void FreeSongDef(SongDef* song);

// The first definition in slot order with the id, or null.
SongDef* FindSongDef(int32_t id);

// Accessors on a definition in hand (never null). An element outside 0 to 4 or a party index outside
// 0 to 3 gives 0.
int GetSongTargetScope(const SongDef* song);
int GetSongMinDamage(const SongDef* song);
int GetSongMaxDamage(const SongDef* song);
int GetSongDamageRange(const SongDef* song, uint8_t* minOut, uint8_t* maxOut);
int GetSongElementMinDamage(const SongDef* song, int element);
int GetSongElementMaxDamage(const SongDef* song, int element);
int GetSongElementDamageRange(const SongDef* song, uint8_t* minOut, uint8_t* maxOut, int element);
int GetSongInflictChance(const SongDef* song, int affliction);
int GetSongInflictStrength(const SongDef* song, int affliction);
int GetSongHpRestore(const SongDef* song);
int GetSongStaminaRestore(const SongDef* song);
int GetSongManaRestore(const SongDef* song);
int GetSongCuredAffliction(const SongDef* song);
int GetSongCureAmount(const SongDef* song);
int GetSongPartyModifier(const SongDef* song, int index);
