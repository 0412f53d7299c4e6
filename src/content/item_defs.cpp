// Item definitions and the item table.
#include "content/item_defs.h"

ItemDef* gItemTable[kItemTableSize];

bool LoadItemDefFile(const char*, ItemDef**, int, bool) { return false; }
void FreeItemDefTable() {
    for (ItemDef*& def : gItemTable) def = nullptr;
}
