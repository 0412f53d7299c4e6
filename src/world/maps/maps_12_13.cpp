// Map 12, Isle of Forgiveness, and map 13, King's Falls: settings and solid blocks only.
#include "world/maps/maps_12_13.h"

#include <iterator>

#include "content/game_types.h"
#include "world/map_animations.h"
#include "world/maps/map_builder.h"
#include "world/maps/map_encounter_sets.h"

namespace {

constexpr int32_t kMap12Id = 12;
constexpr int32_t kMap13Id = 13;

// Solid blocks as runs per row: {y, code, first x, last x}; 35 "forgive-W1_", 36 "forgive-W2_".
constexpr BlockRun kMap12Blocks[] = {
    {30, 35, 11, 14}, {30, 35, 16, 23}, {30, 35, 25, 28},
    {31, 35, 11, 11}, {31, 35, 25, 25},
    {32, 35, 11, 11}, {32, 35, 13, 18}, {32, 35, 20, 25},
    {33, 35, 11, 11}, {33, 35, 13, 13}, {33, 35, 18, 18}, {33, 35, 20, 20},
    {34, 35, 11, 13}, {34, 35, 18, 18}, {34, 36, 21, 21},
    {35, 36, 18, 18}, {35, 35, 21, 21},
    {36, 35, 18, 19}, {36, 36, 20, 20}, {36, 35, 21, 21},
};

// 37 "kings-W1_", 38 "kings-W2_".
constexpr BlockRun kMap13Blocks[] = {
    {17, 37, 4, 9}, {17, 37, 11, 13}, {17, 37, 19, 19}, {17, 37, 23, 23}, {17, 37, 25, 27},
    {18, 37, 4, 4}, {18, 37, 13, 19}, {18, 37, 21, 21}, {18, 37, 23, 23}, {18, 37, 27, 27},
    {19, 37, 4, 4}, {19, 37, 7, 7}, {19, 37, 17, 17}, {19, 37, 21, 21}, {19, 37, 23, 25}, {19, 37, 27, 27},
    {20, 37, 4, 4}, {20, 37, 6, 7}, {20, 37, 10, 13}, {20, 37, 15, 15}, {20, 37, 17, 19}, {20, 37, 21, 21},
    {20, 37, 23, 23}, {20, 37, 25, 25}, {20, 37, 27, 27},
    {21, 37, 4, 4}, {21, 37, 10, 10}, {21, 37, 15, 15}, {21, 37, 21, 21}, {21, 37, 25, 27},
    {22, 37, 4, 4}, {22, 37, 8, 15}, {22, 37, 17, 17}, {22, 37, 19, 21}, {22, 37, 23, 25},
    {23, 37, 4, 6}, {23, 37, 8, 8}, {23, 37, 17, 17}, {23, 37, 19, 19}, {23, 37, 23, 23},
    {24, 37, 6, 22},
    {25, 37, 6, 7}, {25, 38, 8, 8},
};

}  // namespace

void BuildMap12() {
    MapRecord* map = &gMaps[kMap12Id - 1];
    BeginMapBuild(map, kMap12Id, 0, "isleOfForgiveness", 14, nullptr, &gLavaFloorAnimation);
    SetMapEncounterSet(map, kGraveyardEncounters, 3, 12);
    PlaceBlockRuns(map, kMap12Blocks, static_cast<int>(std::size(kMap12Blocks)));
    // An empty ambient block: no sound by day or by night.
    SetMapAmbientSounds(map, DAY_PHASE_DAY, nullptr, 0);
    SetMapAmbientSounds(map, DAY_PHASE_NIGHT, nullptr, 0);
}

void BuildMap13() {
    MapRecord* map = &gMaps[kMap13Id - 1];
    BeginMapBuild(map, kMap13Id, 0, "kingsFalls", 15, nullptr, nullptr);
    SetMapEncounterSet(map, kMireEncounters, 2, 5);
    PlaceBlockRuns(map, kMap13Blocks, static_cast<int>(std::size(kMap13Blocks)));
    // An empty ambient block: no sound by day or by night.
    SetMapAmbientSounds(map, DAY_PHASE_DAY, nullptr, 0);
    SetMapAmbientSounds(map, DAY_PHASE_NIGHT, nullptr, 0);
}
