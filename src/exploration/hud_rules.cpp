// The HUD's rules without drawing.
#include "exploration/hud_rules.h"

#include "content/game_types.h"
#include "core/game_state.h"
#include "world/doors_chests.h"
#include "world/teleports_objects.h"

// Works out what the HUD shows as plain values, without drawing: orb alpha and glow, the dial
// frame, the log button's hover and rest, and the small map's tiles. Counters come in from the
// caller and go back as a result or through a pointer, so nothing is kept here between frames. For
// the small map, MinimapTileCell turns a tile position into a map cell, and GetMinimapTile then
// reads the map, the world objects, the chests and the party's boat for that cell.
uint8_t OrbAlpha(uint8_t duration) {
    // The cut-off keeps the sum inside a byte: 8 rounds give 228, while 10 would give 260 and
    // wrap.
    if (duration > 8) return 255;
    return static_cast<uint8_t>(100 + 16 * duration);
}

int AdvanceOrbGlow(int counter) {
    const int next = counter + 1;
    return next >= kOrbGlowPeriod || next < 0 ? 0 : next;
}

DialFrame GetDialFrame(uint8_t dayPhase, int32_t clockTicks) {
    const bool twilight = dayPhase == DAY_PHASE_DUSK || dayPhase == DAY_PHASE_DAWN;
    // Twilight ticks continue a half day of 43200 from 36000: dusk at tick 0 is 83 percent, frame
    // 63. The 64-bit sum keeps large counts from overflowing.
    const int64_t t = static_cast<int64_t>(clockTicks) + (twilight ? 36000 : 0);
    const int64_t percent = t * 100 / 43200;
    int64_t frame = percent * kDialFrames / 100;
    // The last tick of a twilight (or a long rest) reaches 77; a saved negative count goes below 0.
    if (frame < 0) frame = 0;
    if (frame > kDialFrames - 1) frame = kDialFrames - 1;
    const bool day = dayPhase == DAY_PHASE_DAY || dayPhase == DAY_PHASE_DUSK;
    return DialFrame{day ? kGfxDialDay : kGfxDialNight, static_cast<int>(frame)};
}

bool IsLogButtonHovered(uint8_t gameState, bool logWindowOpen, uint8_t screen, bool pointerLive, int x, int y) {
    return gameState == STATE_IN_GAME && !logWindowOpen && (screen == SCREEN_EXPLORATION || screen == SCREEN_BATTLE) &&
           pointerLive && x >= 507 && x <= 528 && y >= 21 && y <= 42;
}

bool AreViewArrowsShown(uint8_t screen) { return screen != SCREEN_NPC; }

// The first frame at a new position only stores it, so the tooltip needs kLogRestFrames further
// still frames. The counter stops at that limit, which keeps the result true while the pointer
// rests.
bool StepLogButtonRest(LogButtonRest* rest, bool hovered, int x, int y) {
    if (!hovered) {
        rest->counter = 0;
        return false;
    }
    if (x != rest->lastX || y != rest->lastY) {
        rest->counter = 0;
        rest->lastX = x;
        rest->lastY = y;
        return false;
    }
    if (rest->counter < kLogRestFrames) ++rest->counter;
    return rest->counter >= kLogRestFrames;
}

