// Map 15, Sephyn Island, and map 16, Old Newristal Sewers: settings and blocks only.
#include "world/maps/maps_15_16.h"

#include <iterator>

#include "content/game_types.h"
#include "world/maps/map_builder.h"
#include "world/maps/map_encounter_sets.h"

namespace {

constexpr int32_t kMap15Id = 15;
constexpr int32_t kMap16Id = 16;

constexpr MapNamePair kMap15Name{"Sephyn Island", ""};
constexpr MapNamePair kMap16Name{"Old Newristal Sewers", ""};

constexpr uint8_t kSephynWallCode = 39;   // "sephyn-W1_"
constexpr uint8_t kSephynWall2Code = 40;  // "sephyn-W2_"
constexpr uint8_t kSewerWallCode = 42;    // "sewers-W1_"
constexpr uint8_t kSewerWall2Code = 48;   // "sewers-W2_"
constexpr uint8_t kSewerWall3Code = 49;   // "sewers-W3_"

constexpr int32_t kJailStepSound = 29;     // "jailstep.wav"
constexpr int32_t kForestMusic = 401;      // "forest_backmusic.wav"
constexpr int32_t kActorDieMusic = 25;     // "actordie.wav"

// Crickets and birds by day, evergreen night sounds by night.
constexpr int32_t kMap15DaySounds[] = {250, 251, 252, 253};
constexpr int32_t kMap15NightSounds[] = {254, 255, 256, 257};

constexpr MapEncounterEntry kMap16Encounters[] = {
    {1, 30, 4},   // Giant Rat
    {5, 15, 4},   // Mutated Beetle
    {56, 55, 4},  // CrudCreep
};

// Solid blocks as runs per row: {y, code, first x, last x}.
constexpr BlockRun kMap15Blocks[] = {
    {1, kSephynWall2Code, 13, 13}, {1, kSephynWallCode, 15, 15},
    {2, kSephynWallCode, 13, 13}, {2, kSephynWallCode, 15, 15},
    {3, kSephynWall2Code, 7, 7}, {3, kSephynWallCode, 8, 8}, {3, kSephynWall2Code, 9, 9}, {3, kSephynWallCode, 10, 10}, {3, kSephynWall2Code, 11, 11}, {3, kSephynWallCode, 12, 12}, {3, kSephynWall2Code, 13, 13}, {3, kSephynWallCode, 15, 15},
    {4, kSephynWall2Code, 7, 7}, {4, kSephynWall2Code, 13, 13}, {4, kSephynWallCode, 15, 15},
    {5, kSephynWallCode, 7, 7}, {5, kSephynWall2Code, 9, 9}, {5, kSephynWallCode, 10, 10}, {5, kSephynWall2Code, 11, 11}, {5, kSephynWallCode, 13, 13}, {5, kSephynWall2Code, 15, 15},
    {6, kSephynWall2Code, 7, 7}, {6, kSephynWallCode, 9, 9}, {6, kSephynWall2Code, 13, 13}, {6, kSephynWallCode, 15, 15},
    {7, kSephynWall2Code, 4, 4}, {7, kSephynWallCode, 5, 5}, {7, kSephynWall2Code, 6, 6}, {7, kSephynWallCode, 7, 7}, {7, kSephynWall2Code, 9, 9}, {7, kSephynWallCode, 11, 11}, {7, kSephynWall2Code, 12, 12}, {7, kSephynWallCode, 13, 13}, {7, kSephynWall2Code, 15, 16}, {7, kSephynWallCode, 17, 17}, {7, kSephynWall2Code, 18, 18}, {7, kSephynWallCode, 19, 19}, {7, kSephynWall2Code, 20, 20}, {7, kSephynWallCode, 21, 21},
    {8, kSephynWallCode, 4, 4}, {8, kSephynWall2Code, 7, 7}, {8, kSephynWallCode, 9, 9}, {8, kSephynWall2Code, 10, 10}, {8, kSephynWallCode, 11, 11}, {8, kSephynWall2Code, 21, 21},
    {9, kSephynWallCode, 4, 4}, {9, kSephynWall2Code, 6, 6}, {9, kSephynWallCode, 7, 7}, {9, kSephynWall2Code, 14, 14}, {9, kSephynWallCode, 15, 15}, {9, kSephynWall2Code, 19, 19}, {9, kSephynWallCode, 20, 20}, {9, kSephynWall2Code, 21, 21},
    {10, kSephynWall2Code, 4, 4}, {10, kSephynWallCode, 6, 6}, {10, kSephynWallCode, 9, 9}, {10, kSephynWall2Code, 10, 10}, {10, kSephynWallCode, 11, 11}, {10, kSephynWall2Code, 17, 17}, {10, kSephynWallCode, 18, 18}, {10, kSephynWall2Code, 19, 19},
    {11, kSephynWallCode, 4, 4}, {11, kSephynWall2Code, 6, 6}, {11, kSephynWall2Code, 9, 9}, {11, kSephynWall2Code, 11, 11}, {11, kSephynWallCode, 12, 12}, {11, kSephynWall2Code, 13, 13}, {11, kSephynWallCode, 14, 14}, {11, kSephynWall2Code, 16, 16}, {11, kSephynWallCode, 17, 17},
    {12, kSephynWall2Code, 4, 4}, {12, kSephynWallCode, 6, 6}, {12, kSephynWallCode, 8, 9}, {12, kSephynWall2Code, 12, 12}, {12, kSephynWall2Code, 14, 14}, {12, kSephynWallCode, 16, 16},
    {13, kSephynWallCode, 4, 4}, {13, kSephynWall2Code, 12, 12}, {13, kSephynWall2Code, 14, 14}, {13, kSephynWallCode, 15, 15}, {13, kSephynWall2Code, 16, 16},
    {14, kSephynWall2Code, 4, 4}, {14, kSephynWallCode, 5, 5}, {14, kSephynWall2Code, 6, 6}, {14, kSephynWallCode, 7, 8}, {14, kSephynWall2Code, 9, 9}, {14, kSephynWallCode, 10, 10}, {14, kSephynWall2Code, 11, 11}, {14, kSephynWallCode, 12, 12},
};

constexpr BlockRun kMap16Blocks[] = {
    {0, kSewerWallCode, 14, 19},
    {1, kSewerWallCode, 4, 9}, {1, kSewerWallCode, 14, 14}, {1, kSewerWallCode, 19, 19},
    {2, kSewerWallCode, 4, 4}, {2, kSewerWallCode, 9, 9}, {2, kSewerWallCode, 14, 14}, {2, kSewerWallCode, 19, 19},
    {3, kSewerWallCode, 4, 4}, {3, kSewerWallCode, 8, 9}, {3, kSewerWallCode, 14, 16}, {3, kSewerWallCode, 18, 19},
    {4, kSewerWallCode, 4, 5}, {4, kSewerWall2Code, 7, 7}, {4, kSewerWallCode, 8, 8}, {4, kSewerWallCode, 16, 16}, {4, kSewerWallCode, 18, 18},
    {5, kSewerWallCode, 5, 5}, {5, kSewerWallCode, 7, 7}, {5, kSewerWallCode, 13, 16}, {5, kSewerWallCode, 18, 18},
    {6, kSewerWall2Code, 5, 5}, {6, kSewerWallCode, 7, 7}, {6, kSewerWallCode, 13, 13}, {6, kSewerWallCode, 18, 18},
    {7, kSewerWallCode, 0, 3}, {7, kSewerWall3Code, 5, 5}, {7, kSewerWall2Code, 7, 7}, {7, kSewerWallCode, 9, 11}, {7, kSewerWallCode, 13, 13}, {7, kSewerWallCode, 15, 20},
    {8, kSewerWallCode, 0, 0}, {8, kSewerWallCode, 3, 5}, {8, kSewerWallCode, 7, 7}, {8, kSewerWallCode, 9, 9}, {8, kSewerWallCode, 11, 11}, {8, kSewerWallCode, 13, 13}, {8, kSewerWallCode, 15, 15}, {8, kSewerWallCode, 20, 20},
    {9, kSewerWallCode, 0, 0}, {9, kSewerWallCode, 7, 7}, {9, kSewerWallCode, 9, 9}, {9, kSewerWallCode, 11, 11}, {9, kSewerWallCode, 13, 13}, {9, kSewerWallCode, 15, 15}, {9, kSewerWallCode, 17, 20},
    {10, kSewerWallCode, 0, 0}, {10, kSewerWallCode, 3, 5}, {10, kSewerWallCode, 7, 9}, {10, kSewerWallCode, 11, 11}, {10, kSewerWallCode, 13, 13}, {10, kSewerWallCode, 15, 17},
    {11, kSewerWallCode, 0, 0}, {11, kSewerWallCode, 2, 3}, {11, kSewerWall2Code, 5, 5}, {11, kSewerWallCode, 11, 13}, {11, kSewerWallCode, 15, 15},
    {12, kSewerWallCode, 0, 0}, {12, kSewerWallCode, 2, 2}, {12, kSewerWallCode, 5, 5}, {12, kSewerWall3Code, 6, 7}, {12, kSewerWallCode, 8, 9}, {12, kSewerWallCode, 15, 18},
    {13, kSewerWallCode, 0, 2}, {13, kSewerWallCode, 9, 13}, {13, kSewerWallCode, 18, 18},
    {14, kSewerWallCode, 10, 10}, {14, kSewerWallCode, 13, 16}, {14, kSewerWallCode, 18, 18},
    {15, kSewerWallCode, 10, 10}, {15, kSewerWallCode, 13, 13}, {15, kSewerWallCode, 16, 18},
    {16, kSewerWallCode, 6, 6}, {16, kSewerWall2Code, 7, 7}, {16, kSewerWallCode, 8, 10}, {16, kSewerWallCode, 12, 13},
    {17, kSewerWallCode, 6, 6}, {17, kSewerWallCode, 12, 12},
    {18, kSewerWall2Code, 6, 6}, {18, kSewerWallCode, 7, 12},
};

}  // namespace

