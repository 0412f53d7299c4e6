// Map 22, Transcendental Plane, and map 28, Underground Storage: settings only, cells from their map files.
#include "world/maps/maps_22_28.h"

#include "world/maps/map_builder.h"
#include "world/maps/map_encounter_sets.h"

namespace {

// Sets up two indoor maps that differ in id, name and environment set; both go through BuildVault,
// so a change there reaches both.
constexpr int32_t kMap22Id = 22;
constexpr int32_t kMap28Id = 28;

constexpr MapNamePair kMap22Name{"Transcendental Plane", ""};
constexpr MapNamePair kMap28Name{"Underground Storage", ""};

constexpr int32_t kJailStepSound = 29;  // "jailstep.wav"
constexpr int32_t kActorDieMusic = 25;  // "actordie.wav"

void BuildVault(int32_t id, const MapNamePair& name, int32_t environmentSet) {
    // Ids count from 1 and the array from 0, so map 22 is gMaps[21].
    MapRecord* map = &gMaps[id - 1];
    BeginMapBuildNamed(map, id, 1, name, environmentSet, nullptr, nullptr);
    // The percents of the shared table add up to 100 (40 + 30 + 30).
    SetMapEncounterSet(map, kVaultEncounters, 2, 10);
    map->footstepSound = kJailStepSound;
    map->musicTrack = kActorDieMusic;
}

}  // namespace

void BuildMap22() { BuildVault(kMap22Id, kMap22Name, 18); }

void BuildMap28() { BuildVault(kMap28Id, kMap28Name, 1); }
