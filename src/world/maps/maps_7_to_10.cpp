// Maps 7 to 10: Newristal City, Phelonto's Maze, Forest of Eternal Snow and Bloodmire.
#include "world/maps/maps_7_to_10.h"

#include <iterator>

#include "content/game_types.h"
#include "world/map_animations.h"
#include "world/maps/map_builder.h"
#include "world/maps/map_encounter_sets.h"
#include "world/maps/mire_layout.h"

namespace {

// Fills four map records in gMaps from constant tables, with one function per map. Ids count from
// 1 and slots from 0, so map 7 is gMaps[6]. Each function runs BeginMapBuild on its record first,
// then picks an encounter set and lays the walls as horizontal runs of blocks. Map 7 adds
// one-sided faces, a door and grass on top of its blocks, while map 10 has no table here and takes
// its walls from PlaceMireLayout.
constexpr int32_t kMap7Id = 7;
constexpr int32_t kMap8Id = 8;
constexpr int32_t kMap9Id = 9;
constexpr int32_t kMap10Id = 10;

constexpr uint8_t kHouseCode = 26;   // "city1-H1_"
constexpr uint8_t kHouse2Code = 27;  // "city1-H2_"
constexpr uint8_t kHouse3Code = 28;  // "city1-H3_"
constexpr uint8_t kMireCode = 32;    // "bmire-B1_"
constexpr uint8_t kMire2Code = 33;   // "bmire-B2_"

constexpr int32_t kHouseDoorId = 6;
constexpr uint8_t kGrassOverlay = 1;

// City wall blocks (24 "city1-W1_") and the house's inner wall (26) as runs per row: {y, code, first x, last x}.
constexpr BlockRun kMap7Blocks[] = {
    {10, 24, 47, 55},
    {11, 24, 34, 38}, {11, 24, 47, 47}, {11, 26, 50, 50}, {11, 24, 52, 52}, {11, 24, 55, 55}, {11, 24, 67, 71},
    {11, 24, 82, 86},
    {12, 24, 34, 34}, {12, 24, 38, 38}, {12, 24, 47, 47}, {12, 26, 50, 50}, {12, 24, 52, 52}, {12, 24, 55, 55},
    {12, 24, 67, 67}, {12, 24, 71, 71}, {12, 24, 82, 82}, {12, 24, 86, 86},
    {13, 24, 34, 34}, {13, 24, 38, 47}, {13, 26, 50, 50}, {13, 24, 52, 52}, {13, 24, 55, 67}, {13, 24, 71, 82},
    {13, 24, 86, 86},
    {14, 24, 34, 34}, {14, 24, 47, 47}, {14, 24, 55, 55}, {14, 24, 67, 67}, {14, 24, 86, 86},
    {15, 24, 34, 36}, {15, 24, 47, 47}, {15, 24, 55, 55}, {15, 24, 84, 86},
};

// One wall face on one edge of a cell. The data in use shows how sides are numbered: 0 looks
// towards y + 1, 1 towards x + 1, 2 towards y - 1 and 3 towards x - 1. A wall that must block from
// both cells therefore needs two rows, as with side 1 of (67, 15) and side 3 of (68, 15), which
// name the same edge.
struct FaceRow {
    int32_t x;
    int32_t y;
    uint8_t side;
    uint8_t code;
};

// The house front on row 13 and the face between (67, 15) and (68, 15), each blocking one side only.
constexpr FaceRow kMap7Faces[] = {
    {48, 13, 0, kHouse2Code}, {49, 13, 0, kHouseCode}, {53, 13, 0, kHouse3Code}, {54, 13, 0, kHouse2Code},
    {67, 15, 1, kHouseCode},  {68, 15, 3, kHouseCode},
};

struct CellRow {
    int32_t x;
    int32_t y;
};

// Each of these cells is free of blocks in kMap7Blocks. Keep it so when moving walls, since the
// grass is written without a look at what the cell already holds.
constexpr CellRow kMap7Grass[] = {
    {39, 14}, {48, 14}, {54, 14}, {37, 15}, {39, 15}, {48, 15}, {53, 15}, {54, 15},
    {37, 16}, {39, 16}, {47, 16}, {48, 16}, {49, 16}, {53, 16}, {54, 16}, {55, 16},
};

// The maze, all of code 29 "phmaze-W1_".
constexpr BlockRun kMap8Blocks[] = {
    {0, 29, 12, 23},
    {1, 29, 4, 12}, {1, 29, 23, 23},
    {2, 29, 4, 4}, {2, 29, 9, 9}, {2, 29, 12, 12}, {2, 29, 14, 19}, {2, 29, 21, 21}, {2, 29, 23, 23},
    {3, 29, 0, 7}, {3, 29, 9, 10}, {3, 29, 12, 12}, {3, 29, 14, 14}, {3, 29, 19, 19}, {3, 29, 21, 21},
    {3, 29, 23, 23},
    {4, 29, 3, 3}, {4, 29, 7, 7}, {4, 29, 9, 10}, {4, 29, 12, 14}, {4, 29, 16, 19}, {4, 29, 21, 21}, {4, 29, 23, 23},
    {5, 29, 0, 5}, {5, 29, 7, 7}, {5, 29, 16, 17}, {5, 29, 19, 19}, {5, 29, 21, 21}, {5, 29, 23, 23},
    {6, 29, 1, 1}, {6, 29, 5, 5}, {6, 29, 7, 7}, {6, 29, 9, 11}, {6, 29, 13, 13}, {6, 29, 15, 17}, {6, 29, 19, 19},
    {6, 29, 21, 21}, {6, 29, 23, 23},
    {7, 29, 1, 1}, {7, 29, 3, 5}, {7, 29, 9, 9}, {7, 29, 11, 11}, {7, 29, 13, 13}, {7, 29, 15, 17}, {7, 29, 19, 19},
    {7, 29, 21, 21}, {7, 29, 23, 23},
    {8, 29, 1, 1}, {8, 29, 3, 3}, {8, 29, 7, 9}, {8, 29, 11, 11}, {8, 29, 13, 13}, {8, 29, 15, 17}, {8, 29, 19, 19},
    {8, 29, 21, 21}, {8, 29, 23, 23},
    {9, 29, 1, 1}, {9, 29, 3, 7}, {9, 29, 11, 11}, {9, 29, 13, 13}, {9, 29, 19, 19}, {9, 29, 21, 21}, {9, 29, 23, 23},
    {10, 29, 1, 1}, {10, 29, 3, 11}, {10, 29, 13, 13}, {10, 29, 15, 17}, {10, 29, 21, 21}, {10, 29, 23, 23},
    {11, 29, 1, 1}, {11, 29, 13, 13}, {11, 29, 15, 15}, {11, 29, 17, 21}, {11, 29, 23, 23},
    {12, 29, 1, 9}, {12, 29, 11, 13}, {12, 29, 15, 15}, {12, 29, 23, 23},
    {13, 29, 9, 9}, {13, 29, 11, 11}, {13, 29, 15, 23},
};

// 30 "snow-W1_", 31 "snow-W2_".
constexpr BlockRun kMap9Blocks[] = {
    {0, 30, 0, 0}, {0, 31, 1, 1}, {0, 30, 2, 2}, {0, 31, 3, 3}, {0, 30, 4, 4}, {0, 31, 5, 5}, {0, 30, 6, 6},
    {0, 31, 7, 7}, {0, 30, 8, 8}, {0, 31, 9, 9}, {0, 30, 10, 10}, {0, 31, 11, 11},
    {1, 31, 0, 0}, {1, 30, 1, 1}, {1, 31, 2, 2}, {1, 30, 5, 5}, {1, 31, 6, 6}, {1, 30, 7, 7}, {1, 31, 8, 8},
    {1, 30, 9, 9}, {1, 31, 10, 10}, {1, 30, 11, 11},
    {2, 30, 0, 0}, {2, 31, 1, 1}, {2, 31, 11, 11}, {2, 30, 12, 12},
    {3, 31, 0, 0}, {3, 30, 1, 1}, {3, 31, 2, 2}, {3, 30, 3, 3}, {3, 31, 4, 4}, {3, 30, 6, 6}, {3, 31, 7, 7},
    {3, 30, 8, 8}, {3, 31, 9, 9}, {3, 30, 11, 11}, {3, 31, 12, 12}, {3, 30, 13, 13},
    {4, 30, 0, 0}, {4, 30, 4, 4}, {4, 31, 6, 6}, {4, 30, 7, 7}, {4, 30, 12, 12}, {4, 31, 13, 13},
};

}  // namespace

