// Item moves of both sheets: on the creation sheet the pointer's pick and put-down with stacking and exchange,
// the slot table and the equip and unequip holds with the bonuses of the necklace and rings; on the game's
// sheet acceptance, the two-hander, drops onto the floor, the crafting pot and the hold counters.
#include "party/sheet_items.h"

#include <gtest/gtest.h>

#include <cstring>

#include "content/game_types.h"
#include "core/game_logs.h"
#include "core/settings.h"
#include "party/party_fixtures.h"
#include "world/floor_items.h"

namespace {

// The missile gets its stackable flag here, since the basics from BasicsOf are changed before the
// definition is built. The caller owns the returned pointer; the fixture hands it to an
// ItemDefPtr.
ItemDef* NewTestMissile(int32_t id) {
    ItemBasics basics = BasicsOf(id);
    basics.stackable = true;
    return NewMissileDef(basics, MissileData{});
}

// The bonus sits in row 0 of the table, with its kind in column 0 and its amount in column 2. The
// amount is what wearing the necklace adds to hitPointsMax: with 10, a character at 20 goes to 30.
ItemDef* NewTestNecklace(int32_t id, uint8_t hitPoints) {
    JewelryData data{};
    data.bonuses[0][0] = BONUS_HP;
    data.bonuses[0][2] = hitPoints;
    return NewJewelryDef(BasicsOf(id), ITEM_NECKLACE, data);
}

// Slots hold raw pointers to these definitions, so the definitions live in the fixture, which
// outlasts every slot a test fills. GoogleTest builds a new fixture for each test, so the
// character, the backpack, the pointer's item and the latches start empty.
class SheetItems : public ::testing::Test {
protected:
    ItemDefPtr stars{NewTestMissile(70)};
    // The last argument makes this the two-handed weapon of the fixture; the sword leaves it at
    // its default and counts as one-handed.
    ItemDefPtr pike{NewTestWeapon(71, 0, 2)};
    ItemDefPtr sword{NewTestWeapon(72)};
    ItemDefPtr shield{NewTestShield(73, 4)};
    ItemDefPtr shield2{NewTestShield(74, 6)};
    ItemDefPtr helm{NewTestArmor(75, 2, ARMOR_SLOT_HELM)};
    ItemDefPtr gloves{NewTestArmor(76, 1, ARMOR_SLOT_GLOVES)};
    // Armour slot 9 belongs to no equipment slot, so this piece is refused by the helm slot and
    // has no equip target.
    ItemDefPtr oddArmor{NewTestArmor(77, 1, 9)};
    ItemDefPtr necklace{NewTestNecklace(78, 10)};
    ItemDefPtr ring1{NewTestRing(79, {{BONUS_HP, 0, 5}})};
    // This ring has no bonuses, so any change of hitPointsMax in the ring tests comes from ring1
    // and its 5 points.
    ItemDefPtr ring2{NewTestRing(80, {})};
    ItemDefPtr potion{NewPotionDef(BasicsOf(81), PotionData{})};

    Character c{};
    ItemSlot backpack[kBackpackSize]{};
    ItemSlot held{};
    uint8_t pickLatch = 0, dropLatch = 0;

    // Current and maximum hit points start equal at 20, so each expected maximum below is 20 plus
    // the bonuses worn at that moment.
    void SetUp() override {
        c.characterClass = CLASS_FIGHTER;
        c.hitPoints = c.hitPointsMax = 20;
    }
    // Makes one complete click by clearing both latches after the call. The two arguments must
    // agree: pass equipment[n] together with n, or -1 for a cell outside the equipment, which
    // takes any item and gives no bonuses. Tests of the latches call PressCreationItemSlot
    // directly instead.
    bool Press(int equipSlot, ItemSlot& slot) {
        const bool acted = PressCreationItemSlot(&c, equipSlot, slot, held, pickLatch, dropLatch);
        pickLatch = dropLatch = 0;  // the release between presses
        return acted;
    }
};

// The question here is whether item, slot and profession go together; what the character already
// wears is not asked. The same shield is refused in the second shield slot for a Fighter and
// accepted for a Pikeman. Slots -1 and 12 are out of range and a null item fits nowhere, so these
// must give false and not be looked up.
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
    // Missiles do not fit the weapon slot by the table above, yet the pick-up succeeds: the fit is
    // a condition for putting down, not for taking away.
    c.equipment[EQUIP_WEAPON] = ItemSlot{stars.get(), 20, 1, 0};
    ASSERT_TRUE(Press(EQUIP_WEAPON, c.equipment[EQUIP_WEAPON]));
    EXPECT_EQ(c.equipment[EQUIP_WEAPON].item, nullptr);
    EXPECT_EQ(held.item, stars.get());
    EXPECT_EQ(held.count, 20);
    ASSERT_TRUE(Press(-1, backpack[5]));
    EXPECT_EQ(backpack[5].item, stars.get());
    EXPECT_EQ(backpack[5].count, 20);
    // The identified flag travels with the stack, as does the count.
    EXPECT_EQ(backpack[5].identified, 1);
    EXPECT_EQ(held.item, nullptr);
}

