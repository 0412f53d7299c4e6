// The door and chest tables.
#include "world/doors_chests.h"

#include <algorithm>

#include "core/random_rolls.h"
#include "world/record_lookup.h"

// Keeps doors and chests in fixed-size global tables and fills, finds and rolls their records. A
// chest is filled with its gold still undecided, and a later roll settles the amount from the
// limits stored in the record. Lookups return pointers rather than copies, so a change made
// through one alters the shared record.
std::array<DoorRecord, kDoorSlots> gDoors;
std::array<ChestRecord, kChestSlots> gChests;

DoorRecord* FindDoorById(int32_t id) {
    return FindRecordById(gDoors, id);
}

void InitChestRecord(ChestRecord* chest, int32_t id, int32_t map, int32_t x, int32_t y, uint8_t side,
                     uint8_t opened, int32_t lock, int32_t goldMin, int32_t goldMax,
                     const std::array<int32_t, kChestItems>& itemIds,
                     const std::array<uint8_t, kChestItems>& itemCounts, uint32_t picture) {
    if (!chest) return;
    chest->id = id;
    chest->map = map;
    chest->x = x;
    chest->y = y;
    chest->side = side;
    chest->opened = opened;
    chest->lock = lock;
    chest->goldMin = goldMin;
    chest->goldMax = goldMax;
    // This marker is what lets RollChestGold act later; any other value here counts as already
    // rolled.
    chest->gold = -1;
    chest->itemIds = itemIds;
    chest->itemCounts = itemCounts;
    chest->picture = picture;
    chest->hoverRect = {160.0f, 160.0f, 112.0f, 90.0f};
}

ChestRecord* FindChestById(int32_t id) {
    return FindRecordById(gChests, id);
}

ChestRecord* FindChestAt(int32_t map, int32_t x, int32_t y) {
    for (ChestRecord& chest : gChests) {
        // A free slot has map, x and y at 0, so without the id test it would match a search for
        // map 0, cell 0, 0.
        if (chest.id > 0 && chest.map == map && chest.x == x && chest.y == y) return &chest;
    }
    return nullptr;
}

void RollChestGold(ChestRecord* chest) {
    if (!chest || chest->gold != -1 || chest->goldMin <= 0) return;
    // Raising the upper bound keeps the range in order: limits 50 and 20 roll within 50..50.
    chest->gold = RandomRange(chest->goldMin, std::max(chest->goldMax, chest->goldMin));
}
