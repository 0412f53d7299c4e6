// Item definitions: the table lookup, the constructors and the accessor rules.
#include "content/item_defs.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "content/item_accessors.h"
#include "content/songs.h"

namespace {

// Checks item definitions through raw bytes: a test fills a category block at chosen offsets,
// builds a definition from it and compares what the accessors return with the numbers it put in.
// DefPtr owns a definition, while the ItemSlot handed to an accessor just borrows its pointer, so
// the owner has to outlive the slot. The lookup tests work on the global gItemTable instead and
// empty it after the test. The song test needs the song table built before its lookups and frees
// it at the end.
struct DefDeleter {
    void operator()(ItemDef* def) const { FreeItemDef(def); }
};
using DefPtr = std::unique_ptr<ItemDef, DefDeleter>;

// A definition of the category whose block holds the given {offset, value} bytes, the rest 0.
DefPtr MakeDef(uint8_t category, std::initializer_list<std::pair<int, uint8_t>> bytes, int32_t id = 1) {
    // The category decides the block length, and at() throws for an offset beyond it. An
    // instrument has 2 bytes, so {2, x} would fail the test instead of writing past the end.
    std::vector<uint8_t> block(GetItemDataSize(category), 0);
    for (const auto& [offset, value] : bytes) block.at(offset) = value;
    ItemBasics basics;
    basics.id = id;
    basics.name = "Test";
    // The vector is gone once this returns, and the tests read the block afterwards, so they need
    // the definition to hold its own bytes.
    return DefPtr(NewItemDef(basics, category, block.data(), static_cast<uint32_t>(block.size())));
}

// Borrows the pointer without taking ownership. SlotOf(MakeDef(...)) works inside one full
// expression, because the temporary lives until its end; a slot kept in a variable needs a named
// DefPtr beside it.
ItemSlot SlotOf(const DefPtr& def) { return ItemSlot{def.get(), 1, 1, 0}; }

TEST(ItemDefs, DataSizesByCategory) {
    // Indexed by category number. The entries for 0 and 13, just outside the categories that have
    // a block size or name of their own here, are 0 like the out-of-range values below.
    const uint32_t sizes[] = {0, 66, 35, 35, 46, 46, 13, 4, 2, 0, 2, 3, 35, 0};
    for (int category = 0; category <= 13; ++category) EXPECT_EQ(GetItemDataSize(category), sizes[category]);
    EXPECT_EQ(GetItemDataSize(ITEM_UNKNOWN), 0u);
    EXPECT_EQ(GetItemDataSize(-1), 0u);
    EXPECT_EQ(GetItemDataSize(255), 0u);
}

TEST(ItemDefs, ConstructorsLayTheirBlocksOutByteForByte) {
    // Zeroed first, so a nonzero byte found in the block can be traced to one of the assignments
    // below.
    WeaponData weapon = {};
    weapon.hands = 2;
    weapon.range = RANGE_LONG;
    weapon.classAllowed[CLASS_BARD] = 1;
    // Triple 6, third byte. Triples start at offset 41 and take 3 bytes, so this lands on 41 + 3 *
    // 6 + 2 = 61.
    weapon.inflicts[6][2] = 77;
    weapon.weaponSubtype = 1;
    ItemBasics basics;
    basics.id = 5;
    basics.name = "A name much longer than twenty-nine characters";
    basics.description = "Sharp.";
    basics.price = 40;
    basics.stackable = true;
    basics.iconFrame = 5;
    DefPtr def(NewWeaponDef(basics, weapon));
    EXPECT_EQ(def->category, ITEM_WEAPON);
    // The name is cut to 29 characters, which leaves the last byte of the 30-byte field for the
    // terminator.
    EXPECT_STREQ(def->name, "A name much longer than twent");
    EXPECT_STREQ(def->description, "Sharp.");
    EXPECT_EQ(def->price, 40);
    EXPECT_EQ(def->stackable, 1);
    EXPECT_EQ(def->iconFrame, 5);
    // Nothing above sets useEffect directly: the weapon comes out with 1, and the ring built from
    // the same basics with 0.
    EXPECT_EQ(def->useEffect, 1);
    // An ASSERT, because the checks after it index up to byte 65 and must not run on a shorter
    // block.
    ASSERT_EQ(def->dataSize, 66u);
    EXPECT_EQ(def->categoryData[0], 2);
    EXPECT_EQ(def->categoryData[3], RANGE_LONG);
    EXPECT_EQ(def->categoryData[13 + CLASS_BARD], 1);
    // 43 is the third byte of triple 0, so adding 3 * 6 reaches offset 61, where inflicts[6][2]
    // belongs.
    EXPECT_EQ(def->categoryData[43 + 3 * 6], 77);
    EXPECT_EQ(def->categoryData[65], 1);

    DefPtr ring(NewJewelryDef(basics, ITEM_RING, JewelryData{}));
    EXPECT_EQ(ring->category, ITEM_RING);
    EXPECT_EQ(ring->useEffect, 0);
    // A category that is not jewelry is not passed through: asking for a weapon gives a necklace,
    // still with the 46-byte jewelry block.
    DefPtr odd(NewJewelryDef(basics, ITEM_WEAPON, JewelryData{}));
    EXPECT_EQ(odd->category, ITEM_NECKLACE);
    EXPECT_EQ(odd->dataSize, 46u);
    DefPtr herb(NewIngredientDef(ItemBasics{}));
    EXPECT_EQ(herb->categoryData, nullptr);
    // An unset description reads back as an empty string rather than null, so readers can use it
    // without a null test.
    EXPECT_STREQ(herb->description, "");
    DefPtr quest(NewUnknownItemDef(ItemBasics{}));
    EXPECT_EQ(quest->category, ITEM_UNKNOWN);
    EXPECT_EQ(quest->categoryData, nullptr);
}

// Shares the global gItemTable between its tests, so each one has to start with an empty table and
// leave none of its definitions behind.
class ItemTable : public ::testing::Test {
  protected:
    // Runs even when an ASSERT ends the test early, so definitions don't leak into the next test.
    void TearDown() override { FreeItemDefs(); }
    // Overwrites the slot without freeing what it held, so call it on an empty slot. The table
    // owns the result, and the returned pointer is good until FreeItemDefs.
    static ItemDef* Place(int slot, int32_t id) {
        ItemBasics basics;
        basics.id = id;
        gItemTable[slot] = NewIngredientDef(basics);
        return gItemTable[slot];
    }
};

TEST_F(ItemTable, LookupStopsAtTheFirstEmptySlotAndTakesTheLowerSlot) {
    ItemDef* first = Place(0, 7);
    Place(1, 8);
    ItemDef* twin = Place(2, 7);
    Place(4, 9);  // after the gap at slot 3
    EXPECT_EQ(FindItemDefById(7), first);
    // Ids may repeat in the table. The later definition with id 7 is hidden behind slot 0 and
    // can't be reached by id.
    EXPECT_NE(FindItemDefById(7), twin);
    EXPECT_NE(FindItemDefById(8), nullptr);
    // Id 9 is present in slot 4, but the search ends at the null in slot 3, so a table has to be
    // filled without gaps.
    EXPECT_EQ(FindItemDefById(9), nullptr);
    EXPECT_EQ(FindItemDefById(0), nullptr);
    FreeItemDefs();
    // The slots must be nulled as well as freed: the test places new items afterwards, and
    // TearDown calls FreeItemDefs a second time.
    for (ItemDef* def : gItemTable) EXPECT_EQ(def, nullptr);
    Place(1, 8);
    EXPECT_EQ(FindItemDefById(8), nullptr) << "slot 0 is empty";
}

TEST_F(ItemTable, FullTableIsSearchedToTheEnd) {
    // Ids run one ahead of the slots, so slot 999 holds id 1000. No empty slot is left to end the
    // search, which therefore has to stop at the table size.
    for (int slot = 0; slot < kItemTableSize; ++slot) Place(slot, slot + 1);
    EXPECT_EQ(FindItemDefById(1000), gItemTable[999]);
    EXPECT_EQ(FindItemDefById(1001), nullptr);
}

TEST(ItemAccessors, ShieldBlockChanceWithSkill) {
    struct Case { uint8_t category; uint8_t blockChance; int skill; int expected; };
    // Half the skill, rounded down, is added to the block byte and the sum is held to 2 ... 70: 10
    // with skill 3 gives 11, 60 with skill 40 gives 80 and so 70. A negative skill adds nothing,
    // and items other than shields start from 0, so armor with skill 10 gives 5.
    const Case cases[] = {
        {ITEM_SHIELD, 0, 0, 2},   {ITEM_SHIELD, 60, 40, 70}, {ITEM_SHIELD, 10, 40, 30},
        {ITEM_SHIELD, 10, -5, 10}, {ITEM_SHIELD, 10, 3, 11},  {ITEM_ARMOR, 60, 10, 5},
        {ITEM_WEAPON, 60, 0, 2},  {ITEM_SHIELD, 255, 0, 70},
    };
    for (const Case& c : cases) {
        DefPtr def = MakeDef(c.category, {{1, c.blockChance}});
        EXPECT_EQ(GetShieldBlockChanceWithSkill(SlotOf(def), c.skill), c.expected)
            << int(c.category) << " " << int(c.blockChance) << " " << c.skill;
    }
    // An empty slot counts as a base chance of 0, yet the skill still adds its half: 10 / 2 = 5.
    EXPECT_EQ(GetShieldBlockChanceWithSkill(ItemSlot{}, 10), 5);
    // The form without skill has no lower limit of 2, and it ignores byte 1 of an armor block even
    // though that holds 4.
    EXPECT_EQ(GetShieldBlockChance(SlotOf(MakeDef(ITEM_ARMOR, {{1, 4}}))), 0);
}

TEST(ItemAccessors, ArmorValueWithSkill) {
    struct Case { uint8_t category; uint8_t value; int skill; int expected; };
    // The skill raises a shield's value by that many percent, up to 255: 20 with skill 40 gives
    // 28, and 200 with skill 50 would be 300. Armor, rings and necklaces keep their stored byte,
    // while weapons and missiles give 0 whatever byte 0 holds.
    const Case cases[] = {
        {ITEM_SHIELD, 200, 50, 255}, {ITEM_SHIELD, 200, 0, 200}, {ITEM_SHIELD, 20, 40, 28},
        {ITEM_SHIELD, 3, 50, 5},     // 4.5 rounds away from zero
        {ITEM_SHIELD, 20, -10, 20},  {ITEM_ARMOR, 20, 40, 20},   {ITEM_RING, 7, 40, 7},
        {ITEM_NECKLACE, 9, 0, 9},    {ITEM_WEAPON, 20, 40, 0},   {ITEM_MISSILE, 20, 40, 0},
    };
    for (const Case& c : cases) {
        DefPtr def = MakeDef(c.category, {{0, c.value}});
        EXPECT_EQ(GetItemArmorValueWithSkill(def.get(), c.skill), c.expected)
            << int(c.category) << " " << int(c.value) << " " << c.skill;
    }
    EXPECT_EQ(GetItemArmorValue(MakeDef(ITEM_RING, {{0, 6}}).get()), 6);
    EXPECT_EQ(GetItemArmorValue(MakeDef(ITEM_POTION, {{0, 6}}).get()), 0);
    EXPECT_EQ(GetItemArmorValueWithSkill(nullptr, 10), 0);
}

TEST(ItemAccessors, IdentifyLevelByCategory) {
    struct Case { uint8_t category; int offset; int expected; };
    // The offset is where the category keeps its level byte, and -1 means it has none. Ingredients
    // and unknown items then give 0, but category numbers 0 and 13 give 100.
    const Case cases[] = {
        {ITEM_WEAPON, 25, 41},   {ITEM_SHIELD, 23, 41},  {ITEM_ARMOR, 23, 41},   {ITEM_NECKLACE, 22, 41},
        {ITEM_RING, 22, 41},     {ITEM_POTION, 0, 41},   {ITEM_SCROLL, 3, 41},   {ITEM_BOOK, 1, 41},
        {ITEM_INSTRUMENT, 1, 41}, {ITEM_KEY, 2, 41},     {ITEM_MISSILE, 3, 41},  {ITEM_INGREDIENT, -1, 0},
        {ITEM_UNKNOWN, -1, 0},   {0, -1, 100},           {13, -1, 100},
    };
    for (const Case& c : cases) {
        // The -1 must not reach MakeDef, whose at() would throw on it.
        DefPtr def = c.offset >= 0 ? MakeDef(c.category, {{c.offset, 41}}) : MakeDef(c.category, {});
        EXPECT_EQ(GetItemIdentifyLevel(def.get()), c.expected) << int(c.category);
        EXPECT_EQ(GetSlotItemIdentifyLevel(SlotOf(def)), c.expected) << int(c.category);
    }
}

TEST(ItemAccessors, PermissionsByCategory) {
    struct Case { uint8_t category; int raceBase; int classBase; };
    const Case cases[] = {
        {ITEM_WEAPON, 4, 13}, {ITEM_SHIELD, 2, 11}, {ITEM_ARMOR, 2, 11}, {ITEM_NECKLACE, 1, 10}, {ITEM_RING, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.category));
        // Only race 3 and class 0 allowed; every byte outside the two fields is 1.
        std::vector<uint8_t> block(GetItemDataSize(c.category), 1);
        // The surrounding 1 bytes expose a misplaced read: for a weapon, race -1 would fetch byte
        // 3, which is 1, and wrongly come out as allowed.
        for (int r = 0; r < kRaceCount; ++r) block[c.raceBase + r] = r == 3 ? 1 : 0;
        // The allowed class holds 2, not 1, so a test for equality with 1 would fail here: a
        // nonzero byte is what grants permission.
        for (int k = 0; k < kClassCount; ++k) block[c.classBase + k] = k == 0 ? 2 : 0;
        DefPtr def(NewItemDef(ItemBasics{}, c.category, block.data(), static_cast<uint32_t>(block.size())));
        const ItemSlot slot = SlotOf(def);
        // Runs one step past both ends, where the answer has to be no instead of a neighboring
        // byte.
        for (int r = -1; r <= kRaceCount; ++r) EXPECT_EQ(IsItemAllowedForRace(r, slot), r == 3) << r;
        for (int k = -1; k <= kClassCount; ++k) EXPECT_EQ(IsItemAllowedForClass(k, slot), k == 0) << k;
    }
    DefPtr lute = MakeDef(ITEM_INSTRUMENT, {});
    DefPtr potion = MakeDef(ITEM_POTION, {});
    for (int k = 0; k < kClassCount; ++k) {
        // An instrument's 2-byte block has no class field; the category alone limits it to the
        // bard.
        EXPECT_EQ(IsItemAllowedForClass(k, SlotOf(lute)), k == CLASS_BARD) << k;
        // A potion has no permission field either, and there the missing field means that no class
        // is shut out.
        EXPECT_TRUE(IsItemAllowedForClass(k, SlotOf(potion))) << k;
    }
    for (int r = 0; r < kRaceCount; ++r) EXPECT_TRUE(IsItemAllowedForRace(r, SlotOf(lute))) << r;