// The held stack fills the cell up to 99 and the pointer keeps the rest: 90 and 20 give 99 with 11
// left. A cell that is already at 99 has no room, so the two stacks change places. A held count
// above the cap is not cut: 1 and 255 move 98 and leave 157.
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
        // An emptied pointer is read as a count of 0, which is how the row 50 and 49 shows that
        // the whole held stack went into the cell.
        EXPECT_EQ(held.item ? held.count : 0, k.heldAfter) << k.slotCount << "+" << k.heldCount;
        // The cell starts identified and the held stack does not, so the flag tells a merge from
        // an exchange: a merge keeps the cell's 1, an exchange brings in the held 0.
        EXPECT_EQ(cell.identified, k.swapped ? 0 : 1);
    }
}

TEST_F(SheetItems, PutOntoAnOtherItemExchanges) {
    ItemSlot cell{sword.get(), 1, 1, 3};
    held = ItemSlot{pike.get(), 1, 0, 0};
    // The whole slot changes hands, charges included, so the sword arrives on the pointer with its
    // 3.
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
    // A slot that does not fit refuses before anything moves, so the helm stays on the pointer and
    // the shield slot stays empty.
    EXPECT_FALSE(Press(EQUIP_SHIELD, c.equipment[EQUIP_SHIELD]));
    EXPECT_EQ(held.item, helm.get());
    EXPECT_EQ(c.equipment[EQUIP_SHIELD].item, nullptr);
    // While a latch from this press is set, the next slot under the same press does nothing.
    pickLatch = 1;
    // Called directly because Press would clear the latch that is being tested.
    EXPECT_FALSE(PressCreationItemSlot(&c, -1, backpack[0], held, pickLatch, dropLatch));
    EXPECT_EQ(backpack[0].item, nullptr);
    pickLatch = 0;
    EXPECT_TRUE(PressCreationItemSlot(&c, -1, backpack[0], held, pickLatch, dropLatch));
    EXPECT_EQ(dropLatch, 1);
    // The put-down has set dropLatch. Without that latch this call, still under the same press,
    // would find an empty pointer over a filled slot and pick the helm straight up again.
    EXPECT_FALSE(PressCreationItemSlot(&c, -1, backpack[0], held, pickLatch, dropLatch));
    EXPECT_EQ(held.item, nullptr);
    EXPECT_EQ(backpack[0].item, helm.get());
    // Nothing held over an empty slot.
    EXPECT_FALSE(Press(-1, backpack[1]));
}

// The pointer on the creation sheet lets a shield be worn beside the two-handed pike. The same
// pair gives -1 from ChooseEquipTarget, and the game's sheet refuses it for the pointer as well,
// so the three paths must not be merged into one rule.
TEST_F(SheetItems, PointerIgnoresTheHandsRule) {
    c.equipment[EQUIP_WEAPON] = ItemSlot{pike.get(), 1, 1, 0};
    held = ItemSlot{shield.get(), 1, 1, 0};
    ASSERT_TRUE(Press(EQUIP_SHIELD, c.equipment[EQUIP_SHIELD]));
    EXPECT_EQ(c.equipment[EQUIP_SHIELD].item, shield.get());
}

TEST_F(SheetItems, JewelleryBonusesFollowThePointer) {
    ItemSlot cell{necklace.get(), 1, 1, 0};
    // Picking the necklace out of a loose cell changes no bonus; the 10 points come with the next
    // press, which puts it on.
    ASSERT_TRUE(Press(-1, cell));
    ASSERT_TRUE(Press(EQUIP_NECKLACE, c.equipment[EQUIP_NECKLACE]));
    EXPECT_EQ(c.hitPointsMax, 30);
    // Exchanging it for another necklace swaps the bonus.
    ItemDefPtr other(NewTestNecklace(90, 3));
    held = ItemSlot{other.get(), 1, 1, 0};
    // The old bonus comes off and the new one goes on in a single press: 30 - 10 + 3 = 23.
    ASSERT_TRUE(Press(EQUIP_NECKLACE, c.equipment[EQUIP_NECKLACE]));
    EXPECT_EQ(c.hitPointsMax, 23);
    EXPECT_EQ(held.item, necklace.get());
    // The pointer has to be emptied first, or the next press would exchange the necklaces again
    // instead of picking one up. Taking off the second then gives 23 - 3 = 20.
    ASSERT_TRUE(Press(-1, cell));
    ASSERT_TRUE(Press(EQUIP_NECKLACE, c.equipment[EQUIP_NECKLACE]));
    EXPECT_EQ(c.hitPointsMax, 20);
    EXPECT_EQ(c.hitPoints, 20);
    // Bonuses belong to slots 5..7 only: a necklace in the backpack changes nothing.
    ASSERT_TRUE(Press(-1, backpack[0]));
    EXPECT_EQ(c.hitPointsMax, 20);
}