namespace {

// Edges in drawing order: the cell side and the step to the neighbour across it.
struct Edge {
    uint8_t side;
    int dx, dy;
    int8_t wallFrame, doorFrame;
};
// This order must match MinimapTile::edges. Sides run 0 to 3 as +y, +x, -y, -x, so the opposite
// side is (side + 2) % 4.
constexpr Edge kEdges[4] = {
    {0, 0, 1, 8, 12},   // up: +y
    {3, -1, 0, 9, 13},  // left
    {1, 1, 0, 10, 14},  // right
    {2, 0, -1, 11, 15}, // down
};

bool HasDoorPlacement(const MapRecord& map, int32_t x, int32_t y, uint8_t side) {
    for (const DoorPlacement& d : map.doors) {
        // The first id below 1 ends the list; later entries are not read.
        if (d.doorId < 1) break;
        if (d.x == x && d.y == y && d.side == side && FindDoorById(d.doorId)) return true;
    }
    return false;
}

const WorldObject* FindObjectOnCell(int32_t mapId, int32_t x, int32_t y) {
    for (const WorldObject& o : gWorldObjects) {
        if (o.id >= 1 && o.map == mapId && o.x == x && o.y == y && o.removed != 1) return &o;
    }
    return nullptr;
}

bool HasChestOnCell(int32_t mapId, int32_t x, int32_t y) {
    for (const ChestRecord& c : gChests) {
        if (c.id > 0 && c.map == mapId && c.x == x && c.y == y) return true;
    }
    return false;
}

}  // namespace

MinimapTile GetMinimapTile(const MapRecord* map, int32_t x, int32_t y, int mapping, const Party& party) {
    MinimapTile tile{-1, {-1, -1, -1, -1}, -1, false};
    if (!map || !IsOnMapGrid(x, y) || map->explored[x][y] == 0) return tile;
    const MapCell* cell = CellAt(map, x, y);
    if (!cell) return tile;
    tile.floor = static_cast<int8_t>(cell->water == 1 ? kTileWater : map->indoor ? kTileIndoorFloor : kTileOutdoorFloor);

    if (mapping >= 10) {
        for (int e = 0; e < 4; ++e) {
            const Edge& edge = kEdges[e];
            const int32_t nx = x + edge.dx;
            const int32_t ny = y + edge.dy;
            const uint8_t facingSide = static_cast<uint8_t>((edge.side + 2) % 4);
            const MapCell* neighbour = IsOnMapGrid(nx, ny) ? CellAt(map, nx, ny) : nullptr;
            const bool door = HasDoorPlacement(*map, x, y, edge.side) ||
                              (neighbour && HasDoorPlacement(*map, nx, ny, facingSide));
            // With a skill of 10 to 19 a door gets no frame of its own and shows as a wall if the
            // cell data has one there.
            if (door && mapping >= 20) {
                tile.edges[e] = edge.doorFrame;
                continue;
            }
            // The cell's own wall shows for any nonzero mapWalls, the neighbour's facing wall only
            // when its mapWalls is exactly 1.
            const bool ownWall = cell->walls[edge.side] > 0 && cell->mapWalls != 0;
            const bool otherWall = neighbour && neighbour->walls[facingSide] > 0 && neighbour->mapWalls == 1;
            if (ownWall || otherWall) tile.edges[e] = edge.wallFrame;
        }
    }

    // From 30 on, a cell symbol ends the tile here, so it hides a boat, object or chest on the
    // same cell.
    if (mapping >= 30 && cell->mapSymbol != 0) {
        tile.symbol = cell->mapSymbol;
        return tile;
    }
    if (mapping >= 40) {
        if (party.boatMap == map->id && party.boatX == x && party.boatY == y) {
            tile.symbol = kTileBoat;
        } else if (const WorldObject* object = FindObjectOnCell(map->id, x, y)) {
            // The byte after the destination is the object's small-map symbol.
            tile.symbol = object->reserved != 0 ? object->reserved : kTileObject;
        }
        if (mapping >= 50) tile.chest = HasChestOnCell(map->id, x, y);
    }
    return tile;
}

int PartyTileFrame(uint8_t facing) {
    switch (facing) {
        case FACING_PLUS_X: return 18;
        case FACING_MINUS_Y: return 19;
        case FACING_MINUS_X: return 17;
        default: return 16;
    }
}

// The party sits at column 4, row 3, the middle of the 9 by 7 tiles. Rows count downwards while y
// grows upwards, so row 0 is partyY + 3.
void MinimapTileCell(int32_t partyX, int32_t partyY, int column, int row, int32_t* x, int32_t* y) {
    *x = partyX - 4 + column;
    *y = partyY + 3 - row;
}
