// The kit's item definitions: the demo item set written to data/001.zki with the game's own writer.
//
// Every id, its text key, its category and what in the game hands it out or asks for it:
//
//   id  key                     category    handed out / asked for by
//    1  shortSword              weapon      starting kit Fighter, Alchemist, Jester, Bard; tutorial pictures
//    2  longSword               weapon      chest 16; tutorial pictures
//    3  woodenMace              weapon      starting kit Giant Fighter
//    4  smallAxe                weapon      starting kit Kehk Grawur Fighter; cuts trees
//    5  swordOfOath             weapon      starting kit Knight
//    6  shuriken                weapon      starting kit Ninja (20); chest 9
//    7  katana                  weapon      starting kit Samurai
//    8  shortBow                weapon      starting kit Archer
//    9  cutlass                 weapon      starting kit Thief
//   10  woodenStaff             weapon      starting kit Mage, Priest
//   11  awlPike                 weapon      chest 14
//   12  rapier                  weapon      chests 1, 4
//   13  woodenShield            shield      starting kit Fighter; Panorius's goods; tutorial pictures
//   14  steelShield             shield      starting kit Knight, Pikeman's second shield; chest 10
//   15  leatherCap              armour      starting kit helms
//   16  leatherTop              armour      starting kit upper armour; tutorial pictures
//   17  leatherLegging          armour      starting kit lower armour; tutorial pictures
//   18  leatherShoes            armour      starting kit shoes; tutorial pictures
//   19  steelHelm               armour      starting kit Knight; chest 3; tutorial pictures
//   20  leatherCuirass          armour      starting kit Knight; chest 10
//   21  ninjaCowl               armour      starting kit Ninja
//   22  ninjaGarbU              armour      starting kit Ninja
//   23  ninjaGarbL              armour      starting kit Ninja
//   24  jikaTabi                armour      starting kit Ninja
//   25  kabuto                  armour      starting kit Samurai
//   26  doMaruU                 armour      starting kit Samurai
//   27  doMaruL                 armour      starting kit Samurai
//   28  waraji                  armour      starting kit Samurai
//   29  archersCap              armour      starting kit Archer
//   30  thiefsHood              armour      starting kit Thief
//   31  magesCap                armour      starting kit Mage
//   32  robesU                  armour      starting kit Mage, Priest, Alchemist
//   33  robesL                  armour      starting kit Mage, Priest, Alchemist
//   34  sandals                 armour      starting kit Mage, Priest, Alchemist
//   35  priestsHood             armour      starting kit Priest
//   36  fancyCap                armour      starting kit Alchemist
//   37  jesterTop               armour      starting kit Jester
//   38  jesterPants             armour      starting kit Jester
//   39  jesterShoes             armour      starting kit Jester
//   40  manaPotion              potion      starting backpack Mage (5); recipe 3; tutorial pictures
//   41  healingPotion           potion      starting backpack Priest (5); recipe 2; Panorius's goods; chest 16
//   42  curePoison              potion      starting backpack Alchemist (5); recipe 5; chests 6, 15
//   43  smallHealingPotion      potion      recipe 1; chests 3, 6; tutorial pictures
//   44  staminaPotion           potion      recipe 4; chests 1, 4, 7
//   45  steelRing               ring        chests 1, 4; tutorial pictures
//   46  woodenArrow             missile     starting kit Archer (40); chests 1, 8, 10, 16
//   47  basicLute               instrument  starting backpack Bard
//   50  beastMaster             weapon      chest 2
//   51  crusadersShield         shield      chest 2
//   52  goldenKey               key         lock 2 (key only)
//   53  steelArrow              missile     chests 2, 8, 9
//   54  transplaneWalkerScroll  scroll      chest 2
//   55  shortSwordPlus1         weapon      chest 5
//   57  leatherGloves           armour      search event 3; chests 7, 13
//   58  leatherHauberk          armour      chests 11, 13
//   59  solleret                armour      chest 15
//   63  shkraPrisonerNote       scroll      search event 4
//   64  greenNettle             ingredient  recipes 1, 2; chests; the prisoner's goods
//   65  smallEmptyVial          ingredient  recipe 1; the prisoner's goods
//   66  emptyPotionBottle       ingredient  recipes 2 to 5
//   67  blueClover              ingredient  recipe 3
//   68  yellowMoss              ingredient  recipe 4; the prisoner's goods
//   71  greenDevilFlower        ingredient  recipe 5
//   79  dungeonKey              key         lock 4 of door 3; search event 6
//   80  trollMace               weapon      chest 11
//   81  spear                   weapon      starting kit Pikeman; chest 6
//   84  broadsword              weapon      chest 9
//   85  sling                   weapon      chest 7
//   86  bulletStone             missile     chests 1, 7, 8, 10; the prisoner's goods
//   91  emeraldRing             ring        chest 15
//  103  twoHandedAxe            weapon      chest 10
//  104  woodenStaffPlus2        weapon      chest 15
//  108  poisonShuriken          weapon      chest 16
//  113  shinyNecklace           necklace    chest 15
//  114  breastplate             armour      Panorius's goods and quest reward
//  133  bipennis                weapon      chest 17
//  135  scimitar                weapon      chest 13
//  137  steelMace               weapon      chest 13
//  141  crossbow                weapon      chest 14
//  142  woodenBolt              missile     chest 14
//  146  buckler                 shield      chests 9, 16
//  152  smallSteelCoin          quest item  search event 17 (the coin on Halardo's grave)
//  153  boneKey                 key         lock 8 (key only); chest 14
//  154  slaveMask               armour      chest 13
//  158  buskins                 armour      chest 9
//  163  (own text)              quest item  clears the wall at (16, 5) of map 14
//  164  (own text)              book        Panorius's wanted item
//  173  (own text)              quest item  the strange globe of the map hooks
//
// Nothing is drawn or random: the same build always writes the same bytes.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/item_defs.h"
#include "content/item_file.h"
#include "core/paths.h"
#include "core/text_table.h"
#include "kit.h"

