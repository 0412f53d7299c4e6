// Race and profession tables, character set-up by race and class, starting kits.
#include "party/race_class_rules.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/random_rolls.h"
#include "party/battle_orders.h"

namespace {

// A race or class outside the tables (a damaged roster record) reads the first row.
int RaceRow(int race) { return (race >= 0 && race < kRaceCount) ? race : 0; }
// The same fallback for classes: -1 reads row 0, the Fighter.
int ClassRow(int characterClass) { return (characterClass >= 0 && characterClass < kClassCount) ? characterClass : 0; }

// The race number is the index here, in kRaces and kRaceSkills, and in the columns of
// kClassAllowed. A change of order has to be made in all of them and has to agree with the RACE_
// constants.
const char* const kRaceNames[kRaceCount] = {"Human",  "Voolk",   "Giant",       "Melnar", "Nerkai",
                                            "Mrmmuck", "Koranum", "Kehk Grawur", "Himsha"};
// The class number indexes this list and each table with one row per profession: permissions,
// class values, kits, backpack gifts and the four skill availability tables. Their rows have to
// stay in the same order.
const char* const kClassNames[kClassCount] = {"Fighter", "Knight", "Ninja",     "Samurai", "Archer",  "Thief",
                                              "Mage",    "Priest", "Alchemist", "Jester",  "Pikeman", "Bard"};
// The order is that of Character::attributes. The first five entries also have to match the
// minimums in kClasses, which are applied by position.
const char* const kAttributeLabels[kAttributeCount] = {"STR", "INT", "DEX", "VIT", "ACC", "SPD", "SDE", "CHA"};
const char* const kAttributeNames[kAttributeCount] = {"Strength", "Intelligence", "Dexterity",      "Vitality",
                                                      "Accuracy", "Speed",        "Study Devotion", "Charisma"};
const char* const kSkillAreaNames[kSkillAreaCount] = {"Fighting", "Physical", "Knowledge", "Ancient"};
// The position in each of the four skill name lists is the skill's index in the matching Character
// array and the column in the matching availability table, so a name cannot be moved alone.
const char* const kFightingNames[kFightingSkillCount] = {
    "Sword", "Axe", "Mace & Flail", "Lance & Spear", "Pole & Staff", "Bow & Crossbow", "Sling", "Hands & Feet",
    "Throwing", "Shield"};
const char* const kPhysicalNames[kPhysicalSkillCount] = {"Swimming",      "Scouting",    "Locks & Traps", "Music",
                                                         "Magic Casting", "Hid-Un-Chet", "Wardance",      "Fortify"};
const char* const kKnowledgeNames[kKnowledgeSkillCount] = {
    "Mapping", "Magic", "Divine Magic", "Black Magic", "Shozumu", "Nah'Zar", "Tho-Hai-Doh", "Mich-An-Pot",
    "Artifacts", "Mythology"};
const char* const kAncientNames[kAncientSkillCount] = {"Speed Of Snake", "Tiger Moves", "Roar Of Giant", "Way Of Mind",
                                                       "Eagle Eye", "Ancient Music", "Higher Magic"};

// InitCharacterForRace copies each array whole into its counterpart in Character, so the lengths
// and the order of entries have to agree with that struct.
struct RaceTable {
    uint8_t attributes[kAttributeCount];
    uint8_t elements[kElementCount];
    uint8_t specials[kSpecialResistanceCount];
};

// The rows are balanced against each other: the eight attributes of every race add up to 60 and
// its five element resistances to 100. The Giant pays for Strength 14 and Vitality 14 with
// Intelligence 4, for example. Keep both sums when changing a row.
const RaceTable kRaces[kRaceCount] = {
    {{7, 8, 8, 7, 7, 7, 8, 8}, {25, 25, 25, 25, 0}, {20, 10, 0, 0, 0, 0}},      // Human
    {{7, 7, 10, 9, 8, 8, 7, 4}, {25, 0, 50, 25, 0}, {0, 10, 20, 0, 0, 0}},      // Voolk
    {{14, 4, 5, 14, 9, 6, 4, 4}, {20, 20, 20, 20, 20}, {20, 0, 20, 0, 0, 0}},   // Giant
    {{4, 14, 9, 5, 5, 5, 12, 6}, {25, 0, 0, 0, 75}, {20, 0, 0, 0, 40, 0}},      // Melnar
    {{5, 8, 9, 6, 9, 8, 7, 8}, {40, 15, 15, 15, 15}, {0, 0, 15, 20, 0, 0}},     // Nerkai
    {{6, 6, 11, 7, 8, 11, 6, 5}, {40, 0, 40, 10, 10}, {20, 0, 15, 0, 0, 0}},    // Mrmmuck
    {{5, 12, 5, 6, 6, 5, 13, 8}, {30, 0, 10, 10, 50}, {10, 0, 100, 0, 20, 0}},  // Koranum
    {{12, 5, 6, 12, 9, 7, 6, 3}, {50, 0, 50, 0, 0}, {20, 10, 50, 0, 0, 0}},     // Kehk Grawur
    {{4, 5, 14, 5, 9, 12, 6, 5}, {30, 0, 40, 30, 0}, {0, 30, 0, 0, 30, 0}},     // Himsha
};

// A skill raised by set-up: base plus R(roll) when roll is above 0.
struct SkillStart {
    uint8_t area;  // SkillArea; kNoArea ends a list
    uint8_t skill;
    uint8_t base;
    uint8_t roll;
};
// Lies outside the four skill areas. Zero could not serve as the end mark, since area 0 is a real
// area.
constexpr uint8_t kNoArea = 255;
// A list with fewer than four starts has to close with this entry. The places after it are filled
// with zeros, which AddSkillStarts would otherwise take for real entries.
constexpr SkillStart kEnd = {kNoArea, 0, 0, 0};

// Each race hands out 5 skill points in total, either in one skill or split, as with Sword 2 and
// Axe 3 for the Kehk Grawur. The Human row uses all four places and has no end entry; the count
// passed to AddSkillStarts ends it.
const SkillStart kRaceSkills[kRaceCount][4] = {
    {{SKILL_AREA_PHYSICAL, SKILL_SWIMMING, 2, 0}, {SKILL_AREA_KNOWLEDGE, SKILL_MICH_AN_POT, 1, 0},
     {SKILL_AREA_KNOWLEDGE, SKILL_ARTIFACTS, 1, 0}, {SKILL_AREA_KNOWLEDGE, SKILL_MYTHOLOGY, 1, 0}},
    {{SKILL_AREA_KNOWLEDGE, SKILL_MICH_AN_POT, 5, 0}, kEnd},
    {{SKILL_AREA_FIGHTING, SKILL_MACE_FLAIL, 5, 0}, kEnd},
    {{SKILL_AREA_PHYSICAL, SKILL_MAGIC_CASTING, 5, 0}, kEnd},
    {{SKILL_AREA_PHYSICAL, SKILL_SCOUTING, 5, 0}, kEnd},
    {{SKILL_AREA_KNOWLEDGE, SKILL_ARTIFACTS, 5, 0}, kEnd},
    {{SKILL_AREA_PHYSICAL, SKILL_MAGIC_CASTING, 3, 0}, {SKILL_AREA_KNOWLEDGE, SKILL_MICH_AN_POT, 2, 0}, kEnd},
    {{SKILL_AREA_FIGHTING, SKILL_SWORD, 2, 0}, {SKILL_AREA_FIGHTING, SKILL_AXE, 3, 0}, kEnd},
    {{SKILL_AREA_PHYSICAL, SKILL_LOCKS_TRAPS, 5, 0}, kEnd},
};

// Rows: professions; columns: races in table order.
const uint8_t kClassAllowed[kClassCount][kRaceCount] = {
    {1, 1, 1, 0, 0, 1, 0, 1, 0},  // Fighter
    {1, 1, 0, 0, 0, 1, 0, 1, 0},  // Knight
    {1, 1, 0, 0, 0, 1, 0, 1, 0},  // Ninja
    {1, 1, 0, 0, 0, 1, 0, 1, 0},  // Samurai
    {1, 1, 0, 0, 1, 1, 0, 0, 1},  // Archer
    {1, 1, 0, 1, 1, 1, 0, 0, 1},  // Thief
    {1, 1, 0, 1, 1, 1, 1, 0, 0},  // Mage
    {1, 1, 0, 1, 1, 0, 1, 0, 0},  // Priest
    {1, 1, 0, 1, 1, 1, 0, 0, 0},  // Alchemist
    {0, 0, 0, 0, 0, 0, 0, 0, 1},  // Jester
    {1, 1, 0, 0, 0, 0, 0, 1, 0},  // Pikeman
    {1, 0, 0, 1, 1, 0, 0, 0, 1},  // Bard
};

// Both ends are included; RollRange relies on min not being above max.
struct Range {
    uint8_t min, max;
};

// Minimums of Strength, Intelligence, Dexterity, Vitality and Accuracy that the starting picks aim at.
constexpr int kMinimumCount = 5;

// The order of the skills matters: ApplyCharacterClass replaces the first entry for some Fighters,
// so that entry has to stay the weapon skill. A minimum of 0 asks for nothing.
struct ClassTable {
    Range hitPoints, stamina, mana;  // mana max 0: no Mana
    uint8_t minimums[kMinimumCount];
    SkillStart skills[4];
};

// Only the Mage, Priest and Alchemist have a Mana range. Ninja and Bard fill all four skill places
// and so carry no end entry.
const ClassTable kClasses[kClassCount] = {
    {{12, 17}, {20, 30}, {0, 0}, {11, 0, 0, 0, 0},  // Fighter; the first skill is moved by race
     {{SKILL_AREA_FIGHTING, SKILL_SWORD, 2, 3}, {SKILL_AREA_FIGHTING, SKILL_SHIELD, 1, 3}, kEnd}},
    {{11, 16}, {18, 29}, {0, 0}, {11, 7, 0, 9, 0},  // Knight
     {{SKILL_AREA_FIGHTING, SKILL_SWORD, 2, 3}, {SKILL_AREA_FIGHTING, SKILL_SHIELD, 1, 3}, kEnd}},
    {{11, 16}, {22, 35}, {0, 0}, {10, 0, 9, 8, 8},  // Ninja
     {{SKILL_AREA_FIGHTING, SKILL_HANDS_FEET, 2, 2}, {SKILL_AREA_FIGHTING, SKILL_THROWING, 2, 2},
      {SKILL_AREA_PHYSICAL, SKILL_HID_UN_CHET, 1, 0}, {SKILL_AREA_KNOWLEDGE, SKILL_THO_HAI_DOH, 1, 0}}},
    {{11, 16}, {22, 35}, {0, 0}, {10, 8, 8, 8, 8},  // Samurai
     {{SKILL_AREA_FIGHTING, SKILL_SWORD, 2, 3}, {SKILL_AREA_KNOWLEDGE, SKILL_THO_HAI_DOH, 1, 0}, kEnd}},
    {{9, 12}, {18, 27}, {0, 0}, {0, 0, 9, 8, 11},  // Archer
     {{SKILL_AREA_FIGHTING, SKILL_BOW_CROSSBOW, 2, 2}, {SKILL_AREA_PHYSICAL, SKILL_SCOUTING, 2, 2}, kEnd}},
    {{8, 12}, {16, 25}, {0, 0}, {0, 0, 10, 0, 0},  // Thief
     {{SKILL_AREA_FIGHTING, SKILL_SWORD, 2, 2}, {SKILL_AREA_PHYSICAL, SKILL_LOCKS_TRAPS, 3, 3}, kEnd}},
    {{5, 7}, {16, 22}, {5, 8}, {0, 12, 0, 0, 0},  // Mage
     {{SKILL_AREA_FIGHTING, SKILL_POLE_STAFF, 1, 0}, {SKILL_AREA_PHYSICAL, SKILL_MAGIC_CASTING, 3, 2},
      {SKILL_AREA_KNOWLEDGE, SKILL_MAGIC, 2, 3}, kEnd}},
    {{6, 8}, {17, 23}, {5, 8}, {0, 12, 0, 0, 0},  // Priest
     {{SKILL_AREA_FIGHTING, SKILL_POLE_STAFF, 1, 0}, {SKILL_AREA_PHYSICAL, SKILL_MAGIC_CASTING, 3, 2},
      {SKILL_AREA_KNOWLEDGE, SKILL_DIVINE_MAGIC, 2, 3}, kEnd}},
    {{5, 7}, {17, 24}, {5, 8}, {0, 12, 0, 0, 0},  // Alchemist
     {{SKILL_AREA_FIGHTING, SKILL_SWORD, 1, 0}, {SKILL_AREA_PHYSICAL, SKILL_MAGIC_CASTING, 3, 2},
      {SKILL_AREA_KNOWLEDGE, SKILL_BLACK_MAGIC, 2, 3}, kEnd}},
    {{7, 10}, {21, 30}, {0, 0}, {0, 0, 14, 0, 0},  // Jester
     {{SKILL_AREA_FIGHTING, SKILL_SWORD, 1, 0}, {SKILL_AREA_FIGHTING, SKILL_THROWING, 1, 3},
      {SKILL_AREA_PHYSICAL, SKILL_WARDANCE, 3, 2}, kEnd}},
    {{12, 18}, {19, 28}, {0, 0}, {11, 0, 0, 11, 0},  // Pikeman
     {{SKILL_AREA_FIGHTING, SKILL_LANCE_SPEAR, 2, 0}, {SKILL_AREA_FIGHTING, SKILL_SHIELD, 1, 3},
      {SKILL_AREA_PHYSICAL, SKILL_FORTIFY, 3, 3}, kEnd}},
    {{6, 10}, {18, 25}, {0, 0}, {0, 9, 12, 0, 0},  // Bard
     {{SKILL_AREA_FIGHTING, SKILL_SWORD, 1, 0}, {SKILL_AREA_PHYSICAL, SKILL_MUSIC, 2, 3},
      {SKILL_AREA_PHYSICAL, SKILL_SCOUTING, 1, 0}, {SKILL_AREA_KNOWLEDGE, SKILL_MAPPING, 1, 0}}},
};

// Starting Fighting, Physical and Knowledge points: base plus R(roll) each.
struct PointRoll {
    uint8_t base, roll;
};
// The three entries stand for Fighting, Physical and Knowledge, in the order of
// Character::skillPoints. No row has an entry for the Ancient area.
const PointRoll kWarriorPoints[3] = {{2, 3}, {1, 2}, {1, 2}};
const PointRoll kPerformerPoints[3] = {{1, 2}, {2, 3}, {1, 2}};
const PointRoll kThiefPoints[3] = {{1, 3}, {1, 3}, {1, 2}};
const PointRoll kCasterPoints[3] = {{1, 0}, {2, 3}, {2, 2}};

// Returns a table of exactly three entries, which the caller walks by area. Fighter, Knight,
// Ninja, Samurai, Archer and Pikeman share the default.
const PointRoll* StartingPointsFor(int characterClass) {
    switch (characterClass) {
        case CLASS_JESTER:
        case CLASS_BARD: return kPerformerPoints;
        case CLASS_THIEF: return kThiefPoints;
        case CLASS_MAGE:
        case CLASS_PRIEST:
        case CLASS_ALCHEMIST: return kCasterPoints;
        default: return kWarriorPoints;
    }
}

// Item ids of the starting kit; 0 leaves the slot empty.
struct Kit {
    int16_t weapon;
    // The number of pieces in the weapon slot: 20 for the Ninja, 1 for the other professions.
    uint8_t weaponCount;
    int16_t shield, helm, upper, lower, shoes;
    int16_t missiles;
    uint8_t missileCount;
    // Only the Pikeman has one: item 14, the same id the Knight carries in the normal shield slot.
    int16_t secondShield;
};

// The rows are filled by position, so a new field in Kit shifts the numbers after it. The Archer
// row reads: one weapon 8, no shield, helm 29, upper armor 16, lower armor 17, shoes 18, then 40
// pieces of item 46 as missiles and no second shield.
const Kit kKits[kClassCount] = {
    {1, 1, 13, 15, 16, 17, 18, 0, 0, 0},     // Fighter; the weapon is moved by race
    {5, 1, 14, 19, 20, 17, 18, 0, 0, 0},     // Knight
    {6, 20, 0, 21, 22, 23, 24, 0, 0, 0},     // Ninja
    {7, 1, 0, 25, 26, 27, 28, 0, 0, 0},      // Samurai
    {8, 1, 0, 29, 16, 17, 18, 46, 40, 0},    // Archer
    {9, 1, 0, 30, 16, 17, 18, 0, 0, 0},      // Thief
    {10, 1, 0, 31, 32, 33, 34, 0, 0, 0},     // Mage
    {10, 1, 0, 35, 32, 33, 34, 0, 0, 0},     // Priest
    {1, 1, 0, 36, 32, 33, 34, 0, 0, 0},      // Alchemist
    {1, 1, 0, 15, 37, 38, 39, 0, 0, 0},      // Jester
    {81, 1, 0, 15, 16, 17, 18, 0, 0, 14},    // Pikeman
    {1, 1, 0, 15, 16, 17, 18, 0, 0, 0},      // Bard
};

// Item 0 means the profession gets nothing.
struct BackpackGift {
    int16_t item;
    uint8_t count;
};
// In class order: the Mage, Priest and Alchemist receive five pieces each of items 40, 41 and 42,
// and the Bard a single item 47.
const BackpackGift kBackpackGifts[kClassCount] = {
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 5}, {41, 5}, {42, 5}, {0, 0}, {0, 0}, {47, 1},
};