    DefPtr sword = MakeDef(ITEM_WEAPON, {{4 + RACE_GIANT, 1}, {13 + CLASS_KNIGHT, 1}});
    EXPECT_TRUE(IsWeaponRaceAllowed(SlotOf(sword), RACE_GIANT));
    EXPECT_FALSE(IsWeaponRaceAllowed(SlotOf(sword), RACE_HUMAN));
    EXPECT_TRUE(IsWeaponClassAllowed(SlotOf(sword), CLASS_KNIGHT));
    // kClassCount is one past the last class, so it is refused without reading the byte that
    // follows the field.
    EXPECT_FALSE(IsWeaponClassAllowed(SlotOf(sword), kClassCount));
}

TEST(ItemAccessors, InflictsTakeTheFirstTripleWithAPositiveChance) {
    // Weapon triples at 41: (poison, 0), (sleep, 200 = -56), (poison, 40, 12), (poison, 90, 99).
    DefPtr weapon = MakeDef(ITEM_WEAPON, {{41, AFFLICTION_POISONED}, {42, 0}, {43, 50},
                                          {44, AFFLICTION_ASLEEP}, {45, 200}, {46, 9},
                                          {47, AFFLICTION_POISONED}, {48, 40}, {49, 12},
                                          {50, AFFLICTION_POISONED}, {51, 90}, {52, 99}});
    // The first poison triple has chance 0 and is passed over, so the third one answers with 40
    // and 12. The 90 and 99 behind it are not reached.
    EXPECT_EQ(GetWeaponInflictChance(SlotOf(weapon), AFFLICTION_POISONED), 40);
    EXPECT_EQ(GetWeaponInflictStrength(SlotOf(weapon), AFFLICTION_POISONED), 12);
    // The stored 200 is read as signed, -56, and a chance that isn't positive comes back as 0, not
    // as a negative number.
    EXPECT_EQ(GetWeaponInflictChance(SlotOf(weapon), AFFLICTION_ASLEEP), 0);
    EXPECT_TRUE(WeaponInflictsAny(weapon.get()));
    // 128 reads as -128, so a weapon whose sole triple carries it inflicts nothing.
    EXPECT_FALSE(WeaponInflictsAny(MakeDef(ITEM_WEAPON, {{44, 3}, {45, 128}}).get()));

    // Missile triples start at 14 in place of 41, with the same order of affliction, chance and
    // strength.
    DefPtr missile = MakeDef(ITEM_MISSILE, {{14, AFFLICTION_POISONED}, {15, 30}, {16, 15}});
    EXPECT_TRUE(MissileInflictsAny(missile.get()));
    EXPECT_EQ(GetMissileInflictChance(SlotOf(missile), AFFLICTION_POISONED), 30);
    EXPECT_EQ(GetMissileInflictStrength(SlotOf(missile), AFFLICTION_POISONED), 15);
    EXPECT_FALSE(MissileInflictsAny(MakeDef(ITEM_MISSILE, {}).get()));

    DefPtr resistant = MakeDef(ITEM_WEAPON, {{36 + ELEMENT_COLD, 5}});
    EXPECT_TRUE(WeaponHasResistance(resistant.get()));
    // Resistances are signed too: 130 is -126, which doesn't count as having a resistance.
    EXPECT_FALSE(WeaponHasResistance(MakeDef(ITEM_WEAPON, {{36, 130}}).get()));
    EXPECT_EQ(GetWeaponElementResistance(SlotOf(resistant), ELEMENT_COLD), 5);
}

