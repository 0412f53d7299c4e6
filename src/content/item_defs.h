// Item definitions: the record, its category data blocks, the item table and the constructors.
#pragma once

#include <cstdint>

#include "content/game_types.h"

constexpr int kItemNameSize = 30;

// One item definition. It owns its description and its data block.
struct ItemDef {
    int32_t id = 0;
    char name[kItemNameSize] = {};  // at most 29 characters, terminated
    uint8_t category = 0;           // ItemCategory
    int32_t price = 0;
    uint8_t stackable = 0;          // nonzero: up to 99 share one slot
    char* description = nullptr;    // never null once built; "|" breaks lines and book pages
    int32_t iconFrame = 0;          // frame in the item icon sheet
    uint8_t* categoryData = nullptr;  // zero-filled block of GetItemDataSize(category) bytes, or null
    uint32_t dataSize = 0;            // bytes in categoryData
    int32_t useEffect = 0;            // world effect animation played on use; 0 none
};

// An item slot of the backpack, the crafting pot and the equipment; empty when item is null.
struct ItemSlot {
    ItemDef* item = nullptr;
    int32_t count = 0;          // at most 99
    uint8_t identified = 0;
    uint8_t charges = 0;        // remaining charges of a weapon's spell
};

// Gap-free: definitions fill slots from 0 and the first empty slot ends every lookup.
constexpr int kItemTableSize = 1000;
extern ItemDef* gItemTable[kItemTableSize];

enum WeaponType : uint8_t {
    WEAPON_SWORD = 0,
    WEAPON_AXE = 1,
    WEAPON_MACE_FLAIL = 2,
    WEAPON_LANCE_SPEAR = 3,
    WEAPON_POLE_STAFF = 4,
    WEAPON_BOW_CROSSBOW = 5,
    WEAPON_SLING = 6,
    WEAPON_HANDS_FEET = 7,
    WEAPON_THROWING = 8,
    WEAPON_SHIELD = 9,
};

enum WeaponRange : uint8_t {
    RANGE_SHORT = 1,
    RANGE_LONG = 2,
    RANGE_UNLIMITED = 3,
};

// An armour piece goes into equipment slot armorSlot - 1.
enum ArmorSlot : uint8_t {
    ARMOR_SLOT_HELM = 1,
    ARMOR_SLOT_UPPER = 2,
    ARMOR_SLOT_LOWER = 3,
    ARMOR_SLOT_SHOES = 4,
    ARMOR_SLOT_GLOVES = 5,
};

enum MissileKind : uint8_t {
    MISSILE_ARROW = 1,     // bows
    MISSILE_STONE = 2,     // slings
    MISSILE_BOLT = 3,      // crossbows
};

// The category data blocks, byte for byte as stored (every field a byte, so no padding).
struct WeaponData {
    uint8_t hands;
    uint8_t damageMin;
    uint8_t damageMax;
    uint8_t range;                  // WeaponRange
    uint8_t raceAllowed[9];
    uint8_t classAllowed[12];
    uint8_t identifyLevel;
    uint8_t elementDamage[5][2];    // {minimum, maximum} per Element
    uint8_t elementResistance[5];
    uint8_t inflicts[7][3];         // {affliction or 6 death, chance, strength}
    uint8_t spellId;
    uint8_t initialCharges;
    uint8_t weaponType;             // WeaponType, also the Fighting skill index
    uint8_t weaponSubtype;          // bows: 0 bow, 1 crossbow
};

// Shields and armour pieces.
struct ArmorData {
    uint8_t armorValue;
    uint8_t blockChanceOrSlot;      // shield: block chance in percent; armour: ArmorSlot
    uint8_t raceAllowed[9];
    uint8_t classAllowed[12];
    uint8_t identifyLevel;
    uint8_t elementResistance[5];
    uint8_t afflictionResistance[6];  // sleep, paralyze, fear, blindness, insanity, critical
};

