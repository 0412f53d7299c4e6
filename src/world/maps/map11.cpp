// The two Abandoned Dungeon maps: map 11 with its portcullis puzzle, and map 29, whose cells come from its
// map file.
#include "world/maps/map11.h"

#include <iterator>

#include "world/levers_fountains.h"
#include "world/maps/map_builder.h"
#include "world/portcullises.h"
#include "world/world_sound.h"

namespace {

// Builds two dungeon records that share name, environment and encounters, and runs a portcullis
// puzzle on the first. BuildMap11 fills the mechanism records, writes the block runs and then puts
// levers, a plaque and a fountain into gaps the runs leave. Cells store only ids, while the state
// behind them lives in gPortcullises, gLevers and gFountains, so the place tables and those
// records must agree on the numbers. OnStepMap11 looks portcullises up by id at each call and
// derives the position of the fifth from three others. BuildMap29 only applies settings and writes
// no blocks.
constexpr int32_t kMap11Id = 11;
constexpr int32_t kMap29Id = 29;
constexpr int32_t kDungeonEnvironment = 5;
constexpr int32_t kJailStepSound = 29;

constexpr uint8_t kRockCode = 34;
constexpr uint8_t kMasonryCode = 43;
constexpr uint8_t kPlaqueCode = 45;

// The middle column adds up to 100 (25 + 5 + 30 + 20 + 20), and both maps use the table, so a
// change here reaches both.
constexpr MapEncounterEntry kDungeonEncounters[] = {
    {88, 25, 4},  // Antelion Scarab
    {60, 5, 4},   // Giant Spider
    {57, 30, 4},  // Dung Devil
    {58, 20, 4},  // Crawling Muck
    {96, 20, 4},  // Black Raven
};

// Portcullises and levers are created in pairs with equal numbers, so this one count serves both
// tables.
constexpr int kMechanisms = 6;
constexpr int32_t kLeverToggleEffect = 5;
constexpr std::array<int32_t, 4> kLeverHotspot = {180, 50, 56, 96};

// Solid blocks of codes 34, 43 and 44: {y, code, first x, last x}.
constexpr BlockRun kMap11Blocks[] = {
    {4, 34, 5, 7}, {4, 34, 11, 11}, {4, 43, 12, 12}, {4, 34, 13, 13}, {4, 43, 14, 14}, {4, 34, 15, 16},
    {4, 43, 17, 17}, {4, 34, 18, 18},
    {5, 34, 5, 5}, {5, 34, 7, 7}, {5, 34, 11, 11},
    {6, 43, 5, 5}, {6, 34, 7, 7}, {6, 34, 11, 11}, {6, 34, 16, 16}, {6, 34, 18, 18},
    {7, 34, 5, 5}, {7, 43, 7, 7}, {7, 34, 8, 8}, {7, 43, 9, 9}, {7, 34, 10, 10}, {7, 43, 11, 11}, {7, 34, 12, 14},
    {7, 43, 16, 16}, {7, 34, 18, 18}, {7, 43, 19, 19}, {7, 34, 20, 20}, {7, 43, 21, 21}, {7, 34, 22, 22},
    {8, 43, 5, 5}, {8, 34, 16, 16}, {8, 34, 22, 22},
    {9, 34, 2, 2}, {9, 43, 3, 3}, {9, 34, 4, 4}, {9, 43, 5, 5}, {9, 44, 6, 6}, {9, 34, 7, 7}, {9, 43, 8, 8},
    {9, 34, 9, 9}, {9, 43, 10, 10}, {9, 34, 11, 12}, {9, 34, 16, 16}, {9, 43, 17, 17}, {9, 34, 18, 18},
    {9, 43, 19, 19}, {9, 34, 20, 20}, {9, 43, 22, 22},
    {10, 34, 2, 2}, {10, 34, 14, 14}, {10, 43, 20, 20}, {10, 44, 22, 22},
    {11, 43, 2, 2}, {11, 34, 4, 4}, {11, 43, 5, 5}, {11, 34, 6, 6}, {11, 43, 7, 7}, {11, 34, 8, 8}, {11, 43, 9, 9},
    {11, 34, 10, 11}, {11, 43, 12, 12}, {11, 34, 13, 13}, {11, 43, 14, 14}, {11, 34, 15, 16}, {11, 43, 17, 17},
    {11, 34, 18, 18}, {11, 34, 20, 20}, {11, 34, 22, 22}, {11, 43, 23, 23}, {11, 34, 24, 24},
    {12, 34, 2, 2}, {12, 34, 16, 16}, {12, 34, 18, 18}, {12, 43, 20, 20}, {12, 34, 24, 24},
    {13, 34, 2, 3}, {13, 43, 4, 4}, {13, 34, 5, 5}, {13, 43, 6, 6}, {13, 34, 7, 9}, {13, 43, 10, 10},
    {13, 34, 11, 13}, {13, 43, 14, 14}, {13, 43, 16, 16}, {13, 34, 18, 18}, {13, 34, 20, 20}, {13, 43, 21, 21},
    {13, 34, 22, 22}, {13, 43, 23, 23}, {13, 34, 24, 24},
    {14, 44, 2, 2}, {14, 44, 16, 16}, {14, 34, 18, 18}, {14, 34, 24, 24},
    {15, 34, 2, 6}, {15, 34, 9, 16}, {15, 34, 18, 22}, {15, 34, 24, 24},
    {16, 43, 3, 3}, {16, 34, 18, 18}, {16, 44, 24, 24},
    {17, 34, 3, 3}, {17, 43, 18, 18}, {17, 34, 20, 20}, {17, 43, 21, 21}, {17, 34, 23, 24},
    {18, 43, 3, 3}, {18, 34, 18, 18}, {18, 43, 20, 20}, {18, 34, 21, 21}, {18, 34, 23, 23},
    {19, 34, 1, 1}, {19, 43, 2, 2}, {19, 34, 3, 3}, {19, 43, 6, 6}, {19, 34, 7, 7}, {19, 43, 8, 9}, {19, 43, 12, 12},
    {19, 34, 13, 14}, {19, 34, 17, 18}, {19, 34, 20, 20}, {19, 43, 23, 23},
    {20, 34, 1, 1}, {20, 34, 7, 7}, {20, 34, 13, 13}, {20, 34, 20, 21}, {20, 43, 22, 22}, {20, 34, 23, 23},
    {21, 44, 1, 1}, {21, 34, 7, 7}, {21, 34, 13, 13}, {21, 43, 20, 20},
    {22, 34, 1, 2}, {22, 43, 3, 3}, {22, 34, 4, 4}, {22, 43, 5, 5}, {22, 34, 6, 7}, {22, 43, 8, 8}, {22, 34, 9, 9},
    {22, 43, 11, 11}, {22, 44, 12, 12}, {22, 34, 13, 14}, {22, 43, 15, 15}, {22, 34, 16, 17}, {22, 43, 18, 18},
    {22, 34, 19, 20},
};

// A portcullis stands between (x, y) side 0 and (x, y + 1) side 2.
struct PortcullisPlace {
    int32_t id;
    int32_t x;
    int32_t y;
};

// Portcullis 7 has no record of its own: unless the world content brings one, nothing stands there.
constexpr PortcullisPlace kPortcullisPlaces[] = {
    {6, 17, 5}, {1, 13, 8}, {7, 17, 12}, {2, 8, 14}, {3, 4, 18}, {4, 10, 18}, {5, 16, 18},
};

// One lever face on a solid block: the code covers the block, the side picks the face that shows
// the lever. An id may appear more than once. Lever 1 is on side 3 of (14, 8) and of (14, 9),
// facing (13, 8) and (13, 9), so it can be reached from either side of portcullis 1.
struct LeverPlace {
    int32_t id;
    int32_t x;
    int32_t y;
    uint8_t code;
    uint8_t side;
};

// Lever 5 stands on no wall; lever 2 shows on both long faces of its block.
constexpr LeverPlace kLeverPlaces[] = {
    {6, 18, 5, kMasonryCode, 3}, {1, 14, 8, kMasonryCode, 3}, {1, 14, 9, kRockCode, 3},
    {2, 7, 15, kRockCode, 0},    {2, 7, 15, kRockCode, 2},    {3, 5, 19, kRockCode, 2},
    {4, 11, 19, kRockCode, 2},
};

void PlaceMap11Mechanisms(MapRecord* map) {
    for (const PortcullisPlace& place : kPortcullisPlaces) {
        // The id goes into both cells that share the edge, so the portcullis is known from either
        // side. For {6, 17, 5} these are (17, 5) side 0 and (17, 6) side 2.
        if (MapCell* near = WritableCellAt(map, place.x, place.y)) near->portcullises[0] = place.id;
        if (MapCell* far = WritableCellAt(map, place.x, place.y + 1)) far->portcullises[2] = place.id;
    }
    for (const LeverPlace& place : kLeverPlaces) {
        // Writing a block keeps its levers, so lever 2's second face keeps the first.
        PlaceSolidBlock(map, place.x, place.y, place.code);
        // The lever blocks are absent from kMap11Blocks, so this loop is what closes their cells;
        // dropping a row opens a gap in the wall as well as removing a lever.
        if (MapCell* cell = WritableCellAt(map, place.x, place.y)) cell->levers[place.side] = place.id;
    }
    // Row 17 has blocks at x 20..21 and 23..24, and this one fills the gap at 22.
    PlaceWalkInBlock(map, 22, 17, kRockCode);  // looks like the rock around it
    MapCell* plaque = WritableCellAt(map, 15, 19);
    // The plaque code is on side 2, which faces (15, 18), and event 7 is tied to that same side.
    // The four zeros close the block from every side.
    SetCellWalls(plaque, kMasonryCode, kMasonryCode, kPlaqueCode, kMasonryCode, 0, 0, 0, 0);
    if (plaque) plaque->events[2] = 7;
    // The block comes first and the fountain is then set on its side 2, facing (10, 21). The id 1
    // matches the record that AddMap11Mechanisms puts in the first fountain slot.
    PlaceSolidBlock(map, 10, 22, kRockCode);
    if (MapCell* fountain = WritableCellAt(map, 10, 22)) fountain->fountains[2] = 1;
}

// Settings both Abandoned Dungeon maps share.
void BeginDungeonMap(MapRecord* map, int32_t id) {
    // Both maps pass the same name key, so they differ in id, cells, music and script hook.
    BeginMapBuild(map, id, 1, "abandonedDungeon", kDungeonEnvironment, nullptr, nullptr);
    SetMapEncounters(map, kDungeonEncounters, static_cast<int>(std::size(kDungeonEncounters)), 2, 10, 10);
}

bool IsMoving(const PortcullisRecord* portcullis) { return portcullis->direction != 0; }
// Frame 0 is fully down and lastFrame fully up. With lastFrame 3, frames 1 and 2 are neither, so
// "not lowered" does not mean "raised".
bool IsLowered(const PortcullisRecord* portcullis) { return portcullis->frame == 0; }
bool IsRaised(const PortcullisRecord* portcullis) { return portcullis->frame == portcullis->lastFrame; }

}  // namespace