void BuildMap7() {
    MapRecord* map = &gMaps[kMap7Id - 1];
    BeginMapBuild(map, kMap7Id, 0, "newristal", 11, nullptr, nullptr);
    SetMapEncounterSet(map, kCryptEncounters, 2, 6);
    map->scriptHook = OnMapHookNoop;

    // A run covers both of its end columns, so {13, 24, 38, 47} stands for ten blocks, x 38 to 47
    // on row 13. The count comes from the array itself, so an added run needs no change here.
    PlaceBlockRuns(map, kMap7Blocks, static_cast<int>(std::size(kMap7Blocks)));
    // On row 13 the blocks leave x 48, 49, 51, 53 and 54 free between 47 and 55. The faces close
    // all of these towards the street except x 51, which stays open as far up as the wall on row
    // 10.
    for (const FaceRow& face : kMap7Faces) PlaceOneSidedWall(map, face.x, face.y, face.side, face.code);
    // The door stands in the house front; the street cell in front of it keeps no wall of its own.
    AddDoorPlacement(kHouseDoorId, map, 49, 13, 0);
    // Side 2 of (49, 14) is the same edge as side 0 of (49, 13), so this is the same door seen
    // from the street. Both placements carry one door id and have to move together.
    AddDoorPlacement(kHouseDoorId, map, 49, 14, 2);
    for (const CellRow& grass : kMap7Grass) {
        // A cell that cannot be had for writing is skipped, and the rest of the grass is still
        // placed. Only overlayA changes; walls and door stay as they were set above.
        if (MapCell* cell = WritableCellAt(map, grass.x, grass.y)) cell->overlayA = kGrassOverlay;
    }
}