// Rows: professions; a value v opens the skill from level v on.
const uint8_t kFightingAvailability[kClassCount][kFightingSkillCount] = {
    {1, 1, 1, 1, 1, 0, 0, 0, 0, 1}, {1, 1, 1, 1, 0, 0, 0, 0, 0, 1}, {1, 0, 1, 1, 1, 1, 1, 1, 1, 0},
    {1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 1, 1, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 1, 0, 1, 1},
    {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 1, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 1, 0, 0, 0, 0, 0},
    {1, 1, 1, 0, 0, 0, 1, 0, 1, 1}, {0, 0, 0, 1, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 1, 0, 1, 1},
};
// Values above 1 delay a skill. Magic Casting, the fifth column, opens at level 4 for the Knight
// and at level 6 for the Ninja and Samurai, while the three caster professions have it from level
// 1.
const uint8_t kPhysicalAvailability[kClassCount][kPhysicalSkillCount] = {
    {1, 1, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 4, 0, 0, 0}, {1, 1, 1, 0, 6, 1, 0, 0}, {1, 1, 0, 0, 6, 0, 0, 0},
    {1, 1, 1, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 1, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0},
    {1, 1, 0, 0, 1, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 1, 0}, {1, 1, 0, 0, 0, 0, 0, 1}, {1, 1, 0, 1, 0, 0, 0, 0},
};
// The late magic skills open at the same level as Magic Casting in the table above: Divine Magic
// at 4 for the Knight, Black Magic at 6 for the Ninja and Magic at 6 for the Samurai. Changing one
// level without the other would separate the spell skill from the casting skill.
const uint8_t kKnowledgeAvailability[kClassCount][kKnowledgeSkillCount] = {
    {1, 0, 0, 0, 0, 0, 0, 0, 1, 1}, {1, 0, 4, 0, 0, 0, 0, 0, 1, 1}, {1, 0, 0, 6, 0, 0, 1, 0, 1, 1},
    {1, 6, 0, 0, 0, 0, 1, 0, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 1, 1},
    {1, 1, 0, 0, 1, 0, 0, 1, 1, 1}, {1, 0, 1, 0, 1, 0, 0, 1, 1, 1}, {1, 0, 0, 1, 0, 1, 0, 1, 1, 1},
    {1, 0, 0, 0, 0, 0, 0, 0, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 1, 1},
};
// Holds only 0 and 1, so no Ancient skill waits for a later level. Way Of Mind is open to each
// profession, Ancient Music to the Bard alone and Higher Magic to the three casters.
const uint8_t kAncientAvailability[kClassCount][kAncientSkillCount] = {
    {1, 1, 1, 1, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0}, {1, 1, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 1, 0, 0},
    {1, 1, 0, 1, 1, 0, 0}, {1, 1, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 1}, {0, 0, 0, 1, 0, 0, 1},
    {0, 0, 0, 1, 0, 0, 1}, {1, 1, 0, 1, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0}, {1, 1, 0, 1, 0, 1, 0},
};

