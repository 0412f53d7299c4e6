/*
 * Checks the built-in locks, doors, chests, teleports and world objects against literal values,
 * reading the global record tables directly. Before each test the fixture empties the tables and
 * runs the four fill functions, so no case depends on what another left behind. The cases rely on
 * the record with id n sitting in slot n - 1, and where the end of a table is checked, the slot
 * after the last record must still hold id -1. The last case runs two of the fill functions again
 * over altered records and compares whole tables byte by byte.
 */
#include "view/world_records_builtin.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <utility>

#include "world/doors_chests.h"
#include "world/locks_traps.h"
#include "world/teleports_objects.h"

namespace {

class BuiltinRecords : public ::testing::Test {
protected:
    void SetUp() override {
        gLocks.fill(LockRecord{});
        gDoors.fill(DoorRecord{});
        gChests.fill(ChestRecord{});
        gTeleports.fill(TeleportRecord{});
        // World objects lose just their id here, while the four tables above get whole default
        // records. The other fields of an object keep their old content until
        // AddBuiltinWorldObjects writes them.
        for (WorldObject& o : gWorldObjects) o.id = -1;
        AddBuiltinTeleports();
        AddBuiltinWorldObjects();
        AddBuiltinLocks();
        AddBuiltinDoorsAndChests();
    }
};

TEST_F(BuiltinRecords, LocksInIdOrderWithTheirKeys) {
    struct Case {
        int32_t id;
        uint8_t difficulty, pins;
        int32_t key;
    };
    const Case cases[] = {{1, 0, 2, 0}, {2, 255, 6, 52}, {4, 70, 4, 79}, {8, 255, 6, 153}, {13, 15, 4, 0}};
    for (const Case& c : cases) {
        const LockRecord* lock = FindLockById(c.id);
        ASSERT_NE(lock, nullptr) << c.id;
        // Comparing the address, not just the id, pins the lock to slot id - 1; lock 13 must be
        // found in slot 12.
        EXPECT_EQ(lock, &gLocks[c.id - 1]);
        EXPECT_EQ(lock->difficulty, c.difficulty) << c.id;
        EXPECT_EQ(lock->pins, c.pins) << c.id;
        EXPECT_EQ(lock->keyItem, c.key) << c.id;
        EXPECT_EQ(lock->trap, 0);
        EXPECT_EQ(lock->unlocked, 0);
    }
    // Locks 1 to 13 take slots 0 to 12, so slot 13 is the first free one. An extra lock would show
    // up here.
    EXPECT_EQ(gLocks[13].id, -1);
}

TEST_F(BuiltinRecords, ChestsStartClosedWithUnrolledGold) {
    // Chest 4 has a real gold range, 250 to 300. The loop at the end finds exactly one such chest
    // among the 17, so the others have equal limits, like chest 12 with 200 and 200.
    const ChestRecord& c4 = gChests[3];
    EXPECT_EQ(c4.id, 4);
    EXPECT_EQ(c4.map, 4);
    EXPECT_EQ(c4.x, 9);
    EXPECT_EQ(c4.y, 4);
    EXPECT_EQ(c4.side, 1);
    EXPECT_EQ(c4.goldMin, 250);
    EXPECT_EQ(c4.goldMax, 300);
    EXPECT_EQ(c4.picture, 1u);
    const std::array<int32_t, kChestItems> ids4 = {12, 44, 45};
    const std::array<uint8_t, kChestItems> counts4 = {1, 1, 1};
    EXPECT_EQ(c4.itemIds, ids4);
    EXPECT_EQ(c4.itemCounts, counts4);

    const ChestRecord& c12 = gChests[11];
    EXPECT_EQ(c12.id, 12);
    EXPECT_EQ(c12.goldMin, 200);
    EXPECT_EQ(c12.goldMax, 200);
    EXPECT_EQ(c12.itemIds, (std::array<int32_t, kChestItems>{}));

    const ChestRecord& c1 = gChests[0];
    EXPECT_EQ(c1.lock, 3);
    EXPECT_EQ(c1.picture, 3u);
    // The last two checks mark the end of this chest's item list: entry 4 is item 46 with a count
    // of 35, and entry 5 holds 0.
    EXPECT_EQ(c1.itemIds[4], 46);
    EXPECT_EQ(c1.itemCounts[4], 35);
    EXPECT_EQ(c1.itemIds[5], 0);

    int goldRanges = 0;
    for (int slot = 0; slot < 17; ++slot) {
        const ChestRecord& c = gChests[slot];
        EXPECT_EQ(c.id, slot + 1);
        EXPECT_EQ(c.opened, 0);
        // The fill leaves gold at -1 even where both limits are equal, so an amount not yet rolled
        // stays distinct from a roll of 0.
        EXPECT_EQ(c.gold, -1);
        if (c.goldMin != c.goldMax) ++goldRanges;
    }
    EXPECT_EQ(goldRanges, 1);
    EXPECT_EQ(gChests[17].id, -1);
    EXPECT_EQ(gChests[16].itemIds[0], 133);
    EXPECT_EQ(gChests[16].lock, 12);
}

TEST_F(BuiltinRecords, DoorsAllSoundTheJailDoorAndOnlyDoorSixIsOfKindTwo) {
    // Each pair is the kind and the lock id of the door in that slot. Slot 4, for example, is door
    // 5, of kind 1 with lock 13, the last lock in the table.
    const std::array<std::pair<int32_t, int32_t>, 6> kindLock = {{{1, 1}, {1, 0}, {1, 4}, {1, 5}, {1, 13}, {2, 0}}};
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(gDoors[slot].id, slot + 1);
        EXPECT_EQ(gDoors[slot].kind, kindLock[slot].first);
        EXPECT_EQ(gDoors[slot].lock, kindLock[slot].second);
        EXPECT_EQ(gDoors[slot].openSound, 28);
        EXPECT_EQ(gDoors[slot].opening, 0);
        EXPECT_EQ(gDoors[slot].frame, 0);
    }
    EXPECT_EQ(gDoors[6].id, -1);
}

