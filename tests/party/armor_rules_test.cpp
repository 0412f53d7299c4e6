// Armour class, resistances, jewellery bonuses and the Higher Magic Mana adjustment.
#include "party/armor_rules.h"

#include <gtest/gtest.h>

#include <cstring>

#include "party/party_fixtures.h"
#include "party/race_class_rules.h"

namespace {

// Checks the figures worked out from what a character wears: armour class, resistances, and the
// changes to maxima and attributes when jewellery goes on or off. Armour class and resistances are
// computed on each call from race, equipment, skills, timed values and the first effect of gParty,
// whereas jewellery bonuses and Higher Magic Mana are written into the character. The fixture
// resets both global parties because an effect left over from another test would shift the
// results.
class ArmorRules : public ::testing::Test {
protected:
    void SetUp() override {
        ResetParty(&gParty);
        ResetParty(&gScratchParty);
        InitCharacterForRace(&human, RACE_HUMAN);
    }
    void TearDown() override { ResetParty(&gParty); }

    // The slot borrows the definition, so the ItemDefPtr must live for as long as the character is
    // asked about it.
    void Wear(int slot, const ItemDefPtr& def) { human.equipment[slot] = ItemSlot{def.get(), 1, 1, 0}; }

    Character human{};
};

ItemDef* NewResistantWeapon(int32_t id, uint8_t fire) {
    WeaponData data{};
    data.hands = 1;
    data.elementResistance[ELEMENT_FIRE] = fire;
    // The caller owns the new definition, and the tests hand it straight to an ItemDefPtr.
    return NewWeaponDef(BasicsOf(id), data);
}

ItemDef* NewResistantArmor(int32_t id, uint8_t fire, uint8_t sleep, uint8_t paralysis) {
    ArmorData data{};
    data.armorValue = 4;
    // For body armour this shared field holds the slot it is worn in.
    data.blockChanceOrSlot = ARMOR_SLOT_UPPER;
    data.elementResistance[ELEMENT_FIRE] = fire;
    data.afflictionResistance[0] = sleep;
    data.afflictionResistance[1] = paralysis;
    return NewArmorDef(BasicsOf(id), data);
}

TEST_F(ArmorRules, NothingWornGivesTheRaceBases) {
    EXPECT_EQ(GetArmorClass(&human), 0);
    const int elements[kElementCount] = {25, 25, 25, 25, 0};
    for (int e = 0; e < kElementCount; ++e) EXPECT_EQ(GetResistance(&human, e), elements[e]) << e;
    const int specials[kSpecialResistanceCount] = {20, 10, 0, 0, 0, 0};
    for (int i = 0; i < kSpecialResistanceCount; ++i) EXPECT_EQ(GetAfflictionResistance(&human, i), specials[i]);
    // An index outside the table, above or below, yields 0 and reads nothing.
    EXPECT_EQ(GetResistance(&human, 5), 0);
    EXPECT_EQ(GetResistance(&human, -1), 0);
    EXPECT_EQ(GetAfflictionResistance(&human, 6), 0);
}

TEST_F(ArmorRules, ShieldSkillRaisesOnlyTheShieldSlot) {
    struct Case {
        int slot;
        uint8_t shieldSkill, value;
        int armorClass;
    };
    // The skill is a percentage added to the shield's value: 40 at skill 100 gives 80, and 10 at
    // skill 1 gives 10.1, rounded to 10.
    const Case cases[] = {
        {EQUIP_SHIELD, 50, 10, 15},        {EQUIP_SHIELD, 0, 10, 10},
        {EQUIP_SHIELD, 50, 3, 5},          // roundf(4.5); whole-number division would give 3
        {EQUIP_SHIELD, 1, 10, 10},         {EQUIP_SHIELD, 100, 40, 80},
        {EQUIP_SECOND_SHIELD, 50, 10, 10}, // the Pikeman's second shield: plain value
        {EQUIP_SHIELD, 100, 90, 100},      // clamped
    };
    for (const Case& c : cases) {
        // Each case works on a copy, so no shield or skill carries over to the next.
        Character ch = human;
        ItemDefPtr shield(NewTestShield(13, c.value));
        ch.fightingSkills[SKILL_SHIELD] = c.shieldSkill;
        ch.equipment[c.slot] = ItemSlot{shield.get(), 1, 1, 0};
        EXPECT_EQ(GetArmorClass(&ch), c.armorClass) << c.slot << " " << int(c.shieldSkill) << " " << int(c.value);
    }
}

TEST_F(ArmorRules, ArmorClassSumsArmourAndJewellery) {
    ItemDefPtr helm(NewTestArmor(15, 3, ARMOR_SLOT_HELM));
    ItemDefPtr ring(NewTestRing(50, {}, 2));
    ItemDefPtr weapon(NewTestWeapon(1));
    ItemDefPtr nameless(NewTestArmor(0, 40, ARMOR_SLOT_SHOES));  // id 0 counts as no item
    Wear(EQUIP_HELM, helm);
    Wear(EQUIP_RING_1, ring);
    Wear(EQUIP_RING_2, ring);
    Wear(EQUIP_WEAPON, weapon);
    Wear(EQUIP_SHOES, nameless);
    // Helm 3 plus the same ring twice at 2 makes 7, and the weapon adds nothing.
    EXPECT_EQ(GetArmorClass(&human), 7);

    gScratchParty.effects[0] = 9;  // only the main party's first effect counts
    gParty.effects[1] = 9;
    EXPECT_EQ(GetArmorClass(&human), 7);
    // The effect raises the worn total by a quarter, 7 * 1.25 = 8.75.
    gParty.effects[0] = 1;
    EXPECT_EQ(GetArmorClass(&human), 9);  // roundf(8.75)
    human.timedArmorBonus = 5;
    human.timedArmorMalus = 2;
    // Timed values are added outside the quarter: 8.75 + 5 - 2 rounds to 12, while a quarter on
    // top of 7 + 5 - 2 would give 12.5 and round to 13.
    EXPECT_EQ(GetArmorClass(&human), 12);
    human.timedArmorMalus = 100;
    // A malus larger than everything else stops at 0.
    EXPECT_EQ(GetArmorClass(&human), 0);
}

TEST_F(ArmorRules, ResistancesCountWeaponsAfflictionsDoNot) {
    ItemDefPtr blade(NewResistantWeapon(1, 10));
    ItemDefPtr mail(NewResistantArmor(16, 7, 15, 9));
    Wear(EQUIP_WEAPON, blade);
    Wear(EQUIP_UPPER_ARMOR, mail);
    EXPECT_EQ(GetResistance(&human, ELEMENT_FIRE), 25 + 10 + 7);
    EXPECT_EQ(GetResistance(&human, ELEMENT_COLD), 25);
    EXPECT_EQ(GetAfflictionResistance(&human, 0), 20 + 15);
    EXPECT_EQ(GetAfflictionResistance(&human, 1), 10 + 9);

    // The quarter covers race base and items together: (25 + 10 + 7) * 1.25 = 52.5. The value 3
    // works as 1 did for armour class, so the size of the effect does not matter here.
    gParty.effects[0] = 3;
    EXPECT_EQ(GetResistance(&human, ELEMENT_POISON), 31);  // roundf(31.25)
    EXPECT_EQ(GetResistance(&human, ELEMENT_FIRE), 53);    // roundf(52.5)
    EXPECT_EQ(GetAfflictionResistance(&human, 1), 24);     // roundf(23.75)
    // The effect is switched off so that the timed values below are seen on their own.
    gParty.effects[0] = 0;

    human.timedResistanceBonus[ELEMENT_MAGIC] = 30;
    human.timedResistanceMalus[ELEMENT_MAGIC] = 5;
    // The race base for magic is 0, so this is 30 - 5.
    EXPECT_EQ(GetResistance(&human, ELEMENT_MAGIC), 25);
    human.timedResistanceMalus[ELEMENT_COLD] = 100;
    EXPECT_EQ(GetResistance(&human, ELEMENT_COLD), 0);
    human.timedSpecialBonus[5] = 120;
    // 0 + 120 is cut to 100, the upper limit, just as 0 - 1 below ends at 0.
    EXPECT_EQ(GetAfflictionResistance(&human, 5), 100);
    human.timedSpecialMalus[3] = 1;
    EXPECT_EQ(GetAfflictionResistance(&human, 3), 0);
}

TEST_F(ArmorRules, WayOfMindSteadiesSleepFearAndInsanity) {
    // Half the skill is added and the fraction dropped, so the odd 41 gives 20, not 21.
    human.ancientSkills[SKILL_WAY_OF_MIND] = 41;
    const int expected[kSpecialResistanceCount] = {20 + 20, 10, 0 + 20, 0, 0 + 20, 0};
    for (int i = 0; i < kSpecialResistanceCount; ++i) EXPECT_EQ(GetAfflictionResistance(&human, i), expected[i]) << i;

    Character koranum{};
    InitCharacterForRace(&koranum, RACE_KORANUM);
    koranum.ancientSkills[SKILL_WAY_OF_MIND] = 40;
    // The 20 points from skill 40 must not carry the total past 100.
    EXPECT_EQ(GetAfflictionResistance(&koranum, 2), 100);
}

TEST_F(ArmorRules, JewelleryBonusesComeAndGo) {
    ItemDefPtr ring(NewTestRing(60, {{BONUS_HP, 0, 30}, {BONUS_MP, 0, 4}, {BONUS_STR, 0, 10}, {BONUS_CHA, 0, 3}}));
    Character c = human;
    c.hitPoints = 12;
    c.hitPointsMax = 20;
    c.mana = 3;
    c.manaMax = 3;
    c.attributes[ATTR_STRENGTH] = 250;
    c.attributes[ATTR_CHARISMA] = 2;
    c.equipment[EQUIP_RING_1] = ItemSlot{ring.get(), 1, 1, 0};
    // The bonuses are read from the item in the given slot, so it has to be in place before this
    // call, and still there when they are removed.
    ApplyEquipmentBonuses(&c, EQUIP_RING_1);
    EXPECT_EQ(c.hitPointsMax, 50);
    EXPECT_EQ(c.hitPoints, 12);  // a bonus never raises the current value
    EXPECT_EQ(c.manaMax, 7);
    EXPECT_EQ(c.mana, 3);
    // 250 + 10 would not fit in a byte and stops at 255.
    EXPECT_EQ(c.attributes[ATTR_STRENGTH], 255);
    EXPECT_EQ(c.attributes[ATTR_CHARISMA], 5);

    // Taken off from lower values than it gave: floors at 1 (Mana 0), currents follow the maxima.
    c.hitPoints = 20;
    c.hitPointsMax = 20;
    c.mana = 4;
    c.manaMax = 4;
    c.attributes[ATTR_STRENGTH] = 5;
    RemoveEquipmentBonuses(&c, EQUIP_RING_1);
    // 20 - 30 would be negative. The floor is 1, and the current hit points are pulled down to the
    // new maximum.
    EXPECT_EQ(c.hitPointsMax, 1);
    EXPECT_EQ(c.hitPoints, 1);
    EXPECT_EQ(c.manaMax, 0);
    EXPECT_EQ(c.mana, 0);
    EXPECT_EQ(c.attributes[ATTR_STRENGTH], 1);
    EXPECT_EQ(c.attributes[ATTR_CHARISMA], 2);

    // Stamina drops, a current value below the new maximum stays.
    ItemDefPtr amulet(NewTestRing(61, {{BONUS_ST, 0, 5}}));
    c.equipment[EQUIP_NECKLACE] = ItemSlot{amulet.get(), 1, 1, 0};
    c.stamina = 10;
    c.staminaMax = 30;
    // Removal does not check that the bonus was ever applied: 30 - 5 = 25 although this amulet was
    // only placed in the slot.
    RemoveEquipmentBonuses(&c, EQUIP_NECKLACE);
    EXPECT_EQ(c.staminaMax, 25);
    EXPECT_EQ(c.stamina, 10);
}

TEST_F(ArmorRules, BonusKindsThatDoNothingHere) {
    // Restore and fear bonuses leave the stored figures alone, and a hit point bonus of 0 has
    // nothing to give.
    ItemDefPtr ring(NewTestRing(62, {{BONUS_HP_RESTORE, 5, 9}, {BONUS_MP_RESTORE, 5, 9},
                                     {BONUS_RESIST_FEAR, 0, 9}, {BONUS_HP, 0, 0}}));
    ItemDefPtr ring2(NewTestRing(63, {{BONUS_ST_RESTORE, 5, 9}, {BONUS_RESIST_PARALYZE, 0, 9},
                                      {BONUS_NONE, 0, 9}, {20, 0, 9}}));
    // This bonus would count if the item did, but id 0 stands for no item.
    ItemDefPtr nameless(NewTestRing(0, {{BONUS_HP, 0, 9}}));
    ItemDefPtr helm(NewTestArmor(15, 3, ARMOR_SLOT_HELM));
    Character c = human;
    // Maxima of 10 and attributes of 9 leave room above and below, so a stray bonus of 9 would
    // show and not vanish at a limit.
    c.hitPointsMax = c.staminaMax = c.manaMax = 10;
    std::memset(c.attributes, 9, sizeof c.attributes);
    c.equipment[EQUIP_RING_1] = ItemSlot{ring.get(), 1, 1, 0};
    c.equipment[EQUIP_RING_2] = ItemSlot{ring2.get(), 1, 1, 0};
    c.equipment[EQUIP_NECKLACE] = ItemSlot{nameless.get(), 1, 1, 0};
    c.equipment[EQUIP_HELM] = ItemSlot{helm.get(), 1, 1, 0};
    const Character before = c;
    // The helm is no jewellery, the shoe slot is empty, and -1, 12 and 200 are not valid slots.
    const int slots[] = {EQUIP_RING_1, EQUIP_RING_2, EQUIP_NECKLACE, EQUIP_HELM, EQUIP_SHOES, -1, 12, 200};
    for (int slot : slots) {
        ApplyEquipmentBonuses(&c, slot);
        RemoveEquipmentBonuses(&c, slot);
        // One removal would cancel a bonus applied by mistake. The second leaves a difference that
        // the comparison can find.
        RemoveEquipmentBonuses(&c, slot);
    }
    // Comparing the whole record catches a change in any field, not just in those set above.
    EXPECT_EQ(std::memcmp(&before, &c, sizeof c), 0);
}

TEST_F(ArmorRules, HigherMagicAdjustsMana) {
    struct Case {
        int before, after;
        int32_t mana, manaMax;
        int32_t manaAfter, manaMaxAfter;
    };
    // Every full 5 points of skill are worth 1 Mana. From 0 to 25 both figures gain 5, while 10 to
    // 14 crosses no step. From 15 to 4 the maximum loses 3, 10 to 7, and current Mana is only cut
    // to fit: 8 becomes 7, but 5 stays. The maximum does not fall below 0.
    const Case cases[] = {
        {9, 10, 5, 8, 6, 9},  {10, 14, 5, 8, 5, 8},  {14, 15, 0, 8, 1, 9},  {0, 25, 2, 2, 7, 7},
        {15, 4, 8, 10, 7, 7}, {15, 4, 5, 10, 5, 7},  {15, 0, 3, 2, 0, 0},   {10, 10, 3, 4, 3, 4},
    };
    for (const Case& c : cases) {
        Character ch = human;
        // The new skill must be stored before the call, since only the old value is passed in.
        ch.ancientSkills[SKILL_HIGHER_MAGIC] = static_cast<uint8_t>(c.after);
        ch.mana = c.mana;
        ch.manaMax = c.manaMax;
        AdjustManaForHigherMagic(&ch, c.before);
        EXPECT_EQ(ch.mana, c.manaAfter) << c.before << " -> " << c.after;
        EXPECT_EQ(ch.manaMax, c.manaMaxAfter) << c.before << " -> " << c.after;
    }
}

}  // namespace
