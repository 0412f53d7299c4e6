// Maps 7 to 10: Newristal City, Phelonto's Maze, Forest of Eternal Snow and Bloodmire.
#include "world/maps/maps_7_to_10.h"

#include <iterator>

#include "content/game_types.h"
#include "exploration/game_screen_animations.h"
#include "world/maps/map_builder.h"
#include "world/maps/map_encounter_sets.h"
#include "world/maps/mire_layout.h"

namespace {

constexpr int32_t kMap7Id = 7;
constexpr int32_t kMap8Id = 8;
constexpr int32_t kMap9Id = 9;
constexpr int32_t kMap10Id = 10;

constexpr uint8_t kCityWallCode = 24;   // "city1-W1_"
constexpr uint8_t kHouseCode = 26;      // "city1-H1_"
constexpr uint8_t kHouse2Code = 27;     // "city1-H2_"
constexpr uint8_t kHouse3Code = 28;     // "city1-H3_"
constexpr uint8_t kMazeCode = 29;       // "phmaze-W1_"
constexpr uint8_t kSnowWallCode = 30;   // "snow-W1_"
constexpr uint8_t kSnowWall2Code = 31;  // "snow-W2_"
constexpr uint8_t kMireCode = 32;       // "bmire-B1_"
constexpr uint8_t kMire2Code = 33;      // "bmire-B2_"

constexpr int32_t kHouseDoorId = 6;
constexpr uint8_t kGrassOverlay = 1;

// City wall blocks and the house's inner wall as runs per row: {y, code, first x, last x}.
constexpr BlockRun kMap7Blocks[] = {
    {10, kCityWallCode, 47, 55},
    {11, kCityWallCode, 34, 38}, {11, kCityWallCode, 47, 47}, {11, kHouseCode, 50, 50}, {11, kCityWallCode, 52, 52}, {11, kCityWallCode, 55, 55}, {11, kCityWallCode, 67, 71}, {11, kCityWallCode, 82, 86},
    {12, kCityWallCode, 34, 34}, {12, kCityWallCode, 38, 38}, {12, kCityWallCode, 47, 47}, {12, kHouseCode, 50, 50}, {12, kCityWallCode, 52, 52}, {12, kCityWallCode, 55, 55}, {12, kCityWallCode, 67, 67}, {12, kCityWallCode, 71, 71}, {12, kCityWallCode, 82, 82}, {12, kCityWallCode, 86, 86},
    {13, kCityWallCode, 34, 34}, {13, kCityWallCode, 38, 47}, {13, kHouseCode, 50, 50}, {13, kCityWallCode, 52, 52}, {13, kCityWallCode, 55, 67}, {13, kCityWallCode, 71, 82}, {13, kCityWallCode, 86, 86},
    {14, kCityWallCode, 34, 34}, {14, kCityWallCode, 47, 47}, {14, kCityWallCode, 55, 55}, {14, kCityWallCode, 67, 67}, {14, kCityWallCode, 86, 86},
    {15, kCityWallCode, 34, 36}, {15, kCityWallCode, 47, 47}, {15, kCityWallCode, 55, 55}, {15, kCityWallCode, 84, 86},
};

struct FaceSpec {
    int32_t x;
    int32_t y;
    uint8_t side;
    uint8_t code;
};

// The house front on row 13 and the face between (67, 15) and (68, 15), each blocking one side only.
constexpr FaceSpec kMap7Faces[] = {
    {48, 13, 0, kHouse2Code}, {49, 13, 0, kHouseCode}, {53, 13, 0, kHouse3Code}, {54, 13, 0, kHouse2Code},
    {67, 15, 1, kHouseCode},  {68, 15, 3, kHouseCode},
};

struct CellSpec {
    int32_t x;
    int32_t y;
};

constexpr CellSpec kMap7Grass[] = {
    {39, 14}, {48, 14}, {54, 14}, {37, 15}, {39, 15}, {48, 15}, {53, 15}, {54, 15},
    {37, 16}, {39, 16}, {47, 16}, {48, 16}, {49, 16}, {53, 16}, {54, 16}, {55, 16},
};

constexpr BlockRun kMap8Blocks[] = {
    {0, kMazeCode, 12, 23},
    {1, kMazeCode, 4, 12}, {1, kMazeCode, 23, 23},
    {2, kMazeCode, 4, 4}, {2, kMazeCode, 9, 9}, {2, kMazeCode, 12, 12}, {2, kMazeCode, 14, 19}, {2, kMazeCode, 21, 21}, {2, kMazeCode, 23, 23},
    {3, kMazeCode, 0, 7}, {3, kMazeCode, 9, 10}, {3, kMazeCode, 12, 12}, {3, kMazeCode, 14, 14}, {3, kMazeCode, 19, 19}, {3, kMazeCode, 21, 21}, {3, kMazeCode, 23, 23},
    {4, kMazeCode, 3, 3}, {4, kMazeCode, 7, 7}, {4, kMazeCode, 9, 10}, {4, kMazeCode, 12, 14}, {4, kMazeCode, 16, 19}, {4, kMazeCode, 21, 21}, {4, kMazeCode, 23, 23},
    {5, kMazeCode, 0, 5}, {5, kMazeCode, 7, 7}, {5, kMazeCode, 16, 17}, {5, kMazeCode, 19, 19}, {5, kMazeCode, 21, 21}, {5, kMazeCode, 23, 23},
    {6, kMazeCode, 1, 1}, {6, kMazeCode, 5, 5}, {6, kMazeCode, 7, 7}, {6, kMazeCode, 9, 11}, {6, kMazeCode, 13, 13}, {6, kMazeCode, 15, 17}, {6, kMazeCode, 19, 19}, {6, kMazeCode, 21, 21}, {6, kMazeCode, 23, 23},
    {7, kMazeCode, 1, 1}, {7, kMazeCode, 3, 5}, {7, kMazeCode, 9, 9}, {7, kMazeCode, 11, 11}, {7, kMazeCode, 13, 13}, {7, kMazeCode, 15, 17}, {7, kMazeCode, 19, 19}, {7, kMazeCode, 21, 21}, {7, kMazeCode, 23, 23},
    {8, kMazeCode, 1, 1}, {8, kMazeCode, 3, 3}, {8, kMazeCode, 7, 9}, {8, kMazeCode, 11, 11}, {8, kMazeCode, 13, 13}, {8, kMazeCode, 15, 17}, {8, kMazeCode, 19, 19}, {8, kMazeCode, 21, 21}, {8, kMazeCode, 23, 23},
    {9, kMazeCode, 1, 1}, {9, kMazeCode, 3, 7}, {9, kMazeCode, 11, 11}, {9, kMazeCode, 13, 13}, {9, kMazeCode, 19, 19}, {9, kMazeCode, 21, 21}, {9, kMazeCode, 23, 23},
    {10, kMazeCode, 1, 1}, {10, kMazeCode, 3, 11}, {10, kMazeCode, 13, 13}, {10, kMazeCode, 15, 17}, {10, kMazeCode, 21, 21}, {10, kMazeCode, 23, 23},
    {11, kMazeCode, 1, 1}, {11, kMazeCode, 13, 13}, {11, kMazeCode, 15, 15}, {11, kMazeCode, 17, 21}, {11, kMazeCode, 23, 23},
    {12, kMazeCode, 1, 9}, {12, kMazeCode, 11, 13}, {12, kMazeCode, 15, 15}, {12, kMazeCode, 23, 23},
    {13, kMazeCode, 9, 9}, {13, kMazeCode, 11, 11}, {13, kMazeCode, 15, 23},
};

constexpr BlockRun kMap9Blocks[] = {
    {0, kSnowWallCode, 0, 0}, {0, kSnowWall2Code, 1, 1}, {0, kSnowWallCode, 2, 2}, {0, kSnowWall2Code, 3, 3}, {0, kSnowWallCode, 4, 4}, {0, kSnowWall2Code, 5, 5}, {0, kSnowWallCode, 6, 6}, {0, kSnowWall2Code, 7, 7}, {0, kSnowWallCode, 8, 8}, {0, kSnowWall2Code, 9, 9}, {0, kSnowWallCode, 10, 10}, {0, kSnowWall2Code, 11, 11},
    {1, kSnowWall2Code, 0, 0}, {1, kSnowWallCode, 1, 1}, {1, kSnowWall2Code, 2, 2}, {1, kSnowWallCode, 5, 5}, {1, kSnowWall2Code, 6, 6}, {1, kSnowWallCode, 7, 7}, {1, kSnowWall2Code, 8, 8}, {1, kSnowWallCode, 9, 9}, {1, kSnowWall2Code, 10, 10}, {1, kSnowWallCode, 11, 11},
    {2, kSnowWallCode, 0, 0}, {2, kSnowWall2Code, 1, 1}, {2, kSnowWall2Code, 11, 11}, {2, kSnowWallCode, 12, 12},
    {3, kSnowWall2Code, 0, 0}, {3, kSnowWallCode, 1, 1}, {3, kSnowWall2Code, 2, 2}, {3, kSnowWallCode, 3, 3}, {3, kSnowWall2Code, 4, 4}, {3, kSnowWallCode, 6, 6}, {3, kSnowWall2Code, 7, 7}, {3, kSnowWallCode, 8, 8}, {3, kSnowWall2Code, 9, 9}, {3, kSnowWallCode, 11, 11}, {3, kSnowWall2Code, 12, 12}, {3, kSnowWallCode, 13, 13},
    {4, kSnowWallCode, 0, 0}, {4, kSnowWallCode, 4, 4}, {4, kSnowWall2Code, 6, 6}, {4, kSnowWallCode, 7, 7}, {4, kSnowWallCode, 12, 12}, {4, kSnowWall2Code, 13, 13},
};

}  // namespace

void BuildMap7() {
    MapRecord* map = &gMaps[kMap7Id - 1];
    BeginMapBuild(map, kMap7Id, 0, "newristal", 11, nullptr, nullptr);
    SetMapEncounterSet(map, kCryptEncounters, 2, 6);
    map->scriptHook = OnMapHookNoop;

    PlaceBlockRuns(map, kMap7Blocks, static_cast<int>(std::size(kMap7Blocks)));
    for (const FaceSpec& face : kMap7Faces) PlaceOneSidedWall(map, face.x, face.y, face.side, face.code);
    // The door stands in the house front; the street cell in front of it keeps no wall of its own.
    AddDoorPlacement(kHouseDoorId, map, 49, 13, 0);
    AddDoorPlacement(kHouseDoorId, map, 49, 14, 2);
    for (const CellSpec& grass : kMap7Grass) {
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
    PlaceMireLayout(map, kMireCode, kMire2Code, 29);
    // An empty ambient block: no sound by day or by night.
    SetMapAmbientSounds(map, DAY_PHASE_DAY, nullptr, 0);
    SetMapAmbientSounds(map, DAY_PHASE_NIGHT, nullptr, 0);
}
