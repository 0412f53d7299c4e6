// Giving items to the backpack, its stacks and the floor, and the names items are shown by.
#include "party/give_items.h"

#include <gtest/gtest.h>

#include "core/text_table.h"
#include "party/party_fixtures.h"
#include "world/floor_items.h"

namespace {

// These ids stand for a stackable missile, a weapon that does not stack and a potion, which the
// fixture places in the first three table entries.
constexpr int32_t kArrowId = 30;
constexpr int32_t kSwordId = 31;
constexpr int32_t kPotionId = 32;

// The item table, party and floor are globals, so they are reset both before and after a test.
// Backpack slots point at item definitions, which is why freeing the definitions goes together
// with resetting the party.
class GiveItems : public ::testing::Test {
protected:
    void SetUp() override {
        FreeItemDefs();
        ResetParty(&gParty);
        ClearFloorItems();
        ItemBasics arrows = BasicsOf(kArrowId);
        arrows.stackable = true;
        arrows.name = "Arrows";
        gItemTable[0] = NewMissileDef(arrows, MissileData{});
        gItemTable[1] = NewTestWeapon(kSwordId);
        ItemBasics potion = BasicsOf(kPotionId);
        potion.name = "Healing Draught";
        gItemTable[2] = NewPotionDef(potion, PotionData{});
    }
    void TearDown() override {
        FreeItemDefs();
        ResetParty(&gParty);
        ClearFloorItems();
    }
    // Filling all slots removes the free-slot route, so a test can then open or replace single
    // slots. The id must already be in the item table, because the slots store the definition that
    // the lookup returns.
    void FillBackpack(int32_t itemId, int32_t count) {
        for (ItemSlot& slot : gParty.backpack) slot = ItemSlot{FindItemDefById(itemId), count, 1, 0};
    }
    // A floor entry is in use when its item id is at least 1.
    static int CountFloorItems() {
        int n = 0;
        for (const FloorItem& f : gFloorItems) n += f.itemId >= 1 ? 1 : 0;
        return n;
    }
};

// Slot 3 has room for 89 more arrows, but the empty slot 20 is used and the stack stays at 10. The
// new slot also takes over the identified flag and the charges from the call.
TEST_F(GiveItems, FreeSlotWinsOverAPartialStack) {
    FillBackpack(kSwordId, 1);
    gParty.backpack[3] = ItemSlot{FindItemDefById(kArrowId), 10, 1, 0};
    ClearItemSlot(&gParty.backpack[20]);
    EXPECT_EQ(GiveItemToParty(kArrowId, 5, 1, 2, 3, 0, 4), GIVE_FREE_SLOT);
    EXPECT_EQ(gParty.backpack[3].count, 10);
    EXPECT_EQ(gParty.backpack[20].item->id, kArrowId);
    EXPECT_EQ(gParty.backpack[20].count, 5);
    EXPECT_EQ(gParty.backpack[20].identified, 0);
    EXPECT_EQ(gParty.backpack[20].charges, 4);
}

// A stack holds at most 99, so 97 takes 2 of the 5 arrows and the other 3 go to the floor. The
// arguments 4, 10 and 11 become the map, x and y of that floor entry.
TEST_F(GiveItems, FullStacksSpillTheRestOntoTheFloor) {
    FillBackpack(kSwordId, 1);
    gParty.backpack[7] = ItemSlot{FindItemDefById(kArrowId), 97, 1, 0};
    EXPECT_EQ(GiveItemToParty(kArrowId, 5, 4, 10, 11, 1, 0), GIVE_ON_FLOOR);
    EXPECT_EQ(gParty.backpack[7].count, 99);
    const FloorItem& f = gFloorItems[0];
    EXPECT_EQ(f.itemId, kArrowId);
    EXPECT_EQ(f.count, 3);
    EXPECT_EQ(f.map, 4);
    EXPECT_EQ(f.x, 10);
    EXPECT_EQ(f.y, 11);
    EXPECT_EQ(f.identified, 1);
}

// The lower slot is topped up first: 98 takes 1, and the remaining 3 bring slot 9 from 50 to 53.
TEST_F(GiveItems, StacksTakeEverythingInSlotOrder) {
    FillBackpack(kSwordId, 1);
    gParty.backpack[2] = ItemSlot{FindItemDefById(kArrowId), 98, 1, 0};
    gParty.backpack[9] = ItemSlot{FindItemDefById(kArrowId), 50, 1, 0};
    EXPECT_EQ(GiveItemToParty(kArrowId, 4, 1, 0, 0, 1, 0), GIVE_STACKED);
    EXPECT_EQ(gParty.backpack[2].count, 99);
    EXPECT_EQ(gParty.backpack[9].count, 53);
    EXPECT_EQ(CountFloorItems(), 0);
    // A count of 0 leaves nothing over for the floor, so it is reported as stacked.
    EXPECT_EQ(GiveItemToParty(kArrowId, 0, 1, 0, 0, 1, 0), GIVE_STACKED);
}

// The backpack is full of the same sword, yet none of those slots takes another one.
TEST_F(GiveItems, NonStackableGoesToTheFloorWhenTheBackpackIsFull) {
    FillBackpack(kSwordId, 1);
    EXPECT_EQ(GiveItemToParty(kSwordId, 1, 2, 5, 6, 1, 0), GIVE_ON_FLOOR);
    EXPECT_EQ(gFloorItems[0].itemId, kSwordId);
}

TEST_F(GiveItems, NoFloorRoomChangesNothingAndFails) {
    FillBackpack(kSwordId, 1);
    gParty.backpack[5] = ItemSlot{FindItemDefById(kArrowId), 97, 1, 0};
    // A positive item id marks an entry as taken, so this leaves no room on the floor.
    for (FloorItem& f : gFloorItems) f.itemId = kSwordId;
    // Only 2 of the 5 arrows would fit and the other 3 have nowhere to go. The whole gift is
    // refused before any slot changes, so a caller never has to undo part of it.
    EXPECT_EQ(GiveItemToParty(kArrowId, 5, 1, 0, 0, 1, 0), GIVE_FAILED);  // the stack is not topped up
    EXPECT_EQ(gParty.backpack[5].count, 97);
    EXPECT_EQ(GiveItemToParty(kSwordId, 1, 1, 0, 0, 1, 0), GIVE_FAILED);
    EXPECT_EQ(GiveItemToParty(kArrowId, 2, 1, 0, 0, 1, 0), GIVE_STACKED);  // the stacks alone suffice
    EXPECT_EQ(gParty.backpack[5].count, 99);
}

TEST_F(GiveItems, UnknownIdFailsAndChangesNothing) {
    EXPECT_EQ(GiveItemToParty(999, 3, 1, 0, 0, 1, 0), GIVE_FAILED);
    EXPECT_TRUE(IsBackpackEmpty(&gParty));
    EXPECT_EQ(CountFloorItems(), 0);
}

// An unidentified item shows a placeholder for its category instead of its name. The count is
// appended only above 1, so 0 and 1 look the same. A null definition gives an empty string.
TEST_F(GiveItems, DisplayNames) {
    const ItemDef* potion = FindItemDefById(kPotionId);
    struct Case {
        bool identified;
        int32_t count;
        const char* expected;
    };
    const Case cases[] = {
        {false, 4, "?? Potion ?? (4x)"},
        {true, 1, "Healing Draught"},
        {true, 0, "Healing Draught"},
        {true, 3, "Healing Draught (3x)"},
    };
    for (const Case& c : cases) EXPECT_STREQ(GetItemDisplayName(potion, c.identified, c.count), c.expected);
    EXPECT_STREQ(GetItemDisplayName(nullptr, true, 5), "");
    ItemDefPtr odd(NewUnknownItemDef(BasicsOf(50)));
    EXPECT_STREQ(GetItemDisplayName(odd.get(), false, 1), "?? Unknown ??");
    // The placeholders have no Slovenian text: the column shown is the current language's.
    gLanguage = LANGUAGE_SLOVENIAN;
    EXPECT_STREQ(GetItemDisplayName(potion, false, 1), "");
    // The fixture does not reset the language, so it has to be put back here or later tests would
    // read the Slovenian column.
    gLanguage = LANGUAGE_ENGLISH;
}

}  // namespace