void AddMap11Mechanisms() {
    for (int n = 1; n <= kMechanisms; ++n) {
        // Number n goes to slot n - 1, and whatever that slot held before is replaced.
        PortcullisRecord& portcullis = gPortcullises[n - 1];
        InitPortcullisRecord(&portcullis);
        portcullis.id = n;
        portcullis.setCode = 1;
        portcullis.lastFrame = 3;
        // Frame 0 with direction 0 means that each portcullis starts fully down and at rest.
        portcullis.frame = 0;
        portcullis.direction = 0;
        portcullis.tick = 0;
        // Lies outside the frames 0..3 this portcullis has, and goes with effect type 0 and zero
        // arguments.
        portcullis.effectFrame = 255;
        portcullis.effectType = 0;
        portcullis.effectArgs = {0, 0, 0, 0};

        // The first effect argument is n, which ties lever n to portcullis n. Lever 5 gets a
        // record like the others although kLeverPlaces gives it no face, so portcullis 5 is left
        // to OnStepMap11.
        InitLeverRecord(&gLevers[n - 1], static_cast<uint8_t>(n), 1, 0, 1, 0, 0, kLeverToggleEffect, {n, 0, 0, 0},
                        kLeverHotspot);
    }
    InitFountainRecord(&gFountains[0], 1, 3, -1, 1, 10, 1, 0);
}

