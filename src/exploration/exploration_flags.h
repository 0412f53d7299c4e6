// Run-wide flags shared by the frame loop, the input layer and the exploration screen.
#pragma once

#include <cstdint>

struct ItemDef;

extern bool gPauseFlag;
extern bool gEscapeLatch;

// The item carried with the pointer.
struct HeldItem {
    ItemDef* def = nullptr;
    int count = 0;
    uint8_t identified = 0;
    uint8_t charges = 0;
};
extern HeldItem gHeldItem;

// Puts the four view-arrow buttons back to normal.
void ResetViewArrowButtons();
