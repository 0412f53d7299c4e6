// Enumerations shared by the content model, the party, the world and the battle.
#pragma once

#include <cstdint>

enum ItemCategory : uint8_t {
    ITEM_NONE = 0,
    ITEM_WEAPON = 1,
    ITEM_SHIELD = 2,
    ITEM_ARMOR = 3,
    ITEM_NECKLACE = 4,
    ITEM_RING = 5,
    ITEM_POTION = 6,
    ITEM_SCROLL = 7,
    ITEM_BOOK = 8,
    ITEM_INGREDIENT = 9,
    ITEM_INSTRUMENT = 10,
    ITEM_KEY = 11,
    ITEM_MISSILE = 12,
    ITEM_UNKNOWN = 99,
};

enum Race : uint8_t {
    RACE_HUMAN = 0,
    RACE_VOOLK = 1,
    RACE_GIANT = 2,
    RACE_MELNAR = 3,
    RACE_NERKAI = 4,
    RACE_MRMMUCK = 5,
    RACE_KORANUM = 6,
    RACE_KEHK_GRAWUR = 7,
    RACE_HIMSHA = 8,
};
inline constexpr int kRaceCount = 9;

enum CharacterClass : uint8_t {
    CLASS_FIGHTER = 0,
    CLASS_KNIGHT = 1,
    CLASS_NINJA = 2,
    CLASS_SAMURAI = 3,
    CLASS_ARCHER = 4,
    CLASS_THIEF = 5,
    CLASS_MAGE = 6,
    CLASS_PRIEST = 7,
    CLASS_ALCHEMIST = 8,
    CLASS_JESTER = 9,
    CLASS_PIKEMAN = 10,
    CLASS_BARD = 11,
};
inline constexpr int kClassCount = 12;

enum Attribute : uint8_t {
    ATTR_STRENGTH = 0,
    ATTR_INTELLIGENCE = 1,
    ATTR_DEXTERITY = 2,
    ATTR_VITALITY = 3,
    ATTR_ACCURACY = 4,
    ATTR_SPEED = 5,
    ATTR_STUDY_DEVOTION = 6,
    ATTR_CHARISMA = 7,
};
inline constexpr int kAttributeCount = 8;

// The five damage and resistance elements.
enum Element : uint8_t {
    ELEMENT_POISON = 0,
    ELEMENT_FIRE = 1,
    ELEMENT_COLD = 2,
    ELEMENT_ELECTRICITY = 3,
    ELEMENT_MAGIC = 4,
};
inline constexpr int kElementCount = 5;

// Each a strength 0..100 in a character; the dead marker follows the six.
enum Affliction : uint8_t {
    AFFLICTION_POISONED = 0,
    AFFLICTION_ASLEEP = 1,
    AFFLICTION_PARALYZED = 2,
    AFFLICTION_FRIGHTENED = 3,
    AFFLICTION_BLINDED = 4,
    AFFLICTION_INSANE = 5,
};
inline constexpr int kAfflictionCount = 6;

// Special resistances of characters and monsters: sleep, paralyze, fear, blindness, insanity, critical.
inline constexpr int kSpecialResistanceCount = 6;

// Side s of a map cell is its wall towards direction s; turning right adds 1 modulo 4.
enum Facing : uint8_t {
    FACING_PLUS_Y = 0,
    FACING_PLUS_X = 1,
    FACING_MINUS_Y = 2,
    FACING_MINUS_X = 3,
};

enum DayPhase : uint8_t {
    DAY_PHASE_DAY = 0,
    DAY_PHASE_DAWN = 1,
    DAY_PHASE_NIGHT = 2,
    DAY_PHASE_DUSK = 3,
};

enum EventKind : uint8_t {
    EVENT_AREA = 0,
    EVENT_SEARCH = 1,
    EVENT_SCOUTING = 3,
};

// The kind byte of a spell and a song.
enum SpellKind : uint8_t {
    SPELL_ATTACK = 1,   // acts on monsters
    SPELL_SUPPORT = 2,  // one chosen member; spells only
    SPELL_PARTY = 3,    // the party's effect values (songs: also every living member's points)
};

// The kind of a jewellery bonus triple; 7 to 14 are the eight attributes in order.
enum ItemBonus : uint8_t {
    BONUS_NONE = 0,
    BONUS_HP = 1,
    BONUS_HP_RESTORE = 2,
    BONUS_ST = 3,
    BONUS_ST_RESTORE = 4,
    BONUS_MP = 5,
    BONUS_MP_RESTORE = 6,
    BONUS_STR = 7,
    BONUS_INT = 8,
    BONUS_DEX = 9,
    BONUS_VIT = 10,
    BONUS_ACC = 11,
    BONUS_SPD = 12,
    BONUS_SDE = 13,
    BONUS_CHA = 14,
    BONUS_RESIST_PARALYZE = 15,
    BONUS_RESIST_BLINDNESS = 16,
    BONUS_RESIST_SLEEP = 17,
    BONUS_RESIST_INSANITY = 18,
    BONUS_RESIST_FEAR = 19,
};
