// The Resting page's camp with its refilling bars, and the Water page's table of Stamina by Swimming.
#pragma once

#include <cstdint>

#include "ui/message_window_state.h"

// The Resting clock's period: it runs 0..479.
int32_t GetRestingDemoPeriod();
void RestingIllustrationArea(int32_t* width, int32_t* height);  // 368 x 130
void DrawRestingIllustration(MessageWindow* window);
void WaterIllustrationArea(int32_t* width, int32_t* height);  // 292 x 124
void DrawWaterIllustration(MessageWindow* window);

// The rest picture of the camp: cave indoors, forest outdoors or without a map.
int RestingCampPicture();  // GameScreenPicture