// The three slots in each row are what the character wears before the target is chosen. A
// two-hander is refused beside a shield and a shield beside a two-hander, while a Pikeman's shield
// goes to the second shield slot whatever the weapon. A ring takes the first ring slot when it is
// empty and otherwise the second. An item with no target, or a null item, gives -1.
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
        // A new character for each row keeps the worn items of one case out of the next.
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
    // For a Pikeman the second shield slot is chosen even though the first is empty, so the old
    // second shield comes back into the same backpack cell.
    ASSERT_TRUE(EquipFromBackpack(&c, backpack[3]));
    EXPECT_EQ(c.equipment[EQUIP_SECOND_SHIELD].item, shield.get());
    EXPECT_EQ(backpack[3].item, shield2.get());
    EXPECT_EQ(c.equipment[EQUIP_SHIELD].item, nullptr);

    // The pointer would merge these stacks into 99 and 11; the hold swaps them as they are, so 20
    // is worn and 90 returns to the backpack.
    c.equipment[EQUIP_MISSILES] = ItemSlot{stars.get(), 90, 1, 0};
    backpack[4] = ItemSlot{stars.get(), 20, 1, 0};
    ASSERT_TRUE(EquipFromBackpack(&c, backpack[4]));
    EXPECT_EQ(c.equipment[EQUIP_MISSILES].count, 20);
    EXPECT_EQ(backpack[4].count, 90);

    // An empty cell and an item without a target both give false, and the potion stays where it
    // was.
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
    // Current hit points are raised by hand to the new maximum, so that taking the necklace off
    // has something to cut: both values must end at 20, never with hitPoints above hitPointsMax.
    c.hitPoints = 30;
    ASSERT_TRUE(UnequipToBackpack(&c, EQUIP_NECKLACE, backpack));
    EXPECT_EQ(c.hitPointsMax, 20);
    EXPECT_EQ(c.hitPoints, 20);
    EXPECT_EQ(backpack[0].item, necklace.get());
}

TEST_F(SheetItems, UnequipGoesToTheFirstEmptyCellAndNeedsOne) {
    c.equipment[EQUIP_MISSILES] = ItemSlot{stars.get(), 17, 1, 2};
    // The sword occupies the first cell, so the missiles must land in the second with their count
    // and charges unchanged.
    backpack[0] = ItemSlot{sword.get(), 1, 1, 0};
    ASSERT_TRUE(UnequipToBackpack(&c, EQUIP_MISSILES, backpack));
    EXPECT_EQ(backpack[1].item, stars.get());
    EXPECT_EQ(backpack[1].count, 17);
    EXPECT_EQ(backpack[1].charges, 2);
    EXPECT_EQ(c.equipment[EQUIP_MISSILES].item, nullptr);
    // The slot was emptied by the call above, and an empty slot has nothing to move.
    EXPECT_FALSE(UnequipToBackpack(&c, EQUIP_MISSILES, backpack));

    // With no empty cell the call must fail before it touches the bonus; otherwise the necklace
    // would stay on while its 10 points were gone.
    for (ItemSlot& cell : backpack) cell = ItemSlot{sword.get(), 1, 1, 0};
    c.equipment[EQUIP_NECKLACE] = ItemSlot{necklace.get(), 1, 1, 0};
    // The necklace was written straight into its slot, past the code that adds bonuses, so the
    // maximum is set to match: 20 + 10.
    c.hitPointsMax = 30;
    EXPECT_FALSE(UnequipToBackpack(&c, EQUIP_NECKLACE, backpack));
    EXPECT_EQ(c.equipment[EQUIP_NECKLACE].item, necklace.get());
    EXPECT_EQ(c.hitPointsMax, 30);
    // A slot number past the end of the equipment is refused like an empty one.
    EXPECT_FALSE(UnequipToBackpack(&c, 12, backpack));
}

}  // namespace

namespace {

// Works on a whole Party, so that the backpack and the crafting pot are the ones the sheet uses.
// The floor, the adventure log and the settings are globals shared by all tests in the program,
// which is why they are reset before and after each test.
class GameSheetItems : public ::testing::Test {
protected:
    ItemDefPtr sword{NewGameWeapon(90, 1)};
    ItemDefPtr pike{NewGameWeapon(91, 2)};
    // Unlike the stars of the first fixture, these are a weapon that stacks, so the stacking cases
    // can run in the weapon slot itself.
    ItemDefPtr stars{NewGameWeapon(92, 1, true)};
    ItemDefPtr helm{NewGameArmor(93, ARMOR_SLOT_HELM)};
    ItemDefPtr gloves{NewGameArmor(94, ARMOR_SLOT_GLOVES)};
    // Armour slots 0 and 6 match no worn place on the sheet; both pieces are there to be refused.
    ItemDefPtr slotZero{NewGameArmor(95, 0)};
    ItemDefPtr slotSix{NewGameArmor(96, 6)};
    // The last argument names the race whose flag is 0: RACE_MELNAR may not wear this helm, a
    // human may. The next helm does the same for CLASS_MAGE.
    ItemDefPtr noElves{NewGameArmor(97, ARMOR_SLOT_HELM, RACE_MELNAR)};
    ItemDefPtr noMages{NewGameArmor(98, ARMOR_SLOT_HELM, -1, CLASS_MAGE)};
    ItemDefPtr shield{NewGameShield(99)};
    ItemDefPtr shield2{NewGameShield(100)};
    ItemDefPtr necklace{NewGameJewel(101, ITEM_NECKLACE, 10)};
    ItemDefPtr ring{NewGameJewel(102, ITEM_RING)};
    ItemDefPtr ring2{NewGameJewel(103, ITEM_RING)};
    ItemDefPtr arrows{NewGameMissile(104)};
    ItemDefPtr potion{NewPotionDef(BasicsOf(105), PotionData{})};

    Character c{};
    Party party{};
    ItemSlot held{};
    uint8_t pickLatch = 0, dropLatch = 0;
    // Map, x and y all differ, so a mix-up of the three shows in the drop test.
    const FloorPlace place{4, 7, 9};

