// Monster types: actor definitions, their actions, the actor table and the spawn of battle monsters.
#pragma once

#include <cstdint>

#include "assets/anim_player.h"
#include "content/game_types.h"

constexpr int kActorTableSize = 1000;
constexpr int kActorKeySize = 39;       // 38 characters and a terminator
constexpr int kActorVerbSize = 48;
constexpr int kActorActionSlots = 3;
constexpr int kActorDropSlots = 6;
constexpr int kActorStatCount = 7;      // spare, speed, accuracy, defence, armour class, strength, skill
constexpr int kActorReservedSize = 14;
constexpr int kActionParamSize = 40;
constexpr int kInflictTripleCount = 7;
constexpr uint8_t kInflictCritical = 6;     // inflict kinds 0..5 are Afflictions

// The one family code the battle rules test: Voolk members deal more damage to it.
constexpr uint8_t kActorKindSnake = 24;

// Target scope of a non-strike action (parameter byte 5); other values reach the whole party.
enum ActionScope : uint8_t {
    ACTION_SCOPE_ONE = 1,
    ACTION_SCOPE_PAIR = 2,
    ACTION_SCOPE_ALL = 3,
};

// Byte indices of an action's parameter block.
enum ActionParam : uint8_t {
    PARAM_DAMAGE_MIN = 2,
    PARAM_DAMAGE_MAX = 3,
    PARAM_REACH = 4,        // WeaponRange: 1 short, 2 long, 3 unlimited
    PARAM_SCOPE = 5,
    PARAM_ELEMENTS = 6,     // five (minimum, maximum) pairs in Element order
    PARAM_INFLICTS = 16,    // seven (kind, chance, strength) triples
    PARAM_ALWAYS_HITS = 37,
    PARAM_THRESHOLD = 38,
    PARAM_STRIKE = 39,
};

// An attack or special move. Its animation player is shared by every monster of the type.
struct ActorAction {
    char verb[kActorVerbSize + 1];  // the stored 48 bytes and a terminator that is always 0
    uint8_t spareByte;
    int16_t animId;
    GfxAnimPlayer player;
    uint8_t hasAnim;
    int32_t effectId;
    uint8_t params[kActionParamSize];
    int32_t castSoundId;
    int32_t impactSoundId;
};

// One monster type.
struct ActorDef {
    int32_t id;
    uint8_t recordFlag;
    char nameKey[kActorKeySize];
    char pluralKey[kActorKeySize];
    char unidentifiedNameKey[kActorKeySize];
    char unidentifiedPluralKey[kActorKeySize];
    uint8_t unique;
    uint8_t kind;
    int32_t hpMin;
    int32_t hpMax;
    uint8_t spareStat;
    uint8_t speed;
    uint8_t accuracy;
    uint8_t defence;
    uint8_t armorClass;
    uint8_t strength;
    uint8_t skill;
    int32_t experience;
    int32_t gold;
    uint8_t spareFlag;
    uint8_t resistances[kElementCount];
    uint8_t specialResistances[kSpecialResistanceCount];
    uint8_t reserved[kActorReservedSize];
    int16_t idleAnimId;
    int16_t hitAnimId;
    int16_t deathAnimId;
    int32_t iconFrame;      // -1: no icon
    int32_t battleCrySoundId;
    int32_t hitSoundId;
    int32_t attackSoundId;
    int32_t spareSoundId;
    uint8_t identifyLevel;
    ActorAction* actions[kActorActionSlots];
    int32_t dropItemIds[kActorDropSlots];
    uint8_t dropCounts[kActorDropSlots];
    float dropChances[kActorDropSlots];
    uint8_t loadedFromFile;  // 1: a heap record owned by the table
};

// Filled from slot 0 without gaps; built-in records are static, file records belong to the table.
extern ActorDef* gActorTable[kActorTableSize];

// First record with this id, scanning from slot 0 up to the first free slot.
ActorDef* FindActorDef(int32_t id);
// Empties every slot. Records read from files are freed first, so a new game does not leak them.
void ClearActorDefTable();
// Frees the records read from files and empties their slots; built-in slots keep their pointers.
void FreeLoadedActorDefs();
void FreeLoadedActorDefs(ActorDef** table, int capacity);
// Frees a heap record and its actions; ignores null and built-in records.
void FreeActorDef(ActorDef* def);

// Fills a record in place. Keys are copied as strings (cut to 38 characters); unique, reserved, the
// animation ids, sounds, actions, drops and loadedFromFile become 0 and iconFrame -1.
void InitActorDef(ActorDef* def, int32_t id, uint8_t recordFlag, uint8_t kind, const char* nameKey,
                  const char* pluralKey, const char* unidentifiedNameKey, const char* unidentifiedPluralKey,
                  int32_t hpMin, int32_t hpMax, const uint8_t stats[kActorStatCount], int32_t experience,
                  int32_t gold, uint8_t spareFlag, const uint8_t resistances[kElementCount],
                  const uint8_t specialResistances[kSpecialResistanceCount], uint8_t identifyLevel);
// The seven statistic bytes in their stored order: spare, speed, accuracy, defence, armour class,
// strength, skill.
void SetActorStats(ActorDef* def, const uint8_t stats[kActorStatCount]);
void GetActorStats(const ActorDef& def, uint8_t stats[kActorStatCount]);
void SetActorActionParams(ActorAction* action, const uint8_t params[kActionParamSize], int32_t castSoundId,
                          int32_t impactSoundId);
// Resets the action's player and sets it up from animId when that is not 0.
void ResetActionAnimation(ActorAction* action);
void ResetActorDefAnimations(ActorDef* def);

// Accessors; a null action answers threshold 1, strike true, reach 1 and damage 0.
uint8_t GetActionSelectThreshold(const ActorAction* action);
bool IsActionStrikeAtMember(const ActorAction* action);
uint8_t GetActionReach(const ActorAction* action);
uint8_t GetActionMinDamage(const ActorAction* action);
uint8_t GetActionMaxDamage(const ActorAction* action);
// 0 when the element's minimum or maximum is 0; the minimum when the maximum is below it.
uint8_t RollActionElementDamage(const ActorAction* action, uint8_t element);
// Chance and strength of the first triple of this kind whose chance, as a signed byte, is at least 1.
uint8_t GetActionInflictChance(const ActorAction* action, uint8_t kind);
uint8_t GetActionInflictStrength(const ActorAction* action, uint8_t kind);

// The built-in monster types (actor_builtin_table.cpp).
constexpr int kBuiltInActorCount = 85;
// Fills the static records in the current language and resets their animations.
void BuildBuiltInActorDefs();
// Built-in record i (0 to 84) in installation order; null outside.
ActorDef* GetBuiltInActorDef(int index);
