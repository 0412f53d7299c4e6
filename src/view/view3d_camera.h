// The 3D camera: cell to world coordinates, the rest position in a cell and the aim before each 3D frame.
#pragma once

#include <cstdint>

#include "view/cell_grid.h"

// Puts the eye at rest in cell (x, y), 0.9 behind the centre, looking along facing (0..3; any other value
// changes nothing). With snap the glide and turn come to rest and the glide target cell becomes the
// party's cell from the world state. The glide step is never touched.
void PlaceCameraAtCell(int32_t x, int32_t y, int32_t facing, bool snap);

// Before a 3D frame: snaps to the party's cell when no glide and no turn runs, then aims the raylib camera
// from the eye (moved by the shake) one unit ahead along the view direction.
void AimViewCamera(float shakeX, float shakeZ);

// The inverse of the cell mapping: sets the party's cell from a world x and z.
void SetPartyCellFromWorld(float wx, float wz);

float PointDistance(float x1, float y1, float x2, float y2);
