// Auto-Walk's path search over the explored cells of the current map.
#pragma once

#include <cstdint>

inline constexpr int kAutomapPathCapacity = 512;
inline constexpr int32_t kAutomapSearchReach = 128;  // cells searched each way from the party
inline constexpr int kAutomapWindowMax = 2 * kAutomapSearchReach + 1;  // 257

struct AutomapCell {
    int16_t x, y;
};

// The search window on one axis around s: max(s, 128) - 128 .. min(s, 170) + 128.
struct AutomapWindow {
    int32_t low, high;
};
AutomapWindow GetAutomapSearchWindow(int32_t s);

// Whether Auto-Walk may step from (x, y) in direction 0 (+y), 1 (+x), 2 (-y) or 3 (-x) on the current map:
// an explored cell on the grid, its entered side passable, no closed lock, no portcullis short of open and
// no object that bars the way.
bool CanAutomapStep(int32_t x, int32_t y, int32_t direction);

// Breadth-first search from start to target: the cells from start to target inclusive in out (at most
// capacity), or 0 for start = target, a target outside the window, no path, or a shortest path longer than
// 512 cells (which could not start at the party). Not reentrant: the scratch tables are shared.
int FindAutomapPath(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, AutomapCell* out,
                    int capacity);
