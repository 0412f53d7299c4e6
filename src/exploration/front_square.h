// Using the square in front of the party and the floor items of its own cell (stand-ins until they exist).
#pragma once

#include <cstdint>

// Uses whatever stands in front: door, lever, fountain, object, odd spot or hidden button.
void InteractWithFront();
// Fills the floor-item strip with the items lying on the cell.
void ListFloorItemsAt(int32_t mapId, int32_t x, int32_t y);
