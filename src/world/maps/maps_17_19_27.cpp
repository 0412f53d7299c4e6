// Maps 17, 19 and 27: the block layout of map 10 under other walls, environments and monsters.
#include "world/maps/maps_17_19_27.h"

#include "world/maps/map_builder.h"
#include "world/maps/map_encounter_sets.h"
#include "world/maps/mire_layout.h"

namespace {

constexpr int32_t kMap17Id = 17;
constexpr int32_t kMap19Id = 19;
constexpr int32_t kMap27Id = 27;

constexpr MapNamePair kMap17Name{"Mountain Pass", ""};
constexpr MapNamePair kMap19Name{"The Reeking Grotto", ""};
constexpr MapNamePair kMap27Name{"Underground Passage", ""};

constexpr uint8_t kPassWallCode = 46;        // "mountainpass-W1_"
constexpr uint8_t kPassWall2Code = 47;       // "mountainpass-W2_"
constexpr uint8_t kCaveWallCode = 53;        // "cave1-C1_"
constexpr uint8_t kCaveWall2Code = 54;       // "cave1-C2_"
constexpr uint8_t kUnderpassWallCode = 51;   // "undergroundpass-W1_"
constexpr uint8_t kUnderpassWall2Code = 52;  // "undergroundpass-W2_"

constexpr int32_t kWholeLayout = 29;  // first row of the layout
constexpr int32_t kGrottoRows = 32;   // map 19 keeps the southern rows only

constexpr MapEncounterEntry kMap19Encounters[] = {
    {14, 20, 4},  // Shkra Smashface
    {47, 80, 4},  // Devil Bug
    {88, 0, 4},   // Antelion Scarab
};

}  // namespace

void BuildMap17() {
    MapRecord* map = &gMaps[kMap17Id - 1];
    BeginMapBuildNamed(map, kMap17Id, 0, kMap17Name, 8, nullptr, nullptr);
    SetMapEncounterSet(map, kMountainEncounters, 2, 10);
    PlaceMireLayout(map, kPassWallCode, kPassWall2Code, kWholeLayout);
    map->footstepSound = 0;
}

void BuildMap27() {
    MapRecord* map = &gMaps[kMap27Id - 1];
    BeginMapBuildNamed(map, kMap27Id, 1, kMap27Name, 16, nullptr, nullptr);
    SetMapEncounterSet(map, kMountainEncounters, 2, 10);
    PlaceMireLayout(map, kUnderpassWallCode, kUnderpassWall2Code, kWholeLayout);
    map->footstepSound = 0;
}

void BuildMap19() {
    MapRecord* map = &gMaps[kMap19Id - 1];
    BeginMapBuildNamed(map, kMap19Id, 1, kMap19Name, 17, nullptr, nullptr);
    SetMapEncounterSet(map, kMap19Encounters, 2, 10);
    PlaceMireLayout(map, kCaveWallCode, kCaveWall2Code, kGrottoRows);
    PlaceSolidBlock(map, 29, 31, kCaveWallCode);
    map->footstepSound = 0;
}
