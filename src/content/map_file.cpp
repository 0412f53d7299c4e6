// The map file format.
#include "content/map_file.h"

namespace {

bool AllEqual(const std::array<int32_t, kCellSides>& values, int32_t expected) {
    for (int32_t value : values) {
        if (value != expected) return false;
    }
    return true;
}

}  // namespace

bool IsDefaultMapCell(const MapCell& cell) {
    if (cell.kind == 0 || cell.mapWalls == 0) return false;
    for (uint8_t passable : cell.passable) {
        if (passable == 0) return false;
    }
    if (cell.water != 0 || cell.roof != 0 || cell.overlayA != 0 || cell.overlayB != 0 || cell.mapSymbol != 0) {
        return false;
    }
    return AllEqual(cell.walls, 0) && AllEqual(cell.levers, 0) && AllEqual(cell.fountains, 0) &&
           AllEqual(cell.events, -1) && AllEqual(cell.portcullises, -1) && cell.teleport == -1;
}
