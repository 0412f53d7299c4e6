/*
 * Tests the map record itself: lookup by id, what a reset clears and keeps, the operations on
 * single cells, the door list, and the storage beneath the grid. Cells live in tiles that are
 * created on the first write, while reads elsewhere on a grid that has been reset give an open
 * cell. Several checks therefore count tiles to show that reading or resetting stores nothing.
 * Most tests use a record of their own; the id lookup works on the global table and clears it
 * before and after.
 */
#include "world/map_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "map_fixture.h"
namespace {

class MapTable : public ::testing::Test {
protected:
    void SetUp() override { ClearMapTable(); }
    void TearDown() override { ClearMapTable(); }
};

int CountStoredTiles(const MapRecord& map) {
    int count = 0;
    // A null tile pointer means that nothing in that part of the map has been written, so its
    // cells read as open.
    for (const auto& tile : map.cells.tiles) count += tile != nullptr;
    return count;
}

// Gives fields values an open cell does not have: walls, events and water are non-zero, while
// passable and mapWalls are 0 where an open cell has 1. A field that wrongly survives, or is
// wrongly cleared, then shows in a whole-cell comparison.
MapCell DirtyCell() {
    MapCell cell;
    cell.kind = 0;
    cell.walls = {5, 5, 5, 5};
    cell.levers = {3, 3, 3, 3};
    cell.fountains = {4, 4, 4, 4};
    cell.events = {7, 7, 7, 7};
    cell.portcullises = {8, 8, 8, 8};
    cell.passable = {0, 0, 0, 0};
    cell.teleport = 9;
    cell.mapWalls = 0;
    cell.water = 1;
    cell.roof = 1;
    cell.overlayA = 2;
    cell.overlayB = 3;
    cell.mapSymbol = 6;
    return cell;
}

TEST_F(MapTable, FindMapIndexByIdTakesTheFirstMatchingSlot) {
    gMaps[0].id = 1;
    gMaps[1].id = 7;
    gMaps[2].id = 7;
    // The other slots get ids from 103 up, so id 198 sits at index 98. Slots 40 and 60 are then
    // set to 0 to have two equal ids further on.
    for (int i = 3; i < kMapCount; ++i) gMaps[i].id = 100 + i;
    gMaps[40].id = 0;
    gMaps[60].id = 0;
    struct Case {
        int32_t id;
        int32_t expected;
    };
    // Id 0 is looked up like any other and finds slot 40 before slot 60. Ids that no slot has, -1
    // among them, give -1.
    for (const Case& c : {Case{1, 0}, Case{7, 1}, Case{0, 40}, Case{55, -1}, Case{-1, -1}, Case{198, 98}}) {
        EXPECT_EQ(FindMapIndexById(c.id), c.expected) << "id " << c.id;
    }
    EXPECT_EQ(FindMapById(7), &gMaps[1]);
    EXPECT_EQ(FindMapById(55), nullptr);
}

TEST(MapRecordReset, ClearsEverythingButIdentityAndPresentation) {
    // Kept on the heap because the record is large: the explored grid alone has 299 x 299 = 89,401
    // entries.
    auto map = std::make_unique<MapRecord>();
    // Made-up addresses are enough, as the test only compares the pointers and never follows them.
    SpriteAnimPlayer* weather = reinterpret_cast<SpriteAnimPlayer*>(0x10);
    SpriteAnimPlayer* backdrop = reinterpret_cast<SpriteAnimPlayer*>(0x20);
    CellOverlayAnimation overlay;
    map->id = 12;
    std::strcpy(map->name, "Old Well");
    map->indoor = 1;
    map->environmentSet = 7;
    map->weatherAnimation = weather;
    map->backdropAnimation = backdrop;
    map->overlays[0] = &overlay;
    map->ambientTimer = 77;
    map->ambientLast = 3;
    *WritableCellAt(map.get(), 0, 0) = DirtyCell();
    *WritableCellAt(map.get(), 298, 298) = DirtyCell();
    *WritableCellAt(map.get(), 150, 20) = DirtyCell();
    map->explored[298][0] = 1;
    map->explored[3][4] = 1;
    for (DoorPlacement& door : map->doors) door = {9, 1, 2, 3};
    for (MapNote& note : map->notes) {
        note.used = 1;
        note.x = 4.0f;
        note.y = 5.0f;
        std::strcpy(note.text, "gold here");
    }
    for (auto& row : map->ambientSounds) row.fill(33);
    map->ambientCounts.fill(9);
    map->footstepSound = 5;
    map->musicTrack = 6;
    map->encounterActors.fill(11);
    map->encounterPercents.fill(50);
    map->encounterMaxCounts.fill(9);
    map->encounterMaxGroups = 4;
    map->encounterChance = 30;
    map->encounterStepThreshold = 99;
    map->encounterStepCounter = 1234;
    map->scriptHook = [] {};
    map->itemUseHook = [](int32_t, int32_t, int32_t, int32_t) { return true; };

    ResetMapRecord(map.get());

    ASSERT_TRUE(MapHasCells(map.get()));
    // The map still counts as having cells although no tile is stored, so an empty map costs no
    // tiles yet can be read everywhere.
    EXPECT_EQ(CountStoredTiles(*map), 0);
    for (int32_t x = 0; x < kMapSize; ++x) {
        for (int32_t y = 0; y < kMapSize; ++y) {
            // ASSERT stops at the first wrong cell; with EXPECT, one mistake in the reset could
            // print tens of thousands of failures.
            ASSERT_EQ(*CellAt(map.get(), x, y), MapCell{}) << x << "," << y;
            ASSERT_EQ(map->explored[x][y], 0) << x << "," << y;
        }
    }
    for (const DoorPlacement& door : map->doors) EXPECT_EQ(door.doorId, -1);
    for (const MapNote& note : map->notes) {
        EXPECT_EQ(note.used, 0);
        EXPECT_EQ(note.x, 0.0f);
        EXPECT_EQ(note.y, 0.0f);
        EXPECT_EQ(note.text[0], '\0');
    }
    for (int i = 0; i < kMapEncounterActors; ++i) {
        EXPECT_EQ(map->encounterActors[i], 0);
        EXPECT_EQ(map->encounterPercents[i], 0);
        // Not everything goes back to zero: the largest counts return to 4, the groups to 2, the
        // chance to 1 and the step threshold to 10. Map builds rely on these for settings they do
        // not list.
        EXPECT_EQ(map->encounterMaxCounts[i], 4);
    }
    EXPECT_EQ(map->encounterMaxGroups, 2);
    EXPECT_EQ(map->encounterChance, 1);
    EXPECT_EQ(map->encounterStepThreshold, 10);
    EXPECT_EQ(map->encounterStepCounter, 0);
    for (const auto& row : map->ambientSounds) {
        for (int32_t sound : row) EXPECT_EQ(sound, 0);
    }
    for (uint8_t count : map->ambientCounts) EXPECT_EQ(count, 0);
    EXPECT_EQ(map->footstepSound, 0);
    EXPECT_EQ(map->musicTrack, 0);
    // Cleared although the weather and backdrop pointers are kept, so code that resets a map has
    // to set this again afterwards.
    EXPECT_EQ(map->environmentSet, 0);
    EXPECT_EQ(map->scriptHook, nullptr);
    EXPECT_EQ(map->itemUseHook, nullptr);
    // Kept.
    EXPECT_EQ(map->id, 12);
    EXPECT_STREQ(map->name, "Old Well");
    EXPECT_EQ(map->indoor, 1);
    EXPECT_EQ(map->weatherAnimation, weather);
    EXPECT_EQ(map->backdropAnimation, backdrop);
    EXPECT_EQ(map->overlays[0], &overlay);
    EXPECT_EQ(map->ambientTimer, 77);
    EXPECT_EQ(map->ambientLast, 3);
}

// Describes one operation: apply runs on a dirty cell, and expected builds the complete cell it
// should leave behind.
struct CellCase {
    const char* name;
    void (*apply)(MapCell* cell);
    MapCell (*expected)();
};

// The test framework finds this overload by the argument's type and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class CellOperations : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellOperations, LeaveExactlyTheirFields) {
    MapCell cell = DirtyCell();
    GetParam().apply(&cell);
    EXPECT_EQ(cell, GetParam().expected());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CellOperations,
    ::testing::Values(
        CellCase{"ResetKeepsEventsPortcullisesTeleport", [](MapCell* c) { ResetMapCell(c); },
                 [] {
                     // Starts from an open cell, so each field not named here is expected to have
                     // been reset.
                     MapCell e;
                     e.events = {7, 7, 7, 7};
                     e.portcullises = {8, 8, 8, 8};
                     e.teleport = 9;
                     return e;
                 }},
        CellCase{"AltAlsoKeepsWaterRoofOverlays", [](MapCell* c) { ResetMapCellAlt(c); },
                 [] {
                     // The same three fields survive as in the plain reset, and water, roof and
                     // both overlay fields stay with them.
                     MapCell e;
                     e.events = {7, 7, 7, 7};
                     e.portcullises = {8, 8, 8, 8};
                     e.teleport = 9;
                     e.water = 1;
                     e.roof = 1;
                     e.overlayA = 2;
                     e.overlayB = 3;
                     return e;
                 }},
        CellCase{"UniformStoresCode200", [](MapCell* c) { SetCellWallsUniform(c, 200, 1, 0, 1, 0); },
                 [] {
                     // Starts from the dirty cell instead, because the wall setters must leave
                     // everything except walls and passable flags alone. Code 200 is above 127, so
                     // storing it in a signed byte on the way would change it.
                     MapCell e = DirtyCell();
                     e.walls = {200, 200, 200, 200};
                     e.passable = {1, 0, 1, 0};
                     return e;
                 }},
        CellCase{"WallsPerSide", [](MapCell* c) { SetCellWalls(c, 1, 2, 255, 0, 0, 1, 1, 0); },
                 [] {
                     // The arguments are four walls followed by four flags, both in side order, so
                     // 0 belongs to wall 3 and the next 0 to flag 0.
                     MapCell e = DirtyCell();
                     e.walls = {1, 2, 255, 0};
                     e.passable = {0, 1, 1, 0};
                     return e;
                 }},
        CellCase{"NullCellIsIgnored", [](MapCell*) { ResetMapCell(nullptr); SetCellWalls(nullptr, 1, 1, 1, 1, 1, 1, 1, 1); },
                 DirtyCell}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST(DoorPlacements, FillTheFirstFreeEntryAndDropTheRest) {
    auto map = std::make_unique<MapRecord>();
    ResetMapRecord(map.get());
    map->doors[0].doorId = 5;
    map->doors[1].doorId = 0;  // below 1: free
    map->doors[2].doorId = 6;
    // Entry 1 is a gap between two used ones. The new door must go there and not after the last
    // used entry, which the check on entry 3 confirms.
    AddDoorPlacement(8, map.get(), 298, 0, 3);
    EXPECT_EQ(map->doors[1].doorId, 8);
    EXPECT_EQ(map->doors[1].x, 298);
    EXPECT_EQ(map->doors[1].y, 0);
    EXPECT_EQ(map->doors[1].side, 3);
    EXPECT_EQ(map->doors[3].doorId, -1);

    // Places no cell has are dropped.
    struct Drop {
        int32_t x, y;
        uint8_t side;
    };
    // One value is wrong in each row: side 4 is past the last side 3, and the coordinates lie one
    // step outside 0 to 298.
    for (const Drop& d : {Drop{1, 1, 4}, Drop{-1, 1, 0}, Drop{1, -1, 0}, Drop{299, 1, 0}, Drop{1, 299, 0}}) {
        AddDoorPlacement(9, map.get(), d.x, d.y, d.side);
    }
    EXPECT_EQ(map->doors[3].doorId, -1);

    // Fills the list from entry 3 to its end, so that the next call finds no free entry and must
    // change nothing.
    for (int i = 3; i < kMapDoorPlacements; ++i) AddDoorPlacement(20 + i, map.get(), i, i, 0);
    // A copy and not a reference, since the comparison needs the state from before the extra call.
    const auto before = map->doors;
    AddDoorPlacement(99, map.get(), 7, 7, 1);
    for (int i = 0; i < kMapDoorPlacements; ++i) {
        EXPECT_EQ(map->doors[i].doorId, before[i].doorId) << i;
        EXPECT_EQ(map->doors[i].x, before[i].x) << i;
    }
    AddDoorPlacement(1, nullptr, 1, 1, 0);  // no map: nothing happens
}

TEST(CellStorage, AFreshMapIsOpenAndStoresNothing) {
    auto map = std::make_unique<MapRecord>();
    EXPECT_FALSE(MapHasCells(map.get()));
    // Null here means the map has no grid at all, which callers must tell apart from an open cell.
    // After a reset the same call gives a cell.
    EXPECT_EQ(CellAt(map.get(), 0, 0), nullptr);  // never reset: no cells
    ResetMapRecord(map.get());
    EXPECT_EQ(CountStoredTiles(*map), 0);
    const MapCell* corner = CellAt(map.get(), 298, 298);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(*corner, MapCell{});

    // The first write creates a single tile, and the neighbouring cell must still read as open
    // afterwards.
    WritableCellAt(map.get(), 100, 200)->water = 1;
    EXPECT_EQ(CountStoredTiles(*map), 1);
    EXPECT_EQ(CellAt(map.get(), 100, 200)->water, 1);
    EXPECT_EQ(CellAt(map.get(), 101, 200)->water, 0);
}

TEST(CellStorage, RefusesPlacesOffTheGrid) {
    auto map = std::make_unique<MapRecord>();
    ResetMapRecord(map.get());
    // The large values check that a far-off coordinate cannot wrap round to a valid tile; the
    // others sit directly at the edges.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {299, 0}, {0, 299}, {-100000, 5}, {5, 2147483647}}) {
        EXPECT_EQ(CellAt(map.get(), x, y), nullptr) << x << "," << y;
        EXPECT_EQ(WritableCellAt(map.get(), x, y), nullptr) << x << "," << y;
    }
    // A refused write must not leave a tile behind either.
    EXPECT_EQ(CountStoredTiles(*map), 0);
    EXPECT_EQ(CellAt(nullptr, 1, 1), nullptr);
    EXPECT_EQ(WritableCellAt(nullptr, 1, 1), nullptr);
}

TEST(CellStorage, AWritableCellKeepsItsIdentityUntilTheNextReset) {
    auto map = std::make_unique<MapRecord>();
    ResetMapRecord(map.get());
    MapCell* kept = WritableCellAt(map.get(), 17, 33);
    kept->walls[2] = 44;
    // Steps of 7 and 5 give 43 x 60 = 2,580 writes across the grid, creating many tiles after the
    // one that holds kept. Since 17 is not a multiple of 7, the cell at (17, 33) is not written
    // again.
    for (int32_t x = 0; x < kMapSize; x += 7) {
        for (int32_t y = 0; y < kMapSize; y += 5) WritableCellAt(map.get(), x, y)->mapSymbol = 1;
    }
    EXPECT_EQ(WritableCellAt(map.get(), 17, 33), kept);
    EXPECT_EQ(CellAt(map.get(), 17, 33), kept);
    EXPECT_EQ(kept->walls[2], 44);

    ResetMapRecord(map.get());
    // Read through CellAt and not through kept, because a reset drops the stored tiles and
    // pointers into them end with it.
    EXPECT_EQ(*CellAt(map.get(), 17, 33), MapCell{});
}

TEST(CellStorage, WritingIntoAMapNeverResetGivesItAnOpenGrid) {
    // The map-file reader creates a missing cell before it fills it.
    auto map = std::make_unique<MapRecord>();
    MapCell* cell = WritableCellAt(map.get(), 3, 4);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(*cell, MapCell{});
    EXPECT_TRUE(MapHasCells(map.get()));
    // One write gives the whole map a grid, so a distant cell reads as open and not as null.
    EXPECT_EQ(*CellAt(map.get(), 200, 200), MapCell{});
}

TEST(CellStorage, StoredCellsAreVisitedXMajor) {
    auto map = std::make_unique<MapRecord>();
    ResetMapRecord(map.get());
    // Listed out of order on purpose, so the sorted result must come from the visit and not from
    // the order of writing.
    const std::vector<std::pair<int32_t, int32_t>> written = {{20, 3}, {3, 40}, {3, 2}, {298, 298}, {17, 0}};
    for (auto [x, y] : written) WritableCellAt(map.get(), x, y)->roof = 1;
    std::vector<std::pair<int32_t, int32_t>> seen;
    int visits = 0;
    ForEachStoredCell(*map, [&](int32_t x, int32_t y, const MapCell& cell) {
        ++visits;
        // The callback receives the stored cell itself, not a copy, so its address matches the one
        // CellAt returns.
        EXPECT_EQ(&cell, CellAt(map.get(), x, y));
        // The visit also passes unwritten cells of each stored tile; the roof flag picks out the
        // five written ones.
        if (cell.roof) seen.emplace_back(x, y);
    });
    const std::vector<std::pair<int32_t, int32_t>> expected = {{3, 2}, {3, 40}, {17, 0}, {20, 3}, {298, 298}};
    EXPECT_EQ(seen, expected);
    // Five cells lie in at most five tiles, so the visits stay below the size of six.
    EXPECT_LT(visits, 6 * kCellTileSize * kCellTileSize);  // only the stored tiles, not the whole map
}

}  // namespace
