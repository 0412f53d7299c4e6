// Item moves of the creation sheet: the pointer's pick and put-down with stacking and exchange, the slot
// table, and the equip and unequip holds with the bonuses of the necklace and rings.
#include "party/sheet_items.h"

#include <gtest/gtest.h>

#include "content/game_types.h"
#include "party/party_fixtures.h"

namespace {

ItemDef* NewTestMissile(int32_t id) {
    ItemBasics basics = BasicsOf(id);
    basics.stackable = true;
    return NewMissileDef(basics, MissileData{});
}

ItemDef* NewTestNecklace(int32_t id, uint8_t hitPoints) {
    JewelryData data{};
    data.bonuses[0][0] = BONUS_HP;
    data.bonuses[0][2] = hitPoints;
    return NewJewelryDef(BasicsOf(id), ITEM_NECKLACE, data);
}

class SheetItems : public ::testing::Test {
protected:
    ItemDefPtr stars{NewTestMissile(70)};
    ItemDefPtr pike{NewTestWeapon(71, 0, 2)};
    ItemDefPtr sword{NewTestWeapon(72)};
    ItemDefPtr shield{NewTestShield(73, 4)};
    ItemDefPtr shield2{NewTestShield(74, 6)};
    ItemDefPtr helm{NewTestArmor(75, 2, ARMOR_SLOT_HELM)};
    ItemDefPtr gloves{NewTestArmor(76, 1, ARMOR_SLOT_GLOVES)};
    ItemDefPtr oddArmor{NewTestArmor(77, 1, 9)};
    ItemDefPtr necklace{NewTestNecklace(78, 10)};
    ItemDefPtr ring1{NewTestRing(79, {{BONUS_HP, 0, 5}})};
    ItemDefPtr ring2{NewTestRing(80, {})};
    ItemDefPtr potion{NewPotionDef(BasicsOf(81), PotionData{})};

    Character c{};
    ItemSlot backpack[kBackpackSize]{};
    ItemSlot held{};
    uint8_t pickLatch = 0, dropLatch = 0;

