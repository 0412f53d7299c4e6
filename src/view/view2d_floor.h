// The 2D view's floor: view positions to map cells, the water frame cycle and the three floor passes.
#pragma once

#include <array>
#include <cstdint>

#include "raylib.h"
#include "view/view_slots.h"
#include "world/map_record.h"

struct ViewPosition {
    int32_t distance;  // 0 the party's row, 4 the farthest
    int32_t lateral;   // negative left, positive right
};

// Floor position index (FloorPositions order, far to near, 24 the party's own cell) -> distance, lateral.
extern const std::array<ViewPosition, kFloorPositionCount> kViewPositions;

// The map cell of a view position for a party at (x, y) facing 0..3; may lie off the map. False for a
// facing above 3. Wide arithmetic, so a party far off the map does not overflow.
bool GetViewCell(int32_t x, int32_t y, uint8_t facing, ViewPosition position, int64_t* cellX, int64_t* cellY);
// The cell of a view cell within 0..limit on both axes, else null.
const MapCell* ViewCellAt(const MapRecord* map, int64_t cellX, int64_t cellY, int32_t limit = kMapSize - 1);

extern int32_t gWaterFrameCounter;
// Advances the counter (0..80, wrapping after 80) and gives the frame: 1 from 40 on, else 0.
int32_t AdvanceWaterFrame();

// White, or light dimming for positions 0..13 on a map whose indoor flag is exactly 1.
Color GetFloorTint(uint8_t indoor, int32_t position);

// The three passes over the 25 positions and the map's backdrop animation, into the list of draws.
void PlanFloorPasses(MapRecord* map, int32_t x, int32_t y, uint8_t facing);