namespace {

constexpr int32_t kThrowEffect = 2;
constexpr int32_t kArrowEffect = 3;
constexpr int32_t kStoneEffect = 4;
constexpr int32_t kPotionEffect = 38;

// Which professions may raise each Fighting skill (Sword ... Throwing, Shield), by profession.
constexpr uint8_t kFightingSkills[kClassCount][10] = {
    {1, 1, 1, 1, 1, 0, 0, 0, 0, 1},  // Fighter
    {1, 1, 1, 1, 0, 0, 0, 0, 0, 1},  // Knight
    {1, 0, 1, 1, 1, 1, 1, 1, 1, 0},  // Ninja
    {1, 1, 1, 1, 1, 1, 1, 0, 0, 0},  // Samurai
    {1, 0, 0, 0, 0, 1, 1, 0, 0, 0},  // Archer
    {1, 0, 1, 0, 0, 0, 1, 0, 1, 1},  // Thief
    {0, 0, 0, 0, 1, 0, 0, 0, 0, 0},  // Mage
    {1, 0, 1, 0, 1, 0, 0, 0, 0, 0},  // Priest
    {1, 0, 1, 0, 1, 0, 0, 0, 0, 0},  // Alchemist
    {1, 1, 1, 0, 0, 0, 1, 0, 1, 1},  // Jester
    {0, 0, 0, 1, 0, 0, 0, 0, 0, 1},  // Pikeman
    {1, 0, 0, 0, 0, 0, 1, 0, 1, 1},  // Bard
};

struct KitWeapon {
    int32_t id;
    const char* key;
    uint8_t type;
    uint8_t hands;
    uint8_t range;
    uint8_t damageMin;
    uint8_t damageMax;
    uint8_t identifyLevel;
    int32_t price;
    uint8_t subtype = 0;
    uint8_t spellId = 0;
    uint8_t charges = 0;
    uint8_t poisonChance = 0;
    uint8_t poisonStrength = 0;
    uint8_t fire[2] = {};
};

const KitWeapon kWeapons[] = {
    {.id = 1, .key = "shortSword", .type = WEAPON_SWORD, .hands = 1, .range = RANGE_SHORT, .damageMin = 1,
     .damageMax = 6, .identifyLevel = 0, .price = 20},
    {.id = 2, .key = "longSword", .type = WEAPON_SWORD, .hands = 1, .range = RANGE_SHORT, .damageMin = 2,
     .damageMax = 8, .identifyLevel = 30, .price = 150},
    {.id = 3, .key = "woodenMace", .type = WEAPON_MACE_FLAIL, .hands = 1, .range = RANGE_SHORT, .damageMin = 2,
     .damageMax = 6, .identifyLevel = 0, .price = 15},
    {.id = 4, .key = "smallAxe", .type = WEAPON_AXE, .hands = 1, .range = RANGE_SHORT, .damageMin = 1,
     .damageMax = 7, .identifyLevel = 0, .price = 18},
    {.id = 5, .key = "swordOfOath", .type = WEAPON_SWORD, .hands = 1, .range = RANGE_SHORT, .damageMin = 2,
     .damageMax = 7, .identifyLevel = 0, .price = 35},
    {.id = 6, .key = "shuriken", .type = WEAPON_THROWING, .hands = 1, .range = RANGE_UNLIMITED, .damageMin = 1,
     .damageMax = 4, .identifyLevel = 0, .price = 5},
    {.id = 7, .key = "katana", .type = WEAPON_SWORD, .hands = 2, .range = RANGE_SHORT, .damageMin = 3,
     .damageMax = 9, .identifyLevel = 0, .price = 40},
    {.id = 8, .key = "shortBow", .type = WEAPON_BOW_CROSSBOW, .hands = 2, .range = RANGE_UNLIMITED,
     .damageMin = 1, .damageMax = 3, .identifyLevel = 0, .price = 25},
    {.id = 9, .key = "cutlass", .type = WEAPON_SWORD, .hands = 1, .range = RANGE_SHORT, .damageMin = 1,
     .damageMax = 6, .identifyLevel = 0, .price = 22},
    {.id = 10, .key = "woodenStaff", .type = WEAPON_POLE_STAFF, .hands = 2, .range = RANGE_LONG, .damageMin = 1,
     .damageMax = 5, .identifyLevel = 0, .price = 10},
    {.id = 11, .key = "awlPike", .type = WEAPON_LANCE_SPEAR, .hands = 2, .range = RANGE_LONG, .damageMin = 3,
     .damageMax = 9, .identifyLevel = 30, .price = 220},
    {.id = 12, .key = "rapier", .type = WEAPON_SWORD, .hands = 1, .range = RANGE_SHORT, .damageMin = 2,
     .damageMax = 7, .identifyLevel = 5, .price = 80},
    {.id = 50, .key = "beastMaster", .type = WEAPON_BOW_CROSSBOW, .hands = 2, .range = RANGE_UNLIMITED,
     .damageMin = 2, .damageMax = 5, .identifyLevel = 10, .price = 120},
    {.id = 55, .key = "shortSwordPlus1", .type = WEAPON_SWORD, .hands = 1, .range = RANGE_SHORT, .damageMin = 2,
     .damageMax = 7, .identifyLevel = 10, .price = 90},
    {.id = 80, .key = "trollMace", .type = WEAPON_MACE_FLAIL, .hands = 2, .range = RANGE_SHORT, .damageMin = 4,
     .damageMax = 11, .identifyLevel = 25, .price = 260},
    {.id = 81, .key = "spear", .type = WEAPON_LANCE_SPEAR, .hands = 1, .range = RANGE_LONG, .damageMin = 2,
     .damageMax = 7, .identifyLevel = 0, .price = 30},
    {.id = 84, .key = "broadsword", .type = WEAPON_SWORD, .hands = 1, .range = RANGE_SHORT, .damageMin = 3,
     .damageMax = 8, .identifyLevel = 20, .price = 200},
    {.id = 85, .key = "sling", .type = WEAPON_SLING, .hands = 1, .range = RANGE_UNLIMITED, .damageMin = 1,
     .damageMax = 2, .identifyLevel = 15, .price = 60},
    {.id = 103, .key = "twoHandedAxe", .type = WEAPON_AXE, .hands = 2, .range = RANGE_SHORT, .damageMin = 4,
     .damageMax = 12, .identifyLevel = 20, .price = 280},
    {.id = 104, .key = "woodenStaffPlus2", .type = WEAPON_POLE_STAFF, .hands = 2, .range = RANGE_LONG,
     .damageMin = 2, .damageMax = 7, .identifyLevel = 30, .price = 350, .spellId = 1, .charges = 5},
    {.id = 108, .key = "poisonShuriken", .type = WEAPON_THROWING, .hands = 1, .range = RANGE_UNLIMITED,
     .damageMin = 2, .damageMax = 5, .identifyLevel = 30, .price = 150, .poisonChance = 20, .poisonStrength = 15},
    {.id = 133, .key = "bipennis", .type = WEAPON_AXE, .hands = 2, .range = RANGE_SHORT, .damageMin = 6,
     .damageMax = 14, .identifyLevel = 35, .price = 500, .fire = {2, 4}},
    {.id = 135, .key = "scimitar", .type = WEAPON_SWORD, .hands = 1, .range = RANGE_SHORT, .damageMin = 2,
     .damageMax = 8, .identifyLevel = 25, .price = 180},
    {.id = 137, .key = "steelMace", .type = WEAPON_MACE_FLAIL, .hands = 1, .range = RANGE_SHORT, .damageMin = 3,
     .damageMax = 8, .identifyLevel = 25, .price = 190},
    {.id = 141, .key = "crossbow", .type = WEAPON_BOW_CROSSBOW, .hands = 2, .range = RANGE_UNLIMITED,
     .damageMin = 2, .damageMax = 4, .identifyLevel = 30, .price = 240, .subtype = 1},
};

// Shields and armour pieces; slot 0 marks a shield, whose blockChance is then used.
struct KitArmor {
    int32_t id;
    const char* key;
    uint8_t armorSlot;
    uint8_t armorValue;
    uint8_t identifyLevel;
    int32_t price;
    uint8_t blockChance = 0;
    uint8_t resistFear = 0;
    uint8_t resistInsanity = 0;
};

const KitArmor kArmor[] = {
    {.id = 13, .key = "woodenShield", .armorSlot = 0, .armorValue = 1, .identifyLevel = 0, .price = 15,
     .blockChance = 5},
    {.id = 14, .key = "steelShield", .armorSlot = 0, .armorValue = 3, .identifyLevel = 0, .price = 40,
     .blockChance = 10},
    {.id = 51, .key = "crusadersShield", .armorSlot = 0, .armorValue = 4, .identifyLevel = 15, .price = 250,
     .blockChance = 15, .resistFear = 15},
    {.id = 146, .key = "buckler", .armorSlot = 0, .armorValue = 1, .identifyLevel = 20, .price = 60,
     .blockChance = 8},
    {.id = 15, .key = "leatherCap", .armorSlot = ARMOR_SLOT_HELM, .armorValue = 1, .identifyLevel = 0, .price = 8},
    {.id = 19, .key = "steelHelm", .armorSlot = ARMOR_SLOT_HELM, .armorValue = 3, .identifyLevel = 0, .price = 30},
    {.id = 21, .key = "ninjaCowl", .armorSlot = ARMOR_SLOT_HELM, .armorValue = 0, .identifyLevel = 0, .price = 5},
    {.id = 25, .key = "kabuto", .armorSlot = ARMOR_SLOT_HELM, .armorValue = 2, .identifyLevel = 0, .price = 25},
    {.id = 29, .key = "archersCap", .armorSlot = ARMOR_SLOT_HELM, .armorValue = 1, .identifyLevel = 0, .price = 8},
    {.id = 30, .key = "thiefsHood", .armorSlot = ARMOR_SLOT_HELM, .armorValue = 0, .identifyLevel = 0, .price = 5},
    {.id = 31, .key = "magesCap", .armorSlot = ARMOR_SLOT_HELM, .armorValue = 0, .identifyLevel = 0, .price = 5},
    {.id = 35, .key = "priestsHood", .armorSlot = ARMOR_SLOT_HELM, .armorValue = 0, .identifyLevel = 0, .price = 5},
    {.id = 36, .key = "fancyCap", .armorSlot = ARMOR_SLOT_HELM, .armorValue = 0, .identifyLevel = 0, .price = 6},
    {.id = 16, .key = "leatherTop", .armorSlot = ARMOR_SLOT_UPPER, .armorValue = 2, .identifyLevel = 0,
     .price = 15},
    {.id = 20, .key = "leatherCuirass", .armorSlot = ARMOR_SLOT_UPPER, .armorValue = 4, .identifyLevel = 0,
     .price = 40},
    {.id = 22, .key = "ninjaGarbU", .armorSlot = ARMOR_SLOT_UPPER, .armorValue = 2, .identifyLevel = 0,
     .price = 20},
    {.id = 26, .key = "doMaruU", .armorSlot = ARMOR_SLOT_UPPER, .armorValue = 3, .identifyLevel = 0, .price = 35},
    {.id = 32, .key = "robesU", .armorSlot = ARMOR_SLOT_UPPER, .armorValue = 1, .identifyLevel = 0, .price = 10},
    {.id = 37, .key = "jesterTop", .armorSlot = ARMOR_SLOT_UPPER, .armorValue = 1, .identifyLevel = 0,
     .price = 12},
    {.id = 58, .key = "leatherHauberk", .armorSlot = ARMOR_SLOT_UPPER, .armorValue = 4, .identifyLevel = 20,
     .price = 150},
    {.id = 114, .key = "breastplate", .armorSlot = ARMOR_SLOT_UPPER, .armorValue = 6, .identifyLevel = 25,
     .price = 400},
    {.id = 17, .key = "leatherLegging", .armorSlot = ARMOR_SLOT_LOWER, .armorValue = 1, .identifyLevel = 0,
     .price = 12},
    {.id = 23, .key = "ninjaGarbL", .armorSlot = ARMOR_SLOT_LOWER, .armorValue = 1, .identifyLevel = 0,
     .price = 15},
    {.id = 27, .key = "doMaruL", .armorSlot = ARMOR_SLOT_LOWER, .armorValue = 3, .identifyLevel = 0, .price = 30},
    {.id = 33, .key = "robesL", .armorSlot = ARMOR_SLOT_LOWER, .armorValue = 1, .identifyLevel = 0, .price = 10},
    {.id = 38, .key = "jesterPants", .armorSlot = ARMOR_SLOT_LOWER, .armorValue = 1, .identifyLevel = 0,
     .price = 10},
    {.id = 18, .key = "leatherShoes", .armorSlot = ARMOR_SLOT_SHOES, .armorValue = 1, .identifyLevel = 0,
     .price = 8},
    {.id = 24, .key = "jikaTabi", .armorSlot = ARMOR_SLOT_SHOES, .armorValue = 0, .identifyLevel = 0, .price = 6},
    {.id = 28, .key = "waraji", .armorSlot = ARMOR_SLOT_SHOES, .armorValue = 0, .identifyLevel = 0, .price = 5},
    {.id = 34, .key = "sandals", .armorSlot = ARMOR_SLOT_SHOES, .armorValue = 0, .identifyLevel = 0, .price = 5},
    {.id = 39, .key = "jesterShoes", .armorSlot = ARMOR_SLOT_SHOES, .armorValue = 1, .identifyLevel = 0,
     .price = 7},
    {.id = 59, .key = "solleret", .armorSlot = ARMOR_SLOT_SHOES, .armorValue = 3, .identifyLevel = 30,
     .price = 200},
    {.id = 158, .key = "buskins", .armorSlot = ARMOR_SLOT_SHOES, .armorValue = 1, .identifyLevel = 15,
     .price = 60},
    {.id = 57, .key = "leatherGloves", .armorSlot = ARMOR_SLOT_GLOVES, .armorValue = 1, .identifyLevel = 5,
     .price = 50},
    {.id = 154, .key = "slaveMask", .armorSlot = ARMOR_SLOT_HELM, .armorValue = 2, .identifyLevel = 25,
     .price = 180, .resistFear = 10, .resistInsanity = 10},
};

struct KitJewel {
    int32_t id;
    const char* key;
    uint8_t category;
    uint8_t armorValue;
    uint8_t identifyLevel;
    int32_t price;
    uint8_t bonuses[4][3] = {};  // {kind, period, amount}
};

const KitJewel kJewels[] = {
    {.id = 45, .key = "steelRing", .category = ITEM_RING, .armorValue = 1, .identifyLevel = 5, .price = 50},
    {.id = 91, .key = "emeraldRing", .category = ITEM_RING, .armorValue = 0, .identifyLevel = 30, .price = 450,
     .bonuses = {{BONUS_HP, 0, 10}, {BONUS_HP_RESTORE, 2, 2}}},
    {.id = 113, .key = "shinyNecklace", .category = ITEM_NECKLACE, .armorValue = 0, .identifyLevel = 30,
     .price = 400, .bonuses = {{BONUS_MP, 0, 5}, {BONUS_RESIST_FEAR, 0, 20}}},
};

struct KitPotion {
    int32_t id;
    const char* key;
    uint8_t kind;    // 1 Hit Points, 2 Stamina, 3 Mana, 4 cure poison
    uint8_t amount;
    uint8_t mode;    // 1 points, 2 percent
    int32_t price;
};

const KitPotion kPotions[] = {
    {40, "manaPotion", 3, 10, 1, 30},          {41, "healingPotion", 1, 25, 1, 40},
    {42, "curePoison", 4, 100, 2, 25},         {43, "smallHealingPotion", 1, 10, 1, 15},
    {44, "staminaPotion", 2, 15, 1, 10},
};

struct KitMissile {
    int32_t id;
    const char* key;
    uint8_t kind;
    uint8_t damageMin;
    uint8_t damageMax;
    uint8_t identifyLevel;
};

const KitMissile kMissiles[] = {
    {46, "woodenArrow", MISSILE_ARROW, 1, 3, 0},
    {53, "steelArrow", MISSILE_ARROW, 2, 4, 10},
    {86, "bulletStone", MISSILE_STONE, 1, 2, 5},
    {142, "woodenBolt", MISSILE_BOLT, 1, 4, 30},
};

struct KitIngredient {
    int32_t id;
    const char* key;
    int32_t price;
};

const KitIngredient kIngredients[] = {
    {64, "greenNettle", 2}, {65, "smallEmptyVial", 3}, {66, "emptyPotionBottle", 3},
    {67, "blueClover", 4},  {68, "yellowMoss", 2},     {71, "greenDevilFlower", 5},
};

// Items that every later part of the game hands out in counts above 1, and the ingredients.
bool IsKitStackable(int32_t id) {
    static const int32_t kStackable[] = {6, 40, 41, 42, 43, 44, 46, 53, 64, 65, 66, 67, 68, 71, 86, 108, 142};
    return std::find(std::begin(kStackable), std::end(kStackable), id) != std::end(kStackable);
}

// Keeps the texts of one item alive while its definition is built.
struct KitTexts {
    std::string name;
    std::string description;
};

KitTexts TextsOf(const char* key) {
    const std::string base = key;
    return KitTexts{GetText(LANGUAGE_ENGLISH, (base + "TXT").c_str()), GetText(LANGUAGE_ENGLISH, (base + "DESC").c_str())};
}

ItemBasics BasicsOf(int32_t id, const KitTexts& texts, int32_t price) {
    ItemBasics basics;
    basics.id = id;
    basics.name = texts.name.c_str();
    basics.description = texts.description.c_str();
    basics.price = price;
    basics.stackable = IsKitStackable(id);
    basics.iconFrame = id;
    return basics;
}

template <size_t N>
void AllowEveryRace(uint8_t (&races)[N]) {
    std::fill(std::begin(races), std::end(races), 1);
}

ItemDef* MakeWeapon(const KitWeapon& w) {
    WeaponData data = {};
    data.hands = w.hands;
    data.damageMin = w.damageMin;
    data.damageMax = w.damageMax;
    data.range = w.range;
    AllowEveryRace(data.raceAllowed);
    for (int c = 0; c < kClassCount; ++c) data.classAllowed[c] = kFightingSkills[c][w.type] >= 1 ? 1 : 0;
    data.identifyLevel = w.identifyLevel;
    data.elementDamage[ELEMENT_FIRE][0] = w.fire[0];
    data.elementDamage[ELEMENT_FIRE][1] = w.fire[1];
    if (w.poisonChance > 0) {
        data.inflicts[0][0] = AFFLICTION_POISONED;
        data.inflicts[0][1] = w.poisonChance;
        data.inflicts[0][2] = w.poisonStrength;
    }
    data.spellId = w.spellId;
    data.initialCharges = w.charges;
    data.weaponType = w.type;
    data.weaponSubtype = w.subtype;
    ItemDef* def = NewWeaponDef(BasicsOf(w.id, TextsOf(w.key), w.price), data);
    if (w.type == WEAPON_THROWING) def->useEffect = kThrowEffect;
    return def;
}

ItemDef* MakeArmor(const KitArmor& a) {
    ArmorData data = {};
    data.armorValue = a.armorValue;
    const bool shield = a.armorSlot == 0;
    data.blockChanceOrSlot = shield ? a.blockChance : a.armorSlot;
    AllowEveryRace(data.raceAllowed);
    for (int c = 0; c < kClassCount; ++c) {
        data.classAllowed[c] = !shield || kFightingSkills[c][WEAPON_SHIELD] >= 1 ? 1 : 0;
    }
    data.identifyLevel = a.identifyLevel;
    data.afflictionResistance[2] = a.resistFear;
    data.afflictionResistance[4] = a.resistInsanity;
    const KitTexts texts = TextsOf(a.key);
    return shield ? NewShieldDef(BasicsOf(a.id, texts, a.price), data)
                  : NewArmorDef(BasicsOf(a.id, texts, a.price), data);
}

ItemDef* MakeJewel(const KitJewel& j) {
    JewelryData data = {};
    data.armorValue = j.armorValue;
    AllowEveryRace(data.raceAllowed);
    std::fill(std::begin(data.classAllowed), std::end(data.classAllowed), 1);
    data.identifyLevel = j.identifyLevel;
    for (int k = 0; k < 4; ++k) {
        for (int f = 0; f < 3; ++f) data.bonuses[k][f] = j.bonuses[k][f];
    }
    return NewJewelryDef(BasicsOf(j.id, TextsOf(j.key), j.price), j.category, data);
}

ItemDef* MakePotion(const KitPotion& p) {
    PotionData data = {};
    data.effects[0][0] = p.kind;
    data.effects[0][1] = p.amount;
    data.effects[0][2] = p.mode;
    ItemDef* def = NewPotionDef(BasicsOf(p.id, TextsOf(p.key), p.price), data);
    def->useEffect = kPotionEffect;
    return def;
}

ItemDef* MakeMissile(const KitMissile& m) {
    MissileData data = {};
    data.missileKind = m.kind;
    data.damageMin = m.damageMin;
    data.damageMax = m.damageMax;
    data.identifyLevel = m.identifyLevel;
    ItemDef* def = NewMissileDef(BasicsOf(m.id, TextsOf(m.key), 1), data);
    def->useEffect = m.kind == MISSILE_STONE ? kStoneEffect : kArrowEffect;
    return def;
}

// The scrolls, the book, the lute, the keys and the quest items, one by one.
void AddOtherItems(std::vector<ItemDef*>* defs) {
    defs->push_back(NewScrollDef(BasicsOf(54, TextsOf("transplaneWalkerScroll"), 120), ScrollData{2, 0, 0, 10}));
    defs->push_back(NewScrollDef(BasicsOf(63, TextsOf("shkraPrisonerNote"), 0), ScrollData{2, 0, 0, 0}));
    const KitTexts letter{"Sealed Letter",
                          "A letter closed with a plain wax seal.|To whoever keeps the east road: the toll is paid, "
                          "let the bearer pass.|Bring this back unopened and you will be rewarded."};
    defs->push_back(NewBookDef(BasicsOf(164, letter, 0), BookData{0, 0}));
    defs->push_back(NewInstrumentDef(BasicsOf(47, TextsOf("basicLute"), 35), InstrumentData{1, 0}));
    defs->push_back(NewKeyDef(BasicsOf(52, TextsOf("goldenKey"), 0), KeyData{0, 1, 0}));
    defs->push_back(NewKeyDef(BasicsOf(79, TextsOf("dungeonKey"), 0), KeyData{1, 0, 0}));
    defs->push_back(NewKeyDef(BasicsOf(153, TextsOf("boneKey"), 0), KeyData{0, 1, 0}));
    defs->push_back(NewUnknownItemDef(BasicsOf(152, TextsOf("smallSteelCoin"), 0)));
    const KitTexts bile{"Vial of Corrosive Bile",
                        "A stoppered vial of hissing green bile. A few drops would eat through a stone wall."};
    defs->push_back(NewUnknownItemDef(BasicsOf(163, bile, 0)));
    const KitTexts globe{"Strange Globe", "A cold glass globe the size of a fist. Faint lights drift inside it."};
    defs->push_back(NewUnknownItemDef(BasicsOf(173, globe, 0)));
}

std::vector<ItemDef*> BuildKitItems() {
    std::vector<ItemDef*> defs;
    for (const KitWeapon& w : kWeapons) defs.push_back(MakeWeapon(w));
    for (const KitArmor& a : kArmor) defs.push_back(MakeArmor(a));
    for (const KitJewel& j : kJewels) defs.push_back(MakeJewel(j));
    for (const KitPotion& p : kPotions) defs.push_back(MakePotion(p));
    for (const KitMissile& m : kMissiles) defs.push_back(MakeMissile(m));
    for (const KitIngredient& i : kIngredients) defs.push_back(NewIngredientDef(BasicsOf(i.id, TextsOf(i.key), i.price)));
    AddOtherItems(&defs);
    std::sort(defs.begin(), defs.end(), [](const ItemDef* a, const ItemDef* b) { return a->id < b->id; });
    return defs;
}

bool MakeItemFile(const char* dataDir) {
    char path[kPathSize];
    if (!FormatPath(path, sizeof path, "%s/001.zki", dataDir)) return false;
    std::vector<ItemDef*> defs = BuildKitItems();
    const bool ok = SaveItemDefFile(path, defs.data(), static_cast<int>(defs.size()));
    for (ItemDef* def : defs) FreeItemDef(def);
    return ok;
}

}  // namespace

uint8_t FindKitItemCategory(int32_t id) {
    // Built once, on first use; the item icons ask for every frame.
    static const std::vector<std::pair<int32_t, uint8_t>> categories = [] {
        std::vector<std::pair<int32_t, uint8_t>> out;
        std::vector<ItemDef*> defs = BuildKitItems();
        for (ItemDef* def : defs) {
            out.emplace_back(def->id, def->category);
            FreeItemDef(def);
        }
        return out;
    }();
    for (const auto& [itemId, category] : categories) {
        if (itemId == id) return category;
    }
    return 0;
}

extern const KitGenerator kItemGenerator = {"items", nullptr, nullptr, MakeItemFile};
