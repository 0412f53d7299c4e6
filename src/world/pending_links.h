// Stand-ins for services being built elsewhere; removed with this file once the real ones are in.
#pragma once

#include <cstdint>

// 3D camera: puts the camera at rest in the cell, looking along the facing.
void PlaceCameraAtCell(int32_t x, int32_t y, int32_t facing, bool snap);
