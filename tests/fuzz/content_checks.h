// Checks the content fuzz targets run on the tables after a reader: what a reader must never leave behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "content/item_defs.h"
#include "world/npc_table.h"

namespace content_checks {

// Every text field read is terminated inside its field.
inline void CheckTerminated(const char* text, size_t fieldSize) {
    if (!std::memchr(text, 0, fieldSize)) std::abort();
}

// Every sized category has its whole block and every description is a text.
inline void CheckItems() {
    for (const ItemDef* def : gItemTable) {
        if (!def) continue;
        const uint32_t size = GetItemDataSize(def->category);
        if (def->description == nullptr || def->dataSize != size || (size > 0 && def->categoryData == nullptr)) {
            std::abort();
        }
        if (size > 0) (void)def->categoryData[size - 1];
        (void)std::strlen(def->description);
    }
}

inline void CheckNpcs() {
    if (NpcCount < 0 || NpcCount > kNpcSlots) std::abort();
    for (const NpcRecord& npc : NpcTable) {
        CheckTerminated(npc.introKey, sizeof npc.introKey);
        if (npc.companionGroupCount < 0 || npc.companionGroupCount > kNpcCompanionGroups) std::abort();
    }
}

}  // namespace content_checks
