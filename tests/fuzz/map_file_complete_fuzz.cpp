// Feeds arbitrary bytes to the developer's complete map reader on a scratch map slot.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "content/map_file.h"
#include "content_checks.h"
#include "raylib.h"

namespace {

// Loads each input into one fixed slot, then aborts if the map there has an unterminated name, an
// ambient count above its limit or a misplaced door.
constexpr int kScratchSlot = 0;

void CheckMap(const MapRecord& map) {
    content_checks::CheckTerminated(map.name, sizeof map.name);
    for (uint8_t count : map.ambientCounts) {
        if (count > kMapAmbientSounds) std::abort();
    }
    for (const DoorPlacement& door : map.doors) {
        // Side and position matter only for a door id above 0; other entries may hold anything.
        if (door.doorId > 0 && (door.side > 3 || !IsOnMapGrid(door.x, door.y))) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (SetTraceLogLevel(LOG_NONE), true);
    (void)quiet;
    LoadMapFileCompleteBytes(data, size, kScratchSlot);
    CheckMap(gMaps[kScratchSlot]);
    return 0;
}
