// The automap's layout arithmetic.
#include "exploration/automap_layout.h"

#include <cmath>

// Converts between map cells and screen pixels for the automap and keeps no state of its own.
// GetAutomapLayout fixes the scroll's corner, the cell size and the grid around a centre cell, and
// the cell and pixel conversions work from that result, so a layout must be rebuilt once the zoom
// or centre changes. Map y grows upwards while rows grow downwards, hence the flipped sign on y.
// At zoom 0 the grid is 285 / 19 = 15 by 171 / 19 = 9 cells.
AutomapLayout GetAutomapLayout(int width, int height, int zoom, int32_t centreX, int32_t centreY) {
    if (zoom < 0) zoom = 0;
    if (zoom >= kAutomapZoomLevels) zoom = kAutomapZoomLevels - 1;
    AutomapLayout l{};
    l.x0 = 110 + 210 - width / 2;
    l.y0 = 49 + 130 - height / 2;
    l.d = kAutomapCellSizes[zoom];
    l.cols = 285 / l.d;
    l.rows = 171 / l.d;
    l.centreX = centreX;
    l.centreY = centreY;
    return l;
}

void AutomapGridCell(const AutomapLayout& l, int column, int row, int32_t* x, int32_t* y) {
    *x = l.centreX + column - l.cols / 2;
    *y = l.centreY + l.rows / 2 - row;
}

Vector2 AutomapGridPosition(const AutomapLayout& l, int column, int row) {
    return Vector2{static_cast<float>(l.x0 + 26 + column * l.d), static_cast<float>(l.y0 + 30 + row * l.d)};
}

// The origin lies one pixel further in than AutomapGridPosition's, 27 and 31 against 26 and 30.
// AutomapScreenToCell must use the same pair to stay the inverse.
Vector2 AutomapCellToScreen(const AutomapLayout& l, float cx, float cy) {
    const float left = static_cast<float>(l.centreX - l.cols / 2);
    const float top = static_cast<float>(l.rows / 2 + l.centreY);
    return Vector2{static_cast<float>(l.x0 + 27) + (cx - left) * static_cast<float>(l.d),
                   static_cast<float>(l.y0 + 31) + (top - cy) * static_cast<float>(l.d)};
}

Vector2 AutomapScreenToCell(const AutomapLayout& l, float sx, float sy) {
    const float left = static_cast<float>(l.centreX - l.cols / 2);
    const float top = static_cast<float>(l.rows / 2 + l.centreY);
    const float d = static_cast<float>(l.d);
    return Vector2{left + (sx - static_cast<float>(l.x0 + 27)) / d, top - (sy - static_cast<float>(l.y0 + 31)) / d};
}

bool AutomapCellAtPoint(const AutomapLayout& l, int px, int py, int32_t* x, int32_t* y) {
    const int rx = px - (l.x0 + 26);
    const int ry = py - (l.y0 + 30);
    // Tested before the division, which truncates towards zero: rx = -5 would otherwise land in
    // column 0.
    if (rx < 0 || ry < 0) return false;
    const int column = rx / l.d;
    const int row = ry / l.d;
    if (column >= l.cols || row >= l.rows) return false;
    AutomapGridCell(l, column, row, x, y);
    return true;
}

Vector2 AutomapCellCorner(const AutomapLayout& l, int32_t x, int32_t y) {
    return AutomapGridPosition(l, x - l.centreX + l.cols / 2, l.centreY + l.rows / 2 - y);
}

bool IsInAutomapArea(const AutomapLayout& l, int px, int py) {
    return px >= l.x0 + 40 && px <= l.x0 + 298 && py >= l.y0 + 46 && py <= l.y0 + 189;
}

Rectangle GetAutomapArea(const AutomapLayout& l) {
    // The inclusive bounds of IsInAutomapArea as a size: 298 - 40 + 1 = 259 and 189 - 46 + 1 =
    // 144.
    return Rectangle{static_cast<float>(l.x0 + 40), static_cast<float>(l.y0 + 46), 259, 144};
}

int32_t ClampAutomapCentre(int32_t value) {
    return value < kAutomapCentreMin ? kAutomapCentreMin : value > kAutomapCentreMax ? kAutomapCentreMax : value;
}

void DragAutomapCentre(int32_t startX, int32_t startY, int dx, int dy, int d, int32_t* centreX, int32_t* centreY) {
    // Keeps the divisions below from dividing by zero.
    if (d < 1) d = 1;
    *centreX = ClampAutomapCentre(startX - dx / d);
    *centreY = ClampAutomapCentre(startY + dy / d);
}