    void SetUp() override {
        c.characterClass = CLASS_FIGHTER;
        c.hitPoints = c.hitPointsMax = 20;
    }
    bool Press(int equipSlot, ItemSlot& slot) {
        const bool acted = PressCreationItemSlot(&c, equipSlot, slot, held, pickLatch, dropLatch);
        pickLatch = dropLatch = 0;  // the release between presses
        return acted;
    }
};

TEST_F(SheetItems, SlotTable) {
    struct Case {
        const ItemDef* item;
        int slot, profession;
        bool fits;
    };
    const Case cases[] = {
        {helm.get(), EQUIP_HELM, CLASS_FIGHTER, true},        {helm.get(), EQUIP_SHIELD, CLASS_FIGHTER, false},
        {gloves.get(), EQUIP_GLOVES, CLASS_FIGHTER, true},    {gloves.get(), EQUIP_HELM, CLASS_FIGHTER, false},
        {oddArmor.get(), EQUIP_HELM, CLASS_FIGHTER, false},   {necklace.get(), EQUIP_NECKLACE, CLASS_FIGHTER, true},
        {ring1.get(), EQUIP_RING_1, CLASS_FIGHTER, true},     {ring1.get(), EQUIP_RING_2, CLASS_FIGHTER, true},
        {ring1.get(), EQUIP_NECKLACE, CLASS_FIGHTER, false},  {stars.get(), EQUIP_MISSILES, CLASS_FIGHTER, true},
        {stars.get(), EQUIP_WEAPON, CLASS_FIGHTER, false},    {pike.get(), EQUIP_WEAPON, CLASS_FIGHTER, true},
        {shield.get(), EQUIP_SHIELD, CLASS_FIGHTER, true},    {shield.get(), EQUIP_SECOND_SHIELD, CLASS_FIGHTER, false},
        {shield.get(), EQUIP_SECOND_SHIELD, CLASS_PIKEMAN, true}, {potion.get(), EQUIP_WEAPON, CLASS_FIGHTER, false},
        {sword.get(), -1, CLASS_FIGHTER, false},              {sword.get(), 12, CLASS_FIGHTER, false},
        {nullptr, EQUIP_WEAPON, CLASS_FIGHTER, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(ItemFitsEquipSlot(k.item, k.slot, k.profession), k.fits) << k.slot << " " << k.profession;
    }
}

TEST_F(SheetItems, PickAndPutMoveTheWholeStack) {
    c.equipment[EQUIP_WEAPON] = ItemSlot{stars.get(), 20, 1, 0};
    ASSERT_TRUE(Press(EQUIP_WEAPON, c.equipment[EQUIP_WEAPON]));
    EXPECT_EQ(c.equipment[EQUIP_WEAPON].item, nullptr);
    EXPECT_EQ(held.item, stars.get());
    EXPECT_EQ(held.count, 20);
    ASSERT_TRUE(Press(-1, backpack[5]));
    EXPECT_EQ(backpack[5].item, stars.get());
    EXPECT_EQ(backpack[5].count, 20);
    EXPECT_EQ(backpack[5].identified, 1);
    EXPECT_EQ(held.item, nullptr);
}

TEST_F(SheetItems, StackingCapsAtNinetyNine) {
    struct Case {
        int slotCount, heldCount, slotAfter, heldAfter;
        bool swapped;
    };
    const Case cases[] = {
        {90, 20, 99, 11, false}, {50, 49, 99, 0, false}, {98, 5, 99, 4, false},
        {99, 5, 5, 99, true},    {1, 255, 99, 157, false},
    };
    for (const Case& k : cases) {
        ItemSlot cell{stars.get(), k.slotCount, 1, 0};
        held = ItemSlot{stars.get(), k.heldCount, 0, 0};
        ASSERT_TRUE(Press(-1, cell));
        EXPECT_EQ(cell.count, k.slotAfter) << k.slotCount << "+" << k.heldCount;
        EXPECT_EQ(held.item ? held.count : 0, k.heldAfter) << k.slotCount << "+" << k.heldCount;
        EXPECT_EQ(cell.identified, k.swapped ? 0 : 1);
    }
}

TEST_F(SheetItems, PutOntoAnOtherItemExchanges) {
    ItemSlot cell{sword.get(), 1, 1, 3};
    held = ItemSlot{pike.get(), 1, 0, 0};
    ASSERT_TRUE(Press(-1, cell));
    EXPECT_EQ(cell.item, pike.get());
    EXPECT_EQ(held.item, sword.get());
    EXPECT_EQ(held.charges, 3);
    // Two of one item that does not stack change places too.
    ItemSlot other{sword.get(), 1, 0, 7};
    ASSERT_TRUE(Press(-1, other));
    EXPECT_EQ(held.charges, 7);
    EXPECT_EQ(other.charges, 3);
}

TEST_F(SheetItems, RefusedSlotAndLatchesDoNothing) {
    held = ItemSlot{helm.get(), 1, 1, 0};
    EXPECT_FALSE(Press(EQUIP_SHIELD, c.equipment[EQUIP_SHIELD]));
    EXPECT_EQ(held.item, helm.get());
    EXPECT_EQ(c.equipment[EQUIP_SHIELD].item, nullptr);
    // While a latch from this press is set, the next slot under the same press does nothing.
    pickLatch = 1;
    EXPECT_FALSE(PressCreationItemSlot(&c, -1, backpack[0], held, pickLatch, dropLatch));
    EXPECT_EQ(backpack[0].item, nullptr);
    pickLatch = 0;
    EXPECT_TRUE(PressCreationItemSlot(&c, -1, backpack[0], held, pickLatch, dropLatch));
    EXPECT_EQ(dropLatch, 1);
    EXPECT_FALSE(PressCreationItemSlot(&c, -1, backpack[0], held, pickLatch, dropLatch));
    EXPECT_EQ(held.item, nullptr);
    EXPECT_EQ(backpack[0].item, helm.get());
    // Nothing held over an empty slot.
    EXPECT_FALSE(Press(-1, backpack[1]));
}

TEST_F(SheetItems, PointerIgnoresTheHandsRule) {
    c.equipment[EQUIP_WEAPON] = ItemSlot{pike.get(), 1, 1, 0};
    held = ItemSlot{shield.get(), 1, 1, 0};
    ASSERT_TRUE(Press(EQUIP_SHIELD, c.equipment[EQUIP_SHIELD]));
    EXPECT_EQ(c.equipment[EQUIP_SHIELD].item, shield.get());
}

TEST_F(SheetItems, JewelleryBonusesFollowThePointer) {
    ItemSlot cell{necklace.get(), 1, 1, 0};
    ASSERT_TRUE(Press(-1, cell));
    ASSERT_TRUE(Press(EQUIP_NECKLACE, c.equipment[EQUIP_NECKLACE]));
    EXPECT_EQ(c.hitPointsMax, 30);
    // Exchanging it for another necklace swaps the bonus.
    ItemDefPtr other(NewTestNecklace(90, 3));
    held = ItemSlot{other.get(), 1, 1, 0};
    ASSERT_TRUE(Press(EQUIP_NECKLACE, c.equipment[EQUIP_NECKLACE]));
    EXPECT_EQ(c.hitPointsMax, 23);
    EXPECT_EQ(held.item, necklace.get());
    ASSERT_TRUE(Press(-1, cell));
    ASSERT_TRUE(Press(EQUIP_NECKLACE, c.equipment[EQUIP_NECKLACE]));
    EXPECT_EQ(c.hitPointsMax, 20);
    EXPECT_EQ(c.hitPoints, 20);
    // Bonuses belong to slots 5..7 only: a necklace in the backpack changes nothing.
    ASSERT_TRUE(Press(-1, backpack[0]));
    EXPECT_EQ(c.hitPointsMax, 20);
}

TEST_F(SheetItems, EquipTargetsByCategory) {
    struct Case {
        const ItemDef* item;
        int profession;
        ItemSlot weapon, shieldSlot, ring;
        int target;
    };
    const ItemSlot none{};
    const ItemSlot twoHanded{pike.get(), 1, 1, 0};
    const ItemSlot aShield{shield2.get(), 1, 1, 0};
    const ItemSlot aRing{ring2.get(), 1, 1, 0};
    const Case cases[] = {
        {sword.get(), CLASS_FIGHTER, none, aShield, none, EQUIP_WEAPON},
        {pike.get(), CLASS_FIGHTER, none, none, none, EQUIP_WEAPON},
        {pike.get(), CLASS_FIGHTER, none, aShield, none, -1},
        {necklace.get(), CLASS_FIGHTER, none, none, none, EQUIP_NECKLACE},
        {helm.get(), CLASS_FIGHTER, none, none, none, EQUIP_HELM},
        {gloves.get(), CLASS_FIGHTER, none, none, none, EQUIP_GLOVES},
        {oddArmor.get(), CLASS_FIGHTER, none, none, none, -1},
        {shield.get(), CLASS_FIGHTER, none, none, none, EQUIP_SHIELD},
        {shield.get(), CLASS_FIGHTER, twoHanded, none, none, -1},
        {shield.get(), CLASS_PIKEMAN, twoHanded, aShield, none, EQUIP_SECOND_SHIELD},
        {stars.get(), CLASS_FIGHTER, none, none, none, EQUIP_MISSILES},
        {ring1.get(), CLASS_FIGHTER, none, none, none, EQUIP_RING_1},
        {ring1.get(), CLASS_FIGHTER, none, none, aRing, EQUIP_RING_2},
        {potion.get(), CLASS_FIGHTER, none, none, none, -1},
        {nullptr, CLASS_FIGHTER, none, none, none, -1},
    };
    int i = 0;
    for (const Case& k : cases) {
        Character who{};
        who.characterClass = static_cast<uint8_t>(k.profession);
        who.equipment[EQUIP_WEAPON] = k.weapon;
        who.equipment[EQUIP_SHIELD] = k.shieldSlot;
        who.equipment[EQUIP_RING_1] = k.ring;
        EXPECT_EQ(ChooseEquipTarget(&who, k.item), k.target) << "case " << i;
        ++i;
    }
}

TEST_F(SheetItems, EquipHoldExchangesWithoutStacking) {
    c.characterClass = CLASS_PIKEMAN;
    c.equipment[EQUIP_SECOND_SHIELD] = ItemSlot{shield2.get(), 1, 1, 0};
    backpack[3] = ItemSlot{shield.get(), 1, 0, 0};
    ASSERT_TRUE(EquipFromBackpack(&c, backpack[3]));
    EXPECT_EQ(c.equipment[EQUIP_SECOND_SHIELD].item, shield.get());
    EXPECT_EQ(backpack[3].item, shield2.get());
    EXPECT_EQ(c.equipment[EQUIP_SHIELD].item, nullptr);

    c.equipment[EQUIP_MISSILES] = ItemSlot{stars.get(), 90, 1, 0};
    backpack[4] = ItemSlot{stars.get(), 20, 1, 0};
    ASSERT_TRUE(EquipFromBackpack(&c, backpack[4]));
    EXPECT_EQ(c.equipment[EQUIP_MISSILES].count, 20);
    EXPECT_EQ(backpack[4].count, 90);

    ItemSlot empty{};
    EXPECT_FALSE(EquipFromBackpack(&c, empty));
    backpack[5] = ItemSlot{potion.get(), 1, 1, 0};
    EXPECT_FALSE(EquipFromBackpack(&c, backpack[5]));
    EXPECT_EQ(backpack[5].item, potion.get());
}

TEST_F(SheetItems, RingsByHoldFillSlotOneThenTwo) {
    backpack[0] = ItemSlot{ring1.get(), 1, 1, 0};
    backpack[1] = ItemSlot{ring2.get(), 1, 1, 0};
    ASSERT_TRUE(EquipFromBackpack(&c, backpack[0]));
    EXPECT_EQ(c.equipment[EQUIP_RING_1].item, ring1.get());
    EXPECT_EQ(c.hitPointsMax, 25);
    ASSERT_TRUE(EquipFromBackpack(&c, backpack[1]));
    EXPECT_EQ(c.equipment[EQUIP_RING_2].item, ring2.get());
    // A third ring goes to slot 2 again, exchanging what is there.
    backpack[2] = ItemSlot{ring1.get(), 1, 1, 0};
    ASSERT_TRUE(EquipFromBackpack(&c, backpack[2]));
    EXPECT_EQ(c.equipment[EQUIP_RING_2].item, ring1.get());
    EXPECT_EQ(backpack[2].item, ring2.get());
    EXPECT_EQ(c.hitPointsMax, 30);
}

TEST_F(SheetItems, NecklaceBonusByHoldBothWays) {
    backpack[0] = ItemSlot{necklace.get(), 1, 1, 0};
    ASSERT_TRUE(EquipFromBackpack(&c, backpack[0]));
    EXPECT_EQ(c.hitPointsMax, 30);
    EXPECT_EQ(backpack[0].item, nullptr);
    c.hitPoints = 30;
    ASSERT_TRUE(UnequipToBackpack(&c, EQUIP_NECKLACE, backpack));
    EXPECT_EQ(c.hitPointsMax, 20);
    EXPECT_EQ(c.hitPoints, 20);
    EXPECT_EQ(backpack[0].item, necklace.get());
}

TEST_F(SheetItems, UnequipGoesToTheFirstEmptyCellAndNeedsOne) {
    c.equipment[EQUIP_MISSILES] = ItemSlot{stars.get(), 17, 1, 2};
    backpack[0] = ItemSlot{sword.get(), 1, 1, 0};
    ASSERT_TRUE(UnequipToBackpack(&c, EQUIP_MISSILES, backpack));
    EXPECT_EQ(backpack[1].item, stars.get());
    EXPECT_EQ(backpack[1].count, 17);
    EXPECT_EQ(backpack[1].charges, 2);
    EXPECT_EQ(c.equipment[EQUIP_MISSILES].item, nullptr);
    EXPECT_FALSE(UnequipToBackpack(&c, EQUIP_MISSILES, backpack));

    for (ItemSlot& cell : backpack) cell = ItemSlot{sword.get(), 1, 1, 0};
    c.equipment[EQUIP_NECKLACE] = ItemSlot{necklace.get(), 1, 1, 0};
    c.hitPointsMax = 30;
    EXPECT_FALSE(UnequipToBackpack(&c, EQUIP_NECKLACE, backpack));
    EXPECT_EQ(c.equipment[EQUIP_NECKLACE].item, necklace.get());
    EXPECT_EQ(c.hitPointsMax, 30);
    EXPECT_FALSE(UnequipToBackpack(&c, 12, backpack));
}

}  // namespace
