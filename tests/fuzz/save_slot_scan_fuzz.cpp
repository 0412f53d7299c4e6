// The slot scan's summary reader on arbitrary bytes (no upload): the area name stays terminated and a
// thumbnail it names lies whole inside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "frontend/save_slot_rules.h"
#include "raylib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        SetTraceLogLevel(LOG_NONE);
        return true;
    }();
    (void)quiet;
    SaveSlotSummary summary;
    std::memset(summary.areaName, 'x', sizeof summary.areaName - 1);
    summary.areaName[sizeof summary.areaName - 1] = '\0';
    SaveThumbnailRange thumbnail;
    ReadSaveSlotSummary(data, size, &summary, &thumbnail);
    if (std::memchr(summary.areaName, 0, sizeof summary.areaName) == nullptr) std::abort();
    if (thumbnail.size > 0) {
        if (thumbnail.offset > size || thumbnail.size > size - thumbnail.offset) std::abort();
        if (thumbnail.offset < 4) std::abort();
    }
    return 0;
}