    void SetUp() override {
        c.characterClass = CLASS_FIGHTER;
        c.race = RACE_HUMAN;
        c.hitPoints = c.hitPointsMax = 20;
        ClearFloorItems();
        ClearAdventureLog();
        gSettings.effectsOn = 0;
    }
    void TearDown() override {
        ClearFloorItems();
        ClearAdventureLog();
        gSettings = Settings{};
    }
    // An identified slot without charges. The game's sheet refuses to equip unidentified items, so
    // tests build slots by hand when they want that refusal.
    static ItemSlot Known(ItemDef* def, int32_t count = 1) { return ItemSlot{def, count, 1, 0}; }
    // One click on an equipment slot, with the latches released afterwards. The backpack goes
    // along because putting on a two-hander may move a worn shield into it.
    bool PressEquip(int slot, bool dropKey = false) {
        const bool acted = PressSheetEquipSlot(&c, slot, party.backpack, held, pickLatch, dropLatch, dropKey, place);
        pickLatch = dropLatch = 0;
        return acted;
    }
    // The same click for the party's own slots. It needs neither a slot number nor the backpack,
    // since nothing is checked for wearing and no shield has to make room.
    bool PressParty(ItemSlot& slot, bool dropKey = false) {
        const bool acted = PressSheetPartySlot(&c, slot, held, pickLatch, dropLatch, dropKey, place);
        pickLatch = dropLatch = 0;
        return acted;
    }
    // Fills the cells from first to the end with potions and leaves earlier cells alone; tests
    // then clear the few cells they want free.
    void FillBackpackFrom(int first) {
        for (int i = first; i < kBackpackSize; ++i) party.backpack[i] = Known(potion.get());
    }
};

// To be accepted an item must be identified, match the slot and, where its kind has race and
// profession flags, be allowed to the wearer. Missiles have no such flags, so they pass even with
// race 9 and class 12, values a helm is refused for. The hands rule covers the first shield slot
// alone: a Pikeman with a pike may fill slot 11 but not slot 10.
TEST_F(GameSheetItems, AcceptanceTable) {
    struct Case {
        const char* what;
        ItemDef* item;
        int slot;
        uint8_t identified;
        int race, profession;
        ItemDef* weapon;  // worn in the weapon slot
        bool accepted;
    };
    const Case cases[] = {
        {"helm on helm", helm.get(), EQUIP_HELM, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, true},
        {"helm on gloves", helm.get(), EQUIP_GLOVES, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, false},
        {"gloves on gloves", gloves.get(), EQUIP_GLOVES, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, true},
        {"ArmorSlot 0", slotZero.get(), EQUIP_HELM, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, false},
        {"ArmorSlot 6", slotSix.get(), EQUIP_GLOVES, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, false},
        {"unidentified helm", helm.get(), EQUIP_HELM, 0, RACE_HUMAN, CLASS_FIGHTER, nullptr, false},
        {"race flag 0", noElves.get(), EQUIP_HELM, 1, RACE_MELNAR, CLASS_FIGHTER, nullptr, false},
        {"race flag 0, other race", noElves.get(), EQUIP_HELM, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, true},
        {"profession flag 0", noMages.get(), EQUIP_HELM, 1, RACE_HUMAN, CLASS_MAGE, nullptr, false},
        {"damaged race 9", helm.get(), EQUIP_HELM, 1, 9, CLASS_FIGHTER, nullptr, false},
        {"damaged class 12", helm.get(), EQUIP_HELM, 1, RACE_HUMAN, 12, nullptr, false},
        {"necklace", necklace.get(), EQUIP_NECKLACE, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, true},
        {"necklace on a ring slot", necklace.get(), EQUIP_RING_1, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, false},
        {"ring 1", ring.get(), EQUIP_RING_1, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, true},
        {"ring 2", ring.get(), EQUIP_RING_2, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, true},
        {"helm on a ring slot", helm.get(), EQUIP_RING_2, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, false},
        {"missiles without flags", arrows.get(), EQUIP_MISSILES, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, true},
        {"missiles, damaged race", arrows.get(), EQUIP_MISSILES, 1, 9, 12, nullptr, true},
        {"unidentified missiles", arrows.get(), EQUIP_MISSILES, 0, RACE_HUMAN, CLASS_FIGHTER, nullptr, false},
        {"missiles on the weapon", arrows.get(), EQUIP_WEAPON, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, false},
        {"sword", sword.get(), EQUIP_WEAPON, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, true},
        {"potion on the weapon", potion.get(), EQUIP_WEAPON, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, false},
        {"shield, no weapon", shield.get(), EQUIP_SHIELD, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, true},
        {"shield, one hand", shield.get(), EQUIP_SHIELD, 1, RACE_HUMAN, CLASS_FIGHTER, sword.get(), true},
        {"shield, two hands", shield.get(), EQUIP_SHIELD, 1, RACE_HUMAN, CLASS_FIGHTER, pike.get(), false},
        {"shield on slot 11, Fighter", shield.get(), EQUIP_SECOND_SHIELD, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, false},
        {"shield on slot 11, Pikeman", shield.get(), EQUIP_SECOND_SHIELD, 1, RACE_HUMAN, CLASS_PIKEMAN, pike.get(),
         true},
        {"shield on slot 10, Pikeman, two hands", shield.get(), EQUIP_SHIELD, 1, RACE_HUMAN, CLASS_PIKEMAN,
         pike.get(), false},
        {"slot 12", sword.get(), 12, 1, RACE_HUMAN, CLASS_FIGHTER, nullptr, false},
    };
    for (const Case& k : cases) {
        c.race = static_cast<uint8_t>(k.race);
        c.characterClass = static_cast<uint8_t>(k.profession);
        // One character serves all rows, so the weapon slot is rewritten each time and a pike from
        // one row cannot decide the next.
        c.equipment[EQUIP_WEAPON] = k.weapon ? Known(k.weapon) : ItemSlot{};
        EXPECT_EQ(SheetSlotAcceptsItem(&c, k.slot, ItemSlot{k.item, 1, k.identified, 0}), k.accepted) << k.what;
    }
}

TEST_F(GameSheetItems, RefusedPutDownChangesNothing) {
    c.equipment[EQUIP_HELM] = Known(gloves.get());  // whatever a damaged save left there
    held = ItemSlot{helm.get(), 1, 0, 0};           // not identified
    // The refusal must come before any exchange: the unidentified helm stays on the pointer and
    // the gloves stay in the slot, although both sides hold an item.
    EXPECT_FALSE(PressEquip(EQUIP_HELM));
    EXPECT_EQ(held.item, helm.get());
    EXPECT_EQ(c.equipment[EQUIP_HELM].item, gloves.get());
    held = Known(helm.get());
    EXPECT_FALSE(PressEquip(EQUIP_RING_1));
    EXPECT_EQ(held.item, helm.get());
    EXPECT_EQ(c.equipment[EQUIP_RING_1].item, nullptr);
}

// One set of rows runs through both kinds of slot. In 60 onto 60 the slot takes 39 and the pointer
// keeps 21. A full slot of 99 trades places with the 5 held. A slot or pointer that ends up empty
// must also have a count of 0.
TEST_F(GameSheetItems, PutDownStacksSwapsAndPicks) {
    struct Case {
        const char* what;
        ItemSlot slot, held;
        int32_t slotCountAfter;
        ItemDef* slotAfter;
        ItemDef* heldAfter;
        int32_t heldCountAfter;
    };
    const Case cases[] = {
        {"into an empty slot", {}, Known(sword.get()), 1, sword.get(), nullptr, 0},
        {"60 onto 60", Known(stars.get(), 60), Known(stars.get(), 60), 99, stars.get(), stars.get(), 21},
        {"onto 99 swaps", Known(stars.get(), 99), Known(stars.get(), 5), 5, stars.get(), stars.get(), 99},
        {"exchange", Known(sword.get()), Known(stars.get(), 3), 3, stars.get(), sword.get(), 1},
        {"pick up", Known(stars.get(), 7), {}, 0, nullptr, stars.get(), 7},
    };
    // Both sides are set anew for each row, so no case depends on what the one before left behind.
    for (const Case& k : cases) {
        c.equipment[EQUIP_WEAPON] = k.slot;
        held = k.held;
        ASSERT_TRUE(PressEquip(EQUIP_WEAPON)) << k.what;
        EXPECT_EQ(c.equipment[EQUIP_WEAPON].item, k.slotAfter) << k.what;
        EXPECT_EQ(c.equipment[EQUIP_WEAPON].count, k.slotCountAfter) << k.what;
        EXPECT_EQ(held.item, k.heldAfter) << k.what;
        EXPECT_EQ(held.count, k.heldCountAfter) << k.what;
    }
    for (const Case& k : cases) {  // the party's slots, the pot among them, behave alike
        ItemSlot& slot = party.craftingPot[2];
        slot = k.slot;
        held = k.held;
        ASSERT_TRUE(PressParty(slot)) << k.what;
        EXPECT_EQ(slot.item, k.slotAfter) << k.what;
        EXPECT_EQ(slot.count, k.slotCountAfter) << k.what;
        EXPECT_EQ(held.count, k.heldCountAfter) << k.what;
    }
}

TEST_F(GameSheetItems, LatchesHoldUntilTheRelease) {
    c.equipment[EQUIP_WEAPON] = Known(sword.get());
    // Called directly, since PressEquip would release the latches. Both press functions share the
    // same pair, so a pick-up from the equipment also blocks the backpack slots until the latch is
    // cleared.
    ASSERT_TRUE(PressSheetEquipSlot(&c, EQUIP_WEAPON, party.backpack, held, pickLatch, dropLatch, false, place));
    EXPECT_EQ(pickLatch, 1);
    EXPECT_FALSE(PressSheetPartySlot(&c, party.backpack[0], held, pickLatch, dropLatch, false, place));
    EXPECT_FALSE(PressSheetEquipSlot(&c, EQUIP_WEAPON, party.backpack, held, pickLatch, dropLatch, false, place));
    EXPECT_EQ(held.item, sword.get()) << "the drag over other slots does nothing";
    pickLatch = 0;
    ASSERT_TRUE(PressSheetPartySlot(&c, party.backpack[0], held, pickLatch, dropLatch, false, place));
    EXPECT_EQ(dropLatch, 1);
}

TEST_F(GameSheetItems, TwoHanderBesideAShieldNeedsTwoEmptySlots) {
    c.equipment[EQUIP_SHIELD] = Known(shield.get());
    c.equipment[EQUIP_WEAPON] = Known(sword.get());
    FillBackpackFrom(0);
    // One free cell is not enough, although the shield is the one item that goes to the backpack
    // and the old weapon goes to the pointer. The check comes before any move, so after the
    // refusal all five places are as they were.
    party.backpack[30] = ItemSlot{};
    held = Known(pike.get());
    EXPECT_FALSE(PressEquip(EQUIP_WEAPON)) << "one empty slot";
    EXPECT_EQ(c.equipment[EQUIP_SHIELD].item, shield.get());
    EXPECT_EQ(c.equipment[EQUIP_WEAPON].item, sword.get());
    EXPECT_EQ(held.item, pike.get());
    EXPECT_EQ(party.backpack[30].item, nullptr);

    party.backpack[35] = ItemSlot{};
    ASSERT_TRUE(PressEquip(EQUIP_WEAPON)) << "two empty slots";
    EXPECT_EQ(party.backpack[30].item, shield.get()) << "the shield goes to the first empty slot";
    EXPECT_EQ(party.backpack[35].item, nullptr);
    EXPECT_EQ(c.equipment[EQUIP_SHIELD].item, nullptr);
    EXPECT_EQ(c.equipment[EQUIP_WEAPON].item, pike.get());
    EXPECT_EQ(held.item, sword.get()) << "the old weapon comes to the pointer";

    held = Known(shield2.get());
    EXPECT_FALSE(PressEquip(EQUIP_SHIELD)) << "no shield under a two-hander";
    // Becoming a Pikeman does not lift the hands rule from the first shield slot; it opens the
    // second one, which the rule does not cover.
    c.characterClass = CLASS_PIKEMAN;
    EXPECT_FALSE(PressEquip(EQUIP_SHIELD));
    ASSERT_TRUE(PressEquip(EQUIP_SECOND_SHIELD)) << "a Pikeman's second shield ignores the weapon";
    EXPECT_EQ(c.equipment[EQUIP_SECOND_SHIELD].item, shield2.get());
}

// Three presses on the same slot put on, pick up and put on again, so the maximum goes 30, 20, 30.
// A bonus applied twice or left behind would show as a wrong sum at the next step.
TEST_F(GameSheetItems, NecklaceBonusesFollowPickPutAndDrop) {
    held = Known(necklace.get());
    ASSERT_TRUE(PressEquip(EQUIP_NECKLACE));
    EXPECT_EQ(c.hitPointsMax, 30);
    ASSERT_TRUE(PressEquip(EQUIP_NECKLACE));
    EXPECT_EQ(c.hitPointsMax, 20) << "picked up";
    ASSERT_TRUE(PressEquip(EQUIP_NECKLACE));
    EXPECT_EQ(c.hitPointsMax, 30);
    held = Known(helm.get());  // armour bonuses are not the pointer's business
    ASSERT_TRUE(PressEquip(EQUIP_HELM));
    EXPECT_EQ(c.hitPointsMax, 30);

    // Any itemId other than 0 marks a floor slot as taken. A refused drop must leave the necklace,
    // its bonus and the log as they were, so the floor has to be checked before the bonus comes
    // off.
    for (int i = 0; i < kFloorItemSlots; ++i) gFloorItems[i].itemId = 1;  // every floor slot taken
    EXPECT_FALSE(PressEquip(EQUIP_NECKLACE, true));
    EXPECT_EQ(c.equipment[EQUIP_NECKLACE].item, necklace.get()) << "a full floor refuses the drop";
    EXPECT_EQ(c.hitPointsMax, 30) << "and the bonus stays";
    EXPECT_EQ(gAdventureLog.count, 0);

    ClearFloorItems();
    ASSERT_TRUE(PressEquip(EQUIP_NECKLACE, true));
    EXPECT_EQ(c.equipment[EQUIP_NECKLACE].item, nullptr);
    EXPECT_EQ(held.item, nullptr) << "D drops instead of picking up";
    EXPECT_EQ(c.hitPointsMax, 20);
    EXPECT_EQ(gFloorItems[0].itemId, necklace->id);
}

TEST_F(GameSheetItems, DropGoesToTheFirstFreeFloorSlotWithALogLine) {
    // With the first floor slot taken, the drop has to pass over it and use the second, copying
    // count, identified flag and charges and adding the place.
    gFloorItems[0].itemId = 5;  // taken
    ItemSlot slot{stars.get(), 12, 1, 3};
    ASSERT_TRUE(DropSheetItem(slot, place));
    EXPECT_EQ(slot.item, nullptr);
    const FloorItem& f = gFloorItems[1];
    EXPECT_EQ(f.itemId, stars->id);
    EXPECT_EQ(f.count, 12);
    EXPECT_EQ(f.identified, 1);
    EXPECT_EQ(f.charges, 3);
    EXPECT_EQ(f.map, 4);
    EXPECT_EQ(f.x, 7);
    EXPECT_EQ(f.y, 9);
    const AdventureLogEntry* line = GetAdventureLogLineFromNewest(0);
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line->text, "Dropped Test item (12x).");
    EXPECT_EQ(line->kind, kDropLogKind);