void BuildMap8() {
    MapRecord* map = &gMaps[kMap8Id - 1];
    BeginMapBuild(map, kMap8Id, 0, "phelontosMaze", 12, nullptr, nullptr);
    SetMapEncounterSet(map, kCryptEncounters, 2, 8);
    map->scriptHook = OnMapHookNoop;
    PlaceBlockRuns(map, kMap8Blocks, static_cast<int>(std::size(kMap8Blocks)));
}

void BuildMap9() {
    MapRecord* map = &gMaps[kMap9Id - 1];
    BeginMapBuild(map, kMap9Id, 0, "eternalSnow", 13, &gSnowAnimation, nullptr);
    SetMapEncounterSet(map, kGraveyardEncounters, 3, 12);
    // The runs in this table are one cell wide because neighbouring blocks in a row alternate
    // between codes 30 and 31. Row 0, for instance, goes 30, 31, 30, 31 from x 0 to 11, so a
    // longer run would break the pattern.
    PlaceBlockRuns(map, kMap9Blocks, static_cast<int>(std::size(kMap9Blocks)));
    // An empty ambient block: no sound by day or by night.
    SetMapAmbientSounds(map, DAY_PHASE_DAY, nullptr, 0);
    SetMapAmbientSounds(map, DAY_PHASE_NIGHT, nullptr, 0);
}

void BuildMap10() {
    MapRecord* map = &gMaps[kMap10Id - 1];
    BeginMapBuild(map, kMap10Id, 0, "bloodmire", 7, nullptr, nullptr);
    SetMapEncounterSet(map, kMireEncounters, 2, 5);
    map->scriptHook = OnMapHookNoop;
    // Row 29 is the layout's first, so nothing is left out here; a fromRow of 31 would drop rows
    // 29 and 30. Kind A becomes code 32 and kind B code 33.
    PlaceMireLayout(map, kMireCode, kMire2Code, 29);
    // An empty ambient block: no sound by day or by night.
    SetMapAmbientSounds(map, DAY_PHASE_DAY, nullptr, 0);
    SetMapAmbientSounds(map, DAY_PHASE_NIGHT, nullptr, 0);
}
