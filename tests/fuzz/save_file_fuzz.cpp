// Parses arbitrary bytes as a whole saved-game file and applies every section the game reads to a small
// world built once; what the appliers leave must be safe to use as an index.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "raylib.h"
#include "save_world_fixture.h"

namespace {

void CheckWorldAndParty() {
    if (!IsOnMapGrid(gWorld.x, gWorld.y) || gWorld.facing > FACING_MINUS_X) std::abort();
    if (gWorld.dayPhase > DAY_PHASE_DUSK || gWorld.inGameScreen != SCREEN_EXPLORATION) std::abort();
    if (!gWorld.currentMap || gWorld.mapId != gWorld.currentMap->id) std::abort();
    for (const Character* member : gParty.members) {
        if (std::memchr(member->name, 0, sizeof member->name) == nullptr) std::abort();
        if (member->race >= kRaceCount || member->characterClass >= kClassCount) std::abort();
        for (uint8_t pick : member->pendingPicks) {
            if (pick >= kAttributeCount && pick != kFreePick) std::abort();
        }
    }
    if (gParty.inBoat && (!IsOnMapGrid(gParty.boatX, gParty.boatY) || gParty.boatFacing > FACING_MINUS_X)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool built = [] {
        SetTraceLogLevel(LOG_NONE);
        BuildSaveFixtureWorld();
        return true;
    }();
    (void)built;
    static ParsedSaveFile file;
    if (!ParseSaveFile(data, size, &file)) return 0;
    if (file.count < 1 || file.count > kSaveMaxSections) std::abort();
    for (int i = 0; i < file.count; ++i) {
        const SaveSectionView& s = file.sections[i];
        if (std::memchr(s.name, 0, sizeof s.name) == nullptr) std::abort();
        if (s.available > 0 && (s.data < data || s.data + s.available > data + size)) std::abort();
        ApplySaveSection(file, s);
    }
    CheckWorldAndParty();
    return 0;
}