// An index outside the list gives an empty string and not a null pointer, so the result can be
// used as text without a test.
const char* NameAt(const char* const* names, int count, int index) {
    return (index >= 0 && index < count) ? names[index] : "";
}

// Returns a pointer into the character, so writing through it changes the skill directly. The
// index is not checked, and an area other than the first three selects the Ancient skills; the
// callers pass entries from the tables above.
uint8_t* SkillSlot(Character* character, int area, int skill) {
    switch (area) {
        case SKILL_AREA_FIGHTING: return &character->fightingSkills[skill];
        case SKILL_AREA_PHYSICAL: return &character->physicalSkills[skill];
        case SKILL_AREA_KNOWLEDGE: return &character->knowledgeSkills[skill];
        default: return &character->ancientSkills[skill];
    }
}

// Applies a list in order, drawing each roll as it comes.
void AddSkillStarts(Character* character, const SkillStart* list, int count) {
    // The count is tested before the entry is read, so a full list of four is not read past its
    // end.
    for (int i = 0; i < count && list[i].area != kNoArea; ++i) {
        const SkillStart& start = list[i];
        uint8_t* skill = SkillSlot(character, start.area, start.skill);
        // Adds to what the character already has, so race and class starts add up: Axe 3 from the
        // Kehk Grawur row and base 2 from the Fighter row make 5 before the roll. The sum is
        // formed as an int because a byte could wrap before the limit of 255 is applied.
        const int value = *skill + start.base + RandomBelow(start.roll);
        *skill = static_cast<uint8_t>(std::min(value, 255));
    }
}

