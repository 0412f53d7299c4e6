// Auto-Walk's path search: the step rule and a breadth-first search in a window around the party.
#include "exploration/automap_path.h"

#include <algorithm>
#include <array>

#include "view/front_lookups.h"
#include "view/view_records.h"
#include "world/locks_traps.h"
#include "party/party.h"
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
    std::array<int8_t, kWindowCells> object;  // the cell's object: -1 none, 1 it bars the way, 0 it does not
};
SearchScratch gScratch;

struct Window {
    AutomapWindow x, y;
    int32_t height;
    bool Holds(int32_t cx, int32_t cy) const { return cx >= x.low && cx <= x.high && cy >= y.low && cy <= y.high; }
    int32_t IndexOf(int32_t cx, int32_t cy) const { return (cx - x.low) * height + (cy - y.low); }
};

// The step rule without the object lookup, which the search answers from its own table.
bool CanStepExceptObjects(const MapRecord* map, int32_t x, int32_t y, int32_t direction, int32_t* nx, int32_t* ny) {
    const int64_t wideX = int64_t{x} + kDirX[direction];
    const int64_t wideY = int64_t{y} + kDirY[direction];
    if (wideX < 0 || wideX >= kMapSize || wideY < 0 || wideY >= kMapSize) return false;
    *nx = static_cast<int32_t>(wideX);
    *ny = static_cast<int32_t>(wideY);
    if (map->explored[static_cast<size_t>(*nx)][static_cast<size_t>(*ny)] == 0) return false;
    const MapCell* cell = CellAt(map, *nx, *ny);
    const uint8_t side = static_cast<uint8_t>((direction + 2) % 4);
    if (!cell || cell->passable[side] != 1) return false;
    if (const DoorRecord* door = FindDoorPlacementAt(map, *nx, *ny, side)) {
        if (door->lock >= 1 && FindClosedLock(door->lock)) return false;
    }
    if (cell->portcullises[side] > 0) {
        if (const PortcullisRecord* p = FindPortcullisOnCellSide(*nx, *ny, side)) {
            if (p->frame < p->lastFrame) return false;
        }
    }
    return true;
}

// What FindObjectAtCell would answer for every cell of the window: the boat, else the first object of the
// map on the cell that is not removed.
void MarkObjects(const MapRecord* map, const Window& w) {
    std::fill_n(gScratch.object.begin(), (w.x.high - w.x.low + 1) * w.height, int8_t{-1});
    for (const WorldObject& o : gWorldObjects) {
        if (o.id < 1 || o.map != map->id || o.removed == 1 || !w.Holds(o.x, o.y)) continue;
        int8_t& mark = gScratch.object[w.IndexOf(o.x, o.y)];
        if (mark < 0) mark = o.passable == 1 ? 0 : 1;
    }
    if (gParty.boatMap == map->id && w.Holds(gParty.boatX, gParty.boatY)) {
        gScratch.object[w.IndexOf(gParty.boatX, gParty.boatY)] = gBoatObject.passable == 1 ? 0 : 1;
    }
}

}  // namespace

AutomapWindow GetAutomapSearchWindow(int32_t s) {
    const int32_t low = std::max(s, kAutomapSearchReach) - kAutomapSearchReach;
    const int32_t high = std::min(s, kMapSize - 1 - kAutomapSearchReach) + kAutomapSearchReach;
    return AutomapWindow{low, high};
}

bool CanAutomapStep(int32_t x, int32_t y, int32_t direction) {
    const MapRecord* map = gWorld.currentMap;
    if (!map || direction < 0 || direction > 3) return false;
    int32_t nx = 0, ny = 0;
    if (!CanStepExceptObjects(map, x, y, direction, &nx, &ny)) return false;
    const WorldObject* object = FindObjectAtCell(nx, ny, map->id);
    return !object || object->passable == 1;
}

int FindAutomapPath(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, AutomapCell* out,
                    int capacity) {
    if (startX == targetX && startY == targetY) return 0;
    const MapRecord* map = gWorld.currentMap;
    if (!map || !out || capacity <= 0 || !IsOnMapGrid(startX, startY)) return 0;
    Window w{GetAutomapSearchWindow(startX), GetAutomapSearchWindow(startY), 0};
    w.height = w.y.high - w.y.low + 1;
    if (!w.Holds(targetX, targetY)) return 0;
    SearchScratch& s = gScratch;
    std::fill_n(s.visited.begin(), (w.x.high - w.x.low + 1) * w.height, uint8_t{0});
    MarkObjects(map, w);

    const int32_t startIndex = w.IndexOf(startX, startY);
    const int32_t targetIndex = w.IndexOf(targetX, targetY);
    s.visited[startIndex] = 1;
    s.parent[startIndex] = -1;
    int head = 0;
    int tail = 0;
    s.queue[tail++] = startIndex;
    bool found = false;
    while (head < tail && !found) {
        const int32_t current = s.queue[head++];
        const int32_t cx = w.x.low + current / w.height;
        const int32_t cy = w.y.low + current % w.height;
        for (int dir = 0; dir < 4 && !found; ++dir) {
            const int32_t nx = cx + kDirX[dir];
            const int32_t ny = cy + kDirY[dir];
            if (!w.Holds(nx, ny)) continue;
            const int32_t next = w.IndexOf(nx, ny);
            if (s.visited[next]) continue;
            int32_t sx = 0, sy = 0;
            if (!CanStepExceptObjects(map, cx, cy, dir, &sx, &sy) || s.object[next] == 1) continue;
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
        out[i] = AutomapCell{static_cast<int16_t>(w.x.low + index / w.height),
                             static_cast<int16_t>(w.y.low + index % w.height)};
    }
    return count;
}
