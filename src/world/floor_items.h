// Items lying in the world.
#pragma once

#include <array>
#include <cstdint>

#include "content/item_defs.h"

inline constexpr int kFloorItemSlots = 9999;

struct FloorItem {
    int32_t itemId = 0;       // below 1: free
    uint8_t count = 0;
    uint8_t identified = 0;
    uint8_t charges = 0;
    int32_t map = 0;
    int32_t x = 0;
    int32_t y = 0;
};

extern std::array<FloorItem, kFloorItemSlots> gFloorItems;

// Every slot free, all fields 0.
void ClearFloorItems();
// Index of the first free slot; -1 when all 9,999 are taken.
int FindFreeFloorItemIndex();
// Puts the item into the first free slot; false when all 9,999 are taken or the item id is below 1.
bool AddFloorItem(int32_t itemId, int32_t map, int32_t x, int32_t y, uint8_t count, uint8_t identified,
                  uint8_t charges);

// Puts the item of a non-empty slot onto the floor: its definition's id, its count and its two state
// bytes. False for an empty slot or a full table.
bool DropItemOnFloor(const ItemSlot& slot, int32_t map, int32_t x, int32_t y);
