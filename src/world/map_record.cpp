// Map records and their sparse cell grids.
#include "world/map_record.h"

namespace {

// What every place without a stored cell reads as.
const MapCell kOpenCell{};

// Tiles are numbered with y running fastest: one tile further in y adds 1, one tile further in x
// adds kCellTilesPerSide. The result is a valid index only for a cell on the grid, so callers
// check IsOnMapGrid first.
int TileIndex(int32_t x, int32_t y) {
    return (x / kCellTileSize) * kCellTilesPerSide + y / kCellTileSize;
}

}  // namespace

// Out of line so that the 99 records are built at start-up rather than stored whole in the binary.
MapRecord::MapRecord() = default;

std::array<MapRecord, kMapCount> gMaps;

// A map's id is separate from its position in gMaps, so the table is scanned rather than indexed
// by id.
int32_t FindMapIndexById(int32_t id) {
    for (int32_t i = 0; i < kMapCount; ++i) {
        if (gMaps[i].id == id) return i;
    }
    return -1;
}

MapRecord* FindMapById(int32_t id) {
    const int32_t index = FindMapIndexById(id);
    return index < 0 ? nullptr : &gMaps[index];
}

const MapCell* CellAt(const MapRecord* map, int32_t x, int32_t y) {
    // Null means there is no cell to read at all; a place on the grid that merely has no tile gets
    // the open cell instead.
    if (!map || !map->cells.present || !IsOnMapGrid(x, y)) return nullptr;
    const MapCellTile* tile = map->cells.tiles[TileIndex(x, y)].get();
    // All such places share this one constant cell, so its address does not identify a position.
    // Changes must go through WritableCellAt.
    if (!tile) return &kOpenCell;
    return &tile->cells[x % kCellTileSize][y % kCellTileSize];
}

// Allocates the tile around the cell when it is missing, so use CellAt for plain reads to keep the
// grid sparse.
MapCell* WritableCellAt(MapRecord* map, int32_t x, int32_t y) {
    if (!map || !IsOnMapGrid(x, y)) return nullptr;
    // From now on the map's other places read as open cells instead of null.
    map->cells.present = 1;
    // A reference to the map's own pointer, so that a tile made below stays stored in the map.
    std::unique_ptr<MapCellTile>& tile = map->cells.tiles[TileIndex(x, y)];
    if (!tile) tile = std::make_unique<MapCellTile>();
    return &tile->cells[x % kCellTileSize][y % kCellTileSize];
}

void OpenAllMapCells(MapRecord* map) {
    if (!map) return;
    // Freeing the tiles invalidates cell pointers handed out earlier by CellAt or WritableCellAt
    // for those tiles.
    for (std::unique_ptr<MapCellTile>& tile : map->cells.tiles) tile.reset();
    map->cells.present = 1;
}

bool MapHasCells(const MapRecord* map) {
    return map && map->cells.present;
}

// Puts the record back to its default settings but leaves the id alone, so FindMapById still finds
// the map afterwards.
void ResetMapRecord(MapRecord* map) {
    if (!map) return;
    map->encounterActors.fill(0);
    map->encounterPercents.fill(0);
    map->encounterMaxCounts.fill(4);
    map->encounterMaxGroups = 2;
    map->encounterChance = 1;
    map->encounterStepThreshold = 10;
    map->encounterStepCounter = 0;
    for (MapNote& note : map->notes) {
        note.used = 0;
        note.x = 0.0f;
        note.y = 0.0f;
        // Ending the string at its first character is enough to empty the note; the bytes after it
        // stay.
        note.text[0] = '\0';
    }
    for (auto& column : map->explored) column.fill(0);
    // After this the map has cells, and each of them reads as open until one is written.
    OpenAllMapCells(map);
    map->footstepSound = 0;
    map->musicTrack = 0;
    for (auto& row : map->ambientSounds) row.fill(0);
    map->ambientCounts.fill(0);
    // Only the id is cleared, because AddDoorPlacement judges a place free by its id and
    // overwrites the rest.
    for (DoorPlacement& door : map->doors) door.doorId = -1;
    map->environmentSet = 0;
    map->scriptHook = nullptr;
    map->itemUseHook = nullptr;
}

namespace {

// The part both cell resets share: no walls, levers or fountains, and all sides passable.
void ClearWallsLeversFountains(MapCell* cell) {
    cell->kind = 1;
    cell->walls.fill(0);
    cell->levers.fill(0);
    cell->fountains.fill(0);
    cell->passable.fill(1);
    cell->mapWalls = 1;
    cell->mapSymbol = 0;
}

}  // namespace

void ResetMapCell(MapCell* cell) {
    if (!cell) return;
    ClearWallsLeversFountains(cell);
    cell->water = 0;
    cell->roof = 0;
    cell->overlayA = 0;
    cell->overlayB = 0;
}

// Unlike ResetMapCell, this keeps the cell's water, roof and both overlays.
void ResetMapCellAlt(MapCell* cell) {
    if (!cell) return;
    ClearWallsLeversFountains(cell);
}

// Gives the four sides the same wall code, while each side keeps its own passable value.
void SetCellWallsUniform(MapCell* cell, uint8_t code, uint8_t passable0, uint8_t passable1, uint8_t passable2,
                         uint8_t passable3) {
    SetCellWalls(cell, code, code, code, code, passable0, passable1, passable2, passable3);
}

void SetCellWalls(MapCell* cell, uint8_t wall0, uint8_t wall1, uint8_t wall2, uint8_t wall3, uint8_t passable0,
                  uint8_t passable1, uint8_t passable2, uint8_t passable3) {
    if (!cell) return;
    // Walls and passable share one side order, so entry 2 of both arrays describes the same side.
    // A wall code does not block by itself here; the passable value is stored separately.
    cell->walls = {wall0, wall1, wall2, wall3};
    cell->passable = {passable0, passable1, passable2, passable3};
}

void AddDoorPlacement(int32_t doorId, MapRecord* map, int32_t x, int32_t y, uint8_t side) {
    // Placements come from files too: one no cell could have is dropped.
    if (!map || !IsDoorPlacementOnGrid(x, y, side)) return;
    for (DoorPlacement& door : map->doors) {
        // The first place with an id below 1 is taken, which includes the -1 written by
        // ResetMapRecord. When all places are in use the loop ends and the door is dropped without
        // notice.
        if (door.doorId < 1) {
            door = {doorId, x, y, side};
            return;
        }
    }
}
