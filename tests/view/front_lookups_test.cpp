/*
 * Checks the lookups that find what stands next to the party: doors, portcullises, levers,
 * fountains, events, objects and the boat. Cell arithmetic turns a position and a facing into a
 * neighbouring cell and the side of that cell towards the party; the cell or the placement list
 * then gives an id, which is matched against the global record tables. Tests that touch the world
 * build it through MakeCurrentMap and fill in those globals, so the fixture clears them before and
 * after each one.
 */
#include "view/front_lookups.h"

#include <gtest/gtest.h>

#include "view_world_fixture.h"

namespace {

using view_fixture::ClearViewWorld;
using view_fixture::MakeCurrentMap;

// The tables are global, so records left by one test would otherwise be found by the next.
class FrontLookups : public ::testing::Test {
protected:
    void SetUp() override { ClearViewWorld(); }
    void TearDown() override { ClearViewWorld(); }
};

TEST(FrontCells, AheadAndNeighboursForEveryFacing) {
    struct Case {
        uint8_t facing;
        int32_t which;  // 0: ahead
        int32_t x, y;
        uint8_t side;
    };
    // Facing 0 steps to y + 1, 1 to x + 1, 2 to y - 1 and 3 to x - 1. Besides ahead, 1 is left, 2
    // right and 3 behind. The side is the step's direction turned by half: stepping in direction 1
    // meets side 3.
    const Case cases[] = {
        {0, 0, 10, 11, 2}, {1, 0, 11, 10, 3}, {2, 0, 10, 9, 0}, {3, 0, 9, 10, 1},
        {0, 1, 9, 10, 1},  {0, 2, 11, 10, 3}, {0, 3, 10, 9, 0},
        {1, 1, 10, 11, 2}, {1, 2, 10, 9, 0},  {1, 3, 9, 10, 1},
        {2, 1, 11, 10, 3}, {2, 2, 9, 10, 1},  {2, 3, 10, 11, 2},
        {3, 1, 10, 9, 0},  {3, 2, 10, 11, 2}, {3, 3, 11, 10, 3},
    };
    for (const Case& c : cases) {
        int32_t x = -1, y = -1;
        // Start values that no row expects, so an output left unwritten is noticed.
        uint8_t side = 9;
        const bool found = c.which == 0 ? GetFrontCell(10, 10, c.facing, &x, &y, &side)
                                        : GetNeighbourCell(10, 10, c.facing, c.which, &x, &y, &side);
        ASSERT_TRUE(found) << int(c.facing) << " " << c.which;
        EXPECT_EQ(x, c.x) << int(c.facing) << " " << c.which;
        EXPECT_EQ(y, c.y) << int(c.facing) << " " << c.which;
        EXPECT_EQ(side, c.side) << int(c.facing) << " " << c.which;
    }
    int32_t x = 0, y = 0;
    uint8_t side = 0;
    // Facings and neighbour numbers outside their range are refused, as are steps that leave the
    // map: from y = 298 there is no cell at 299.
    EXPECT_FALSE(GetFrontCell(10, 10, 4, &x, &y, &side));
    EXPECT_FALSE(GetNeighbourCell(10, 10, 0, 0, &x, &y, &side));
    EXPECT_FALSE(GetNeighbourCell(10, 10, 0, 4, &x, &y, &side));
    EXPECT_FALSE(GetFrontCell(5, 298, 0, &x, &y, &side));
    // Here x + 1 doesn't fit into an int32_t, so the edge has to be noticed without relying on the
    // sum.
    EXPECT_FALSE(GetFrontCell(INT32_MAX, 5, 1, &x, &y, &side));
}

TEST_F(FrontLookups, NothingAheadOfTheMapEdge) {
    MapRecord* map = MakeCurrentMap(3, 5, 298, 0);
    MapCell* own = WritableCellAt(map, 5, 298);
    // Everything is placed on the party's own cell, on the side a cell ahead would show. A lookup
    // that fell back to this cell at the edge would find it.
    own->levers[2] = 1;
    own->fountains[2] = 1;
    own->events[2] = 1;
    InitLeverRecord(&gLevers[0], 1, 1, 0, 0, 0, 0, 0, {0, 0, -1, -1}, {});
    InitFountainRecord(&gFountains[0], 1, 1, -1, 1, 1, 1, 0);
    gSearchEvents[0] = NewSearchEvent(0, 1, 3, 0, 0, 1, 1, 0);
    AddDoorPlacement(4, map, 5, 298, 2);
    gDoors[0].id = 4;
    EXPECT_EQ(FindLeverInFront(5, 298), nullptr);
    EXPECT_EQ(FindFountainInFront(5, 298), nullptr);
    EXPECT_EQ(FindEventInFront(5, 298), nullptr);
    EXPECT_EQ(FindDoorInFront(), nullptr);
    gWorld.facing = 4;
    EXPECT_EQ(FindDoorInFront(), nullptr);
    // There is a cell ahead of y = 297, but the facing is still 4, so nothing is found.
    EXPECT_EQ(FindLeverInFront(5, 297), nullptr);
}

TEST_F(FrontLookups, DoorsInFrontBesideAndBehind) {
    MapRecord* map = MakeCurrentMap(3, 10, 10, 1);
    // The ids differ from the slot numbers, so a lookup that used an id as an index would miss.
    for (int i = 0; i < 4; ++i) gDoors[i].id = 20 + i;
    AddDoorPlacement(20, map, 11, 10, 3);  // ahead
    AddDoorPlacement(21, map, 10, 11, 2);  // left
    AddDoorPlacement(22, map, 10, 9, 0);   // right
    AddDoorPlacement(23, map, 9, 10, 1);   // behind
    EXPECT_EQ(FindDoorInFront(), &gDoors[0]);
    EXPECT_EQ(FindDoorBesideParty(1), &gDoors[1]);
    EXPECT_EQ(FindDoorBesideParty(2), &gDoors[2]);
    EXPECT_EQ(FindDoorBesideParty(3), &gDoors[3]);
    // 0 and 4 name no neighbour here; the door ahead has its own function.
    EXPECT_EQ(FindDoorBesideParty(0), nullptr);
    EXPECT_EQ(FindDoorBesideParty(4), nullptr);
    // The wrong side of the right cell is another wall.
    EXPECT_EQ(FindDoorPlacementAt(map, 11, 10, 1), nullptr);
}

TEST_F(FrontLookups, AFreeFirstPlacementHidesTheRest) {
    MapRecord* map = MakeCurrentMap(3, 10, 10, 0);
    gDoors[0].id = 7;
    // Slot 0 is still free, which is enough to hide this matching placement in slot 1.
    map->doors[1] = DoorPlacement{7, 10, 11, 2};
    EXPECT_EQ(FindDoorPlacementAt(map, 10, 11, 2), nullptr);
    map->doors[0] = DoorPlacement{7, 10, 11, 2};
    EXPECT_EQ(FindDoorPlacementAt(map, 10, 11, 2), &gDoors[0]);
    EXPECT_EQ(FindDoorPlacementAt(nullptr, 10, 11, 2), nullptr);
}

TEST_F(FrontLookups, PortcullisByTheLowByteOfItsId) {
    MapRecord* map = MakeCurrentMap(3, 10, 10, 0);
    gPortcullises[0].id = 4;
    // 260 has the low byte 4, so it finds the portcullis with id 4.
    WritableCellAt(map, 10, 11)->portcullises[2] = 256 + 4;
    WritableCellAt(map, 10, 11)->portcullises[1] = 0;
    EXPECT_EQ(FindPortcullisOnCellSide(10, 11, 2), &gPortcullises[0]);
    EXPECT_EQ(FindPortcullisOnCellSide(10, 11, 1), nullptr);
    // Side 4 and a cell outside the map give null instead of being read.
    EXPECT_EQ(FindPortcullisOnCellSide(10, 11, 4), nullptr);
    EXPECT_EQ(FindPortcullisOnCellSide(-1, 11, 2), nullptr);
}

TEST_F(FrontLookups, ObjectsAndTheBoat) {
    MakeCurrentMap(3, 10, 10, 0);
    InitWorldObject(&gWorldObjects[0], 9, 3, 4, 4, 0, 0);
    // The removed object shares its cell with the next one and comes first in the table, so the
    // search has to pass over it.
    gWorldObjects[0].removed = 1;
    InitWorldObject(&gWorldObjects[1], 10, 3, 4, 4, 0, 0);
    InitWorldObject(&gWorldObjects[2], 5, 3, 6, 6, 0, 0);  // the sign shares the boat's id
    EXPECT_EQ(FindObjectAtCell(4, 4, 3), &gWorldObjects[1]);
    EXPECT_EQ(FindObjectAtCell(4, 4, 2), nullptr);
    EXPECT_EQ(FindObjectAtCell(0, 0, 0), nullptr);  // free slots are no objects
    gParty.boatMap = 3;
    gParty.boatX = 4;
    gParty.boatY = 4;
    // The boat wins over an object lying in the same cell.
    EXPECT_EQ(FindObjectAtCell(4, 4, 3), &gBoatObject);
    // Checked against the current map whatever map id is asked for.
    EXPECT_EQ(FindObjectAtCell(4, 4, 8), &gBoatObject);
    EXPECT_EQ(FindObjectAtCell(6, 6, 3), &gWorldObjects[2]);
    // With the boat on another map the object underneath is found again.
    gParty.boatMap = 2;
    EXPECT_EQ(FindObjectAtCell(4, 4, 3), &gWorldObjects[1]);
}

TEST_F(FrontLookups, LeverFountainAndEventOnTheWallAhead) {
    MapRecord* map = MakeCurrentMap(3, 10, 10, 2);
    // Facing 2 looks towards y - 1, and the wall seen there is side 0 of that cell.
    MapCell* ahead = WritableCellAt(map, 10, 9);
    ahead->levers[0] = 6;
    ahead->fountains[0] = 8;
    ahead->events[0] = 44;
    ahead->levers[2] = 7;  // the far side: not seen
    InitLeverRecord(&gLevers[3], 6, 1, 0, 0, 0, 0, 0, {0, 0, -1, -1}, {});
    InitLeverRecord(&gLevers[4], 7, 1, 0, 0, 0, 0, 0, {0, 0, -1, -1}, {});
    InitFountainRecord(&gFountains[2], 8, 1, 0, 1, 1, 1, 0);
    gAreaEvents[5] = NewAreaEvent(0, 44, 17, 0, 0, 1, 1, 0);  // another map's event
    // The records sit in slots 3, 2 and 5, so the match goes by id and not by position.
    EXPECT_EQ(FindLeverInFront(10, 10), &gLevers[3]);
    EXPECT_EQ(FindFountainInFront(10, 10), &gFountains[2]);
    EXPECT_EQ(FindEventInFront(10, 10), gAreaEvents[5]);
    // Now both tables hold an event with id 44, and the one from the search events is returned.
    gSearchEvents[9] = NewSearchEvent(0, 44, 3, 0, 0, 1, 1, 0);
    EXPECT_EQ(FindEventInFront(10, 10), gSearchEvents[9]);
    ahead->levers[0] = 0;
    EXPECT_EQ(FindLeverInFront(10, 10), nullptr);
}

TEST_F(FrontLookups, NearestFountainRing) {
    EXPECT_EQ(GetNearestFountainRing(), 0);  // no current map
    MapRecord* map = MakeCurrentMap(3, 20, 20, 0);
    EXPECT_EQ(GetNearestFountainRing(), 0);
    InitFountainRecord(&gFountains[0], 1, 1, 0, 1, 1, 1, 0);   // dry
    InitFountainRecord(&gFountains[1], 2, 1, -1, 1, 1, 1, 0);  // unlimited
    // Two cells away but dry, so it doesn't count.
    WritableCellAt(map, 22, 19)->fountains[3] = 1;
    EXPECT_EQ(GetNearestFountainRing(), 0);
    // Four cells off in both directions, which is ring 4.
    WritableCellAt(map, 16, 24)->fountains[0] = 2;
    EXPECT_EQ(GetNearestFountainRing(), 4);
    WritableCellAt(map, 20, 20)->fountains[1] = 2;  // the party's own cell
    // 0 means no fountain, so the party's own cell answers 1.
    EXPECT_EQ(GetNearestFountainRing(), 1);
    // An id without a record is passed over, and the farther fountain counts again.
    WritableCellAt(map, 20, 20)->fountains[1] = 3;  // no such record
    EXPECT_EQ(GetNearestFountainRing(), 4);
    // Beside the map's corner the square is cut, not read outside.
    gWorld.x = 0;
    gWorld.y = 0;
    EXPECT_EQ(GetNearestFountainRing(), 0);
}

}  // namespace
