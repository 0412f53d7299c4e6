// The saved game's world-table sections: a round trip into another world with the states play leaves
// behind, entries that match nothing, damaged counts and cut sections.
#include "frontend/save_table_sections.h"

#include <gtest/gtest.h>

#include <vector>

#include "fuzz/save_world_fixture.h"

namespace {

std::vector<uint8_t> Built(void (*build)(ByteWriter&)) {
    ByteWriter w;
    build(w);
    return w.bytes;
}

void Apply(void (*apply)(ByteReader&, const SaveSectionContext&), const std::vector<uint8_t>& bytes) {
    ByteReader r = MakeByteReader(bytes.data(), bytes.size());
    apply(r, SaveSectionContext{});
}

EventRecord* AreaEventInSlot(int slot) { return gAreaEvents[slot]; }

// What play changes in the fixture's tables; mirror gives the other world its own, different changes.
void ChangeTablesAsPlayWould(bool mirror) {
    const uint8_t on = mirror ? 0 : 1;
    gSearchEvents[0]->done = on;
    AreaEventInSlot(0)->done = on;        // event 7 on map 1
    AreaEventInSlot(3)->done = 1 - on;    // event 7 on map 3
    AreaEventInSlot(5)->done = on;        // event -2
    gScoutEvents[1]->done = on;
    gEncounters[1].done = on;
    gLocks[0].unlocked = on;
    gFountains[4].usesLeft = mirror ? 8 : 0;
    if (!mirror) {
        ChestRecord& chest = gChests[0];  // emptied and left open
        chest.opened = 1;
        chest.gold = 0;
        chest.itemIds = {};
        chest.itemCounts = {};
    }
    PortcullisRecord& gate = gPortcullises[0];
    gate.frame = mirror ? 0 : 1;
    gate.direction = mirror ? -1 : 1;  // saved while rising
    gate.tick = mirror ? 0 : 3;
    gLevers[2].state = mirror ? 0 : 2;
    gLevers[2].jammed = mirror ? 0 : 2;
    gSecretButtons[1].pressed = on;
    gWorldObjects[0].removed = on;
    ClearFloorItems();
    if (!mirror) {
        // Scattered over the table, as picking up and dropping leaves them.
        gFloorItems[40] = {kFixtureHelmId, 1, 1, 0, kFixtureMapA, 3, 4};
        gFloorItems[700] = {kFixturePotionId, 5, 0, 2, kFixtureMapB, 100, 298};
        gFloorItems[9998] = {kFixtureSwordId, 1, 1, 9, kFixtureMapA, 0, 0};
    } else {
        gFloorItems[0] = {kFixtureSwordId, 9, 0, 0, kFixtureMapB, 1, 1};
    }
    gEnvironmentSets[19].cloudOffsets[3][10] = mirror ? 1.0f : -419.5f;
}

class SaveTableSections : public ::testing::Test {
protected:
    void SetUp() override { BuildSaveFixtureWorld(); }
    void TearDown() override { ClearSaveFixtureWorld(); }
};

TEST_F(SaveTableSections, RoundTripIntoAnotherWorldRestoresEveryTable) {
    ChangeTablesAsPlayWould(false);
    std::vector<uint8_t> saved;
    BuildSaveFile(1, &saved);

    BuildSaveFixtureWorld();
    ChangeTablesAsPlayWould(true);
    ASSERT_TRUE(ApplyWholeSaveFile(saved));

    EXPECT_EQ(gSearchEvents[0]->done, 1);
    EXPECT_EQ(AreaEventInSlot(0)->done, 1);
    EXPECT_EQ(AreaEventInSlot(3)->done, 0);  // the same id on the other map kept its own flag
    EXPECT_EQ(AreaEventInSlot(5)->done, 1);  // negative id matched by id and map
    EXPECT_EQ(gScoutEvents[1]->done, 1);
    EXPECT_EQ(gEncounters[0].done, 0);
    EXPECT_EQ(gEncounters[1].done, 1);
    EXPECT_EQ(gLocks[0].unlocked, 1);
    EXPECT_EQ(gLocks[1].unlocked, 0);
    EXPECT_EQ(gFountains[0].usesLeft, 3);
    EXPECT_EQ(gFountains[4].usesLeft, 0);
    // The chest the content filled comes back open and empty; the unopened one still rolls its gold.
    EXPECT_EQ(gChests[0].opened, 1);
    EXPECT_EQ(gChests[0].gold, 0);
    for (int i = 0; i < kChestItems; ++i) {
        EXPECT_EQ(gChests[0].itemIds[i], 0) << i;
        EXPECT_EQ(gChests[0].itemCounts[i], 0) << i;
    }
    EXPECT_EQ(gChests[1].gold, -1);
    EXPECT_EQ(gPortcullises[0].direction, 1);
    EXPECT_EQ(gPortcullises[0].frame, 1);
    EXPECT_EQ(gPortcullises[0].tick, 3);
    EXPECT_EQ(gPortcullises[0].lastFrame, 3);
    EXPECT_EQ(gLevers[2].state, 2);
    EXPECT_EQ(gLevers[2].jammed, 1);
    EXPECT_EQ(gSecretButtons[1].pressed, 1);
    EXPECT_EQ(gWorldObjects[0].removed, 1);
    // Floor items packed to the front in table order.
    EXPECT_EQ(gFloorItems[0].itemId, kFixtureHelmId);
    EXPECT_EQ(gFloorItems[1].itemId, kFixturePotionId);
    EXPECT_EQ(gFloorItems[1].count, 5);
    EXPECT_EQ(gFloorItems[1].charges, 2);
    EXPECT_EQ(gFloorItems[1].map, kFixtureMapB);
    EXPECT_EQ(gFloorItems[1].y, 298);
    EXPECT_EQ(gFloorItems[2].itemId, kFixtureSwordId);
    EXPECT_EQ(gFloorItems[2].charges, 9);
    EXPECT_EQ(gFloorItems[3].itemId, 0);
    EXPECT_EQ(gFloorItems[9998].itemId, 0);
    EXPECT_EQ(gEnvironmentSets[19].cloudOffsets[3][10], -419.5f);
    EXPECT_EQ(gEnvironmentSets[0].cloudOffsets[0][0], -420.0f);
}

TEST_F(SaveTableSections, FreePortcullisSlotsOfEitherMarkAreLeftOut) {
    gPortcullises[0].id = 0;
    gPortcullises[1].id = -1;
    gPortcullises[7].id = 12;
    const std::vector<uint8_t> bytes = Built(WritePortcullisSection);
    ASSERT_EQ(bytes.size(), 4u + 8u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[4], 12);
}

TEST_F(SaveTableSections, EntriesThatMatchNothingAndDamagedCountsChangeNothingElse) {
    ByteWriter w;
    WriteU32(w, 0xFFFFFFFF);  // far more entries than follow
    WriteI32(w, 77);          // no such lock
    WriteU8(w, 1);
    WriteI32(w, 9);
    WriteU8(w, 5);            // stored as 1
    WriteI32(w, 4);
    Apply(ReadLocksSection, w.bytes);  // the last entry is cut short: the list ends before it
    EXPECT_EQ(FindLockById(9)->unlocked, 1);
    EXPECT_EQ(FindLockById(4)->unlocked, 0);

    // An events pair whose map no longer holds the event changes nothing; a cut first list ends the section.
    ByteWriter e;
    WriteU32(e, 2);
    WriteI32(e, 5);
    WriteI32(e, kFixtureMapB);
    WriteU8(e, 1);
    WriteI32(e, 5);
    Apply(ReadEventsSeenSection, e.bytes);
    EXPECT_EQ(gSearchEvents[0]->done, 0);
}

TEST_F(SaveTableSections, TeleportsSectionOfAnyLengthChangesNothing) {
    const std::vector<uint8_t> before = Built(WriteTeleportsSection);
    const std::vector<std::vector<uint8_t>> sections = {
        {}, {1}, {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}, {2, 0, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0, 7, 7}};
    for (const auto& bytes : sections) {
        Apply(ReadTeleportsSection, bytes);
        EXPECT_EQ(Built(WriteTeleportsSection), before);
        EXPECT_EQ(gTeleports[0].id, 2);
    }
}

TEST_F(SaveTableSections, GroundItemsFillTheWholeTableAndCutEntriesEndIt) {
    for (int i = 0; i < kFloorItemSlots; ++i) {
        gFloorItems[i] = {1 + i % 500, static_cast<uint8_t>(1 + i % 99), 0, 0, kFixtureMapA, i % 299, i / 299};
    }
    std::vector<uint8_t> bytes = Built(WriteGroundItemsSection);
    ASSERT_EQ(bytes.size(), 4u + 19u * kFloorItemSlots);
    ClearFloorItems();
    Apply(ReadGroundItemsSection, bytes);
    EXPECT_EQ(gFloorItems[9998].itemId, 1 + 9998 % 500);
    EXPECT_EQ(gFloorItems[9998].y, 9998 / 299);

    // Cut inside the third entry: it keeps its id and count, the rest of it and everything after is empty.
    bytes.resize(4 + 19 * 2 + 6);
    bytes[4 + 19 * 2 + 5] = 4;  // identified byte 4 reads as 1
    Apply(ReadGroundItemsSection, bytes);
    EXPECT_EQ(gFloorItems[2].itemId, 3);
    EXPECT_EQ(gFloorItems[2].count, 3);
    EXPECT_EQ(gFloorItems[2].identified, 1);
    EXPECT_EQ(gFloorItems[2].map, 0);
    EXPECT_EQ(gFloorItems[3].itemId, 0);
    EXPECT_EQ(gFloorItems[9998].itemId, 0);

    // No count at all still empties the table.
    Apply(ReadGroundItemsSection, std::vector<uint8_t>{1, 0});
    EXPECT_EQ(gFloorItems[0].itemId, 0);
}

TEST_F(SaveTableSections, MapBasicsCutShortLeavesTheMissingOffsets) {
    std::vector<uint8_t> bytes = Built(WriteMapBasicsSection);
    ASSERT_EQ(bytes.size(), 3524u);
    for (auto& set : gEnvironmentSets) {
        for (auto& row : set.cloudOffsets) row.fill(7.0f);
    }
    bytes.resize(4 + 44 * 4 + 8);
    Apply(ReadMapBasicsSection, bytes);
    EXPECT_EQ(gEnvironmentSets[0].cloudOffsets[3][10], -420.0f + 43.0f);
    EXPECT_EQ(gEnvironmentSets[1].cloudOffsets[0][1], -420.0f + 41.0f);
    EXPECT_EQ(gEnvironmentSets[1].cloudOffsets[0][2], 7.0f);
    EXPECT_EQ(gEnvironmentSets[19].cloudOffsets[0][0], 7.0f);
}

}  // namespace