TEST(ItemAccessors, DamageByElement) {
    // Bytes 1 and 2 are the base damage. The element pairs start at 26 with the minimum first, so
    // element e uses 26 + 2 * e and 27 + 2 * e. The 77 at 36 is the first byte after the five
    // pairs.
    DefPtr weapon = MakeDef(ITEM_WEAPON, {{1, 2}, {2, 8}, {26 + 2 * ELEMENT_FIRE, 3}, {27 + 2 * ELEMENT_FIRE, 4},
                                          {27 + 2 * ELEMENT_MAGIC, 6}, {36, 77}});
    const ItemSlot slot = SlotOf(weapon);
    // Element -1 selects the base pair at bytes 1 and 2.
    EXPECT_EQ(GetWeaponDamageMin(slot, -1), 2);
    EXPECT_EQ(GetWeaponDamageMax(slot, -1), 8);
    EXPECT_EQ(GetWeaponDamageMin(slot, ELEMENT_FIRE), 3);
    EXPECT_EQ(GetWeaponDamageMax(slot, ELEMENT_FIRE), 4);
    EXPECT_EQ(GetWeaponElementDamageMin(slot, ELEMENT_FIRE), 3);
    EXPECT_EQ(GetWeaponElementDamageMax(slot, ELEMENT_MAGIC), 6);
    // Outside -1 ... 4 nothing is read from the resistance bytes that follow the pairs.
    for (int element : {-2, 5, 6, 100}) {
        // Element 5 would compute 26 + 2 * 5 = 36 and return the 77 planted there, so the range
        // check has to come before the read.
        EXPECT_EQ(GetWeaponDamageMin(slot, element), 0) << element;
        EXPECT_EQ(GetWeaponDamageMax(slot, element), 0) << element;
        EXPECT_EQ(GetWeaponElementDamageMin(slot, element), 0) << element;
        EXPECT_EQ(GetWeaponElementDamageMax(slot, element), 0) << element;
        EXPECT_EQ(GetWeaponElementResistance(slot, element), 0) << element;
    }
    // Unlike GetWeaponDamageMin, this accessor has no base-damage case, so -1 is simply out of
    // range.
    EXPECT_EQ(GetWeaponElementDamageMin(slot, -1), 0);

    // A missile also keeps its base damage in bytes 1 and 2, but its element pairs start at 4.
    DefPtr missile = MakeDef(ITEM_MISSILE, {{0, MISSILE_BOLT}, {1, 1}, {2, 4}, {4 + 2 * ELEMENT_COLD, 2},
                                            {5 + 2 * ELEMENT_COLD, 5}});
    EXPECT_EQ(GetMissileDamageMin(SlotOf(missile), -1), 1);
    EXPECT_EQ(GetMissileDamageMax(SlotOf(missile), -1), 4);
    EXPECT_EQ(GetMissileDamageMax(SlotOf(missile), ELEMENT_COLD), 5);
    EXPECT_EQ(GetMissileElementDamageMin(SlotOf(missile), ELEMENT_COLD), 2);
    EXPECT_EQ(GetMissileElementDamageMax(SlotOf(missile), 5), 0);
    EXPECT_EQ(GetMissileKind(missile.get()), MISSILE_BOLT);
}

