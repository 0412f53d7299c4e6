// The item held on the pointer and the sheets' item moves.
#include "party/sheet_items.h"

ItemSlot gHeldItem;
