/*
 * Checks chest set-up, chest and door lookups and the gold roll against the global tables gChests
 * and gDoors. The Chests fixture refills gChests with default records before and after each of its
 * tests, so a test writes just the slots it needs. The door test has no fixture and clears gDoors
 * itself at both ends.
 */
#include "world/doors_chests.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class Chests : public ::testing::Test {
protected:
    void SetUp() override { gChests.fill(ChestRecord{}); }
    void TearDown() override { gChests.fill(ChestRecord{}); }
};

// Leaves opened and lock at 0, both item lists empty and picture at 1, for tests that depend only
// on id, cell, side and gold range.
void MakeChest(ChestRecord* chest, int32_t id, int32_t map, int32_t x, int32_t y, uint8_t side, int32_t goldMin,
               int32_t goldMax) {
    InitChestRecord(chest, id, map, x, y, side, 0, 0, goldMin, goldMax, {}, {}, 1);
}

TEST_F(Chests, InitFillsEveryField) {
    ChestRecord chest;
    // A stale amount, so the -1 expected below proves that initialising overwrites gold.
    chest.gold = 44;
    InitChestRecord(&chest, 3, 2, 10, 11, 1, 1, 7, 5, 9, {4, 5, 0, 0, 0, 0, 0, 0, 0, 12},
                    {1, 2, 0, 0, 0, 0, 0, 0, 0, 3}, 4);
    EXPECT_EQ(chest.id, 3);
    EXPECT_EQ(chest.map, 2);
    EXPECT_EQ(chest.x, 10);
    EXPECT_EQ(chest.y, 11);
    EXPECT_EQ(chest.side, 1);
    EXPECT_EQ(chest.opened, 1);
    EXPECT_EQ(chest.lock, 7);
    EXPECT_EQ(chest.goldMin, 5);
    EXPECT_EQ(chest.goldMax, 9);
    EXPECT_EQ(chest.gold, -1);
    EXPECT_EQ(chest.itemIds[9], 12);
    EXPECT_EQ(chest.itemCounts[1], 2);
    EXPECT_EQ(chest.picture, 4u);
    // No argument carries this rectangle; InitChestRecord has to supply it.
    EXPECT_EQ(chest.hoverRect, (std::array<float, 4>{160.0f, 160.0f, 112.0f, 90.0f}));
}

TEST_F(Chests, LookupsByIdAndByCellIgnoringTheSide) {
    MakeChest(&gChests[0], 1, 2, 5, 5, 0, 0, 0);
    // Slots 2 and 3 share map 3, cell 7,8 and differ in side. The lookup takes no side and must
    // return the lower slot, after passing the unused slot 1.
    MakeChest(&gChests[2], 4, 3, 7, 8, 2, 0, 0);
    MakeChest(&gChests[3], 5, 3, 7, 8, 0, 0, 0);
    EXPECT_EQ(FindChestAt(3, 7, 8), &gChests[2]);
    EXPECT_EQ(FindChestAt(2, 7, 8), nullptr);
    EXPECT_EQ(FindChestAt(3, 8, 7), nullptr);
    EXPECT_EQ(FindChestById(5), &gChests[3]);
    EXPECT_EQ(FindChestById(-1), nullptr);
    EXPECT_EQ(FindChestById(2), nullptr);
}

TEST_F(Chests, GoldIsRolledOnceInsideItsRange) {
    std::srand(7);
    struct Case {
        int32_t goldMin, goldMax, low, high;
    };
    // A minimum of 0 or less leaves gold at -1. A maximum at or below the minimum gives the
    // minimum, so 50..3 yields 50. In the last row goldMax + 1 would overflow int32_t, so the span
    // must not be computed that way.
    for (const Case& c : {Case{0, 100, -1, -1}, Case{-5, 10, -1, -1}, Case{50, 50, 50, 50}, Case{50, 49, 50, 50},
                          Case{50, 3, 50, 50}, Case{10, 20, 10, 20}, Case{1, 2147483647, 1, 2147483647}}) {
        // Repeats each row on fresh chests, since a single random draw could land inside the range
        // by luck.
        for (int roll = 0; roll < 50; ++roll) {
            ChestRecord chest;
            MakeChest(&chest, 1, 1, 0, 0, 0, c.goldMin, c.goldMax);
            RollChestGold(&chest);
            EXPECT_GE(chest.gold, c.low) << c.goldMin << ".." << c.goldMax;
            EXPECT_LE(chest.gold, c.high) << c.goldMin << ".." << c.goldMax;
            const int32_t first = chest.gold;
            RollChestGold(&chest);
            EXPECT_EQ(chest.gold, first);  // rolled once only
        }
    }
    RollChestGold(nullptr);
}

TEST(Doors, FindDoorByIdNeverFindsAFreeSlot) {
    gDoors.fill(DoorRecord{});
    // Slots 0 to 3 stay free, so the search has to continue past them to reach id 9.
    gDoors[4].id = 9;
    EXPECT_EQ(FindDoorById(9), &gDoors[4]);
    EXPECT_EQ(FindDoorById(-1), nullptr);
    EXPECT_EQ(FindDoorById(8), nullptr);
    gDoors.fill(DoorRecord{});
}

}  // namespace