// The argument is the number of values in the range, both ends included: {12, 17} passes 17 - 12 +
// 1 = 6.
int32_t RollRange(Range range) { return range.min + RandomBelow(range.max - range.min + 1); }

// A kit piece: count as given, identified; a weapon's charges from its data; nothing when the id is
// not found.
void EquipKitPiece(Character* character, int slot, int32_t itemId, int count) {
    ItemSlot& target = character->equipment[slot];
    // Emptying the slot first means that the early returns below leave it empty and not with an
    // older item.
    target = ItemSlot{};
    if (itemId == 0) return;
    ItemDef* def = FindItemDefById(itemId);
    if (!def) return;
    target.item = def;
    target.count = count;
    target.identified = 1;
    // The size is checked before the copy, so a data block shorter than WeaponData is not read
    // past its end. Such a weapon is still equipped, with the charges of an empty slot.
    if (def->category == ITEM_WEAPON && def->categoryData && def->dataSize >= sizeof(WeaponData)) {
        WeaponData data;
        // The data is copied out because the raw block may not be aligned for WeaponData.
        std::memcpy(&data, def->categoryData, sizeof data);
        target.charges = data.initialCharges;
    }
}

}  // namespace

const char* GetRaceName(int race) { return NameAt(kRaceNames, kRaceCount, race); }
const char* GetClassName(int characterClass) { return NameAt(kClassNames, kClassCount, characterClass); }
const char* GetAttributeLabel(int attribute) { return NameAt(kAttributeLabels, kAttributeCount, attribute); }
const char* GetAttributeName(int attribute) { return NameAt(kAttributeNames, kAttributeCount, attribute); }
const char* GetSkillAreaName(int area) { return NameAt(kSkillAreaNames, kSkillAreaCount, area); }

