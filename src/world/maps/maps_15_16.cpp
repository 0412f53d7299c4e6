// Map 15, Sephyn Island, and map 16, Old Newristal Sewers: settings and blocks only.
#include "world/maps/maps_15_16.h"

#include <iterator>

#include "content/game_types.h"
#include "world/maps/map_builder.h"
#include "world/maps/map_encounter_sets.h"

namespace {

// Fills the records of two maps from constant tables. Each builder resets its record through
// BeginMapBuildNamed, then adds encounters, the empty script hook, blocks and sounds. The block
// tables are expanded cell by cell in PlaceBlockRuns, and a cell that no run names keeps what the
// reset gave it. The builders share no state with each other, but each must make its
// BeginMapBuildNamed call before its other settings.
constexpr int32_t kMap15Id = 15;
constexpr int32_t kMap16Id = 16;

// The names live here as pairs, so these maps need no entry in the text table.
constexpr MapNamePair kMap15Name{"Sephyn Island", ""};
constexpr MapNamePair kMap16Name{"Old Newristal Sewers", ""};

// Used for the walk-in block alone. The runs of kMap15Blocks spell the same code as a plain 40, so
// a change of code has to be made in both places.
constexpr uint8_t kSephynWall2Code = 40;  // "sephyn-W2_"

constexpr int32_t kJailStepSound = 29;  // "jailstep.wav"
constexpr int32_t kForestMusic = 401;   // "forest_backmusic.wav"
constexpr int32_t kActorDieMusic = 25;  // "actordie.wav"

// Crickets and birds by day, evergreen night sounds by night.
constexpr int32_t kMap15DaySounds[] = {250, 251, 252, 253};
// Four sounds of the nine that a phase row can hold; SetMapAmbientSounds stores the count beside
// them.
constexpr int32_t kMap15NightSounds[] = {254, 255, 256, 257};

// The percents add up to 100 (30 + 15 + 55). SetMapEncounterSet takes the number of entries from
// the array type, so a new row needs no other change.
constexpr MapEncounterEntry kMap16Encounters[] = {
    {1, 30, 4},   // Giant Rat
    {5, 15, 4},   // Mutated Beetle
    {56, 55, 4},  // CrudCreep
};

// Solid blocks as runs per row: {y, code, first x, last x}; 39 "sephyn-W1_", 40 "sephyn-W2_".
constexpr BlockRun kMap15Blocks[] = {
    {1, 40, 13, 13}, {1, 39, 15, 15},
    {2, 39, 13, 13}, {2, 39, 15, 15},
    {3, 40, 7, 7}, {3, 39, 8, 8}, {3, 40, 9, 9}, {3, 39, 10, 10}, {3, 40, 11, 11}, {3, 39, 12, 12}, {3, 40, 13, 13},
    {3, 39, 15, 15},
    {4, 40, 7, 7}, {4, 40, 13, 13}, {4, 39, 15, 15},
    {5, 39, 7, 7}, {5, 40, 9, 9}, {5, 39, 10, 10}, {5, 40, 11, 11}, {5, 39, 13, 13}, {5, 40, 15, 15},
    {6, 40, 7, 7}, {6, 39, 9, 9}, {6, 40, 13, 13}, {6, 39, 15, 15},
    {7, 40, 4, 4}, {7, 39, 5, 5}, {7, 40, 6, 6}, {7, 39, 7, 7}, {7, 40, 9, 9}, {7, 39, 11, 11}, {7, 40, 12, 12},
    {7, 39, 13, 13}, {7, 40, 15, 16}, {7, 39, 17, 17}, {7, 40, 18, 18}, {7, 39, 19, 19}, {7, 40, 20, 20},
    {7, 39, 21, 21},
    {8, 39, 4, 4}, {8, 40, 7, 7}, {8, 39, 9, 9}, {8, 40, 10, 10}, {8, 39, 11, 11}, {8, 40, 21, 21},
    {9, 39, 4, 4}, {9, 40, 6, 6}, {9, 39, 7, 7}, {9, 40, 14, 14}, {9, 39, 15, 15}, {9, 40, 19, 19}, {9, 39, 20, 20},
    {9, 40, 21, 21},
    {10, 40, 4, 4}, {10, 39, 6, 6}, {10, 39, 9, 9}, {10, 40, 10, 10}, {10, 39, 11, 11}, {10, 40, 17, 17},
    {10, 39, 18, 18}, {10, 40, 19, 19},
    {11, 39, 4, 4}, {11, 40, 6, 6}, {11, 40, 9, 9}, {11, 40, 11, 11}, {11, 39, 12, 12}, {11, 40, 13, 13},
    {11, 39, 14, 14}, {11, 40, 16, 16}, {11, 39, 17, 17},
    {12, 40, 4, 4}, {12, 39, 6, 6}, {12, 39, 8, 9}, {12, 40, 12, 12}, {12, 40, 14, 14}, {12, 39, 16, 16},
    {13, 39, 4, 4}, {13, 40, 12, 12}, {13, 40, 14, 14}, {13, 39, 15, 15}, {13, 40, 16, 16},
    {14, 40, 4, 4}, {14, 39, 5, 5}, {14, 40, 6, 6}, {14, 39, 7, 8}, {14, 40, 9, 9}, {14, 39, 10, 10},
    {14, 40, 11, 11}, {14, 39, 12, 12},
};

// 42 "sewers-W1_", 48 "sewers-W2_", 49 "sewers-W3_".
constexpr BlockRun kMap16Blocks[] = {
    {0, 42, 14, 19},
    {1, 42, 4, 9}, {1, 42, 14, 14}, {1, 42, 19, 19},
    {2, 42, 4, 4}, {2, 42, 9, 9}, {2, 42, 14, 14}, {2, 42, 19, 19},
    {3, 42, 4, 4}, {3, 42, 8, 9}, {3, 42, 14, 16}, {3, 42, 18, 19},
    {4, 42, 4, 5}, {4, 48, 7, 7}, {4, 42, 8, 8}, {4, 42, 16, 16}, {4, 42, 18, 18},
    {5, 42, 5, 5}, {5, 42, 7, 7}, {5, 42, 13, 16}, {5, 42, 18, 18},
    {6, 48, 5, 5}, {6, 42, 7, 7}, {6, 42, 13, 13}, {6, 42, 18, 18},
    {7, 42, 0, 3}, {7, 49, 5, 5}, {7, 48, 7, 7}, {7, 42, 9, 11}, {7, 42, 13, 13}, {7, 42, 15, 20},
    {8, 42, 0, 0}, {8, 42, 3, 5}, {8, 42, 7, 7}, {8, 42, 9, 9}, {8, 42, 11, 11}, {8, 42, 13, 13}, {8, 42, 15, 15},
    {8, 42, 20, 20},
    {9, 42, 0, 0}, {9, 42, 7, 7}, {9, 42, 9, 9}, {9, 42, 11, 11}, {9, 42, 13, 13}, {9, 42, 15, 15}, {9, 42, 17, 20},
    {10, 42, 0, 0}, {10, 42, 3, 5}, {10, 42, 7, 9}, {10, 42, 11, 11}, {10, 42, 13, 13}, {10, 42, 15, 17},
    {11, 42, 0, 0}, {11, 42, 2, 3}, {11, 48, 5, 5}, {11, 42, 11, 13}, {11, 42, 15, 15},
    {12, 42, 0, 0}, {12, 42, 2, 2}, {12, 42, 5, 5}, {12, 49, 6, 7}, {12, 42, 8, 9}, {12, 42, 15, 18},
    {13, 42, 0, 2}, {13, 42, 9, 13}, {13, 42, 18, 18},
    {14, 42, 10, 10}, {14, 42, 13, 16}, {14, 42, 18, 18},
    {15, 42, 10, 10}, {15, 42, 13, 13}, {15, 42, 16, 18},
    {16, 42, 6, 6}, {16, 48, 7, 7}, {16, 42, 8, 10}, {16, 42, 12, 13},
    {17, 42, 6, 6}, {17, 42, 12, 12},
    {18, 48, 6, 6}, {18, 42, 7, 12},
};

}  // namespace

