// The character and party records, the main and scratch parties, and the small operations on them.
#pragma once

#include <cstdint>

#include "content/game_types.h"
#include "content/item_defs.h"

struct SpriteImage;

// The four skill areas; also the order of a character's skill points.
enum SkillArea : uint8_t {
    SKILL_AREA_FIGHTING = 0,
    SKILL_AREA_PHYSICAL = 1,
    SKILL_AREA_KNOWLEDGE = 2,
    SKILL_AREA_ANCIENT = 3,
};
inline constexpr int kSkillAreaCount = 4;

enum FightingSkill : uint8_t {
    SKILL_SWORD = 0,
    SKILL_AXE = 1,
    SKILL_MACE_FLAIL = 2,
    SKILL_LANCE_SPEAR = 3,
    SKILL_POLE_STAFF = 4,
    SKILL_BOW_CROSSBOW = 5,
    SKILL_SLING = 6,
    SKILL_HANDS_FEET = 7,
    SKILL_THROWING = 8,
    SKILL_SHIELD = 9,
};

enum PhysicalSkill : uint8_t {
    SKILL_SWIMMING = 0,
    SKILL_SCOUTING = 1,
    SKILL_LOCKS_TRAPS = 2,
    SKILL_MUSIC = 3,
    SKILL_MAGIC_CASTING = 4,
    SKILL_HID_UN_CHET = 5,
    SKILL_WARDANCE = 6,
    SKILL_FORTIFY = 7,
};

enum KnowledgeSkill : uint8_t {
    SKILL_MAPPING = 0,
    SKILL_MAGIC = 1,
    SKILL_DIVINE_MAGIC = 2,
    SKILL_BLACK_MAGIC = 3,
    SKILL_SHOZUMU = 4,
    SKILL_NAH_ZAR = 5,
    SKILL_THO_HAI_DOH = 6,
    SKILL_MICH_AN_POT = 7,
    SKILL_ARTIFACTS = 8,
    SKILL_MYTHOLOGY = 9,
};

enum AncientSkill : uint8_t {
    SKILL_SPEED_OF_SNAKE = 0,
    SKILL_TIGER_MOVES = 1,
    SKILL_ROAR_OF_GIANT = 2,
    SKILL_WAY_OF_MIND = 3,
    SKILL_EAGLE_EYE = 4,
    SKILL_ANCIENT_MUSIC = 5,
    SKILL_HIGHER_MAGIC = 6,
};

inline constexpr int kFightingSkillCount = 10;
inline constexpr int kPhysicalSkillCount = 8;
inline constexpr int kKnowledgeSkillCount = 10;
inline constexpr int kAncientSkillCount = 7;

// Special resistances: sleep, paralysis, fear, blindness, insanity, death.

// The 12 equipment slots.
enum EquipSlot : uint8_t {
    EQUIP_HELM = 0,
    EQUIP_UPPER_ARMOR = 1,
    EQUIP_LOWER_ARMOR = 2,
    EQUIP_SHOES = 3,
    EQUIP_GLOVES = 4,
    EQUIP_NECKLACE = 5,
    EQUIP_RING_1 = 6,
    EQUIP_RING_2 = 7,
    EQUIP_MISSILES = 8,
    EQUIP_WEAPON = 9,
    EQUIP_SHIELD = 10,
    EQUIP_SECOND_SHIELD = 11,  // Pikeman only
};
inline constexpr int kEquipSlotCount = 12;

inline constexpr int kCharacterNameSize = 20;
inline constexpr int kPendingPickCount = 99;
inline constexpr uint8_t kFreePick = 255;
inline constexpr int kKnownSpellCount = 300;
inline constexpr int kOrderAvailabilityCount = 20;
inline constexpr int kBattleScratchCount = 999;
inline constexpr uint8_t kNoMember = 255;