// The same index means a different skill in each area: 0 is Sword in Fighting, Swimming in
// Physical and Mapping in Knowledge. An unknown area gives an empty string.
const char* GetSkillName(int area, int index) {
    switch (area) {
        case SKILL_AREA_FIGHTING: return NameAt(kFightingNames, kFightingSkillCount, index);
        case SKILL_AREA_PHYSICAL: return NameAt(kPhysicalNames, kPhysicalSkillCount, index);
        case SKILL_AREA_KNOWLEDGE: return NameAt(kKnowledgeNames, kKnowledgeSkillCount, index);
        case SKILL_AREA_ANCIENT: return NameAt(kAncientNames, kAncientSkillCount, index);
        default: return "";
    }
}

// Numbers outside the tables are refused here, where the set-up functions would fall back to row
// 0. The table is indexed by class first, then race: column 2, the Giant, allows only the Fighter.
bool IsClassAllowedForRace(int race, int characterClass) {
    if (race < 0 || race >= kRaceCount || characterClass < 0 || characterClass >= kClassCount) return false;
    return kClassAllowed[characterClass][race] != 0;
}

// Returns the opening level and not a yes or no, so a result above 0 still has to be compared with
// the character's level. A class, area or index outside the tables gives 0, the same as a skill
// closed to the profession.
uint8_t GetSkillAvailability(int characterClass, int area, int index) {
    if (characterClass < 0 || characterClass >= kClassCount || index < 0) return 0;
    switch (area) {
        case SKILL_AREA_FIGHTING: return index < kFightingSkillCount ? kFightingAvailability[characterClass][index] : 0;
        case SKILL_AREA_PHYSICAL: return index < kPhysicalSkillCount ? kPhysicalAvailability[characterClass][index] : 0;
        case SKILL_AREA_KNOWLEDGE:
            return index < kKnowledgeSkillCount ? kKnowledgeAvailability[characterClass][index] : 0;
        case SKILL_AREA_ANCIENT: return index < kAncientSkillCount ? kAncientAvailability[characterClass][index] : 0;
        default: return 0;
    }
}

