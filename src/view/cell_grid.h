// The 3D world's grid: the world centre of a map cell and one world unit along each facing.
#pragma once

#include "raylib.h"

// One world unit along a facing or side 0..3 (+y of the map is -z of the world).
inline constexpr float kFacingDirX[4] = {0.0f, 1.0f, 0.0f, -1.0f};
inline constexpr float kFacingDirZ[4] = {-1.0f, 0.0f, 1.0f, 0.0f};

// World centre of cell (x, y) on the floor.
inline Vector3 CellCentre(float x, float y) { return Vector3{2.0f * x + 1.0f, 0.0f, -1.0f - 2.0f * y}; }
