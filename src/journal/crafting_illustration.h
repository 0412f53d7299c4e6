// The Crafting page's demonstration: two ingredients go into the pot and a brew makes a new item.
#pragma once

#include <cstdint>

#include "ui/message_window_state.h"

// 338 x 181 once the sheet pictures are loaded (it tries to load them), else 0 x 0.
void CraftingIllustrationArea(int32_t* width, int32_t* height);
void DrawCraftingIllustration(MessageWindow* window);