// First step of creating a character. It overwrites what an earlier character left in the record
// and sets the race values that the later steps build on: ApplyCharacterClass adds to these skills
// and AssignStartingBonuses measures these attributes against the class minimums. Running it after
// either of them would wipe their results.
void InitCharacterForRace(Character* character, int race) {
    const RaceTable& table = kRaces[RaceRow(race)];
    character->name[0] = '\0';
    // Stores the corrected row and not the number passed in, so later tests of the race agree with
    // the table that was used.
    character->race = static_cast<uint8_t>(RaceRow(race));
    character->characterClass = 0;
    character->portrait = 0;
    // Only the pointer is dropped; no picture is released here.
    character->portraitPicture = nullptr;
    // The pools stay at 0 until ApplyCharacterClass rolls them.
    character->hitPoints = character->hitPointsMax = 0;
    character->stamina = character->staminaMax = 0;
    character->mana = character->manaMax = 0;
    character->experience = 0;
    character->level = 1;

    character->battleOrder = ORDER_NORMAL_ATTACK;
    character->orderArgument = 0;
    character->powerLevel = 0;
    // No member is being protected; 0 would not do as a plain default, since a slot number may be
    // 0.
    character->protectedMember = kNoMember;

    std::copy(std::begin(table.attributes), std::end(table.attributes), character->attributes);
    std::copy(std::begin(table.elements), std::end(table.elements), character->elementResistances);
    std::copy(std::begin(table.specials), std::end(table.specials), character->specialResistances);

    // The skills have to be cleared before the race's starts are added further down, because
    // AddSkillStarts adds to the present value.
    std::fill(std::begin(character->fightingSkills), std::end(character->fightingSkills), uint8_t{0});
    std::fill(std::begin(character->physicalSkills), std::end(character->physicalSkills), uint8_t{0});
    std::fill(std::begin(character->knowledgeSkills), std::end(character->knowledgeSkills), uint8_t{0});
    std::fill(std::begin(character->ancientSkills), std::end(character->ancientSkills), uint8_t{0});
    character->bonusPicks = 0;
    character->spellPoints = 0;
    std::fill(std::begin(character->skillPoints), std::end(character->skillPoints), uint8_t{0});
    std::fill(std::begin(character->afflictions), std::end(character->afflictions), uint8_t{0});
    character->deadMarker = 0;
    // Passes the full row length of 4; shorter rows end at their end entry.
    AddSkillStarts(character, kRaceSkills[RaceRow(race)], 4);

    for (ItemSlot& slot : character->equipment) ClearItemSlot(&slot);
    // The queue of picks is emptied with its own free marker, while the gains beside it are reset
    // to 0.
    std::fill(std::begin(character->pendingPicks), std::end(character->pendingPicks), kFreePick);
    std::fill(std::begin(character->pendingGains), std::end(character->pendingGains), int8_t{0});
    std::fill(std::begin(character->knownSpells), std::end(character->knownSpells), uint8_t{0});
    std::fill(std::begin(character->battleScratch), std::end(character->battleScratch), 0);

    // Every timed modifier and its duration.
    auto clear = [](auto& array) { std::fill(std::begin(array), std::end(array), 0); };
    // Values and durations are cleared in pairs. A value left behind with duration 0 would stay
    // for good, because the passing of time only clears a value when its duration runs out.
    clear(character->timedAttributeBonus);
    clear(character->timedAttributeBonusDuration);
    clear(character->timedAttributeMalus);
    clear(character->timedAttributeMalusDuration);
    clear(character->timedResistanceBonus);
    clear(character->timedResistanceBonusDuration);
    clear(character->timedResistanceMalus);
    clear(character->timedResistanceMalusDuration);
    character->timedArmorBonus = 0;
    character->timedArmorBonusDuration = 0;
    character->timedArmorMalus = 0;
    character->timedArmorMalusDuration = 0;
    clear(character->timedSpecialBonus);
    clear(character->timedSpecialBonusDuration);
    clear(character->timedSpecialMalus);
    clear(character->timedSpecialMalusDuration);
}

