/*
 * Builds six maps without an archive and checks their cells, settings, ambient sounds, overlays
 * and hooks. The fixture clears the map table, points the archive base at a name that does not
 * exist and sets English before it runs the builders. Without an archive the overlay pictures stay
 * empty, but the rest of each record is still filled. Some tests change records or the language
 * and build again, to show that a builder resets what it owns.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/game_types.h"
#include "core/paths.h"
#include "core/text_table.h"
#include "map_fixture.h"
#include "world/maps/map11.h"
#include "world/maps/map14.h"
#include "world/maps/map2.h"
#include "world/maps/map3.h"
#include "world/maps/map4.h"
#include "world/maps/map_builder.h"

namespace {

using Walls = std::array<int32_t, 4>;
using Sides = std::array<uint8_t, 4>;

// One code on all four sides, closed all round, nothing else changed from an open cell.
bool IsSolidBlock(const MapCell& cell) {
    // Starts from a default cell and sets only what a solid block changes, then compares whole
    // cells. A teleport or one passable side is thus enough to fail. The test on walls[0] keeps
    // out a closed cell with no wall code.
    MapCell block;
    block.walls.fill(cell.walls[0]);
    block.passable.fill(0);
    return cell.walls[0] > 0 && cell == block;
}

// Only the water field may differ from a default cell. Water behind walls, as at (26, 9) on map
// 14, does not count.
bool IsOpenWater(const MapCell& cell) {
    MapCell water;
    water.water = 1;
    return cell == water;
}

// Pairs a builder with the id of the map it fills. The id is not the index in the list: the record
// is found through BuiltinMaps::Map.
struct BuiltMap {
    void (*build)();
    int32_t id;
};

constexpr BuiltMap kBuiltMaps[] = {{BuildMap2, 2}, {BuildMap3, 3}, {BuildMap4, 4},
                                   {BuildMap11, 11}, {BuildMap29, 29}, {BuildMap14, 14}};

// The map table and the language are global, so both are put back after each test.
class BuiltinMaps : public ::testing::Test {
protected:
    void SetUp() override {
        ClearMapTable();
        // Set before the builders run, because they look for their overlay pictures while
        // building.
        std::snprintf(gArchiveBase, sizeof gArchiveBase, "%s", "no-such-archive-base");
        gLanguage = LANGUAGE_ENGLISH;
        for (const BuiltMap& built : kBuiltMaps) built.build();
    }
    void TearDown() override {
        ClearMapTable();
        gLanguage = LANGUAGE_ENGLISH;
    }
    // Ids start at 1, so map 14 is gMaps[13]. An id of 0 would index before the table.
    static MapRecord* Map(int32_t id) { return &gMaps[id - 1]; }
};

}  // namespace

TEST_F(BuiltinMaps, WriteTheirCellsInsideTheirRangeWithTheRightCodes) {
    // The bounds are inclusive, and written counts the cells that differ from a default one. On
    // map 2, 189 + 120 solid blocks and 57 water cells make 366 of 369. The other three are the
    // cells at (14, 1), (19, 8) and (15, 12), which SpecialCellsOfTheForests checks.
    struct Case {
        int32_t id;
        int written;
        int x0, x1, y0, y1;
        std::map<int32_t, int> solidByCode;
        int openWater;
    };
    const Case cases[] = {
        {2, 369, 0, 36, 1, 20, {{7, 189}, {8, 120}}, 57},
        {3, 738, 0, 55, 0, 43, {{10, 353}, {11, 374}, {12, 1}, {14, 1}}, 6},
        {4, 521, 0, 33, 1, 47, {{16, 262}, {17, 257}, {18, 1}, {19, 1}}, 0},
        {11, 207, 1, 24, 4, 22, {{34, 123}, {43, 54}, {44, 7}}, 0},
        {29, 0, 0, 0, 0, 0, {}, 0},
        {14, 335, 0, 29, 1, 27, {{1, 306}}, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.id));
        int written = 0;
        int openWater = 0;
        std::map<int32_t, int> solidByCode;
        ForEachStoredCell(*Map(c.id), [&](int32_t x, int32_t y, const MapCell& cell) {
            // Storage may hold cells that still equal the default. They say nothing about what the
            // builder wrote.
            if (cell == MapCell{}) return;
            ++written;
            EXPECT_TRUE(x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1) << x << "," << y;
            if (IsSolidBlock(cell)) ++solidByCode[cell.walls[0]];
            if (IsOpenWater(cell)) ++openWater;
        });
        EXPECT_EQ(written, c.written);
        // Compares the whole map of counts, so an unexpected wall code fails as well as a wrong
        // number.
        EXPECT_EQ(solidByCode, c.solidByCode);
        EXPECT_EQ(openWater, c.openWater);
        // Holds for map 29 too, where no cell differs from the default: having cells does not
        // depend on having changed ones.
        EXPECT_TRUE(MapHasCells(Map(c.id)));
    }
}

TEST_F(BuiltinMaps, SettingsOfEachMap) {
    struct Case {
        int32_t id;
        const char* name;
        uint8_t indoor;
        int32_t environment;
        int32_t footstep;
        int32_t music;
        // Shorter lists in the rows are filled up with zeros, so map 2 also checks that its last
        // six actors are 0. Actors and percents line up by index, and the percents of each row add
        // up to 100, for map 2 as 45 + 35 + 15 + 5.
        std::array<int32_t, 10> actors;
        std::array<uint8_t, 10> percents;
        std::array<int32_t, 10> maxCounts;
        uint8_t groups;
        uint8_t chance;
        MapScriptHook script;
        MapItemUseHook itemUse;
    };
    // Maps 11 and 29 share name, surroundings and monsters. They differ in their music and script
    // hook.
    const Case cases[] = {
        {2, "Dakhura Forest", 0, 2, 0, 401, {17, 13, 9, 10}, {45, 35, 15, 5}, {4, 4, 4, 1, 4, 4, 4, 4, 4, 4}, 2, 10,
         nullptr, nullptr},
        {3, "Evergreen Forest", 0, 6, 0, 401, {18, 14, 10, 13, 9, 17}, {23, 24, 23, 10, 10, 10},
         {5, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 2, 10, nullptr, nullptr},
        {4, "Cursed Forest", 0, 10, 0, 0, {23, 35, 31, 27}, {35, 25, 20, 20}, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 3, 8,
         nullptr, nullptr},
        {11, "Abandoned Dungeon", 1, 5, 29, 400, {88, 60, 57, 58, 96}, {25, 5, 30, 20, 20},
         {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 2, 10, OnStepMap11, nullptr},
        {29, "Abandoned Dungeon", 1, 5, 29, 25, {88, 60, 57, 58, 96}, {25, 5, 30, 20, 20},
         {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 2, 10, OnMapHookNoop, nullptr},
        {14, "Bilebite's Nest", 1, 1, 29, 400, {2, 6, 57, 3, 56, 58}, {25, 25, 25, 5, 15, 5},
         {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 2, 8, OnStepMap14, OnItemUseMap14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.id));
        const MapRecord* map = Map(c.id);
        EXPECT_EQ(map->id, c.id);
        EXPECT_STREQ(map->name, c.name);
        EXPECT_EQ(map->indoor, c.indoor);
        EXPECT_EQ(map->environmentSet, c.environment);
        EXPECT_EQ(map->footstepSound, c.footstep);
        EXPECT_EQ(map->musicTrack, c.music);
        EXPECT_EQ(map->weatherAnimation, nullptr);
        EXPECT_EQ(map->backdropAnimation, nullptr);
        EXPECT_EQ(map->encounterActors, c.actors);
        EXPECT_EQ(map->encounterPercents, c.percents);
        EXPECT_EQ(map->encounterMaxCounts, c.maxCounts);
        EXPECT_EQ(map->encounterMaxGroups, c.groups);
        EXPECT_EQ(map->encounterChance, c.chance);
        EXPECT_EQ(map->encounterStepThreshold, 10);
        EXPECT_EQ(map->scriptHook, c.script);
        EXPECT_EQ(map->itemUseHook, c.itemUse);
        // Any id below 1 counts as no door, so the door list has to be empty from its first entry.
        EXPECT_LT(map->doors[0].doorId, 1);
        int explored = 0;
        // The values are unsigned, so a sum of 0 proves that every cell is unexplored.
        for (const auto& column : map->explored) {
            for (uint8_t seen : column) explored += seen;
        }
        EXPECT_EQ(explored, 0);
    }
}

TEST_F(BuiltinMaps, AmbientBlocks) {
    const std::array<int32_t, 9> day = {250, 251, 252, 253, 0, 0, 0, 0, 0};
    const std::array<int32_t, 9> night = {254, 255, 256, 257, 0, 0, 0, 0, 0};
    // Only day and night have sounds on these two maps. The count of 4 matches the four ids at the
    // front of each list, and the zeros behind them are unused.
    for (int32_t id : {2, 3}) {
        SCOPED_TRACE("map " + std::to_string(id));
        MapRecord* map = Map(id);
        EXPECT_EQ(map->ambientSounds[DAY_PHASE_DAY], day);
        EXPECT_EQ(map->ambientSounds[DAY_PHASE_NIGHT], night);
        EXPECT_EQ(map->ambientCounts, (std::array<uint8_t, 4>{4, 0, 4, 0}));  // day, dawn, night, dusk
        EXPECT_EQ(map->ambientTimer, 0);
        EXPECT_EQ(map->ambientLast, -1);
    }
    // Map 4 writes its timer, last index and two counts only; the others leave the block as reset.
    MapRecord* cursed = Map(4);
    // Puts in values a game could leave behind. Without them the checks after the rebuild would
    // pass even if the builder wrote nothing.
    cursed->ambientTimer = 77;
    cursed->ambientLast = 3;
    BuildMap4();
    EXPECT_EQ(cursed->ambientTimer, 0);
    EXPECT_EQ(cursed->ambientLast, -1);
    for (int32_t id : {4, 11, 29, 14}) {
        EXPECT_EQ(Map(id)->ambientCounts, (std::array<uint8_t, 4>{0, 0, 0, 0})) << id;
    }
}

TEST_F(BuiltinMaps, SpecialCellsOfTheForests) {
    const MapRecord* dakhura = Map(2);
    const MapCell* mound = CellAt(dakhura, 14, 1);
    EXPECT_EQ(mound->walls, (Walls{9, 9, 9, 9}));
    EXPECT_EQ(mound->passable, (Sides{1, 1, 1, 1}));
    EXPECT_EQ(mound->teleport, 2);
    const MapCell* walkIn = CellAt(dakhura, 19, 8);
    // Same wall code as many solid blocks of this map, but all four sides can be passed, so it
    // looks like a wall and can be walked through.
    EXPECT_EQ(walkIn->walls, (Walls{7, 7, 7, 7}));
    EXPECT_EQ(walkIn->passable, (Sides{1, 1, 1, 1}));
    EXPECT_EQ(walkIn->teleport, -1);
    MapCell portal;
    portal.teleport = 3;
    // Comparing the whole cell shows that the teleport is the only thing changed from an open
    // cell.
    EXPECT_EQ(*CellAt(dakhura, 15, 12), portal);

    const MapRecord* evergreen = Map(3);
    const MapCell* hut = CellAt(evergreen, 50, 5);
    // Only the side at index 3 has a wall, although all four are closed. It is the side seen from
    // (49, 5) with facing 1, where the first hut overlays are placed.
    EXPECT_EQ(hut->walls, (Walls{0, 0, 0, 15}));
    EXPECT_EQ(hut->passable, (Sides{0, 0, 0, 0}));
    portal.teleport = 4;
    EXPECT_EQ(*CellAt(evergreen, 13, 4), portal);
    // Codes 12 and 14 occur on one solid block each, as the counts by code show. These two lines
    // pin down where.
    EXPECT_EQ(CellAt(evergreen, 2, 33)->walls[0], 12);
    EXPECT_EQ(CellAt(evergreen, 29, 39)->walls[0], 14);
    for (auto [x, y] : {std::pair{30, 20}, {32, 20}, {30, 21}, {31, 21}, {32, 21}, {31, 22}}) {
        EXPECT_TRUE(IsOpenWater(*CellAt(evergreen, x, y))) << x << "," << y;
    }
    // The east end of row 37: every field 0, an invisible cell that cannot be entered.
    const MapCell* blank = CellAt(evergreen, 55, 37);
    // Unlike a default cell, so it is counted as written. With walls[0] at 0 it is not a solid
    // block either.
    EXPECT_EQ(blank->kind, 0);
    EXPECT_EQ(blank->walls, (Walls{0, 0, 0, 0}));
    EXPECT_EQ(blank->passable, (Sides{0, 0, 0, 0}));
    EXPECT_EQ(blank->events, (Walls{0, 0, 0, 0}));
    EXPECT_EQ(blank->portcullises, (Walls{0, 0, 0, 0}));
    EXPECT_EQ(blank->teleport, 0);
    EXPECT_EQ(blank->mapWalls, 0);

    const MapRecord* cursed = Map(4);
    EXPECT_EQ(CellAt(cursed, 4, 47)->walls, (Walls{18, 18, 18, 18}));
    // The cell with the fire: the first three camp-fire overlays look towards it from (18, 41),
    // (17, 41) and (16, 41).
    EXPECT_EQ(CellAt(cursed, 19, 41)->walls, (Walls{19, 19, 19, 19}));
    EXPECT_EQ(*CellAt(cursed, 18, 41), MapCell{});  // where the party watches the fire
}

TEST_F(BuiltinMaps, SpecialCellsOfMap14) {
    const MapRecord* nest = Map(14);
    struct Arch {
        int32_t x, y;
        Walls walls;
    };
    // Each arch is written from both of its cells. Cell (6, 8) has code 4 at index 1 and its
    // neighbour (7, 8) at index 3; (13, 15) has it at index 0 and (13, 16) at index 2. Index 0
    // therefore faces higher y and index 1 higher x.
    for (const Arch& a : {Arch{6, 8, {0, 4, 0, 0}}, Arch{7, 8, {0, 0, 0, 4}}, Arch{13, 15, {4, 0, 0, 0}},
                          Arch{13, 16, {0, 0, 4, 0}}}) {
        const MapCell* cell = CellAt(nest, a.x, a.y);
        EXPECT_EQ(cell->walls, a.walls) << a.x << "," << a.y;
        EXPECT_EQ(cell->passable, (Sides{1, 1, 1, 1})) << a.x << "," << a.y;
        EXPECT_EQ(cell->mapWalls, 1) << a.x << "," << a.y;
    }
    // These use the code of the solid blocks but can be passed on all sides. With the four arches
    // they are the six cells of map 14 that are neither solid blocks nor open water.
    for (auto [x, y] : {std::pair{10, 21}, {26, 9}}) {
        const MapCell* cell = CellAt(nest, x, y);
        EXPECT_EQ(cell->walls, (Walls{1, 1, 1, 1})) << x << "," << y;
        EXPECT_EQ(cell->passable, (Sides{1, 1, 1, 1})) << x << "," << y;
        EXPECT_EQ(cell->water, x == 26 ? 1 : 0);
    }
    EXPECT_TRUE(IsSolidBlock(*CellAt(nest, 16, 5)));  // the wall item 163 removes
}

TEST_F(BuiltinMaps, HutOverlaysInListOrderEmptyWithoutTheArchive) {
    // The length needs its own column because it does not always follow from the frames. Three
    // frames of 20 give 60 and seven give 140, but the overlays with a single frame last 90.
    struct Expected {
        int32_t x, y, facing, screenX, screenY, frames, length, chance, idle;
    };
    const Expected expected[kMap3Overlays] = {
        {49, 5, 1, 131, 51, 3, 60, 40, 120},  {49, 5, 1, 110, 108, 7, 140, 50, 140},
        {49, 5, 1, 302, 150, 3, 60, 50, 140}, {49, 5, 1, 0, 0, 1, 90, 80, 210},
        {48, 5, 1, 146, 55, 3, 60, 40, 120},  {48, 5, 1, 132, 92, 7, 140, 50, 140},
        {48, 5, 1, 258, 119, 3, 60, 50, 140}, {49, 5, 2, 0, 0, 1, 90, 80, 210},
        {49, 5, 2, 0, 164, 5, 100, 80, 210},  {49, 5, 2, 0, 45, 3, 60, 80, 210},
        {49, 5, 0, 334, 119, 6, 120, 80, 210}, {49, 5, 0, 396, 45, 3, 60, 80, 210},
    };
    const MapRecord* map = Map(3);
    const MapOverlayRecords* records = GetMap3OverlayRecords();
    for (int i = 0; i < kMap3Overlays; ++i) {
        SCOPED_TRACE("overlay " + std::to_string(i));
        const Expected& e = expected[i];
        // Compares addresses: the map lists the records themselves, in the same order, and does
        // not copy them.
        ASSERT_EQ(map->overlays[i], &records[i].overlay);
        const CellOverlayAnimation& overlay = records[i].overlay;
        EXPECT_EQ(overlay.animation, &records[i].player);
        EXPECT_EQ(overlay.x, e.x);
        EXPECT_EQ(overlay.y, e.y);
        EXPECT_EQ(overlay.facing, e.facing);
        EXPECT_EQ(overlay.screenX, e.screenX);
        EXPECT_EQ(overlay.screenY, e.screenY);
        EXPECT_EQ(records[i].image.texture.id, 0u);
        EXPECT_EQ(records[i].image.kind, SPRITE_SHEET);
        EXPECT_EQ(records[i].image.frameWidth, 0);
        EXPECT_EQ(records[i].image.frameHeight, 0);
        const SpriteAnimPlayer& player = records[i].player;
        // Stops here on a wrong count, so the loop below reads only frames that the builder
        // filled.
        ASSERT_EQ(player.frameCount, e.frames);
        for (int frame = 0; frame < e.frames; ++frame) {
            EXPECT_EQ(player.frameSprite[frame], &records[i].image);
            EXPECT_EQ(player.frameStart[frame], 20 * frame);
            EXPECT_EQ(player.frameSheetCell[frame], frame);
            EXPECT_FLOAT_EQ(player.frameScale[frame], 1.0f);
            EXPECT_FLOAT_EQ(player.frameRotation[frame], 0.0f);
        }
        EXPECT_EQ(player.length, e.length);
        EXPECT_EQ(player.loop, 0);
        EXPECT_EQ(player.randomFrameFlag, 0);
        // These overlays do not run or loop from the start. They have the automatic start switched
        // on instead, each with its own chance and delay.
        EXPECT_EQ(player.running, 0);
        EXPECT_EQ(player.autoStartFlag, 1);
        EXPECT_EQ(player.autoStartChance, e.chance);
        EXPECT_EQ(player.autoStartDelay, e.idle);
    }
    // The list ends with a null pointer right after the last overlay.
    EXPECT_EQ(map->overlays[kMap3Overlays], nullptr);
}

TEST_F(BuiltinMaps, CampFireOverlaysLoopFromTheStart) {
    struct Expected {
        int32_t x, y, facing;
    };
    // The first three look along row 41 from one, two and three cells away. The last two stand
    // next to the fire but face 0 and 2.
    const Expected expected[kMap4Overlays] = {{18, 41, 1}, {17, 41, 1}, {16, 41, 1}, {18, 41, 0}, {18, 41, 2}};
    const MapRecord* map = Map(4);
    const MapOverlayRecords* records = GetMap4OverlayRecords();
    for (int i = 0; i < kMap4Overlays; ++i) {
        SCOPED_TRACE("overlay " + std::to_string(i));
        ASSERT_EQ(map->overlays[i], &records[i].overlay);
        const CellOverlayAnimation& overlay = records[i].overlay;
        EXPECT_EQ(overlay.x, expected[i].x);
        EXPECT_EQ(overlay.y, expected[i].y);
        EXPECT_EQ(overlay.facing, expected[i].facing);
        EXPECT_EQ(overlay.screenX, 0);
        EXPECT_EQ(overlay.screenY, 0);
        EXPECT_EQ(records[i].image.kind, SPRITE_SHEET);
        EXPECT_EQ(records[i].image.frameWidth, 0);  // no archive: the picture stays empty
        const SpriteAnimPlayer& player = records[i].player;
        ASSERT_EQ(player.frameCount, 4);
        for (int frame = 0; frame < 4; ++frame) {
            EXPECT_EQ(player.frameStart[frame], 15 * frame);
            EXPECT_EQ(player.frameSheetCell[frame], frame);
            EXPECT_EQ(player.frameMarker[frame], 1);
        }
        // Four frames of 15 each.
        EXPECT_EQ(player.length, 60);
        EXPECT_EQ(player.loop, 1);
        // Unlike the hut overlays, these already run after the build, so the current sprite must
        // be set even though its picture is empty.
        EXPECT_EQ(player.running, 1);
        EXPECT_EQ(player.autoStartFlag, 0);
        EXPECT_EQ(player.currentSprite, &records[i].image);
    }
    EXPECT_EQ(map->overlays[kMap4Overlays], nullptr);
    // Map 3 is left out because it has the hut overlays.
    for (int32_t id : {2, 11, 29, 14}) EXPECT_EQ(Map(id)->overlays[0], nullptr) << id;
}

namespace {

using CellList = std::vector<std::pair<std::array<int32_t, 2>, MapCell>>;

// Lists changed cells with their positions and leaves out default ones. Two builds can then be
// compared even if one of them has storage for more cells than the other.
CellList StoredCells(const MapRecord& map) {
    CellList cells;
    ForEachStoredCell(map, [&](int32_t x, int32_t y, const MapCell& cell) {
        if (!(cell == MapCell{})) cells.push_back({{x, y}, cell});
    });
    return cells;
}

}  // namespace

TEST_F(BuiltinMaps, BuildingTwiceGivesTheSameRecordsAndOverlayLists) {
    std::vector<CellList> first;
    std::vector<std::array<CellOverlayAnimation*, kMapOverlays>> firstOverlays;
    for (const BuiltMap& built : kBuiltMaps) {
        first.push_back(StoredCells(*Map(built.id)));
        // Copies the list of pointers, so the later comparison is against the first build and not
        // against the record itself.
        firstOverlays.push_back(Map(built.id)->overlays);
        // Cell (100, 100) lies outside the range that any of these builders writes. The rebuild
        // must therefore clear old cells, not just write its own again.
        WritableCellAt(Map(built.id), 100, 100)->walls[0] = 9;  // changed in play
        Map(built.id)->explored[5][5] = 1;
    }
    for (const BuiltMap& built : kBuiltMaps) built.build();
    for (size_t i = 0; i < std::size(kBuiltMaps); ++i) {
        SCOPED_TRACE("map " + std::to_string(kBuiltMaps[i].id));
        const MapRecord* map = Map(kBuiltMaps[i].id);
        EXPECT_EQ(StoredCells(*map), first[i]);
        // Equal pointers mean that the overlay records are reused in place, so lists and pointers
        // taken earlier keep their targets.
        EXPECT_EQ(map->overlays, firstOverlays[i]);
        EXPECT_EQ(map->explored[5][5], 0);
    }
    EXPECT_EQ(GetMap3OverlayRecords()[1].player.frameCount, 7);  // rebuilt, not appended to
    EXPECT_EQ(GetMap4OverlayRecords()[0].player.frameCount, 4);
}

TEST_F(BuiltinMaps, SlovenianGamesHaveUnnamedMaps) {
    gLanguage = LANGUAGE_SLOVENIAN;
    for (const BuiltMap& built : kBuiltMaps) {
        // The name is chosen during the build, so each map has to be built again after the
        // language changes.
        built.build();
        EXPECT_STREQ(Map(built.id)->name, "") << built.id;
    }
}