void BuildMap15() {
    MapRecord* map = &gMaps[kMap15Id - 1];
    // The 0 marks the map as outdoor, 3 is its environment set, and the two nulls leave it without
    // weather and backdrop animations.
    BeginMapBuildNamed(map, kMap15Id, 0, kMap15Name, 3, nullptr, nullptr);
    // At most 2 groups and chance 10; the step threshold of 10 is fixed inside SetMapEncounterSet.
    SetMapEncounterSet(map, kMountainEncounters, 2, 10);
    map->scriptHook = OnMapHookNoop;

    PlaceBlockRuns(map, kMap15Blocks, static_cast<int>(std::size(kMap15Blocks)));
    // Looks like a wall but can be entered from all four sides. Solid blocks at (20, 7), (21, 8)
    // and (20, 9) close the cell (20, 8) on its other sides, so this block is the way into it. A
    // solid block here would seal that cell off.
    PlaceWalkInBlock(map, 19, 8, kSephynWall2Code);

    map->musicTrack = kForestMusic;
    map->footstepSound = 0;
    // Rows are filled for day and night; this builder leaves the other phases as the reset made
    // them.
    SetMapAmbientSounds(map, DAY_PHASE_DAY, kMap15DaySounds, static_cast<int>(std::size(kMap15DaySounds)));
    SetMapAmbientSounds(map, DAY_PHASE_NIGHT, kMap15NightSounds, static_cast<int>(std::size(kMap15NightSounds)));
}

void BuildMap16() {
    MapRecord* map = &gMaps[kMap16Id - 1];
    // Here the indoor flag is 1 and the environment set is 4.
    BeginMapBuildNamed(map, kMap16Id, 1, kMap16Name, 4, nullptr, nullptr);
    SetMapEncounterSet(map, kMap16Encounters, 2, 10);
    map->scriptHook = OnMapHookNoop;
    // Marks one open cell as explored from the start: row 2 has its blocks at x 4, 9, 14 and 19,
    // so (6, 2) lies between the first two.
    MarkExplored(map, 6, 2);

    // Some runs start at x 0 or y 0, so this layout reaches the edge of the grid and cannot be
    // shifted towards lower coordinates.
    PlaceBlockRuns(map, kMap16Blocks, static_cast<int>(std::size(kMap16Blocks)));

    // Unlike map 15, this map sets a footstep sound and fills no ambient rows.
    map->footstepSound = kJailStepSound;
    map->musicTrack = kActorDieMusic;
}
