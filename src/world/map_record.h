// The 99 map records, their cells and the small operations that reset, find and fill them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

struct SpriteAnimPlayer;

inline constexpr int kMapCount = 99;
inline constexpr int kMapSize = 299;          // cells per side; x and y run 0..298
inline constexpr int kMapDoorPlacements = 20;
inline constexpr int kMapNotes = 20;
inline constexpr int kMapNoteTextSize = 24;
inline constexpr int kMapNameSize = 99;
inline constexpr int kMapOverlays = 99;
inline constexpr int kMapEncounterActors = 10;
inline constexpr int kMapAmbientSounds = 9;
inline constexpr int kDayPhaseCount = 4;
inline constexpr int kCellSides = 4;

// One place of a map grid. The default values are the open cell.
struct MapCell {
    uint8_t kind = 1;
    std::array<int32_t, kCellSides> walls = {0, 0, 0, 0};         // wall codes 0..255; 0 = no wall
    std::array<int32_t, kCellSides> levers = {0, 0, 0, 0};        // below 1 = none
    std::array<int32_t, kCellSides> fountains = {0, 0, 0, 0};     // below 1 = none
    std::array<int32_t, kCellSides> events = {-1, -1, -1, -1};    // -1 = none
    std::array<int32_t, kCellSides> portcullises = {-1, -1, -1, -1};
    std::array<uint8_t, kCellSides> passable = {1, 1, 1, 1};      // 1 = enterable through that side
    int32_t teleport = -1;
    uint8_t mapWalls = 1;   // walls drawn on the automap and the small map
    uint8_t water = 0;
    uint8_t roof = 0;
    uint8_t overlayB = 0;
    uint8_t overlayA = 0;
    uint8_t mapSymbol = 0;

    bool operator==(const MapCell&) const = default;
};

// Which door stands on which side of which cell; free when doorId is below 1.
struct DoorPlacement {
    int32_t doorId = -1;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t side = 0;
};

struct MapNote {
    uint8_t used = 0;
    float x = 0.0f;
    float y = 0.0f;
    char text[kMapNoteTextSize] = {};
};

// An animation tied to a position; -1 in x, y or facing matches any.
struct CellOverlayAnimation {
    SpriteAnimPlayer* animation = nullptr;
    int32_t x = -1;
    int32_t y = -1;
    int8_t facing = -1;
    int32_t screenX = 0;
    int32_t screenY = 0;
};

using MapScriptHook = void (*)();
using MapItemUseHook = bool (*)(int32_t, int32_t, int32_t, int32_t);

// Cells are kept in tiles of 16 x 16, allocated on the first write into them; a place whose tile is
// absent reads as the shared open cell. A grid exists once the map has been reset.
inline constexpr int kCellTileSize = 16;
inline constexpr int kCellTilesPerSide = (kMapSize + kCellTileSize - 1) / kCellTileSize;  // 19

struct MapCellTile {
    MapCell cells[kCellTileSize][kCellTileSize];  // [x % 16][y % 16]
};

struct MapCellGrid {
    uint8_t present = 0;
    std::array<std::unique_ptr<MapCellTile>, kCellTilesPerSide * kCellTilesPerSide> tiles;  // [tx * 19 + ty]
};

struct MapRecord {
    int32_t id = 0;                 // 0 or below: a free slot
    char name[kMapNameSize] = {};
    uint8_t indoor = 0;
    int32_t environmentSet = 0;
    MapCellGrid cells;              // reached only through CellAt and WritableCellAt
    std::array<std::array<uint8_t, kMapSize>, kMapSize> explored = {};  // [x][y]
    std::array<DoorPlacement, kMapDoorPlacements> doors;
    std::array<MapNote, kMapNotes> notes;
    std::array<std::array<int32_t, kMapAmbientSounds>, kDayPhaseCount> ambientSounds = {};
    int32_t ambientTimer = 0;
    std::array<uint8_t, kDayPhaseCount> ambientCounts = {};
    int32_t ambientLast = -1;
    int32_t footstepSound = 0;
    int32_t musicTrack = 0;
    SpriteAnimPlayer* weatherAnimation = nullptr;
    SpriteAnimPlayer* backdropAnimation = nullptr;
    std::array<CellOverlayAnimation*, kMapOverlays> overlays = {};  // ends at the first null
    std::array<int32_t, kMapEncounterActors> encounterActors = {};  // entries 7..9 serve water cells
    std::array<uint8_t, kMapEncounterActors> encounterPercents = {};
    std::array<int32_t, kMapEncounterActors> encounterMaxCounts = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    uint8_t encounterMaxGroups = 2;
    uint8_t encounterChance = 1;
    uint8_t encounterStepThreshold = 10;
    int32_t encounterStepCounter = 0;
    MapScriptHook scriptHook = nullptr;
    MapItemUseHook itemUseHook = nullptr;

