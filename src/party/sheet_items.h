// The item held on the pointer and the sheets' item moves.
#pragma once

#include "content/item_defs.h"

// The item carried with the pointer on the character sheets; it survives closing a sheet.
extern ItemSlot gHeldItem;
