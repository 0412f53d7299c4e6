// The item held on the pointer and the sheets' item moves.
#pragma once

#include "content/item_defs.h"

// The item carried with the pointer.
extern ItemSlot gHeldItem;
