// Item definitions and the item table.
#pragma once

#include <cstdint>

struct ItemDef;

// An item slot of the backpack, the crafting pot and the equipment; empty when item is null.
struct ItemSlot {
    ItemDef* item = nullptr;
    int32_t count = 0;          // at most 99
    uint8_t identified = 0;
    uint8_t charges = 0;        // remaining charges of a weapon's spell
};

constexpr int kItemTableSize = 1000;
extern ItemDef* gItemTable[kItemTableSize];

bool LoadItemDefFile(const char* path, ItemDef** table, int capacity, bool freeOld);
void FreeItemDefTable();
