// The Inventory page's demonstration: a pointer (or pad presses) swaps the weapon and equips a helm.
#pragma once

#include <cstdint>

#include "ui/message_window_state.h"

// 371 x 179 once the sheet pictures are loaded (it tries to load them), else 0 x 0.
void InventoryIllustrationArea(int32_t* width, int32_t* height);
void DrawInventoryIllustration(MessageWindow* window);
