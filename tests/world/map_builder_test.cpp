/*
 * Tests the helpers that map builds are made of: those that place blocks, faces, doors and marks
 * in cells, and those that set the name, overlays, encounters and ambient sounds of a record. Most
 * tests reset one slot of the global table, call a few helpers and compare whole cells or entries,
 * so that a stray write shows as well as a missing one. BeginMapBuild does its own reset, and the
 * other helpers then fill in the record it leaves.
 */
#include "world/maps/map_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "content/game_types.h"
#include "core/text_table.h"
#include "map_fixture.h"

namespace {

class MapBuilder : public ::testing::Test {
protected:
    void SetUp() override { ClearMapTable(); }
    void TearDown() override {
        ClearMapTable();
        // The name test switches to Slovenian, and the language is global, so it is put back for
        // whatever runs next.
        gLanguage = LANGUAGE_ENGLISH;
    }
    MapRecord* map = &gMaps[4];
};

// Fields not passed in keep the values of an open cell. The default of 1 for mapWalls fits most
// shapes; walk-through faces are the ones that expect 0.
MapCell Cell(std::array<int32_t, 4> walls, std::array<uint8_t, 4> passable, uint8_t mapWalls = 1) {
    MapCell cell;
    cell.walls = walls;
    cell.passable = passable;
    cell.mapWalls = mapWalls;
    return cell;
}

int CountStoredNonOpenCells(const MapRecord& map) {
    int count = 0;
    // Storing one cell brings its whole tile along, so the untouched cells around it are visited
    // too and have to be left out.
    ForEachStoredCell(map, [&](int32_t, int32_t, const MapCell& cell) { count += cell == MapCell{} ? 0 : 1; });
    return count;
}

}  // namespace

