// The map file format and the open-cell test its readers and writers share.
#pragma once

#include "world/map_record.h"

// True when the cell holds the open-cell values: kind, mapWalls and the four passable bytes not 0; water,
// roof, both overlays and mapSymbol 0; walls, levers and fountains 0; events, portcullises and teleport -1.
bool IsDefaultMapCell(const MapCell& cell);