void BuildMap11() {
    MapRecord* map = &gMaps[kMap11Id - 1];
    BeginDungeonMap(map, kMap11Id);
    map->scriptHook = OnStepMap11;

    AddMap11Mechanisms();

    PlaceBlockRuns(map, kMap11Blocks, static_cast<int>(std::size(kMap11Blocks)));
    PlaceMap11Mechanisms(map);

    map->footstepSound = kJailStepSound;
    map->musicTrack = 400;
}

void OnStepMap11() {
    PortcullisRecord* second = FindPortcullisById(2);
    PortcullisRecord* third = FindPortcullisById(3);
    PortcullisRecord* fourth = FindPortcullisById(4);
    PortcullisRecord* fifth = FindPortcullisById(5);
    // The puzzle needs all four records; with one of them absent the hook leaves the rest as they
    // are.
    if (!second || !third || !fourth || !fifth) return;
    // A portcullis on its way is at frame 1 or 2 and would read as neither up nor down, which
    // would send the fifth down too early. The fifth itself is not part of this test.
    if (IsMoving(second) || IsMoving(third) || IsMoving(fourth)) return;
    // Wait until the last movement's sound has ended.
    if (IsWorldSoundPlaying(kPortcullisSound)) return;
    // After AddMap11Mechanisms all are down, so only portcullis 3 has to change to meet the
    // condition. Raising 2 or 4 as well breaks it again.
    if (IsLowered(second) && IsRaised(third) && IsLowered(fourth)) {
        if (!IsRaised(fifth)) RaisePortcullis(fifth, 0);
    } else {
        // Reached whenever one of the three is wrong, the starting state included, where
        // portcullis 3 is still down.
        LowerPortcullis(fifth, 0);
    }
}

void BuildMap29() {
    MapRecord* map = &gMaps[kMap29Id - 1];
    BeginDungeonMap(map, kMap29Id);
    // This map has no puzzle of its own, so its hook is the one that does nothing.
    map->scriptHook = OnMapHookNoop;
    map->footstepSound = kJailStepSound;
    map->musicTrack = 25;
}