TEST_F(MapBuilder, ShapesWriteWallsAndPassableFlagsTogether) {
    struct Written {
        int32_t x, y;
        MapCell cell;
    };
    struct Case {
        const char* name;
        void (*place)(MapRecord*);
        std::vector<Written> cells;
    };
    // Arrays are indexed by side: 0 is +y, 1 is +x, 2 is -y and 3 is -x. Faces at (9, 19) on side
    // 1 therefore set wall 1 there and wall 3 of (10, 19), while a one-sided wall leaves the
    // neighbour alone and closes just its own side.
    const Case cases[] = {
        {"solid block", [](MapRecord* m) { PlaceSolidBlock(m, 4, 5, 200); }, {{4, 5, Cell({200, 200, 200, 200}, {0, 0, 0, 0})}}},
        {"walk-in block", [](MapRecord* m) { PlaceWalkInBlock(m, 4, 5, 3); }, {{4, 5, Cell({3, 3, 3, 3}, {1, 1, 1, 1})}}},
        {"walk-through faces towards +x",
         [](MapRecord* m) { PlaceWalkThroughFaces(m, 9, 19, 1, 4); },
         {{9, 19, Cell({0, 4, 0, 0}, {1, 1, 1, 1}, 0)}, {10, 19, Cell({0, 0, 0, 4}, {1, 1, 1, 1}, 0)}}},
        {"walk-through faces towards -y",
         [](MapRecord* m) { PlaceWalkThroughFaces(m, 6, 8, 2, 4); },
         {{6, 8, Cell({0, 0, 4, 0}, {1, 1, 1, 1}, 0)}, {6, 7, Cell({4, 0, 0, 0}, {1, 1, 1, 1}, 0)}}},
        {"one-sided wall", [](MapRecord* m) { PlaceOneSidedWall(m, 2, 2, 3, 7); }, {{2, 2, Cell({0, 0, 0, 7}, {1, 1, 1, 0})}}},
        {"a later write wins",
         [](MapRecord* m) {
             PlaceSolidBlock(m, 1, 1, 2);
             PlaceWalkInBlock(m, 1, 1, 3);
         },
         {{1, 1, Cell({3, 3, 3, 3}, {1, 1, 1, 1})}}},
        {"a face over a block clears the other walls",
         [](MapRecord* m) {
             PlaceSolidBlock(m, 2, 2, 1);
             PlaceOneSidedWall(m, 2, 2, 0, 9);
         },
         {{2, 2, Cell({9, 0, 0, 0}, {0, 1, 1, 1})}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMapRecord(map);
        c.place(map);
        for (const Written& w : c.cells) EXPECT_EQ(*CellAt(map, w.x, w.y), w.cell) << w.x << "," << w.y;
        // Comparing the listed cells alone would miss a write to some other cell; the count
        // catches it.
        EXPECT_EQ(CountStoredNonOpenCells(*map), static_cast<int>(c.cells.size()));
    }
}

TEST_F(MapBuilder, SmallFieldShapesTouchOnlyTheirField) {
    ResetMapRecord(map);
    PlaceSolidBlock(map, 3, 3, 1);
    // The block comes first because placing it sets walls and passable flags; the three calls
    // after it must each add one field and leave those as they are.
    PlaceWaterCell(map, 3, 3);
    PlaceTeleportCell(map, 3, 3, 12);
    MarkCell(map, 3, 3, 29);
    MapCell expected = Cell({1, 1, 1, 1}, {0, 0, 0, 0});
    expected.water = 1;
    expected.teleport = 12;
    expected.mapSymbol = 29;
    EXPECT_EQ(*CellAt(map, 3, 3), expected);
    // Off the grid nothing is written and nothing fails.
    PlaceSolidBlock(map, 299, 0, 1);
    // Coordinates run from 0 to 298, so -1 and 299 are the nearest values outside the grid on
    // either end.
    MarkCell(map, -1, 4, 3);
    MarkExplored(map, 0, 299);
    EXPECT_EQ(CountStoredNonOpenCells(*map), 1);
}

TEST_F(MapBuilder, DoorFacesComeInPairsWithTwoPlacements) {
    ResetMapRecord(map);
    // The cell and side given get the first placement and the cell across the face gets the
    // second. For door 4, side 3 of (3, 16) is followed by side 1 of (2, 16). Both cells stay
    // passable on every side.
    PlaceDoorFaces(map, 4, 3, 16, 3, 5);
    PlaceDoorFaces(map, 1, 6, 3, 0, 5);
    EXPECT_EQ(*CellAt(map, 3, 16), Cell({0, 0, 0, 5}, {1, 1, 1, 1}));
    EXPECT_EQ(*CellAt(map, 2, 16), Cell({0, 5, 0, 0}, {1, 1, 1, 1}));
    EXPECT_EQ(*CellAt(map, 6, 3), Cell({5, 0, 0, 0}, {1, 1, 1, 1}));
    EXPECT_EQ(*CellAt(map, 6, 4), Cell({0, 0, 5, 0}, {1, 1, 1, 1}));
    struct Placement {
        int32_t door, x, y;
        uint8_t side;
    };
    const Placement expected[] = {{4, 3, 16, 3}, {4, 2, 16, 1}, {1, 6, 3, 0}, {1, 6, 4, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(map->doors[i].doorId, expected[i].door) << i;
        EXPECT_EQ(map->doors[i].x, expected[i].x) << i;
        EXPECT_EQ(map->doors[i].y, expected[i].y) << i;
        EXPECT_EQ(map->doors[i].side, expected[i].side) << i;
    }
    // Two calls must fill four entries and no more; an id below 1 is a free entry.
    EXPECT_LT(map->doors[4].doorId, 1);
}

TEST_F(MapBuilder, BeginResetsTheRecordAfterNamingIt) {
    // The record is dirtied first, so that the hook, chance, block and explored flag can only come
    // out clean if the build resets them.
    map->scriptHook = OnMapHookNoop;
    map->encounterChance = 40;
    PlaceSolidBlock(map, 1, 1, 1);
    map->explored[1][1] = 1;
    SpriteAnimPlayer weather{};
    BeginMapBuild(map, 5, 1, "dungeonOfPity", 7, &weather, nullptr);
    EXPECT_EQ(map->id, 5);
    EXPECT_EQ(map->indoor, 1);
    EXPECT_STREQ(map->name, "Dungeon of Pity");
    // A reset sets this field to 0, so BeginMapBuild must store the 7 after the reset and not
    // before it.
    EXPECT_EQ(map->environmentSet, 7);
    EXPECT_EQ(map->weatherAnimation, &weather);
    EXPECT_EQ(map->backdropAnimation, nullptr);
    EXPECT_EQ(map->scriptHook, nullptr);
    // 1 is the value a reset gives, not one passed to BeginMapBuild.
    EXPECT_EQ(map->encounterChance, 1);
    EXPECT_EQ(map->explored[1][1], 0);
    EXPECT_EQ(CountStoredNonOpenCells(*map), 0);
}

TEST_F(MapBuilder, NamesComeFromTheTextPairInTheCurrentLanguage) {
    struct Case {
        const char* key;
        uint8_t language;
        const char* name;
    };
    const Case cases[] = {
        {"dungeonOfPity", LANGUAGE_ENGLISH, "Dungeon of Pity"},
        {"kingsFalls", LANGUAGE_ENGLISH, "King's Falls"},
        {"dungeonOfPity", LANGUAGE_SLOVENIAN, ""},
        {"noSuchMapKey", LANGUAGE_ENGLISH, ""},  // never the key itself
        {nullptr, LANGUAGE_ENGLISH, ""},
    };
    for (const Case& c : cases) {
        gLanguage = c.language;
        // A leftover name makes the empty results meaningful: they pass only if the build really
        // writes an empty string over it.
        std::strcpy(map->name, "old name");
        BeginMapBuild(map, 5, 0, c.key, 1, nullptr, nullptr);
        EXPECT_STREQ(map->name, c.name) << (c.key ? c.key : "null");
    }
}

TEST_F(MapBuilder, AnOverriddenNameShowsAndIsCutAt98Characters) {
    TextTableEntry* entry = FindTextTableEntry("dakhuraForest");
    ASSERT_NE(entry, nullptr);
    const char* const* held = entry->texts;
    const std::string longName(120, 'w');
    // Index 0 holds the English text and index 1 the Slovenian one, in the order the text table
    // uses.
    const char* const overridden[2] = {longName.c_str(), "Gozd"};
    entry->texts = overridden;
    BeginMapBuild(map, 2, 0, "dakhuraForest", 1, nullptr, nullptr);
    // Put back straight after the build and before the check, so the table never keeps a pointer
    // to these local strings. The name remains readable because the record holds its own
    // characters.
    entry->texts = held;
    EXPECT_EQ(std::string(map->name), std::string(98, 'w'));
}

TEST_F(MapBuilder, OverlayListsStartAtEntryZeroAndEndWithNull) {
    CellOverlayAnimation records[120];
    CellOverlayAnimation* pointers[120];
    for (int i = 0; i < 120; ++i) pointers[i] = &records[i];

    SetMapOverlays(map, pointers, 3);
    // The first call left records[2] at index 2. The shorter list has to write null there, or the
    // old third entry would still be reached.
    SetMapOverlays(map, pointers + 1, 2);  // a second game does not append
    EXPECT_EQ(map->overlays[0], &records[1]);
    EXPECT_EQ(map->overlays[1], &records[2]);
    EXPECT_EQ(map->overlays[2], nullptr);

    // Of 120 pointers, 98 fit at indexes 0 to 97, because the last of the 99 entries is kept for
    // the closing null.
    SetMapOverlays(map, pointers, 120);
    EXPECT_EQ(map->overlays[97], &records[97]);
    EXPECT_EQ(map->overlays[98], nullptr);  // the list always ends inside its 99 entries

    SetMapOverlays(map, pointers, 0);
    for (CellOverlayAnimation* entry : map->overlays) EXPECT_EQ(entry, nullptr);
}

TEST_F(MapBuilder, EncounterSettingsKeepTheResetValuesOfEntriesNotListed) {
    ResetMapRecord(map);
    // Each row gives an actor, its percentage and its largest count. Two rows are passed, so entry
    // 2 must still show the reset values 0 and 4.
    const MapEncounterEntry entries[] = {{9, 60, 3}, {10, 40, 2}};
    SetMapEncounters(map, entries, 2, 3, 12, 6);
    EXPECT_EQ(map->encounterActors[0], 9);
    EXPECT_EQ(map->encounterPercents[1], 40);
    EXPECT_EQ(map->encounterMaxCounts[1], 2);
    EXPECT_EQ(map->encounterActors[2], 0);
    EXPECT_EQ(map->encounterMaxCounts[2], 4);
    EXPECT_EQ(map->encounterMaxGroups, 3);
    EXPECT_EQ(map->encounterChance, 12);
    EXPECT_EQ(map->encounterStepThreshold, 6);
}

TEST_F(MapBuilder, AmbientRowsAreCappedAtNineAndRestartThePlayer) {
    ResetMapRecord(map);
    // A reset leaves the timer and the last sound alone, so the 0 and -1 expected at the end can
    // only come from SetMapAmbientSounds.
    map->ambientTimer = 77;
    map->ambientLast = 3;
    const int32_t sounds[12] = {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};
    // Twelve sounds are offered and nine kept, so the last one stored is sounds[8], which is 48.
    SetMapAmbientSounds(map, DAY_PHASE_DAY, sounds, 12);
    // Phases are numbered 0 to 3, making 3 the last valid row and 4 the first one ignored.
    // Starting two entries in, the row holds 42 and 43, and its third place stays 0.
    SetMapAmbientSounds(map, 3, sounds + 2, 2);
    SetMapAmbientSounds(map, 4, sounds, 2);  // no such phase
    EXPECT_EQ(map->ambientCounts, (std::array<uint8_t, 4>{9, 0, 0, 2}));
    EXPECT_EQ(map->ambientSounds[0][8], 48);
    EXPECT_EQ(map->ambientSounds[3][0], 42);
    EXPECT_EQ(map->ambientSounds[3][2], 0);
    EXPECT_EQ(map->ambientTimer, 0);
    EXPECT_EQ(map->ambientLast, -1);
}