TEST(ItemAccessors, CategoryTestsReturnTheirFallbacks) {
    // The three definitions carry nonzero bytes at low offsets, so many of the fallbacks below can
    // come only from a category check. Without one, the armor's byte 0 would pass for two hands.
    DefPtr weapon = MakeDef(ITEM_WEAPON, {{0, 2}, {26, 1}, {27, 2}, {64, WEAPON_THROWING}, {65, 1}});
    DefPtr armor = MakeDef(ITEM_ARMOR, {{0, 2}, {1, 9}, {24, 7}, {29, 8}});
    DefPtr missile = MakeDef(ITEM_MISSILE, {{0, 1}, {4, 1}, {5, 2}});
    EXPECT_TRUE(IsThrowingWeapon(weapon.get()));
    EXPECT_EQ(GetWeaponType(weapon.get()), WEAPON_THROWING);
    EXPECT_EQ(GetWeaponSubtype(weapon.get()), 1);
    EXPECT_EQ(GetWeaponHands(weapon.get()), 2);
    // The cast gives the list a single element type; a plain nullptr would stop the type from
    // being deduced.
    for (ItemDef* other : {armor.get(), missile.get(), static_cast<ItemDef*>(nullptr)}) {
        EXPECT_FALSE(IsThrowingWeapon(other));
        // The fallback is 255 because 0 is also what a weapon with a zeroed block gives; the
        // number of hands falls back to 0.
        EXPECT_EQ(GetWeaponType(other), 255);
        EXPECT_EQ(GetWeaponSubtype(other), 255);
        EXPECT_EQ(GetWeaponHands(other), 0);
        const ItemSlot slot{other, 1, 1, 0};
        EXPECT_EQ(GetWeaponElementDamageMin(slot, 0), 0);
        EXPECT_EQ(GetWeaponElementDamageMax(slot, 0), 0);
        EXPECT_EQ(GetShieldBlockChance(slot), 0);
        EXPECT_EQ(GetInstrumentSong(slot), nullptr);
    }
    for (ItemDef* other : {weapon.get(), armor.get(), static_cast<ItemDef*>(nullptr)}) {
        EXPECT_EQ(GetMissileKind(other), 255);
        const ItemSlot slot{other, 1, 1, 0};
        EXPECT_EQ(GetMissileElementDamageMin(slot, 0), 0);
        EXPECT_EQ(GetMissileElementDamageMax(slot, 0), 0);
    }
    EXPECT_EQ(GetItemElementResistance(armor.get(), 0), 7);
    EXPECT_EQ(GetItemAfflictionResistance(armor.get(), 0), 8);
    // Affliction resistances start at 29 of 35 bytes, so index 6 would be byte 35, just past the
    // block, and index -1 would be byte 28, the last element resistance.
    EXPECT_EQ(GetItemAfflictionResistance(armor.get(), 6), 0);
    EXPECT_EQ(GetItemAfflictionResistance(armor.get(), -1), 0);
    EXPECT_EQ(GetItemElementResistance(missile.get(), 0), 0);
    // A weapon has element resistances but no affliction resistances, so this is 0 for the
    // category as a whole.
    EXPECT_EQ(GetItemAfflictionResistance(weapon.get(), 0), 0);
    EXPECT_EQ(GetItemElementResistance(nullptr, 0), 0);
    EXPECT_EQ(GetArmorSlot(SlotOf(armor)), 9);
    for (uint8_t category : {ITEM_WEAPON, ITEM_SHIELD, ITEM_ARMOR, ITEM_NECKLACE, ITEM_RING, ITEM_MISSILE}) {
        EXPECT_TRUE(IsEquippableItem(MakeDef(category, {}).get())) << int(category);
    }
    for (uint8_t category : {ITEM_POTION, ITEM_SCROLL, ITEM_BOOK, ITEM_INGREDIENT, ITEM_INSTRUMENT, ITEM_KEY,
                             ITEM_UNKNOWN}) {
        EXPECT_FALSE(IsEquippableItem(MakeDef(category, {}).get())) << int(category);
    }
    EXPECT_FALSE(IsEquippableItem(nullptr));
}

