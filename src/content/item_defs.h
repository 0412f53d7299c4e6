// Item definitions and the item table.
#pragma once

struct ItemDef;

constexpr int kItemTableSize = 1000;
extern ItemDef* gItemTable[kItemTableSize];

bool LoadItemDefFile(const char* path, ItemDef** table, int capacity, bool freeOld);
void FreeItemDefTable();
