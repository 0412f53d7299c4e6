// Map 12, Isle of Forgiveness, and map 13, King's Falls: settings and solid blocks only.
#include "world/maps/maps_12_13.h"

#include <iterator>

#include "content/game_types.h"
#include "exploration/game_screen_animations.h"
#include "world/maps/map_builder.h"
#include "world/maps/map_encounter_sets.h"

namespace {

constexpr int32_t kMap12Id = 12;
constexpr int32_t kMap13Id = 13;

constexpr uint8_t kForgiveWallCode = 35;   // "forgive-W1_"
constexpr uint8_t kForgiveWall2Code = 36;  // "forgive-W2_"
constexpr uint8_t kKingsWallCode = 37;     // "kings-W1_"
constexpr uint8_t kKingsWall2Code = 38;    // "kings-W2_"

// Solid blocks as runs per row: {y, code, first x, last x}.
constexpr BlockRun kMap12Blocks[] = {
    {30, kForgiveWallCode, 11, 14}, {30, kForgiveWallCode, 16, 23}, {30, kForgiveWallCode, 25, 28},
    {31, kForgiveWallCode, 11, 11}, {31, kForgiveWallCode, 25, 25},
    {32, kForgiveWallCode, 11, 11}, {32, kForgiveWallCode, 13, 18}, {32, kForgiveWallCode, 20, 25},
    {33, kForgiveWallCode, 11, 11}, {33, kForgiveWallCode, 13, 13}, {33, kForgiveWallCode, 18, 18}, {33, kForgiveWallCode, 20, 20},
    {34, kForgiveWallCode, 11, 13}, {34, kForgiveWallCode, 18, 18}, {34, kForgiveWall2Code, 21, 21},
    {35, kForgiveWall2Code, 18, 18}, {35, kForgiveWallCode, 21, 21},
    {36, kForgiveWallCode, 18, 19}, {36, kForgiveWall2Code, 20, 20}, {36, kForgiveWallCode, 21, 21},
};

constexpr BlockRun kMap13Blocks[] = {
    {17, kKingsWallCode, 4, 9}, {17, kKingsWallCode, 11, 13}, {17, kKingsWallCode, 19, 19}, {17, kKingsWallCode, 23, 23}, {17, kKingsWallCode, 25, 27},
    {18, kKingsWallCode, 4, 4}, {18, kKingsWallCode, 13, 19}, {18, kKingsWallCode, 21, 21}, {18, kKingsWallCode, 23, 23}, {18, kKingsWallCode, 27, 27},
    {19, kKingsWallCode, 4, 4}, {19, kKingsWallCode, 7, 7}, {19, kKingsWallCode, 17, 17}, {19, kKingsWallCode, 21, 21}, {19, kKingsWallCode, 23, 25}, {19, kKingsWallCode, 27, 27},
    {20, kKingsWallCode, 4, 4}, {20, kKingsWallCode, 6, 7}, {20, kKingsWallCode, 10, 13}, {20, kKingsWallCode, 15, 15}, {20, kKingsWallCode, 17, 19}, {20, kKingsWallCode, 21, 21}, {20, kKingsWallCode, 23, 23}, {20, kKingsWallCode, 25, 25}, {20, kKingsWallCode, 27, 27},
    {21, kKingsWallCode, 4, 4}, {21, kKingsWallCode, 10, 10}, {21, kKingsWallCode, 15, 15}, {21, kKingsWallCode, 21, 21}, {21, kKingsWallCode, 25, 27},
    {22, kKingsWallCode, 4, 4}, {22, kKingsWallCode, 8, 15}, {22, kKingsWallCode, 17, 17}, {22, kKingsWallCode, 19, 21}, {22, kKingsWallCode, 23, 25},
    {23, kKingsWallCode, 4, 6}, {23, kKingsWallCode, 8, 8}, {23, kKingsWallCode, 17, 17}, {23, kKingsWallCode, 19, 19}, {23, kKingsWallCode, 23, 23},
    {24, kKingsWallCode, 6, 22},
    {25, kKingsWallCode, 6, 7}, {25, kKingsWall2Code, 8, 8},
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
