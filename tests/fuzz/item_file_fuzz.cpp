// Feeds arbitrary bytes to the item-file reader and checks the definitions it built.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "content/item_defs.h"
#include "content/item_file.h"

namespace {
constexpr int kCapacity = 64;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One guard slot past the capacity: nothing may land there.
    static ItemDef* table[kCapacity + 1];
    ReadItemDefBytes(data, size, table, kCapacity, true);
    if (table[kCapacity] != nullptr) std::abort();
    bool gap = false;
    for (int i = 0; i < kCapacity; ++i) {
        const ItemDef* def = table[i];
        if (def == nullptr) {
            gap = true;
            continue;
        }
        if (gap) std::abort();  // filled from slot 0 without gaps
        if (def->description == nullptr) std::abort();
        if (std::memchr(def->name, 0, sizeof def->name) == nullptr) std::abort();
        if (def->dataSize != GetItemDataSize(def->category)) std::abort();
        if ((def->categoryData != nullptr) != (def->dataSize > 0)) std::abort();
        // Touch every byte so the sanitizer sees a short block.
        unsigned sum = 0;
        for (uint32_t b = 0; b < def->dataSize; ++b) sum += def->categoryData[b];
        sum += static_cast<unsigned>(std::strlen(def->description));
        if (sum == 0xFFFFFFFFu) std::abort();
    }
    return 0;
}
