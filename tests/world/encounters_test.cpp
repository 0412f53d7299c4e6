/*
 * Checks how encounters are added to gEncounters, found by id or by monster block, and released
 * again. The table is used as a packed list: adding takes the first free slot and lookups end
 * there, so a record behind a gap is not found. The fixture calls ClearEncounters around each
 * test, which also frees the blocks that records own.
 */
#include "world/encounters.h"

#include <gtest/gtest.h>

namespace {

class Encounters : public ::testing::Test {
protected:
    void SetUp() override { ClearEncounters(); }
    void TearDown() override { ClearEncounters(); }
};

TEST_F(Encounters, NewIdsFollowTheSlotBefore) {
    MonsterGroupBlock block;
    EXPECT_EQ(AddEncounter(1, 6, 9, &block), 1);
    const EncounterRecord& first = gEncounters[0];
    EXPECT_EQ(first.map, 1);
    EXPECT_EQ(first.x, 6);
    EXPECT_EQ(first.y, 9);
    EXPECT_EQ(first.groups, &block);
    EXPECT_EQ(first.groupsOwned, 0);
    EXPECT_EQ(first.done, 0);
    EXPECT_EQ(first.eventAfterBattle, 0);

    // Ids 2 and 5 leave a gap on purpose. The next record lands in slot 3 and gets 5 + 1 = 6,
    // where counting slots would have given 4.
    gEncounters[1].id = 2;
    gEncounters[2].id = 5;
    EXPECT_EQ(AddEncounter(2, 0, 0, nullptr), 6);
    EXPECT_EQ(gEncounters[3].id, 6);
}

TEST_F(Encounters, AFullTableStoresNothing) {
    // Storing i as x marks each slot, so the check of the last slot shows that the refused call
    // did not overwrite it.
    for (int i = 0; i < kEncounterSlots; ++i) ASSERT_EQ(AddEncounter(1, i, 0, nullptr), i + 1);
    EXPECT_EQ(AddEncounter(1, 5, 5, nullptr), 0);
    EXPECT_EQ(gEncounters[kEncounterSlots - 1].x, kEncounterSlots - 1);
}

TEST_F(Encounters, LookupsStopAtTheFirstFreeSlot) {
    MonsterGroupBlock shared, hidden;
    // Two records point at the same block, so the search by group must return id 4 from the lower
    // slot, not 9.
    gEncounters[0] = {4, &shared, 0, 1, 0, 0, 0, 0};
    gEncounters[1] = {9, &shared, 0, 1, 0, 0, 0, 0};
    gEncounters[3] = {12, &hidden, 0, 1, 0, 0, 0, 0};  // behind the free slot 2
    EXPECT_EQ(FindEncounterById(9), &gEncounters[1]);
    EXPECT_EQ(FindEncounterById(12), nullptr);
    EXPECT_EQ(FindEncounterById(-1), nullptr);
    EXPECT_EQ(FindEncounterIdByGroup(&shared), 4);
    EXPECT_EQ(FindEncounterIdByGroup(&hidden), 0);
    EXPECT_EQ(FindEncounterIdByGroup(nullptr), 0);
    // Emptied by hand so that this slot holds no pointer to the local block once the test returns.
    gEncounters[3] = EncounterRecord{};
}

TEST_F(Encounters, ClearingFreesOnlyOwnedBlocks) {
    // The sanitizer build reports a double or foreign free here.
    MonsterGroupBlock builtIn;
    builtIn.actorIds[0] = 1;
    // This block lives on the stack and is added without ownership; clearing must drop the pointer
    // without freeing it.
    AddEncounter(1, 0, 0, &builtIn);
    AddEncounter(1, 1, 0, nullptr);
    // Passing true hands the new block to the record, which must free it when it is replaced or
    // cleared.
    SetEncounterGroups(&gEncounters[1], new MonsterGroupBlock, true);
    SetEncounterGroups(&gEncounters[1], new MonsterGroupBlock, true);  // replaces and frees the first
    ClearEncounters();
    for (const EncounterRecord& encounter : gEncounters) {
        EXPECT_EQ(encounter.id, -1);
        EXPECT_EQ(encounter.groups, nullptr);
    }
    EXPECT_EQ(builtIn.actorIds[0], 1);
}

TEST(MonsterGroups, ClearingZeroesAllValues) {
    MonsterGroupBlock block;
    block.actorIds[35] = 3;
    block.percents[0] = 100;
    block.minCounts[9] = 1;
    block.maxCounts[20] = 4;
    ClearMonsterGroupBlock(&block);
    for (int i = 0; i < kMonsterGroupValues; ++i) {
        // The bitwise OR is 0 only when all four values are 0, so one check covers the four arrays
        // at index i.
        EXPECT_EQ(block.actorIds[i] | block.percents[i] | block.minCounts[i] | block.maxCounts[i], 0) << i;
    }
    ClearMonsterGroupBlock(nullptr);
}

}  // namespace
