// Water in 3D: no water model yet, so nothing moves and nothing is drawn.
#include "view/water_3d.h"

void StepWater3D() {}

void DrawWaterCell(int32_t, int32_t, uint8_t, Vector3, Vector3) {}
