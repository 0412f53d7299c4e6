// Feeds arbitrary bytes to the map file reader the game uses, on a scratch map slot.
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
    // The first byte's low bit picks a map with or without cells left by earlier inputs.
    if (data[0] % 2 == 0) ResetMapRecord(&map);
    LoadMapFileBytes(data + 1, size - 1, kScratchSlot);
    CheckMap(map);
    return 0;
}
