/*
 * Checks that AddFloorItem and DropItemOnFloor store into the first free slot of gFloorItems, and
 * that they refuse an empty item or a full table. A slot counts as free while its itemId is below
 * 1. The fixture clears the table around each test.
 */
#include "world/floor_items.h"

#include <gtest/gtest.h>

namespace {

class FloorItems : public ::testing::Test {
protected:
    void SetUp() override { ClearFloorItems(); }
    void TearDown() override { ClearFloorItems(); }
};

TEST_F(FloorItems, ItemsGoIntoTheFirstFreeSlot) {
    gFloorItems[0].itemId = 3;
    gFloorItems[1].itemId = -1;  // below 1: free
    ASSERT_TRUE(AddFloorItem(12, 4, 5, 6, 7, 1, 2));
    const FloorItem& item = gFloorItems[1];
    EXPECT_EQ(item.itemId, 12);
    EXPECT_EQ(item.map, 4);
    EXPECT_EQ(item.x, 5);
    EXPECT_EQ(item.y, 6);
    EXPECT_EQ(item.count, 7);
    EXPECT_EQ(item.identified, 1);
    EXPECT_EQ(item.charges, 2);

    ItemDef def;
    def.id = 21;
    // The values after the definition are count, identified and charges; the drop must carry all
    // three over and take the id from the definition.
    ItemSlot slot{&def, 3, 1, 9};
    ASSERT_TRUE(DropItemOnFloor(slot, 2, 8, 9));
    EXPECT_EQ(gFloorItems[2].itemId, 21);
    EXPECT_EQ(gFloorItems[2].count, 3);
    EXPECT_EQ(gFloorItems[2].identified, 1);
    EXPECT_EQ(gFloorItems[2].charges, 9);

    EXPECT_FALSE(DropItemOnFloor(ItemSlot{}, 2, 8, 9));  // an empty slot drops nothing
    EXPECT_FALSE(AddFloorItem(0, 2, 8, 9, 1, 0, 0));          // nor an item without an id
    // Slot 3 is the next free one, so its 0 shows that neither refused call wrote there.
    EXPECT_EQ(gFloorItems[3].itemId, 0);
}

TEST_F(FloorItems, The10000thItemIsRefused) {
    // The remainder keeps x between 0 and 298 while the loop fills every slot.
    for (int i = 0; i < kFloorItemSlots; ++i) ASSERT_TRUE(AddFloorItem(1, 1, i % 299, 0, 1, 0, 0));
    EXPECT_FALSE(AddFloorItem(2, 1, 0, 0, 1, 0, 0));
    ItemDef def;
    def.id = 2;
    EXPECT_FALSE(DropItemOnFloor(ItemSlot{&def, 1, 0, 0}, 1, 0, 0));
    // Both refused items have id 2, so finding 1 everywhere proves that neither replaced a stored
    // one.
    for (const FloorItem& item : gFloorItems) ASSERT_EQ(item.itemId, 1);

    ClearFloorItems();
    for (const FloorItem& item : gFloorItems) ASSERT_EQ(item.itemId, 0);
}

}  // namespace