    // Dropped through a party slot with the drop key this time. The item stays unidentified on the
    // floor, and the log line must not give away its real name.
    ItemSlot unknown{helm.get(), 1, 0, 0};
    ASSERT_TRUE(PressParty(unknown, true));
    EXPECT_EQ(gFloorItems[2].identified, 0);
    EXPECT_STRNE(GetAdventureLogLineFromNewest(0)->text, "Dropped Test item.") << "unidentified: the placeholder";

    for (int i = 0; i < kFloorItemSlots; ++i) gFloorItems[i].itemId = 1;
    ItemSlot last = Known(sword.get());
    EXPECT_FALSE(PressParty(last, true));
    EXPECT_EQ(last.item, sword.get()) << "a full floor keeps the item";
    // Two drops succeeded, so there are two lines; the refused one adds none.
    EXPECT_EQ(gAdventureLog.count, 2);
    EXPECT_FALSE(DropSheetItem(last, place));
    // A drop refused under the drop key does not turn into a pick-up, so the pointer is still
    // empty.
    EXPECT_EQ(held.item, nullptr);
}

// The hold follows the same identification, flag and hands rules as the pointer, with one
// difference: a two-hander beside a worn shield has no target here, while the pointer moves the
// shield to the backpack when there is room.
TEST_F(GameSheetItems, HoldEquipTargetsAndRefusals) {
    struct Case {
        const char* what;
        ItemSlot item;
        int profession;
        ItemDef *weapon, *shieldWorn, *ring1;
        int target;
    };
    const Case cases[] = {
        {"sword", Known(sword.get()), CLASS_FIGHTER, nullptr, nullptr, nullptr, EQUIP_WEAPON},
        {"unidentified sword", ItemSlot{sword.get(), 1, 0, 0}, CLASS_FIGHTER, nullptr, nullptr, nullptr, -1},
        {"two-hander, shield worn", Known(pike.get()), CLASS_FIGHTER, nullptr, shield.get(), nullptr, -1},
        {"shield", Known(shield.get()), CLASS_FIGHTER, nullptr, nullptr, nullptr, EQUIP_SHIELD},
        {"shield under a two-hander", Known(shield.get()), CLASS_FIGHTER, pike.get(), nullptr, nullptr, -1},
        {"Pikeman's shield", Known(shield.get()), CLASS_PIKEMAN, pike.get(), nullptr, nullptr, EQUIP_SECOND_SHIELD},
        {"helm", Known(helm.get()), CLASS_FIGHTER, nullptr, nullptr, nullptr, EQUIP_HELM},
        {"ArmorSlot 6", Known(slotSix.get()), CLASS_FIGHTER, nullptr, nullptr, nullptr, -1},
        {"profession flag 0", Known(noMages.get()), CLASS_MAGE, nullptr, nullptr, nullptr, -1},
        {"necklace", Known(necklace.get()), CLASS_FIGHTER, nullptr, nullptr, nullptr, EQUIP_NECKLACE},
        {"ring, slot 6 empty", Known(ring.get()), CLASS_FIGHTER, nullptr, nullptr, nullptr, EQUIP_RING_1},
        {"ring, slot 6 taken", Known(ring.get()), CLASS_FIGHTER, nullptr, nullptr, ring2.get(), EQUIP_RING_2},
        {"missiles", Known(arrows.get()), CLASS_FIGHTER, nullptr, nullptr, nullptr, EQUIP_MISSILES},
        {"potion", Known(potion.get()), CLASS_FIGHTER, nullptr, nullptr, nullptr, -1},
    };
    for (const Case& k : cases) {
        c.characterClass = static_cast<uint8_t>(k.profession);
        c.equipment[EQUIP_WEAPON] = k.weapon ? Known(k.weapon) : ItemSlot{};
        c.equipment[EQUIP_SHIELD] = k.shieldWorn ? Known(k.shieldWorn) : ItemSlot{};
        c.equipment[EQUIP_RING_1] = k.ring1 ? Known(k.ring1) : ItemSlot{};
        EXPECT_EQ(ChooseSheetEquipTarget(&c, k.item), k.target) << k.what;
    }
    // The rows have no column for the race, so its flag is checked on its own, with a class that
    // the helm allows.
    c.race = RACE_MELNAR;
    c.characterClass = CLASS_FIGHTER;
    EXPECT_EQ(ChooseSheetEquipTarget(&c, Known(noElves.get())), -1) << "race flag 0";
}