TEST(ItemAccessors, UncheckedAccessorsStayInsideShortBlocks) {
    // An instrument's block is 2 bytes, an ingredient has none: every read past them gives 0.
    DefPtr lute = MakeDef(ITEM_INSTRUMENT, {{0, 1}, {1, 9}});
    DefPtr herb = MakeDef(ITEM_INGREDIENT, {});
    // The list holds pointers to the owners, since a unique_ptr can't be copied into an
    // initializer list.
    for (const DefPtr* def : {&lute, &herb}) {
        const ItemSlot slot = SlotOf(*def);
        EXPECT_EQ(GetWeaponRange(slot), 0);
        EXPECT_EQ(GetWeaponSpell(slot), 0);
        // Element 4 would read byte 27 + 2 * 4 = 35, far past both blocks. The block length guards
        // the read here, not the category.
        EXPECT_EQ(GetWeaponDamageMax(slot, 4), 0);
        EXPECT_EQ(GetWeaponInflictChance(slot, 0), 0);
        EXPECT_EQ(GetMissileInflictChance(slot, 0), 0);
        EXPECT_EQ(GetScrollPowerLevel(slot), 0);
        EXPECT_EQ(GetRingBonusValue2(slot, 0), 0);
        EXPECT_EQ(GetNecklaceElementResistance(slot, 4), 0);
        EXPECT_EQ(GetPotionEffectKind(slot, 4), 0);
        EXPECT_FALSE(WeaponInflictsAny(def->get()));
        EXPECT_FALSE(MissileInflictsAny(def->get()));
        EXPECT_FALSE(IsArmorClassAllowed(slot, 11));
    }
    // Shows the missing category check: byte 1 exists in the lute's block, so its 9 comes back as
    // an armor slot.
    EXPECT_EQ(GetArmorSlot(SlotOf(lute)), 9);
    EXPECT_EQ(GetArmorSlot(SlotOf(herb)), 0);
    EXPECT_EQ(GetWeaponRange(ItemSlot{}), 0);
}