// Second step, after InitCharacterForRace: it reads the race set there and adds the class skills
// to the race's. A second call without a new InitCharacterForRace would add the class skills twice
// and hand out the backpack gift again. The random draws run in the order Hit Points, Stamina,
// Mana, skills, so moving them changes what a given random sequence produces.
void ApplyCharacterClass(Party* party, Character* character, int characterClass) {
    const ClassTable& table = kClasses[ClassRow(characterClass)];
    character->characterClass = static_cast<uint8_t>(ClassRow(characterClass));
    // One roll sets both the maximum and the current value, so the character starts at full
    // health.
    character->hitPoints = character->hitPointsMax = RollRange(table.hitPoints);
    character->stamina = character->staminaMax = RollRange(table.stamina);
    // Professions without Mana skip the roll altogether, so no random number is drawn for them.
    if (table.mana.max > 0) {
        character->mana = character->manaMax = RollRange(table.mana);
    } else {
        character->mana = character->manaMax = 0;
    }

    // Works on a copy, because the next lines may change the first entry and kClasses is shared by
    // all characters.
    SkillStart skills[4];
    std::copy(std::begin(table.skills), std::end(table.skills), skills);
    // The weapon skill follows the weapon that EquipStartingKit gives these two races, so both
    // places have to be changed together. Only the skill is replaced; the base and roll of the
    // Sword entry stay.
    if (character->characterClass == CLASS_FIGHTER) {
        if (character->race == RACE_KEHK_GRAWUR) skills[0].skill = SKILL_AXE;
        if (character->race == RACE_GIANT) skills[0].skill = SKILL_MACE_FLAIL;
    }
    AddSkillStarts(character, skills, 4);

    // The equipment goes to the character, while the gift goes to the party's backpack, which is
    // why the party is passed in.
    EquipStartingKit(character);
    GiveStartingBackpackItems(character, party);
}

