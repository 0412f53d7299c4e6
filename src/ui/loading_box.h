// The small framed "Loading Game" box that a screen shows while a load or a new game is pending.
#pragma once

#include <cstdint>

#include "raylib.h"

constexpr Color kBoxText{255, 244, 182, 255};

void DrawLoadingBox();
