// The cell baseline that saved games compare against.
#include "world/cell_baseline.h"

#include "content/map_file.h"

// Holds one baseline per map slot, filled by walking each map's stored cells twice: once to count,
// once to copy into an array of exactly that size.
std::array<MapBaseline, kMapCount> gMapBaselines;

void BuildCellBaseline() {
    // Assigning an empty entry frees its old array, and slots without a map stay empty.
    for (MapBaseline& entry : gMapBaselines) entry = MapBaseline{};
    for (int slot = 0; slot < kMapCount; ++slot) {
        const MapRecord& map = gMaps[slot];
        if (map.id <= 0) continue;
        MapBaseline& entry = gMapBaselines[slot];
        int32_t count = 0;
        ForEachStoredCell(map, [&count](int32_t, int32_t, const MapCell& cell) {
            if (!IsDefaultMapCell(cell)) ++count;
        });
        entry.count = count;
        // Set before the early exit, so a map with no differing cells still records its counter.
        entry.stepCounter = map.encounterStepCounter;
        if (count == 0) continue;
        entry.snapshots = std::make_unique<CellSnapshot[]>(static_cast<size_t>(count));
        CellSnapshot* next = entry.snapshots.get();
        // Has to visit the same cells with the same test as the counting pass; one cell more would
        // write past the array.
        ForEachStoredCell(map, [&next](int32_t x, int32_t y, const MapCell& cell) {
            if (IsDefaultMapCell(cell)) return;
            CellSnapshot& s = *next++;
            s.x = static_cast<uint16_t>(x);
            s.y = static_cast<uint16_t>(y);
            s.kind = cell.kind;
            s.mapWalls = cell.mapWalls;
            s.water = cell.water;
            s.roof = cell.roof;
            s.overlayA = cell.overlayA;
            s.overlayB = cell.overlayB;
            s.mapSymbol = cell.mapSymbol;
            s.passable = cell.passable;
            s.walls = cell.walls;
            s.levers = cell.levers;
            s.fountains = cell.fountains;
            s.events = cell.events;
            s.portcullises = cell.portcullises;
            s.teleport = cell.teleport;
        });
    }
}