TEST(ItemAccessors, JewelryBonuses) {
    // Triples at 28: (none), (HP restore, period 2, amount 3), (HP restore, 9, 9), (200 = -56, 1, 1).
    DefPtr ring = MakeDef(ITEM_RING, {{31, BONUS_HP_RESTORE}, {32, 2}, {33, 3},
                                      {34, BONUS_HP_RESTORE}, {35, 9}, {36, 9},
                                      {37, 200}, {38, 1}, {39, 1}, {23 + ELEMENT_FIRE, 12}});
    const ItemSlot slot = SlotOf(ring);
    EXPECT_TRUE(RingHasBonuses(slot));
    EXPECT_TRUE(RingHasBonus(slot, BONUS_HP_RESTORE));
    EXPECT_FALSE(RingHasBonus(slot, BONUS_MP));
    // Two triples carry this bonus and the first one wins, giving 2 and 3 instead of 9 and 9.
    EXPECT_EQ(GetRingBonusValue(slot, BONUS_HP_RESTORE), 2);
    EXPECT_EQ(GetRingBonusValue2(slot, BONUS_HP_RESTORE), 3);
    EXPECT_EQ(GetNecklaceBonusValue2(slot, BONUS_MP), 0);
    EXPECT_EQ(GetRingElementResistance(slot, ELEMENT_FIRE), 12);
    // The kind byte 200 is -56 when signed, and a kind that isn't positive counts as no bonus.
    EXPECT_FALSE(NecklaceHasBonuses(SlotOf(MakeDef(ITEM_NECKLACE, {{28, 200}}))));
}