void BuildMap15() {
    MapRecord* map = &gMaps[kMap15Id - 1];
    BeginMapBuildNamed(map, kMap15Id, 0, kMap15Name, 3, nullptr, nullptr);
    SetMapEncounterSet(map, kMountainEncounters, 2, 10);
    map->scriptHook = OnMapHookNoop;

    PlaceBlockRuns(map, kMap15Blocks, static_cast<int>(std::size(kMap15Blocks)));
    PlaceWalkInBlock(map, 19, 8, kSephynWall2Code);

    map->musicTrack = kForestMusic;
    map->footstepSound = 0;
    SetMapAmbientSounds(map, DAY_PHASE_DAY, kMap15DaySounds, static_cast<int>(std::size(kMap15DaySounds)));
    SetMapAmbientSounds(map, DAY_PHASE_NIGHT, kMap15NightSounds, static_cast<int>(std::size(kMap15NightSounds)));
}

void BuildMap16() {
    MapRecord* map = &gMaps[kMap16Id - 1];
    BeginMapBuildNamed(map, kMap16Id, 1, kMap16Name, 4, nullptr, nullptr);
    SetMapEncounterSet(map, kMap16Encounters, 2, 10);
    map->scriptHook = OnMapHookNoop;
    MarkExplored(map, 6, 2);

    PlaceBlockRuns(map, kMap16Blocks, static_cast<int>(std::size(kMap16Blocks)));

    map->footstepSound = kJailStepSound;
    map->musicTrack = kActorDieMusic;
}
