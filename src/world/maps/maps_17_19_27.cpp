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

// The settings the three maps share in form, then the layout from fromRow on.
template <int N>
MapRecord* BuildLayoutMap(int32_t id, uint8_t indoor, const MapNamePair& name, int32_t environmentSet,
                          const MapEncounterEntry (&encounters)[N], uint8_t codeA, uint8_t codeB, int32_t fromRow) {
    MapRecord* map = &gMaps[id - 1];
    BeginMapBuildNamed(map, id, indoor, name, environmentSet, nullptr, nullptr);
    SetMapEncounterSet(map, encounters, 2, 10);
    PlaceMireLayout(map, codeA, codeB, fromRow);
    map->footstepSound = 0;
    return map;
}

}  // namespace

void BuildMap17() {
    BuildLayoutMap(kMap17Id, 0, kMap17Name, 8, kMountainEncounters, kPassWallCode, kPassWall2Code, kWholeLayout);
}

void BuildMap27() {
    BuildLayoutMap(kMap27Id, 1, kMap27Name, 16, kMountainEncounters, kUnderpassWallCode, kUnderpassWall2Code,
                   kWholeLayout);
}

void BuildMap19() {
    MapRecord* map =
        BuildLayoutMap(kMap19Id, 1, kMap19Name, 17, kMap19Encounters, kCaveWallCode, kCaveWall2Code, kGrottoRows);
    PlaceSolidBlock(map, 29, 31, kCaveWallCode);  // the one block of row 31 the grotto keeps
}