TEST_F(BuiltinRecords, TeleportsAndTheirPortalSets) {
    const TeleportRecord& t3 = gTeleports[2];
    EXPECT_EQ(t3.id, 3);
    EXPECT_EQ(t3.destMap, 3);
    EXPECT_EQ(t3.destX, 13);
    EXPECT_EQ(t3.destY, 5);
    EXPECT_EQ(t3.animated, 1);
    // Portal set 1 belongs to this teleport; teleports 1 and 2 have 0 in the same field, as
    // checked below.
    EXPECT_EQ(t3.portalSet, 1);
    EXPECT_EQ(t3.departureSound, 13);
    EXPECT_EQ(t3.arrivalSound, -1);
    EXPECT_EQ(t3.ask, 0);
    EXPECT_EQ(t3.text[0], '\0');
    EXPECT_EQ(gTeleports[0].portalSet, 0);
    EXPECT_EQ(gTeleports[1].portalSet, 0);
    EXPECT_EQ(gTeleports[1].destX, 17);
    EXPECT_EQ(gTeleports[1].departureSound, -1);
    EXPECT_EQ(gTeleports[3].destY, 11);
}

TEST_F(BuiltinRecords, WorldObjects) {
    const WorldObject& o1 = gWorldObjects[0];
    EXPECT_EQ(o1.id, 1);
    EXPECT_EQ(o1.map, 1);
    EXPECT_EQ(o1.x, 19);
    EXPECT_EQ(o1.y, 8);
    EXPECT_EQ(o1.facing, 3);
    EXPECT_EQ(o1.passable, 1);
    EXPECT_EQ(o1.kind, 2);
    EXPECT_EQ(o1.hasDestination, 1);
    EXPECT_EQ(o1.destMap, 14);
    EXPECT_EQ(o1.destX, 1);
    EXPECT_EQ(o1.destY, 8);
    EXPECT_EQ(o1.clickArea, (std::array<int32_t, 4>{100, 190, 225, 50}));
    // The two ladders lead to each other's cells.
    const WorldObject& o2 = gWorldObjects[1];
    EXPECT_EQ((std::array<int32_t, 3>{o2.map, o2.x, o2.y}), (std::array<int32_t, 3>{o1.destMap, o1.destX, o1.destY}));
    EXPECT_EQ((std::array<int32_t, 3>{o2.destMap, o2.destX, o2.destY}), (std::array<int32_t, 3>{o1.map, o1.x, o1.y}));

    const WorldObject& o35 = gWorldObjects[34];
    EXPECT_EQ(o35.id, 35);
    EXPECT_EQ(o35.map, 5);
    EXPECT_EQ(o35.x, 20);
    EXPECT_EQ(o35.y, 21);
    EXPECT_EQ(o35.facing, 2);
    EXPECT_EQ(o35.kind, 5);
    EXPECT_EQ(gWorldObjects[35].id, -1);

    std::set<std::pair<int32_t, int32_t>> graveCells;
    for (int slot = 0; slot < 35; ++slot) {
        const WorldObject& o = gWorldObjects[slot];
        EXPECT_EQ(o.id, slot + 1);
        EXPECT_EQ(o.removed, 0);
        EXPECT_EQ(o.reserved, 0);
        // Slots 5 to 34 hold the graves, ids 6 to 35. A set drops duplicates, so two graves on one
        // cell would leave fewer than 30 entries.
        if (slot >= 5) {
            EXPECT_EQ(o.map, 5);
            EXPECT_EQ(o.kind, 5);
            EXPECT_EQ(o.passable, 0);
            graveCells.insert({o.x, o.y});
        }
        // An object without a destination must carry -1 in the destination and click fields,
        // because 0 could be read as a real map or coordinate.
        if (o.hasDestination) continue;
        EXPECT_EQ(o.destMap, -1) << o.id;
        EXPECT_EQ(o.destX, -1) << o.id;
        EXPECT_EQ(o.destY, -1) << o.id;
        EXPECT_EQ(o.clickArea, (std::array<int32_t, 4>{-1, -1, -1, -1})) << o.id;
    }
    EXPECT_EQ(graveCells.size(), 30u);  // no two graves share a cell
    EXPECT_EQ(gWorldObjects[4].kind, 4);
    EXPECT_EQ(gWorldObjects[3].kind, 6);
}

TEST_F(BuiltinRecords, ASecondRunWritesTheSameRecords) {
    const auto chests = gChests;
    const auto objects = gWorldObjects;
    // These three fields are changed to values the built-in records do not have, so the second run
    // passes just when it writes them again.
    gChests[3].opened = 1;
    gChests[3].gold = 270;
    gWorldObjects[0].removed = 1;
    // No table is cleared in between, so the fill has to overwrite its records in place; appending
    // would change the free slots at the end.
    AddBuiltinWorldObjects();
    AddBuiltinDoorsAndChests();
    // The byte compare covers all fields and the unused tail of the table without listing them.
    EXPECT_EQ(0, std::memcmp(&chests, &gChests, sizeof chests));
    EXPECT_EQ(0, std::memcmp(&objects, &gWorldObjects, sizeof objects));
}

}  // namespace