TEST_F(GameSheetItems, HoldEquipExchangesWithTheBackpackSlot) {
    c.characterClass = CLASS_PIKEMAN;
    c.equipment[EQUIP_SECOND_SHIELD] = Known(shield2.get());
    party.backpack[4] = Known(shield.get());
    ASSERT_TRUE(EquipSheetItemFromBackpack(&c, party.backpack[4]));
    EXPECT_EQ(c.equipment[EQUIP_SECOND_SHIELD].item, shield.get());
    EXPECT_EQ(c.equipment[EQUIP_SHIELD].item, nullptr);
    EXPECT_EQ(party.backpack[4].item, shield2.get());

    // With both ring slots taken the second one is used, so the first ring stays on and the second
    // changes places with the one in the backpack.
    c.equipment[EQUIP_RING_1] = Known(ring2.get());
    c.equipment[EQUIP_RING_2] = Known(ring2.get());
    party.backpack[5] = Known(ring.get());
    ASSERT_TRUE(EquipSheetItemFromBackpack(&c, party.backpack[5]));
    EXPECT_EQ(c.equipment[EQUIP_RING_2].item, ring.get());
    EXPECT_EQ(party.backpack[5].item, ring2.get()) << "the old ring goes to the backpack slot";

    // The same necklace is tried twice: unidentified it stays in the backpack and gives nothing,
    // and setting the flag alone is enough for it to be worn and raise the maximum to 30.
    party.backpack[6] = ItemSlot{necklace.get(), 1, 0, 0};
    EXPECT_FALSE(EquipSheetItemFromBackpack(&c, party.backpack[6]));
    EXPECT_EQ(party.backpack[6].item, necklace.get());
    EXPECT_EQ(c.hitPointsMax, 20);
    party.backpack[6].identified = 1;
    ASSERT_TRUE(EquipSheetItemFromBackpack(&c, party.backpack[6]));
    EXPECT_EQ(c.hitPointsMax, 30);
}