    MapRecord();
};

extern std::array<MapRecord, kMapCount> gMaps;

// Slot 0..98 of the first map with this id, -1 when none; id 0 finds the first slot whose id is 0.
int32_t FindMapIndexById(int32_t id);
// The map of FindMapIndexById, or null.
MapRecord* FindMapById(int32_t id);

// True for x and y within 0..298.
inline bool IsOnMapGrid(int32_t x, int32_t y) {
    return x >= 0 && x < kMapSize && y >= 0 && y < kMapSize;
}

// The cell at (x, y): null off the grid, for a null map or for a map never reset; a place never written
// reads as a shared open cell, so the pointer serves the current use only.
const MapCell* CellAt(const MapRecord* map, int32_t x, int32_t y);
// The cell at (x, y) for writing, stored from now until the next reset of its map (a map never reset
// gets its empty grid first); null off the grid or for a null map.
MapCell* WritableCellAt(MapRecord* map, int32_t x, int32_t y);
// Every cell of the map becomes open, without allocating; the map has a grid afterwards.
void OpenAllMapCells(MapRecord* map);
// True once the map has been reset (it has a grid of cells).
bool MapHasCells(const MapRecord* map);

// Visits the stored cells of a map in x-major order (x 0..298, within x y 0..298) as visit(x, y, cell).
// Places never written are open and are skipped.
template <typename Visit>
void ForEachStoredCell(const MapRecord& map, Visit&& visit) {
    if (!map.cells.present) return;
    for (int32_t x = 0; x < kMapSize; ++x) {
        const int tx = x / kCellTileSize;
        for (int ty = 0; ty < kCellTilesPerSide; ++ty) {
            const MapCellTile* tile = map.cells.tiles[tx * kCellTilesPerSide + ty].get();
            if (!tile) continue;
            const auto& column = tile->cells[x % kCellTileSize];
            for (int ly = 0; ly < kCellTileSize; ++ly) {
                const int32_t y = ty * kCellTileSize + ly;
                if (y >= kMapSize) break;
                visit(x, y, column[ly]);
            }
        }
    }
}

// Keeps id, name, indoor flag, the animations, the overlays, ambientTimer and ambientLast; everything else
// takes its reset value and every cell becomes open.
void ResetMapRecord(MapRecord* map);
// Kind 1, no walls, levers or fountains, all sides passable, mapWalls 1, the other bytes 0; events,
// portcullises and teleport stay.
void ResetMapCell(MapCell* cell);
// As ResetMapCell, but water, roof and both overlays stay too.
void ResetMapCellAlt(MapCell* cell);
void SetCellWallsUniform(MapCell* cell, uint8_t code, uint8_t passable0, uint8_t passable1, uint8_t passable2,
                         uint8_t passable3);
void SetCellWalls(MapCell* cell, uint8_t wall0, uint8_t wall1, uint8_t wall2, uint8_t wall3, uint8_t passable0,
                  uint8_t passable1, uint8_t passable2, uint8_t passable3);
// A door placement some cell could have: side 0..3 and x and y on the grid.
inline bool IsDoorPlacementOnGrid(int32_t x, int32_t y, uint8_t side) {
    return side < kCellSides && IsOnMapGrid(x, y);
}
// Fills the first placement whose door id is below 1; dropped when all 20 are taken, when the side is
// above 3 or when x or y lies off the grid.
void AddDoorPlacement(int32_t doorId, MapRecord* map, int32_t x, int32_t y, uint8_t side);
