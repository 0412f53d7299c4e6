/*
 * Exercises how world objects and teleports receive their destinations. Objects are matched by map
 * and position, while a teleport is reached through the id stored in a map cell, so that test has
 * to build a map first. The fixture empties the global tables around each test, which keeps one
 * test's records out of the next.
 */
#include "world/teleports_objects.h"

#include <gtest/gtest.h>

#include "map_fixture.h"
#include "world/map_record.h"
namespace {

class Destinations : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        gTeleports.fill(TeleportRecord{});
        gWorldObjects.fill(WorldObject{});
        ClearMapTable();
    }
};

TEST_F(Destinations, ObjectsWithoutADestinationAreSkipped) {
    InitWorldObject(&gWorldObjects[0], 1, 3, 4, 5, 0, 1);
    InitWorldObject(&gWorldObjects[1], 2, 3, 4, 5, 0, 1);
    // Set after InitWorldObject, because that call clears the flag. Object 0 stays without it and
    // must be passed over although it comes first on the same cell.
    gWorldObjects[1].hasDestination = 1;
    InitWorldObject(&gWorldObjects[2], 3, 3, 4, 5, 0, 1);
    gWorldObjects[2].hasDestination = 1;
    SetObjectDestination(3, 4, 5, 20, 21);
    EXPECT_EQ(gWorldObjects[0].destMap, -1);
    // The map id passed in both finds the object and becomes its destMap.
    EXPECT_EQ(gWorldObjects[1].destMap, 3);
    EXPECT_EQ(gWorldObjects[1].destX, 20);
    EXPECT_EQ(gWorldObjects[1].destY, 21);
    EXPECT_EQ(gWorldObjects[2].destX, -1);  // only the first
    SetObjectDestination(3, 9, 9, 1, 1);     // no object there: nothing
    EXPECT_EQ(gWorldObjects[2].destX, -1);
}

TEST_F(Destinations, InitWorldObjectGivesTheDefaultsAndKeepsTheKind) {
    WorldObject object;
    // Of the four fields set here, the call overwrites all but kind.
    object.kind = 6;
    object.removed = 1;
    object.hasDestination = 1;
    object.destX = 4;
    InitWorldObject(&object, 8, 2, 3, 4, 2, 0);
    EXPECT_EQ(object.id, 8);
    EXPECT_EQ(object.facing, 2);
    EXPECT_EQ(object.passable, 0);
    EXPECT_EQ(object.kind, 6);
    EXPECT_EQ(object.hasDestination, 0);
    EXPECT_EQ(object.clickArea, (std::array<int32_t, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(object.destMap, -1);
    EXPECT_EQ(object.destX, -1);
    EXPECT_EQ(object.destY, -1);
    EXPECT_EQ(object.removed, 0);
}

TEST_F(Destinations, TeleportsChangeOnlyThroughACellWithAnExistingTeleport) {
    MapRecord* map = &gMaps[2];
    map->id = 3;
    ResetMapRecord(map);
    gTeleports[0].id = 4;
    // Starts at 9, a map no call below passes in, so a wrong write shows up.
    gTeleports[0].destMap = 9;
    WritableCellAt(map, 10, 10)->teleport = 4;
    WritableCellAt(map, 11, 10)->teleport = 5;  // no such record
    WritableCellAt(map, 12, 10)->teleport = 0;
    struct Case {
        int32_t mapId, x, y;
    };
    // In order: a teleport id without a record, a cell holding 0, a cell never given a teleport, a
    // map that is not set up, x below the map, and y one past the last row of a 299 by 299 map.
    for (const Case& c : {Case{3, 11, 10}, Case{3, 12, 10}, Case{3, 13, 10}, Case{4, 10, 10}, Case{3, -1, 10},
                          Case{3, 10, 299}}) {
        SetTeleportDestination(c.mapId, c.x, c.y, 1, 2);
        EXPECT_EQ(gTeleports[0].destMap, 9) << c.mapId << " " << c.x << "," << c.y;
    }
    SetTeleportDestination(3, 10, 10, 1, 2);
    EXPECT_EQ(gTeleports[0].destMap, 3);
    EXPECT_EQ(gTeleports[0].destX, 1);
    EXPECT_EQ(gTeleports[0].destY, 2);
    EXPECT_EQ(FindTeleportById(4), &gTeleports[0]);
    EXPECT_EQ(FindTeleportById(0), nullptr);
}

}  // namespace
