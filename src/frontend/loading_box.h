// The small framed "Loading Game" box that a screen shows while a load or a new game is pending.
#pragma once

#include <cstdint>

// Frames until a load chosen in the load/save dialog runs; 0 when none is pending.
extern int32_t gLoadCountdown;
// The slot the load/save dialog chose last; quick save and quick load use 0.
extern int32_t gSelectedSaveSlot;

void DrawLoadingBox();