// A party member or a roster character. Plain data: a zero-filled record is a valid empty one.
struct Character {
    char name[kCharacterNameSize];  // terminated; empty marks a free party slot
    uint8_t race;                   // Race
    uint8_t characterClass;         // CharacterClass
    uint8_t portrait;
    SpriteImage* portraitPicture;   // creation sheet only
    uint8_t attributes[kAttributeCount];
    int32_t hitPoints, hitPointsMax;
    int32_t stamina, staminaMax;
    int32_t mana, manaMax;
    uint32_t experience;
    uint8_t level;
    uint8_t elementResistances[kElementCount];  // race bases
    uint8_t fightingSkills[kFightingSkillCount];
    uint8_t fightingPractice[kFightingSkillCount];  // counted uses towards the next rise
    uint8_t physicalSkills[kPhysicalSkillCount];
    uint8_t knowledgeSkills[kKnowledgeSkillCount];
    uint8_t specialResistances[kSpecialResistanceCount];  // race bases
    uint8_t ancientSkills[kAncientSkillCount];
    uint8_t bonusPicks;
    uint8_t spellPoints;
    uint8_t skillPoints[kSkillAreaCount];
    uint8_t afflictions[kAfflictionCount];  // strengths 0..100
    uint8_t deadMarker;                     // nonzero: dead
    uint8_t pendingPicks[kPendingPickCount];  // attribute indexes from the front; kFreePick is free
    int8_t pendingGains[3];                   // Hit Points, Stamina, Mana; below 1 counts as none
    ItemSlot equipment[kEquipSlotCount];
    uint8_t knownSpells[kKnownSpellCount];  // spell ids from the front; 0 is free
    uint8_t battleOrder;                    // BattleOrder
    int32_t orderArgument;
    uint8_t powerLevel;
    uint8_t protectedMember;  // party index guarded by Fortify; kNoMember none
    uint8_t savedOrder;
    int32_t savedArgument;
    uint8_t savedPowerLevel;
    uint8_t savedProtectedMember;
    uint8_t targetGroup;
    uint8_t targetMonster;  // 255 none
    uint8_t orderAvailable[kOrderAvailabilityCount];
    uint8_t hidden;
    uint8_t battleByte;
    int32_t battleScratch[kBattleScratchCount];
    // Timed modifiers are in force while their duration is above 0.
    int8_t timedAttributeBonus[kAttributeCount];
    int16_t timedAttributeBonusDuration[kAttributeCount];
    int8_t timedAttributeMalus[kAttributeCount];
    int16_t timedAttributeMalusDuration[kAttributeCount];
    int8_t timedResistanceBonus[kElementCount];
    int16_t timedResistanceBonusDuration[kElementCount];
    int8_t timedResistanceMalus[kElementCount];
    int16_t timedResistanceMalusDuration[kElementCount];
    int8_t timedArmorBonus;
    int16_t timedArmorBonusDuration;
    int8_t timedArmorMalus;
    int16_t timedArmorMalusDuration;
    int8_t timedSpecialBonus[kSpecialResistanceCount];
    int16_t timedSpecialBonusDuration[kSpecialResistanceCount];
    int8_t timedSpecialMalus[kSpecialResistanceCount];
    int16_t timedSpecialMalusDuration[kSpecialResistanceCount];
};

inline constexpr int kPartySize = 6;
inline constexpr int kPartyEffectCount = 4;
inline constexpr int kBackpackSize = 40;
inline constexpr int kCraftingPotSize = 4;  // numbered 40..43 after the backpack
inline constexpr int kTalkKeywordCapacity = 128;
inline constexpr int kTalkKeywordSize = 32;  // at most 31 characters, terminated

struct Party {
    Character* members[kPartySize];
    uint8_t effects[kPartyEffectCount];  // remaining durations; the first boosts armour and resistances
    ItemSlot backpack[kBackpackSize];
    ItemSlot craftingPot[kCraftingPotSize];
    int32_t gold;
    int32_t stepCounter;
    uint8_t resting;
    int32_t restCounter;
    uint8_t arrivedByTeleport;
    uint8_t inBoat;
    uint8_t ownsBoat;
    int32_t boatMap, boatX, boatY;
    uint8_t boatFacing;  // Facing
    char talkKeywords[kTalkKeywordCapacity][kTalkKeywordSize];
    int32_t keywordCount;
};

extern Party gParty;         // the main party; its six member records live for the whole run
extern Party gScratchParty;  // receives a new character's starting backpack items during creation

// Clears members, effects, backpack, crafting pot, resting and boat state; gold 10; boat at map 3, x 31,
// y 22; keywords "Quendrik", "Who are you?", "What are you doing?".
void ResetParty(Party* party);
// Allocates six zero-filled member records (start-up, once, after ResetParty).
void AllocatePartyMembers(Party* party);
// Each present member: empty name, Strength 0, equipment emptied.
void ClearPartyMembers(Party* party);

// The rule of every reader of stored characters: a race above 8 and a class above 11 become 0.
// Returns kUnknownRaceCleared and kUnknownClassCleared for what was changed.
inline constexpr int kUnknownRaceCleared = 1;
inline constexpr int kUnknownClassCleared = 2;
int ClearUnknownRaceAndClass(Character* character);

// Position in the main party; 0 also for a non-member.
int GetMemberIndex(const Character* character);

// 0 without a character or for an index outside the area.
uint8_t GetFightingSkill(const Character* character, int index);
uint8_t GetPhysicalSkill(const Character* character, int index);
uint8_t GetKnowledgeSkill(const Character* character, int index);
uint8_t GetAncientSkill(const Character* character, int index);
bool HasAncientSkill(const Character* character);

bool IsSlotEmpty(const ItemSlot& slot);
void ClearItemSlot(ItemSlot* slot);

ItemSlot* FindFreeBackpackSlot(Party* party);
int FindFreeBackpackIndex(const Party* party);        // -1 when full
int FindFirstBackpackItemIndex(const Party* party);   // -1 when empty
int CountFreeBackpackSlots(const Party* party);
bool IsBackpackEmpty(const Party* party);
// The main party's first backpack slot holding the id with a count above 0.
ItemSlot* FindBackpackSlotByItemId(int32_t itemId);
int FindBackpackIndexByItemId(int32_t itemId);
bool IsCraftingPotEmpty();
int FindFreeCraftingPotSlot();  // 40..43, or -1

// Adds a keyword unless the list is full, the text empty or an equal one (A-Z case folded) present;
// keeps at most 31 characters.
void AddTalkKeyword(Party* party, const char* text);

// Index of the first free place of the pending-pick queue; -1 when all 99 are taken.
int FindFreePendingPick(const Character* character);
// Queues an attribute pick in the first free place; false when the queue is full.
bool QueueAttributePick(Character* character, uint8_t attribute);

bool KnowsSpell(const Character* character, int spellId);
// Stores the id in the first free place while a spell point is left; does not spend the point.
void LearnSpell(Character* character, int spellId);