// Necklaces and rings.
struct JewelryData {
    uint8_t armorValue;
    uint8_t raceAllowed[9];
    uint8_t classAllowed[12];
    uint8_t identifyLevel;
    uint8_t elementResistance[5];
    uint8_t bonuses[4][3];          // {ItemBonus, period, amount}
    uint8_t afflictionResistance[6];
};

struct PotionData {
    uint8_t identifyLevel;
    uint8_t effects[4][3];          // {kind, amount, mode}; mode 1 points, 2 percent
};

struct ScrollData {
    uint8_t scrollKind;             // 1 spell scroll, 2 parchment
    uint8_t spellId;
    uint8_t powerLevel;
    uint8_t identifyLevel;
};

struct BookData {
    uint8_t spellId;                // 0: a book without a spell
    uint8_t identifyLevel;
};

struct InstrumentData {
    uint8_t songId;
    uint8_t identifyLevel;
};

struct KeyData {
    uint8_t keyKind;                // 1 door key, else gate key
    uint8_t specialKey;             // 1 to 127: a special key
    uint8_t identifyLevel;
};

struct MissileData {
    uint8_t missileKind;            // MissileKind
    uint8_t damageMin;
    uint8_t damageMax;
    uint8_t identifyLevel;
    uint8_t elementDamage[5][2];
    uint8_t inflicts[7][3];
};

static_assert(sizeof(WeaponData) == 66 && sizeof(ArmorData) == 35 && sizeof(JewelryData) == 46);
static_assert(sizeof(PotionData) == 13 && sizeof(ScrollData) == 4 && sizeof(BookData) == 2);
static_assert(sizeof(InstrumentData) == 2 && sizeof(KeyData) == 3 && sizeof(MissileData) == 35);

// What every constructor takes besides the category's block.
struct ItemBasics {
    int32_t id = 0;
    const char* name = "";          // cut to 29 characters
    const char* description = "";
    int32_t price = 0;
    bool stackable = false;
    int32_t iconFrame = 0;
};

// Block size of a category; 0 outside 1 to 12 and for ingredients.
uint32_t GetItemDataSize(int category);

// Looks at slots 0 to 999 in order and stops at the first empty slot; null when not found.
ItemDef* FindItemDefById(int32_t id);

// Frees the data block, the description and the record; nothing for null.
void FreeItemDef(ItemDef* def);
// Frees every definition of the item table and empties its slots.
void FreeItemDefs();

// A definition of any category with a zero-filled block of the category's size, of which the first
// min(size, dataSize) bytes come from data. useEffect is 0.
ItemDef* NewItemDef(const ItemBasics& basics, uint8_t category, const uint8_t* data, uint32_t dataSize);

// One constructor per category; useEffect is 1 for a weapon and 0 for the others.
ItemDef* NewWeaponDef(const ItemBasics& basics, const WeaponData& data);
ItemDef* NewShieldDef(const ItemBasics& basics, const ArmorData& data);
ItemDef* NewArmorDef(const ItemBasics& basics, const ArmorData& data);
// category is ITEM_NECKLACE or ITEM_RING; any other value makes a necklace.
ItemDef* NewJewelryDef(const ItemBasics& basics, uint8_t category, const JewelryData& data);
ItemDef* NewPotionDef(const ItemBasics& basics, const PotionData& data);
ItemDef* NewScrollDef(const ItemBasics& basics, const ScrollData& data);
ItemDef* NewBookDef(const ItemBasics& basics, const BookData& data);
ItemDef* NewIngredientDef(const ItemBasics& basics);
ItemDef* NewInstrumentDef(const ItemBasics& basics, const InstrumentData& data);
ItemDef* NewKeyDef(const ItemBasics& basics, const KeyData& data);
ItemDef* NewMissileDef(const ItemBasics& basics, const MissileData& data);
ItemDef* NewUnknownItemDef(const ItemBasics& basics);