TEST_F(GameSheetItems, PotFillsAndEmpties) {
    party.backpack[3] = Known(potion.get(), 4);
    // The whole stack of 4 goes into the first empty pot slot and leaves the backpack cell empty,
    // which is why the second call on that cell fails.
    ASSERT_TRUE(MoveItemIntoPot(party.backpack[3], party.craftingPot));
    EXPECT_EQ(party.craftingPot[0].item, potion.get());
    EXPECT_EQ(party.craftingPot[0].count, 4);
    EXPECT_FALSE(IsCraftingPotEmpty(&party));
    EXPECT_FALSE(MoveItemIntoPot(party.backpack[3], party.craftingPot)) << "an empty slot";

    for (ItemSlot& pot : party.craftingPot) pot = Known(helm.get());
    party.backpack[3] = Known(sword.get());
    EXPECT_FALSE(MoveItemIntoPot(party.backpack[3], party.craftingPot)) << "a full pot";
    EXPECT_EQ(party.backpack[3].item, sword.get());

    // Two free cells face a pot of more than two items. The pot is emptied from its first slot
    // into the first free cell, so the gloves reach cell 10 and a helm cell 20. The result 2 is
    // the number of items moved; the rest stay in their pot slots.
    FillBackpackFrom(0);
    party.backpack[10] = ItemSlot{};
    party.backpack[20] = ItemSlot{};
    party.craftingPot[0] = Known(gloves.get());
    EXPECT_EQ(EmptyCraftingPot(&party), 2);
    EXPECT_EQ(party.backpack[10].item, gloves.get());
    EXPECT_EQ(party.backpack[20].item, helm.get());
    EXPECT_EQ(party.craftingPot[0].item, nullptr);
    EXPECT_EQ(party.craftingPot[1].item, nullptr);
    EXPECT_EQ(party.craftingPot[2].item, helm.get()) << "stays when the backpack is full";
    EXPECT_EQ(party.craftingPot[3].item, helm.get());
}

