// The Leveling Up page's demonstration: skill points spent on the Fighting page and one taken back.
#pragma once

#include <cstdint>

#include "ui/message_window_state.h"

// 281 x 181 once the sheet pictures are loaded (it tries to load them), else 0 x 0.
void LevelUpIllustrationArea(int32_t* width, int32_t* height);
void DrawLevelUpIllustration(MessageWindow* window);
