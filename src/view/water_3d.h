// Animated water in 3D: the per-frame water step and the draw of one water cell.
#pragma once

#include <cstdint>

#include "raylib.h"

struct ExtModel;
struct WaterModelState;

// The water's clock; starts at 0 with the program and is never reset.
struct WaterAnimState {
    float waterTime = 0.0f;
    int32_t waterFrameCounter = 0;
    int32_t waterTick = 0;
    uint8_t waterAlphaFixed = 0;
};
extern WaterAnimState gWaterAnim;

// Advances the clock by frameTime and poses the water model (morph clip 0, or the three-mesh flip-book).
void StepWater(WaterAnimState* state, const WaterModelState& water, float frameTime);
// StepWater on the global water with raylib's frame time; run by the 3D view once per frame.
void StepWater3D();

// The node's rest local matrix, times its parent's (one level only); the pose raylib baked into the mesh.
Matrix WaterRestMatrix(const ExtModel* model, int32_t node);
// Cell (x, y) scaled, then moved by the offset.
Matrix WaterCellMatrix(int32_t x, int32_t y, Vector3 offset, Vector3 scale);

void DrawWaterCell(int32_t x, int32_t y, uint8_t lit, Vector3 offset, Vector3 scale);