// The hold runs for 150 frames, long enough to fire at 60 and again at 120 if the counter simply
// started over. It fires once because done stays set until the release, which clears both values;
// after that another full 60 frames are needed.
TEST(SheetHolds, CraftOnceOnTheSixtiethFrame) {
    int32_t frames = 0;
    uint8_t done = 0;
    int fired = 0, firedAt = 0;
    for (int f = 1; f <= 150; ++f) {
        if (StepCraftHold(frames, done, true)) {
            ++fired;
            firedAt = f;
        }
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedAt, 60);
    StepCraftHold(frames, done, false);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(done, 0);
    for (int f = 1; f < 60; ++f) EXPECT_FALSE(StepCraftHold(frames, done, true));
    EXPECT_TRUE(StepCraftHold(frames, done, true)) << "again after a release";
}

// Unlike the craft hold this one has no done flag: the counter returns to 0 when it fires, so a
// key kept down drops again after another 80 frames. Letting go early throws away the frames
// counted so far.
TEST(SheetHolds, DropEveryEightiethFrameAndResetOnRelease) {
    int32_t hold = 0;
    for (int f = 1; f < 80; ++f) EXPECT_FALSE(StepDropHold(hold, true));
    EXPECT_TRUE(StepDropHold(hold, true));
    EXPECT_EQ(hold, 0);
    StepDropHold(hold, true);
    StepDropHold(hold, false);
    EXPECT_EQ(hold, 0);
}

// The slide value runs from 0, hidden, to 1, fully in view, and is fed back into the step each
// frame.
TEST(SheetHolds, DropTargetSlidesInAndOut) {
    float s = 0.0f;
    s = StepDropTargetSlide(s, true);
    EXPECT_FLOAT_EQ(s, 0.22f);
    int frames = 1;
    // The frame limit ends the loop if the slide never reaches 1. The checks after it want exactly
    // 1.0, not a value close to it, in fewer than 40 frames.
    while (s < 1.0f && frames < 100) {
        s = StepDropTargetSlide(s, true);
        ++frames;
    }
    EXPECT_EQ(s, 1.0f);
    EXPECT_LT(frames, 40);
    EXPECT_EQ(GetDropTargetX(s), 596);
    // At full slide the left edge is x = 596, which is inside while 595 is not. Downwards 188 is
    // still inside and 189 is out.
    EXPECT_TRUE(IsOnDropTarget(s, 596, 147));
    EXPECT_TRUE(IsOnDropTarget(s, 638, 188));
    EXPECT_FALSE(IsOnDropTarget(s, 595, 160));
    EXPECT_FALSE(IsOnDropTarget(s, 610, 189));
    EXPECT_FALSE(IsOnDropTarget(0.0f, 639, 160)) << "out of sight";
    // The counter goes on from the slide in, so both directions together must fit in 200 frames,
    // and the value has to end at exactly 0.
    while (s > 0.0f && frames < 200) {
        s = StepDropTargetSlide(s, false);
        ++frames;
    }
    EXPECT_EQ(s, 0.0f);
}

}  // namespace
