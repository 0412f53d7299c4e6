// Run-wide flags shared by the frame loop, the input layer and the exploration screen.
#pragma once

#include <cstdint>

#include "content/item_defs.h"

extern bool gPauseFlag;
extern bool gEscapeLatch;

// The item carried with the pointer.
extern ItemSlot gHeldItem;

// Puts the four view-arrow buttons back to normal.
void ResetViewArrowButtons();
