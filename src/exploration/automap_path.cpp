// Auto-Walk's path search: the step rule and a breadth-first search in a window around the party.
#include "exploration/automap_path.h"

#include <algorithm>
#include <array>

#include "view/front_lookups.h"
#include "world/locks_traps.h"
#include "world/map_record.h"
#include "world/world_state.h"

namespace {

constexpr int kDirX[4] = {0, 1, 0, -1};
constexpr int kDirY[4] = {1, 0, -1, 0};
constexpr int kWindowCells = kAutomapWindowMax * kAutomapWindowMax;

// Scratch for the largest window, kept for the run; static storage, so a search never allocates.
struct SearchScratch {
    std::array<uint8_t, kWindowCells> visited;
    std::array<int32_t, kWindowCells> parent;  // window index of the parent, -1 for the start
    std::array<int32_t, kWindowCells> queue;
};
SearchScratch gScratch;

}  // namespace

AutomapWindow GetAutomapSearchWindow(int32_t s) {
    const int32_t low = std::max(s, kAutomapSearchReach) - kAutomapSearchReach;
    const int32_t high = std::min(s, kMapSize - 1 - kAutomapSearchReach) + kAutomapSearchReach;
    return AutomapWindow{low, high};
}

bool CanAutomapStep(int32_t x, int32_t y, int32_t direction) {
    const MapRecord* map = gWorld.currentMap;
    if (!map || direction < 0 || direction > 3) return false;
    const int64_t wideX = int64_t{x} + kDirX[direction];
    const int64_t wideY = int64_t{y} + kDirY[direction];
    if (wideX < 0 || wideX >= kMapSize || wideY < 0 || wideY >= kMapSize) return false;
    const int32_t nx = static_cast<int32_t>(wideX);
    const int32_t ny = static_cast<int32_t>(wideY);
    if (map->explored[static_cast<size_t>(nx)][static_cast<size_t>(ny)] == 0) return false;
    const MapCell* cell = CellAt(map, nx, ny);
    const uint8_t side = static_cast<uint8_t>((direction + 2) % 4);
    if (!cell || cell->passable[side] != 1) return false;
    if (const DoorRecord* door = FindDoorPlacementAt(map, nx, ny, side)) {
        if (door->lock >= 1 && FindClosedLock(door->lock)) return false;
    }
    if (const PortcullisRecord* p = FindPortcullisOnCellSide(nx, ny, side)) {
        if (p->frame < p->lastFrame) return false;
    }
    const WorldObject* object = FindObjectAtCell(nx, ny, map->id);
    return !object || object->passable == 1;
}

int FindAutomapPath(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, AutomapCell* out,
                    int capacity) {
    if (startX == targetX && startY == targetY) return 0;
    if (!out || capacity <= 0 || !IsOnMapGrid(startX, startY)) return 0;
    const AutomapWindow wx = GetAutomapSearchWindow(startX);
    const AutomapWindow wy = GetAutomapSearchWindow(startY);
    if (targetX < wx.low || targetX > wx.high || targetY < wy.low || targetY > wy.high) return 0;
    const int32_t width = wx.high - wx.low + 1;
    const int32_t height = wy.high - wy.low + 1;
    SearchScratch& s = gScratch;
    std::fill_n(s.visited.begin(), width * height, uint8_t{0});

    auto indexOf = [&](int32_t x, int32_t y) { return (x - wx.low) * height + (y - wy.low); };
    const int32_t startIndex = indexOf(startX, startY);
    const int32_t targetIndex = indexOf(targetX, targetY);
    s.visited[startIndex] = 1;
    s.parent[startIndex] = -1;
    int head = 0;
    int tail = 0;
    s.queue[tail++] = startIndex;
    bool found = false;
    while (head < tail && !found) {
        const int32_t current = s.queue[head++];
        const int32_t cx = wx.low + current / height;
        const int32_t cy = wy.low + current % height;
        for (int dir = 0; dir < 4 && !found; ++dir) {
            const int32_t nx = cx + kDirX[dir];
            const int32_t ny = cy + kDirY[dir];
            if (nx < wx.low || nx > wx.high || ny < wy.low || ny > wy.high) continue;
            const int32_t next = indexOf(nx, ny);
            if (s.visited[next] || !CanAutomapStep(cx, cy, dir)) continue;
            s.visited[next] = 1;
            s.parent[next] = current;
            s.queue[tail++] = next;
            found = next == targetIndex;
        }
    }
    if (!found) return 0;

    // Walk back from the target; the queue's front serves as the collection buffer.
    int collected = 0;
    int32_t at = targetIndex;
    while (at >= 0 && collected < kAutomapPathCapacity) {
        s.queue[collected++] = at;
        at = s.parent[at];
    }
    if (at >= 0) return 0;  // longer than 512 cells: the kept part would not start at the party
    const int count = std::min(collected, capacity);
    for (int i = 0; i < count; ++i) {
        const int32_t index = s.queue[count - 1 - i];
        out[i] = AutomapCell{static_cast<int16_t>(wx.low + index / height), static_cast<int16_t>(wy.low + index % height)};
    }
    return count;
}
