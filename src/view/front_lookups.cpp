// Lookups in front of and around the party.
#include "view/front_lookups.h"

#include "party/party.h"
#include "view/view_records.h"
#include "world/world_state.h"

namespace {

// Turns a position and a facing into a neighbouring cell and the side of it that looks back, then
// reads what that wall or cell holds. Facings 0 to 3 step to +y, +x, -y and -x, and the opposite
// side is always two further, modulo 4. Wall features are read from the neighbour's side, not from
// the cell the position names. An id below 1 means an empty place. The lookups with "InFront" in
// their name take the facing and the map from gWorld, even when x and y are passed in.
constexpr int32_t kForwardX[4] = {0, 1, 0, -1};
constexpr int32_t kForwardY[4] = {1, 0, -1, 0};
constexpr int32_t kFountainRings = 4;

// The outputs are written only on success. The range test runs on the 64-bit values, before they
// are narrowed to 32 bits.
bool PutCell(int64_t cx, int64_t cy, uint8_t cellSide, int32_t* cellX, int32_t* cellY, uint8_t* side) {
    if (cx < 0 || cx >= kMapSize || cy < 0 || cy >= kMapSize) return false;
    *cellX = static_cast<int32_t>(cx);
    *cellY = static_cast<int32_t>(cy);
    *side = cellSide;
    return true;
}

// The wall of the cell ahead of (x, y) that faces the party, or null.
const MapCell* FrontWall(int32_t x, int32_t y, uint8_t* side) {
    // Callers must test the returned cell before using side, which keeps its old value when the
    // cell ahead is off the grid.
    int32_t cx = 0, cy = 0;
    if (!GetFrontCell(x, y, gWorld.facing, &cx, &cy, side)) return nullptr;
    return CellAt(gWorld.currentMap, cx, cy);
}

}  // namespace

bool GetFrontCell(int32_t x, int32_t y, uint8_t facing, int32_t* cellX, int32_t* cellY, uint8_t* side) {
    if (facing > 3) return false;
    // From (5, 5) with facing 1 this gives cell (6, 5) and side 3.
    return PutCell(int64_t{x} + kForwardX[facing], int64_t{y} + kForwardY[facing],
                   static_cast<uint8_t>((facing + 2) % 4), cellX, cellY, side);
}

bool GetNeighbourCell(int32_t x, int32_t y, uint8_t facing, int32_t which, int32_t* cellX, int32_t* cellY,
                      uint8_t* side) {
    if (facing > 3) return false;
    uint8_t direction = 0;
    // The turn is added to the facing, with +3 standing for one step back so that the value never
    // goes negative. Facing 0 with which 1 gives direction 3, the cell at x - 1, whose side 1
    // faces the party.
    switch (which) {
        case 1: direction = static_cast<uint8_t>((facing + 3) % 4); break;
        case 2: direction = static_cast<uint8_t>((facing + 1) % 4); break;
        case 3: direction = static_cast<uint8_t>((facing + 2) % 4); break;
        default: return false;
    }
    return PutCell(int64_t{x} + kForwardX[direction], int64_t{y} + kForwardY[direction],
                   static_cast<uint8_t>((direction + 2) % 4), cellX, cellY, side);
}

DoorRecord* FindDoorPlacementAt(const MapRecord* map, int32_t x, int32_t y, uint8_t side) {
    if (!map) return nullptr;
    for (const DoorPlacement& placement : map->doors) {
        // A free placement ends the search, so placements must be filled from the front without
        // gaps.
        if (placement.doorId < 1) return nullptr;
        if (placement.x == x && placement.y == y && placement.side == side) return FindDoorById(placement.doorId);
    }
    return nullptr;
}

DoorRecord* FindDoorInFront() {
    int32_t cx = 0, cy = 0;
    uint8_t side = 0;
    if (!GetFrontCell(gWorld.x, gWorld.y, gWorld.facing, &cx, &cy, &side)) return nullptr;
    return FindDoorPlacementAt(gWorld.currentMap, cx, cy, side);
}

DoorRecord* FindDoorBesideParty(int32_t which) {
    int32_t cx = 0, cy = 0;
    uint8_t side = 0;
    if (!GetNeighbourCell(gWorld.x, gWorld.y, gWorld.facing, which, &cx, &cy, &side)) return nullptr;
    return FindDoorPlacementAt(gWorld.currentMap, cx, cy, side);
}

PortcullisRecord* FindPortcullisOnCellSide(int32_t x, int32_t y, uint8_t side) {
    const MapCell* cell = CellAt(gWorld.currentMap, x, y);
    // The side indexes the cell's wall array below, so it must be checked first.
    if (!cell || side > 3) return nullptr;
    const int32_t id = cell->portcullises[side];
    if (id < 1) return nullptr;
    return FindPortcullisById(static_cast<uint8_t>(id & 0xFF));
}

WorldObject* FindObjectAtCell(int32_t x, int32_t y, int32_t mapId) {
    // The boat is tried before the object list and so wins over an object in the same cell.
    if (gWorld.currentMap && gParty.boatMap == gWorld.currentMap->id && gParty.boatX == x && gParty.boatY == y) {
        return &gBoatObject;
    }
    for (WorldObject& object : gWorldObjects) {
        if (object.id < 1) continue;  // a free slot is no object
        if (object.map == mapId && object.x == x && object.y == y && object.removed != 1) return &object;
    }
    return nullptr;
}

LeverRecord* FindLeverInFront(int32_t x, int32_t y) {
    uint8_t side = 0;
    const MapCell* cell = FrontWall(x, y, &side);
    if (!cell || cell->levers[side] < 1) return nullptr;
    return FindLeverById(cell->levers[side]);
}

FountainRecord* FindFountainInFront(int32_t x, int32_t y) {
    uint8_t side = 0;
    const MapCell* cell = FrontWall(x, y, &side);
    if (!cell || cell->fountains[side] < 1) return nullptr;
    return FindFountainById(cell->fountains[side]);
}

EventRecord* FindEventInFront(int32_t x, int32_t y) {
    uint8_t side = 0;
    const MapCell* cell = FrontWall(x, y, &side);
    if (!cell || cell->events[side] < 1) return nullptr;
    return FindEventById(cell->events[side]);
}

int32_t GetNearestFountainRing() {
    const MapRecord* map = gWorld.currentMap;
    if (!map) return 0;
    const int64_t px = gWorld.x;
    const int64_t py = gWorld.y;
    for (int32_t r = 1; r <= kFountainRings; ++r) {
        // Each ring scans its whole square again, but the smaller squares have already yielded
        // nothing, so the first hit gives the distance. A fountain 3 cells east and 1 south is
        // found at r = 3. The party's own cell belongs to the first square and counts as 1.
        for (int64_t cy = py - r; cy <= py + r; ++cy) {
            for (int64_t cx = px - r; cx <= px + r; ++cx) {
                if (cx < 0 || cx >= kMapSize || cy < 0 || cy >= kMapSize) continue;
                const MapCell* cell = CellAt(map, static_cast<int32_t>(cx), static_cast<int32_t>(cy));
                if (!cell) continue;
                for (int32_t id : cell->fountains) {
                    if (id < 1) continue;
                    const FountainRecord* fountain = FindFountainById(id);
                    // An exhausted fountain does not end the search; a farther one with uses left
                    // can still set the result.
                    if (fountain && fountain->usesLeft != 0) return r;
                }
            }
        }
    }
    return 0;
}
