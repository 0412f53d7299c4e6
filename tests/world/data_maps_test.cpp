/*
 * Runs fifteen map builders and compares what they leave in the global map table with literal
 * expectations. A builder takes no arguments and writes the record at index id - 1, which tests
 * then read through Slot. WrittenCells reduces a map to its non-open cells, IsSolidBlock
 * classifies one cell, and Snapshot captures a record for equality checks across rebuilds. The
 * table and gLanguage are shared by the process, so the fixture resets both around every test.
 * BuildAll clears nothing itself, which lets a test plant values first and see whether a builder
 * overwrites them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "content/game_types.h"
#include "core/text_table.h"
#include "map_fixture.h"
#include "world/map_animations.h"
#include "world/maps/map_builder.h"
#include "world/maps/maps_12_13.h"
#include "world/maps/maps_15_16.h"
#include "world/maps/maps_17_19_27.h"
#include "world/maps/maps_22_28.h"
#include "world/maps/maps_5_6.h"
#include "world/maps/maps_7_to_10.h"

namespace {

using Cells = std::vector<std::pair<std::array<int32_t, 2>, MapCell>>;

struct Builder {
    int32_t id;
    void (*build)();
};

constexpr Builder kBuilders[] = {
    {5, BuildMap5},   {6, BuildMap6},   {7, BuildMap7},   {8, BuildMap8},   {9, BuildMap9},
    {10, BuildMap10}, {12, BuildMap12}, {13, BuildMap13}, {15, BuildMap15}, {16, BuildMap16},
    {17, BuildMap17}, {19, BuildMap19}, {22, BuildMap22}, {27, BuildMap27}, {28, BuildMap28},
};

// Ids start at 1: map 5 lives in gMaps[4], and an id of 0 would index before the array.
MapRecord& Slot(int32_t id) { return gMaps[id - 1]; }

// Builds the one cell that counts as solid, with the same code on four sides, no side passable and
// defaults elsewhere, and compares it as a whole. A single extra, such as an overlay, makes the
// result false. The check for a code above 0 keeps a closed cell without walls from counting.
bool IsSolidBlock(const MapCell& cell) {
    MapCell block;
    block.walls.fill(cell.walls[0]);
    block.passable.fill(0);
    return cell.walls[0] > 0 && cell == block;
}

// The cells that differ from an open cell, in x-major order.
Cells WrittenCells(const MapRecord& map) {
    Cells cells;
    ForEachStoredCell(map, [&](int32_t x, int32_t y, const MapCell& cell) {
        // A stored cell may still equal the default, so it has to be filtered here. Callers
        // compare these lists with ==, which makes the visiting order part of the result.
        if (!(cell == MapCell{})) cells.push_back({{x, y}, cell});
    });
    return cells;
}

// Everything a builder may write, in a form that compares with ==.
struct MapSnapshot {
    int32_t id;
    // Held as a string so that == compares the text and not an address.
    std::string name;
    uint8_t indoor;
    int32_t environmentSet;
    Cells cells;
    std::vector<std::array<int32_t, 2>> explored;
    std::vector<std::array<int32_t, 4>> doors;
    std::array<std::array<int32_t, kMapAmbientSounds>, kDayPhaseCount> ambientSounds;
    std::array<uint8_t, kDayPhaseCount> ambientCounts;
    int32_t ambientTimer, ambientLast, footstepSound, musicTrack;
    // Animations, overlays and hooks compare by address: an equal snapshot points at the same
    // objects but says nothing about their contents.
    const void* weather;
    const void* backdrop;
    std::array<CellOverlayAnimation*, kMapOverlays> overlays;
    std::array<int32_t, kMapEncounterActors> actors;
    std::array<uint8_t, kMapEncounterActors> percents;
    std::array<int32_t, kMapEncounterActors> maxCounts;
    std::array<uint8_t, 3> encounterValues;
    MapScriptHook scriptHook;
    MapItemUseHook itemUseHook;
    // The default comparison covers each member declared above, so a new member also needs filling
    // in Snapshot; left at its default, it would compare equal every time.
    bool operator==(const MapSnapshot&) const = default;
};

MapSnapshot Snapshot(const MapRecord& map) {
    // The values follow the declaration order of MapSnapshot. The two empty braces stand for
    // explored and doors, which the loops below fill.
    MapSnapshot s{map.id, map.name, map.indoor, map.environmentSet, WrittenCells(map), {}, {}, map.ambientSounds,
                  map.ambientCounts, map.ambientTimer, map.ambientLast, map.footstepSound, map.musicTrack,
                  map.weatherAnimation, map.backdropAnimation, map.overlays, map.encounterActors,
                  map.encounterPercents, map.encounterMaxCounts,
                  {map.encounterMaxGroups, map.encounterChance, map.encounterStepThreshold}, map.scriptHook,
                  map.itemUseHook};
    for (int32_t x = 0; x < kMapSize; ++x) {
        for (int32_t y = 0; y < kMapSize; ++y) {
            if (map.explored[x][y]) s.explored.push_back({x, y});
        }
    }
    // Used doors keep their table order but not their slot index, so a gap between two of them
    // does not show up in a comparison.
    for (const DoorPlacement& door : map.doors) {
        // A freed slot keeps its old place; only used slots count.
        if (door.doorId >= 1) s.doors.push_back({door.doorId, door.x, door.y, door.side});
    }
    return s;
}

void BuildAll() {
    for (const Builder& builder : kBuilders) builder.build();
}

class DataMaps : public ::testing::Test {
protected:
    void SetUp() override {
        ClearMapTable();
        gLanguage = LANGUAGE_ENGLISH;
    }
    void TearDown() override {
        ClearMapTable();
        gLanguage = LANGUAGE_ENGLISH;
    }
};

}  // namespace

TEST_F(DataMaps, WrittenCellsRangesAndCodeCounts) {
    struct Single {
        int32_t x, y, code;
    };
    struct Case {
        int32_t id;
        int written;
        int32_t minX, maxX, minY, maxY;
        std::map<int32_t, int> solidByCode;
        std::vector<Single> singles;  // a solid block of a code used only there
    };
    // In the row for map 7, 87 + 3 solid blocks leave 22 of the 112 written cells: the six house
    // faces and 16 grass cells that CityHouseFrontDoorFacesAndGrass checks.
    const Case cases[] = {
        {5, 295, 1, 25, 1, 21, {{16, 143}, {17, 151}, {20, 1}}, {{20, 21, 20}}},
        {6, 202, 0, 22, 1, 23, {{21, 93}, {22, 108}, {23, 1}}, {{6, 1, 23}}},
        {7, 112, 34, 86, 10, 16, {{24, 87}, {26, 3}}, {{50, 11, 26}, {50, 12, 26}, {50, 13, 26}}},
        {8, 173, 0, 23, 0, 13, {{29, 173}}, {}},
        {9, 44, 0, 13, 0, 4, {{30, 23}, {31, 21}}, {}},
        {10, 85, 11, 38, 29, 36, {{32, 57}, {33, 28}}, {}},
        {12, 46, 11, 28, 30, 36, {{35, 43}, {36, 3}}, {{21, 34, 36}, {18, 35, 36}, {20, 36, 36}}},
        {13, 98, 4, 27, 17, 25, {{37, 97}, {38, 1}}, {{8, 25, 38}}},
        {15, 93, 4, 21, 1, 14, {{39, 46}, {40, 46}}, {}},
        {16, 146, 0, 20, 0, 18, {{42, 137}, {48, 6}, {49, 3}}, {}},
        {17, 85, 11, 38, 29, 36, {{46, 57}, {47, 28}}, {}},
        {27, 85, 11, 38, 29, 36, {{51, 57}, {52, 28}}, {}},
        {19, 51, 11, 38, 31, 36, {{53, 35}, {54, 16}}, {{29, 31, 53}}},
        {22, 0, 0, 0, 0, 0, {}, {}},
        {28, 0, 0, 0, 0, 0, {}, {}},
    };
    BuildAll();
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.id));
        const MapRecord& map = Slot(c.id);
        const Cells cells = WrittenCells(map);
        EXPECT_EQ(static_cast<int>(cells.size()), c.written);
        if (cells.empty()) continue;
        // Starting with the bounds inverted lets the first cell set all four of them.
        int32_t minX = kMapSize, maxX = -1, minY = kMapSize, maxY = -1;
        std::map<int32_t, int> solidByCode;
        for (const auto& [at, cell] : cells) {
            minX = std::min(minX, at[0]);
            maxX = std::max(maxX, at[0]);
            minY = std::min(minY, at[1]);
            maxY = std::max(maxY, at[1]);
            if (IsSolidBlock(cell)) ++solidByCode[cell.walls[0]];
        }
        using Box = std::array<int32_t, 4>;
        EXPECT_EQ((Box{minX, maxX, minY, maxY}), (Box{c.minX, c.maxX, c.minY, c.maxY}));
        EXPECT_EQ(solidByCode, c.solidByCode);
        for (const Single& single : c.singles) {
            const MapCell* cell = CellAt(&map, single.x, single.y);
            EXPECT_TRUE(IsSolidBlock(*cell)) << single.x << "," << single.y;
            EXPECT_EQ(cell->walls[0], single.code) << single.x << "," << single.y;
        }
    }
}

// Counts and bounding boxes can stay the same when a row is shifted inside the box or two blocks
// trade codes, so this test pins single positions. On map 9, for example, (13, 3) holds 30 while
// its neighbours (12, 3) and (13, 4) hold 31.
TEST_F(DataMaps, SpotCellsFromTheRowTables) {
    struct Case {
        int32_t id, x, y, code;  // code 0: an open cell
    };
    const Case cases[] = {
        {5, 1, 1, 16},   {5, 2, 1, 17},   {5, 4, 3, 0},    {5, 19, 21, 16}, {5, 21, 21, 16}, {5, 20, 20, 0},
        {6, 8, 1, 0},    {6, 0, 8, 22},   {6, 22, 19, 21}, {6, 14, 23, 21}, {6, 16, 23, 22},
        {8, 12, 0, 29},  {8, 23, 0, 29},  {8, 11, 0, 0},   {8, 8, 13, 0},   {8, 22, 13, 29},
        {9, 13, 3, 30},  {9, 12, 3, 31},  {9, 13, 4, 31},  {9, 13, 0, 0},
        {10, 11, 31, 33}, {10, 38, 33, 33}, {10, 12, 31, 0},
        {12, 15, 30, 0}, {12, 24, 30, 0}, {12, 12, 31, 0}, {12, 24, 31, 0}, {12, 25, 31, 35}, {12, 28, 30, 35},
        {13, 6, 24, 37}, {13, 22, 24, 37}, {13, 23, 24, 0}, {13, 7, 25, 37}, {13, 10, 17, 0},
        {15, 13, 1, 40}, {15, 15, 1, 39}, {15, 21, 8, 40}, {15, 18, 8, 0},
        {16, 7, 4, 48},  {16, 5, 7, 49},  {16, 6, 12, 49}, {16, 7, 12, 49}, {16, 6, 18, 48}, {16, 6, 9, 0},
    };
    BuildAll();
    for (const Case& c : cases) {
        const MapCell* cell = CellAt(&Slot(c.id), c.x, c.y);
        if (c.code == 0) {
            EXPECT_EQ(*cell, MapCell{}) << "map " << c.id << " " << c.x << "," << c.y;
        } else {
            EXPECT_TRUE(IsSolidBlock(*cell)) << "map " << c.id << " " << c.x << "," << c.y;
            EXPECT_EQ(cell->walls[0], c.code) << "map " << c.id << " " << c.x << "," << c.y;
        }
    }
}

TEST_F(DataMaps, Settings) {
    struct Case {
        int32_t id;
        const char* name;
        uint8_t indoor;
        int32_t environmentSet, footstep, music;
        std::array<int32_t, 4> actors;
        // Percents pair with actors by index, and each row adds up to 100, as in 30 + 15 + 55 for
        // map 16.
        std::array<uint8_t, 4> percents;
        uint8_t groups, chance;
        bool noopHook;
    };
    const Case cases[] = {
        {5, "Pakrashka Cemetery", 0, 10, 0, 0, {27, 31, 32, 52}, {35, 25, 20, 20}, 3, 12, false},
        {6, "Skaelthezur's Crypt", 1, 9, 0, 0, {43, 52, 64, 0}, {50, 35, 15, 0}, 2, 8, true},
        {7, "Newristal City", 0, 11, 0, 0, {43, 52, 64, 0}, {50, 35, 15, 0}, 2, 6, true},
        {8, "Phelonto's Maze", 0, 12, 0, 0, {43, 52, 64, 0}, {50, 35, 15, 0}, 2, 8, true},
        {9, "Forest of Eternal Snow", 0, 13, 0, 0, {27, 31, 32, 52}, {35, 25, 20, 20}, 3, 12, false},
        {10, "Bloodmire", 0, 7, 0, 0, {70, 27, 35, 0}, {60, 30, 10, 0}, 2, 5, true},
        {12, "Isle of Forgiveness", 0, 14, 0, 0, {27, 31, 32, 52}, {35, 25, 20, 20}, 3, 12, false},
        {13, "King's Falls", 0, 15, 0, 0, {70, 27, 35, 0}, {60, 30, 10, 0}, 2, 5, false},
        {15, "Sephyn Island", 0, 3, 0, 401, {80, 15, 0, 0}, {20, 80, 0, 0}, 2, 10, true},
        {16, "Old Newristal Sewers", 1, 4, 29, 25, {1, 5, 56, 0}, {30, 15, 55, 0}, 2, 10, true},
        {17, "Mountain Pass", 0, 8, 0, 0, {80, 15, 0, 0}, {20, 80, 0, 0}, 2, 10, false},
        {19, "The Reeking Grotto", 1, 17, 0, 0, {14, 47, 88, 0}, {20, 80, 0, 0}, 2, 10, false},
        {22, "Transcendental Plane", 1, 18, 29, 25, {3, 7, 57, 0}, {40, 30, 30, 0}, 2, 10, false},
        {27, "Underground Passage", 1, 16, 0, 0, {80, 15, 0, 0}, {20, 80, 0, 0}, 2, 10, false},
        {28, "Underground Storage", 1, 1, 29, 25, {3, 7, 57, 0}, {40, 30, 30, 0}, 2, 10, false},
    };
    // Sounds a builder does not write must survive from before.
    for (const Case& c : cases) {
        // No row expects 77, so each builder has to write both sounds, even where the value is 0;
        // a leftover 77 fails the comparison.
        Slot(c.id).footstepSound = 77;
        Slot(c.id).musicTrack = 77;
    }
    BuildAll();
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.id));
        const MapRecord& map = Slot(c.id);
        EXPECT_EQ(map.id, c.id);
        EXPECT_STREQ(map.name, c.name);
        EXPECT_EQ(map.indoor, c.indoor);
        EXPECT_EQ(map.environmentSet, c.environmentSet);
        EXPECT_EQ(map.footstepSound, c.footstep);
        EXPECT_EQ(map.musicTrack, c.music);
        for (int i = 0; i < kMapEncounterActors; ++i) {
            // Slots past the fourth must be 0 for actors and percents, while the maximum count is
            // 4 in every slot, used or not.
            EXPECT_EQ(map.encounterActors[i], i < 4 ? c.actors[i] : 0) << i;
            EXPECT_EQ(map.encounterPercents[i], i < 4 ? c.percents[i] : 0) << i;
            EXPECT_EQ(map.encounterMaxCounts[i], 4) << i;
        }
        EXPECT_EQ(map.encounterMaxGroups, c.groups);
        EXPECT_EQ(map.encounterChance, c.chance);
        EXPECT_EQ(map.encounterStepThreshold, 10);
        EXPECT_EQ(map.scriptHook, c.noopHook ? OnMapHookNoop : nullptr);
        EXPECT_EQ(map.itemUseHook, nullptr);
        EXPECT_EQ(map.overlays[0], nullptr);
        EXPECT_EQ(map.weatherAnimation, c.id == 9 ? &gSnowAnimation : nullptr);
        EXPECT_EQ(map.backdropAnimation, c.id == 12 ? &gLavaFloorAnimation : nullptr);
        int explored = 0;
        for (const auto& column : map.explored) {
            for (uint8_t seen : column) explored += seen;
        }
        // A sum of 1 together with the check on (6, 2) proves that this is the only explored cell
        // of map 16.
        EXPECT_EQ(explored, c.id == 16 ? 1 : 0);
    }
    EXPECT_EQ(Slot(16).explored[6][2], 1);
}

TEST_F(DataMaps, AmbientBlocksAreWrittenOnlyWhereGiven) {
    // These builders set ambientTimer to 0 and ambientLast to -1. The others must leave the
    // planted 33 and 2 as they are.
    const int32_t writers[] = {9, 10, 12, 13, 15};
    for (const Builder& builder : kBuilders) {
        MapRecord& map = Slot(builder.id);
        map.ambientTimer = 33;
        map.ambientLast = 2;
    }
    BuildAll();
    for (const Builder& builder : kBuilders) {
        const MapRecord& map = Slot(builder.id);
        const bool writes = std::find(std::begin(writers), std::end(writers), builder.id) != std::end(writers);
        EXPECT_EQ(map.ambientTimer, writes ? 0 : 33) << builder.id;
        EXPECT_EQ(map.ambientLast, writes ? -1 : 2) << builder.id;
        // Map 15 is the only one with sounds to count; it is checked phase by phase after the
        // loop.
        if (builder.id == 15) continue;
        EXPECT_EQ(map.ambientCounts, (std::array<uint8_t, kDayPhaseCount>{})) << builder.id;
    }
    const MapRecord& island = Slot(15);
    EXPECT_EQ(island.ambientCounts[DAY_PHASE_DAY], 4);
    EXPECT_EQ(island.ambientCounts[DAY_PHASE_DAWN], 0);
    EXPECT_EQ(island.ambientCounts[DAY_PHASE_NIGHT], 4);
    EXPECT_EQ(island.ambientCounts[DAY_PHASE_DUSK], 0);
    EXPECT_EQ(island.ambientSounds[DAY_PHASE_DAY], (std::array<int32_t, kMapAmbientSounds>{250, 251, 252, 253}));
    EXPECT_EQ(island.ambientSounds[DAY_PHASE_NIGHT], (std::array<int32_t, kMapAmbientSounds>{254, 255, 256, 257}));
}

TEST_F(DataMaps, SlovenianGamesLeaveEveryMapUnnamed) {
    gLanguage = LANGUAGE_SLOVENIAN;
    BuildAll();
    for (const Builder& builder : kBuilders) EXPECT_STREQ(Slot(builder.id).name, "") << builder.id;
    // The name is chosen while the builder runs, so map 17 is built again after the switch and
    // must replace its empty name.
    gLanguage = LANGUAGE_ENGLISH;
    BuildMap17();
    EXPECT_STREQ(Slot(17).name, "Mountain Pass");
}

// The records point at players that live outside them, so a rebuild must hand out the same address
// again instead of a new object.
TEST_F(DataMaps, TheSharedPlayersKeepTheirAddressAcrossNewGames) {
    BuildMap9();
    BuildMap12();
    SpriteAnimPlayer* const snow = Slot(9).weatherAnimation;
    SpriteAnimPlayer* const lava = Slot(12).backdropAnimation;
    ASSERT_NE(snow, nullptr);
    ASSERT_NE(lava, nullptr);
    EXPECT_NE(snow, lava);
    BuildMap9();
    BuildMap12();
    EXPECT_EQ(Slot(9).weatherAnimation, snow);
    EXPECT_EQ(Slot(12).backdropAnimation, lava);
    // Until the in-game screen assets fill them they have nothing to draw.
    EXPECT_EQ(gSnowAnimation.frameCount, 0);
    EXPECT_EQ(gSnowAnimation.currentSprite, nullptr);
    EXPECT_EQ(gLavaFloorAnimation.frameCount, 0);
}

TEST_F(DataMaps, CityHouseFrontDoorFacesAndGrass) {
    BuildMap7();
    const MapRecord& map = Slot(7);
    using Walls = std::array<int32_t, 4>;
    using Passable = std::array<uint8_t, 4>;
    struct Face {
        int32_t x, y;
        Walls walls;
        Passable passable;
    };
    // Walls and passable share the side index: at (67, 15) code 26 sits at index 1, and passable
    // is 0 at index 1 only.
    const Face faces[] = {
        {48, 13, {27, 0, 0, 0}, {0, 1, 1, 1}}, {49, 13, {26, 0, 0, 0}, {0, 1, 1, 1}},
        {53, 13, {28, 0, 0, 0}, {0, 1, 1, 1}}, {54, 13, {27, 0, 0, 0}, {0, 1, 1, 1}},
        {67, 15, {0, 26, 0, 0}, {1, 0, 1, 1}}, {68, 15, {0, 0, 0, 26}, {1, 1, 1, 0}},
    };
    for (const Face& face : faces) {
        const MapCell* cell = CellAt(&map, face.x, face.y);
        EXPECT_EQ(cell->walls, face.walls) << face.x << "," << face.y;
        EXPECT_EQ(cell->passable, face.passable) << face.x << "," << face.y;
        EXPECT_EQ(cell->overlayA, 0);
    }

    using Placement = std::array<int32_t, 4>;
    const auto placed = [&](int i) {
        const DoorPlacement& door = map.doors[i];
        return Placement{door.doorId, door.x, door.y, door.side};
    };
    // One door takes two entries, one for each adjoining cell: (49, 13) on side 0 and (49, 14) on
    // side 2.
    EXPECT_EQ(placed(0), (Placement{6, 49, 13, 0}));
    EXPECT_EQ(placed(1), (Placement{6, 49, 14, 2}));
    // A doorId below 1 marks a free slot, so slot 2 must still be unused after the two entries.
    EXPECT_LT(map.doors[2].doorId, 1);
    EXPECT_EQ(CellAt(&map, 49, 14)->walls, (Walls{0, 0, 0, 0}));  // the street side of the door keeps no wall

    EXPECT_EQ(*CellAt(&map, 51, 13), MapCell{});  // between the inner wall and the house wall
    EXPECT_EQ(*CellAt(&map, 51, 14), MapCell{});

    const std::array<int32_t, 2> grass[] = {{39, 14}, {48, 14}, {54, 14}, {37, 15}, {39, 15}, {48, 15},
                                            {53, 15}, {54, 15}, {37, 16}, {39, 16}, {47, 16}, {48, 16},
                                            {49, 16}, {53, 16}, {54, 16}, {55, 16}};
    int grassCells = 0;
    ForEachStoredCell(map, [&](int32_t, int32_t, const MapCell& cell) { grassCells += cell.overlayA == 1; });
    // The total of 16 equals the length of the list, so when each listed cell matches, no other
    // cell can have this overlay.
    EXPECT_EQ(grassCells, 16);
    for (const auto& at : grass) {
        MapCell expected;
        expected.overlayA = 1;
        EXPECT_EQ(*CellAt(&map, at[0], at[1]), expected) << at[0] << "," << at[1];
    }
}

TEST_F(DataMaps, IslandWalkInBlockEntersFromEverySide) {
    BuildMap15();
    const MapCell* cell = CellAt(&Slot(15), 19, 8);
    // All four walls carry code 40, yet each side can be entered, so the cell fails IsSolidBlock.
    // It is the one written cell of map 15 outside the 46 + 46 solid blocks counted for that map.
    EXPECT_EQ(cell->walls, (std::array<int32_t, 4>{40, 40, 40, 40}));
    EXPECT_EQ(cell->passable, (std::array<uint8_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(cell->teleport, -1);
}

TEST_F(DataMaps, FourMapsShareTheMireLayout) {
    BuildAll();
    const Cells mire = WrittenCells(Slot(10));
    struct Case {
        int32_t id;
        int32_t codeA, codeB;
        int32_t fromRow;
    };
    // Map 10 starts at row 29, so 29 keeps its whole layout, while 32 cuts the upper rows off for
    // map 19.
    const Case cases[] = {{17, 46, 47, 29}, {27, 51, 52, 29}, {19, 53, 54, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.id));
        Cells expected;
        for (const auto& [at, cell] : mire) {
            // Drops rows below fromRow but keeps (29, 31), the one block of map 19 in row 31. For
            // this map the 85 mire cells shrink to 51.
            if (at[1] < c.fromRow && !(at[0] == 29 && at[1] == 31)) continue;
            MapCell swapped = cell;
            // Map 10 uses codes 32 and 33 alone, so whatever is not 32 must be 33. For map 17 this
            // turns 32 into 46 and 33 into 47.
            swapped.walls.fill(cell.walls[0] == 32 ? c.codeA : c.codeB);
            expected.push_back({at, swapped});
        }
        EXPECT_EQ(WrittenCells(Slot(c.id)), expected);
    }
    EXPECT_TRUE(IsSolidBlock(*CellAt(&Slot(19), 29, 31)));
    EXPECT_EQ(*CellAt(&Slot(19), 25, 31), MapCell{});
    for (int32_t id : {17, 27}) EXPECT_TRUE(IsSolidBlock(*CellAt(&Slot(id), 25, 31))) << id;
}

TEST_F(DataMaps, BuildingAgainGivesTheSameRecord) {
    BuildAll();
    for (const Builder& builder : kBuilders) {
        SCOPED_TRACE("map " + std::to_string(builder.id));
        MapRecord& map = Slot(builder.id);
        const MapSnapshot first = Snapshot(map);
        // Changes made in play are gone after the next new game.
        WritableCellAt(&map, 200, 200)->walls[0] = 9;
        // Both (200, 200) and (150, 150) lie outside the area these maps fill, so writing the
        // map's own cells again would not erase the changes; the builder has to clear the record
        // first.
        map.explored[150][150] = 1;
        map.encounterChance = 99;
        // The builder must free this door too, because Snapshot lists each slot with a doorId of
        // at least 1.
        AddDoorPlacement(9, &map, 1, 1, 0);
        builder.build();
        EXPECT_TRUE(Snapshot(map) == first);
    }
}

TEST_F(DataMaps, EachBuilderWritesOnlyItsOwnSlot) {
    for (const Builder& builder : kBuilders) {
        SCOPED_TRACE("map " + std::to_string(builder.id));
        // A cleared table gives each builder the same start, so a stray write shows against an
        // untouched record.
        ClearMapTable();
        std::vector<MapSnapshot> before;
        for (const MapRecord& map : gMaps) before.push_back(Snapshot(map));
        builder.build();
        for (int slot = 0; slot < kMapCount; ++slot) {
            if (slot == builder.id - 1) continue;
            EXPECT_TRUE(Snapshot(gMaps[slot]) == before[slot]) << "slot " << slot;
        }
        // Without this check a builder that wrote nothing at all would pass.
        EXPECT_EQ(Slot(builder.id).id, builder.id);
    }
}
