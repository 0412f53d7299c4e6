// Animated water in 3D: the per-frame water step and the draw of one water cell.
#pragma once

#include <cstdint>

#include "raylib.h"

// Advances the water time and poses the water model (nothing until the water model exists).
void StepWater3D();
void DrawWaterCell(int32_t x, int32_t y, uint8_t lit, Vector3 offset, Vector3 scale);
