// The floor-item table.
#include "world/floor_items.h"

// Keeps the items lying in the world in one fixed table, where the item id alone tells whether a
// slot is taken. New items go into the first free slot, so table order need not be the order of
// dropping.
std::array<FloorItem, kFloorItemSlots> gFloorItems;

void ClearFloorItems() {
    gFloorItems.fill(FloorItem{});
}

int FindFreeFloorItemIndex() {
    for (int i = 0; i < kFloorItemSlots; ++i) {
        if (gFloorItems[i].itemId < 1) return i;
    }
    return -1;
}

bool AddFloorItem(int32_t itemId, int32_t map, int32_t x, int32_t y, uint8_t count, uint8_t identified,
                  uint8_t charges) {
    // An id below 1 would be stored as a free slot: nothing would lie there.
    if (itemId < 1) return false;
    for (FloorItem& item : gFloorItems) {
        if (item.itemId >= 1) continue;
        // The values follow the field order of FloorItem, with the three byte fields before the
        // map; reordering the struct means changing this line.
        item = {itemId, count, identified, charges, map, x, y};
        return true;
    }
    return false;
}

bool DropItemOnFloor(const ItemSlot& slot, int32_t map, int32_t x, int32_t y) {
    if (!slot.item) return false;
    // The slot is only read, so taking the item out of it is left to the caller.
    return AddFloorItem(slot.item->id, map, x, y, static_cast<uint8_t>(slot.count), slot.identified,
                        slot.charges);
}
