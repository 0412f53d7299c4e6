/*
 * Checks that BuildCellBaseline turns the live map table gMaps into per-slot records in
 * gMapBaselines. Each test fills slots through MakeMap and WritableCellAt, runs the build, then
 * compares the record at the same slot index. Both arrays are global, so the fixture empties them
 * before and after every test.
 */
#include "world/cell_baseline.h"

#include <gtest/gtest.h>

#include "map_fixture.h"
namespace {

void ClearWorldMaps() {
    ClearMapTable();
    for (MapBaseline& entry : gMapBaselines) entry = MapBaseline{};
}

class CellBaseline : public ::testing::Test {
protected:
    void SetUp() override { ClearWorldMaps(); }
    void TearDown() override { ClearWorldMaps(); }
};

// The id is set before the reset, and the tests rely on ResetMapRecord leaving it alone, because
// slots with an id of 0 or below get no snapshots. The reset also gives the record its cells.
MapRecord* MakeMap(int slot, int32_t id) {
    MapRecord* map = &gMaps[slot];
    map->id = id;
    ResetMapRecord(map);
    return map;
}

TEST_F(CellBaseline, SnapshotsEveryNonOpenCellXMajorWithAllFields) {
    MapRecord* map = MakeMap(0, 1);
    map->encounterStepCounter = 37;
    MapCell* full = WritableCellAt(map, 40, 7);
    full->kind = 0;
    full->walls = {1, 2, 3, 250};
    full->levers = {4, 5, 6, 7};
    full->fountains = {8, 9, 10, 11};
    full->events = {12, 13, 14, 15};
    // 300 does not fit in a byte, so a snapshot that narrowed this field would fail the comparison
    // below.
    full->portcullises = {16, 17, 18, 300};
    full->passable = {0, 1, 0, 2};
    full->teleport = 19;
    full->mapWalls = 0;
    full->water = 1;
    full->roof = 1;
    full->overlayA = 20;
    full->overlayB = 21;
    full->mapSymbol = 22;
    // The write order here differs from the expected order, so the sorting must come from the
    // build: x first, then y, which puts (2, 3) before (2, 100).
    WritableCellAt(map, 298, 298)->water = 1;
    WritableCellAt(map, 2, 100)->walls[0] = 9;
    WritableCellAt(map, 2, 3)->teleport = 4;
    WritableCellAt(map, 41, 7)->mapSymbol = 0;  // written but still open: no snapshot

    BuildCellBaseline();

    const MapBaseline& entry = gMapBaselines[0];
    ASSERT_EQ(entry.count, 4);
    EXPECT_EQ(entry.stepCounter, 37);
    const int expected[4][2] = {{2, 3}, {2, 100}, {40, 7}, {298, 298}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(entry.snapshots[i].x, expected[i][0]) << i;
        EXPECT_EQ(entry.snapshots[i].y, expected[i][1]) << i;
    }
    const CellSnapshot& s = entry.snapshots[2];
    EXPECT_EQ(s.kind, 0);
    EXPECT_EQ(s.walls, full->walls);
    EXPECT_EQ(s.levers, full->levers);
    EXPECT_EQ(s.fountains, full->fountains);
    EXPECT_EQ(s.events, full->events);
    EXPECT_EQ(s.portcullises, full->portcullises);
    EXPECT_EQ(s.passable, full->passable);
    EXPECT_EQ(s.teleport, 19);
    EXPECT_EQ(s.mapWalls, 0);
    EXPECT_EQ(s.water, 1);
    EXPECT_EQ(s.roof, 1);
    EXPECT_EQ(s.overlayA, 20);
    EXPECT_EQ(s.overlayB, 21);
    EXPECT_EQ(s.mapSymbol, 22);
    EXPECT_EQ(entry.snapshots[1].walls[0], 9);
    EXPECT_EQ(entry.snapshots[0].teleport, 4);
}

TEST_F(CellBaseline, OpenMapsAndFreeSlotsGetEmptyEntries) {
    MakeMap(0, 1);
    WritableCellAt(MakeMap(1, 0), 5, 5)->water = 1;   // id 0: skipped
    WritableCellAt(MakeMap(2, -2), 5, 5)->water = 1;  // id below 0: skipped
    MapRecord* counted = MakeMap(3, 4);
    counted->encounterStepCounter = 8;
    gMaps[5].id = 9;  // never reset: no cells at all
    BuildCellBaseline();
    for (int slot : {0, 1, 2, 5, 6}) {
        EXPECT_EQ(gMapBaselines[slot].count, 0) << slot;
        EXPECT_EQ(gMapBaselines[slot].snapshots, nullptr) << slot;
    }
    EXPECT_EQ(gMapBaselines[1].stepCounter, 0);
    // An open map stores no snapshots, yet its step counter is still recorded.
    EXPECT_EQ(gMapBaselines[3].stepCounter, 8);
}

TEST_F(CellBaseline, ASecondBuildReplacesTheFirst) {
    MapRecord* first = MakeMap(0, 1);
    WritableCellAt(first, 1, 1)->roof = 1;
    MapRecord* second = MakeMap(1, 2);
    WritableCellAt(second, 2, 2)->roof = 1;
    BuildCellBaseline();
    ASSERT_EQ(gMapBaselines[1].count, 1);

    second->id = 0;  // the slot fell free
    // Map 0 now has (0, 0) and (1, 1). A build that appended to the old single snapshot would give
    // 3 instead of 2.
    WritableCellAt(first, 0, 0)->roof = 1;
    BuildCellBaseline();
    EXPECT_EQ(gMapBaselines[0].count, 2);
    EXPECT_EQ(gMapBaselines[0].snapshots[0].x, 0);
    EXPECT_EQ(gMapBaselines[1].count, 0);
    EXPECT_EQ(gMapBaselines[1].snapshots, nullptr);
}

}  // namespace
