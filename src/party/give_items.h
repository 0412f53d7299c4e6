// Giving items to the main party (backpack, stacks, then the floor) and the names items are shown by.
#pragma once

#include <cstdint>

#include "content/item_defs.h"

inline constexpr int kItemDisplayNameSize = 128;
inline constexpr int32_t kItemStackLimit = 99;  // items of one kind a backpack slot holds

enum GiveItemResult : int {
    GIVE_FAILED = -1,
    GIVE_FREE_SLOT = 0,
    GIVE_STACKED = 1,
    GIVE_ON_FLOOR = 2,
};

// A free backpack slot first, else the stacks of the item (stackable items), else the floor at (map, x, y)
// for what is left. Fails, changing nothing, for an unknown id or when a rest would need a floor slot and
// none is free.
int GiveItemToParty(int32_t itemId, int32_t count, int32_t map, int32_t x, int32_t y, uint8_t identified,
                    uint8_t charges);

// The count an item slot can hold of the item: 1 for an item that does not stack, else 1..99.
int32_t ClampSlotCount(const ItemDef* def, int32_t count);

// The name, or the category placeholder while unidentified, with " (Nx)" for two or more; the empty text
// without a definition. The shared buffer is overwritten by the next call.
const char* GetItemDisplayName(const ItemDef* def, bool identified, int32_t count);