// Runs after race and class are set, since it reads both the class and the race's attributes. Five
// picks go first to the class minimums and the rest to random attributes, each recorded through
// QueueAttributePick. Spell points and skill points are set anew, not added to.
void AssignStartingBonuses(Character* character) {
    const int row = ClassRow(character->characterClass);
    character->bonusPicks = 5;
    const bool caster = row == CLASS_MAGE || row == CLASS_PRIEST || row == CLASS_ALCHEMIST;
    // Caster professions start with one spell point, the others with none.
    character->spellPoints = caster ? 1 : 0;

    const PointRoll* points = StartingPointsFor(row);
    // Covers Fighting, Physical and Knowledge; the Ancient area gets no starting points.
    for (int area = 0; area < 3; ++area) {
        character->skillPoints[area] = static_cast<uint8_t>(points[area].base + RandomBelow(points[area].roll));
    }

    // Strength, Intelligence, Dexterity, Vitality and Accuracy are attributes 0..4.
    const uint8_t* minimums = kClasses[row].minimums;
    for (int attribute = 0; attribute < kMinimumCount; ++attribute) {
        // Never asks for more than the picks left, and is negative when the minimum is already
        // met, so the loop below does not run. A Human Knight needs Strength 11 and has 7, which
        // takes 4 picks; Vitality is 7 against 9, but only the fifth pick is left for it. Earlier
        // attributes therefore go first when picks are short.
        const int missing =
            std::min<int>(minimums[attribute] - character->attributes[attribute], character->bonusPicks);
        for (int i = 0; i < missing; ++i) {
            // A refused pick is not charged, so it remains for the next attributes or for the
            // random picks.
            if (!QueueAttributePick(character, static_cast<uint8_t>(attribute))) break;
            --character->bonusPicks;
        }
    }
    // Spends what is left on any of the eight attributes, Speed, Study Devotion and Charisma
    // included. The first refusal ends the loop, so it cannot run on when no more picks are
    // accepted.
    while (character->bonusPicks > 0) {
        if (!QueueAttributePick(character, static_cast<uint8_t>(RandomBelow(kAttributeCount)))) break;
        --character->bonusPicks;
    }
    // Picks that could not be queued are dropped and not kept for the player.
    character->bonusPicks = 0;
}

// Every slot is emptied first, so a repeated call replaces the kit, and slots the kit does not
// mention, such as the necklace and rings, end up empty.
void EquipStartingKit(Character* character) {
    const Kit& kit = kKits[ClassRow(character->characterClass)];
    for (ItemSlot& slot : character->equipment) ClearItemSlot(&slot);
    int16_t weapon = kit.weapon;
    // Replaces weapon 1 of the Fighter row for the two races whose weapon skill
    // ApplyCharacterClass also changes: 3 goes with Mace & Flail, 4 with Axe.
    if (character->characterClass == CLASS_FIGHTER) {
        if (character->race == RACE_GIANT) weapon = 3;
        if (character->race == RACE_KEHK_GRAWUR) weapon = 4;
    }
    // The count comes from the kit because a weapon slot can hold a stack; armor and shields are
    // always single pieces.
    EquipKitPiece(character, EQUIP_WEAPON, weapon, kit.weaponCount);
    EquipKitPiece(character, EQUIP_SHIELD, kit.shield, 1);
    EquipKitPiece(character, EQUIP_HELM, kit.helm, 1);
    EquipKitPiece(character, EQUIP_UPPER_ARMOR, kit.upper, 1);
    EquipKitPiece(character, EQUIP_LOWER_ARMOR, kit.lower, 1);
    EquipKitPiece(character, EQUIP_SHOES, kit.shoes, 1);
    // Professions without missiles have id 0 here, and EquipKitPiece then leaves the slot empty
    // whatever the count.
    EquipKitPiece(character, EQUIP_MISSILES, kit.missiles, kit.missileCount);
    EquipKitPiece(character, EQUIP_SECOND_SHIELD, kit.secondShield, 1);
}

// The character only decides which gift it is; the item itself goes into the party's shared
// backpack, so several casters in one party each add their own stack.
void GiveStartingBackpackItems(const Character* character, Party* party) {
    const BackpackGift& gift = kBackpackGifts[ClassRow(character->characterClass)];
    if (gift.item == 0) return;
    ItemDef* def = FindItemDefById(gift.item);
    ItemSlot* slot = FindFreeBackpackSlot(party);
    // With an unknown item id or no free slot the gift is left out without notice, and the rest of
    // the character set-up is not affected.
    if (!def || !slot) return;
    *slot = ItemSlot{def, gift.count, 1, 0};
}
