// Feeds arbitrary bytes to both map file readers on a scratch map slot.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "content/map_file.h"
#include "content_checks.h"
#include "raylib.h"

namespace {

constexpr int kScratchSlot = 0;

void CheckMap(const MapRecord& map) {
    content_checks::CheckTerminated(map.name, sizeof map.name);
    for (uint8_t count : map.ambientCounts) {
        if (count > kMapAmbientSounds) std::abort();
    }
    for (const DoorPlacement& door : map.doors) {
        if (door.doorId > 0 && (door.side > 3 || !IsOnMapGrid(door.x, door.y))) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (SetTraceLogLevel(LOG_NONE), true);
    (void)quiet;
    if (size == 0) return 0;
    MapRecord& map = gMaps[kScratchSlot];
    // The first byte picks the reader; the live reader runs on a map with and without cells.
    switch (data[0] % 3) {
        case 0: ResetMapRecord(&map); LoadMapFileBytes(data + 1, size - 1, kScratchSlot); break;
        case 1: LoadMapFileBytes(data + 1, size - 1, kScratchSlot); break;
        default: LoadMapFileCompleteBytes(data + 1, size - 1, kScratchSlot); break;
    }
    CheckMap(map);
    return 0;
}
