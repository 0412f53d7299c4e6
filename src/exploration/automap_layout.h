// Where the automap draws: the scroll's corner, the grid of cells at a zoom level and the pointer's map area.
#pragma once

#include <cstdint>

#include "raylib.h"

inline constexpr int kAutomapZoomLevels = 3;
inline constexpr int kAutomapCellSizes[kAutomapZoomLevels] = {19, 10, 5};
inline constexpr int32_t kAutomapCentreMin = -16;
inline constexpr int32_t kAutomapCentreMax = 283;

struct AutomapLayout {
    int x0, y0;      // the scroll's top-left
    int d;           // cell size: 19, 10 or 5
    int cols, rows;  // int(285 / d) x int(171 / d)
    int32_t centreX, centreY;
};

// The layout for a scroll of width x height at zoom 0..2 (clamped) around the centre cell.
AutomapLayout GetAutomapLayout(int width, int height, int zoom, int32_t centreX, int32_t centreY);
// The map cell shown in grid column c, row r (+y is up).
void AutomapGridCell(const AutomapLayout& l, int column, int row, int32_t* x, int32_t* y);
// The top-left pixel of grid column c, row r.
Vector2 AutomapGridPosition(const AutomapLayout& l, int column, int row);
// A fractional cell to the screen and back.
Vector2 AutomapCellToScreen(const AutomapLayout& l, float cx, float cy);
Vector2 AutomapScreenToCell(const AutomapLayout& l, float sx, float sy);
// The map cell whose grid square holds the point; false outside the grid.
bool AutomapCellAtPoint(const AutomapLayout& l, int px, int py, int32_t* x, int32_t* y);
// The top-left pixel of a map cell's grid square.
Vector2 AutomapCellCorner(const AutomapLayout& l, int32_t x, int32_t y);
// x0 + 40 <= x <= x0 + 298 and y0 + 46 <= y <= y0 + 189.
bool IsInAutomapArea(const AutomapLayout& l, int px, int py);
Rectangle GetAutomapArea(const AutomapLayout& l);
// A centre coordinate kept within -16..283.
int32_t ClampAutomapCentre(int32_t value);
// The centre while dragging: x = start - int(dx / d), y = start + int(dy / d), both clamped.
void DragAutomapCentre(int32_t startX, int32_t startY, int dx, int dy, int d, int32_t* centreX, int32_t* centreY);