TEST(ItemAccessors, PotionEffects) {
    // Four triples of kind, amount and mode follow byte 0: (1, 25, 1), (4, 100, 2), (2, 5, 1), (3,
    // 7, 1). They fill the 13-byte block exactly.
    DefPtr potion = MakeDef(ITEM_POTION, {{1, 1}, {2, 25}, {3, 1}, {4, 4}, {5, 100}, {6, 2},
                                          {7, 2}, {8, 5}, {9, 1}, {10, 3}, {11, 7}, {12, 1}});
    const ItemSlot slot = SlotOf(potion);
    EXPECT_EQ(GetPotionEffectCount(slot), 4);
    EXPECT_TRUE(PotionHasEffect(slot, 4));
    EXPECT_FALSE(PotionHasEffect(slot, 5));
    // The position counts from 1, so 1 and 4 are the first and last triple, while 0 and 5 below
    // are out of range.
    EXPECT_EQ(GetPotionEffectKind(slot, 1), 1);
    EXPECT_EQ(GetPotionEffectKind(slot, 4), 3);
    EXPECT_EQ(GetPotionEffectKind(slot, 0), 0);
    EXPECT_EQ(GetPotionEffectKind(slot, 5), 0);
    // The 4 is an effect kind here, not a position: it finds the second triple and its 100, where
    // position 4 would have given 7.
    EXPECT_EQ(GetPotionEffectAmount(slot, 4), 100);
    EXPECT_EQ(GetPotionEffectMode(slot, 4), 2);
    EXPECT_EQ(GetPotionEffectAmount(slot, 8), 0);
    // The second kind, 130, is negative as a signed byte and isn't counted.
    EXPECT_EQ(GetPotionEffectCount(SlotOf(MakeDef(ITEM_POTION, {{1, 1}, {4, 130}}))), 1);
    DefPtr scroll = MakeDef(ITEM_SCROLL, {{0, 1}, {1, 13}, {2, 3}});
    EXPECT_EQ(GetScrollSpell(SlotOf(scroll)), 13);
    EXPECT_EQ(GetScrollPowerLevel(SlotOf(scroll)), 3);
}

TEST(ItemAccessors, InstrumentSongComesFromTheSongTable) {
    // Has to come before the lookups, which take their result from the table this builds.
    BuildSongTable();
    EXPECT_STREQ(GetInstrumentSong(SlotOf(MakeDef(ITEM_INSTRUMENT, {{0, 1}})))->name, "In Praise of Ratatra");
    EXPECT_EQ(GetInstrumentSong(SlotOf(MakeDef(ITEM_INSTRUMENT, {{0, 9}}))), nullptr);
    EXPECT_EQ(GetInstrumentSong(SlotOf(MakeDef(ITEM_INSTRUMENT, {{0, 0}}))), nullptr);
    // Byte 0 is 1 as in the lute that has a song, so it is the category that rules the book out.
    EXPECT_EQ(GetInstrumentSong(SlotOf(MakeDef(ITEM_BOOK, {{0, 1}}))), nullptr);
    FreeSongTable();
}

}  // namespace
