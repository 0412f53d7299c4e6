// Feeds arbitrary archive bytes to the by-name and by-position entry lookups.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "assets/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The position list below reads data[0], so at least one byte is needed.
    if (size == 0) return 0;
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!f) return 0;
    std::vector<uint8_t> payload;
    for (const char* name : {"a.png", "pity/door.glb", "", "12345678901234567890123456789012345678901234567890"}) {
        // Whatever length an entry claims, a found payload may not be larger than the whole input.
        if (FindArchiveEntryByName(f, name, &payload) && payload.size() > size) std::abort();
        FindArchiveEntryByName(f, name, nullptr);
    }
    // Tries the first two positions, the largest a byte can hold, and one picked by the input
    // itself.
    for (uint8_t position : {uint8_t{0}, uint8_t{1}, data[0], uint8_t{255}}) {
        if (FindArchiveEntryByPosition(f, position, &payload) && payload.size() > size) std::abort();
    }
    std::fclose(f);
    return 0;
}
