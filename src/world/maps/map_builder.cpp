// The shared steps of the built-in map builders and the cell shapes they write.
#include "world/maps/map_builder.h"

#include <cstdio>

#include "core/paths.h"
#include "core/text_table.h"
#include "world/world_state.h"

namespace {

// Supplies the steps that the map builders run on a MapRecord. A builder starts with BeginMapBuild
// or BeginMapBuildNamed, which resets the record, and then adds encounters, sounds, overlays and
// cells. The cell helpers fetch a cell through WritableCellAt and overwrite it in place, so where
// two of them write the same field the later call wins. Door and walk-through shapes touch two
// neighbouring cells, so that both sides of the shared edge agree.
constexpr int kMapNameChars = kMapNameSize - 1;  // 98

// The text of a name pair in the current language; "" for a missing text.
const char* PairText(const char* english, const char* slovenian) {
    // A language other than Slovenian falls back to the English text.
    const char* text = gLanguage == LANGUAGE_SLOVENIAN ? slovenian : english;
    return text ? text : "";
}

// The text of a key in the current language, read from its pair directly: "" when the key is missing.
const char* MapNameText(const char* key) {
    // The null test comes first because BeginMapBuildNamed passes a null key on purpose.
    const TextTableEntry* entry = key ? FindTextTableEntry(key) : nullptr;
    if (!entry || !entry->texts) return "";
    return PairText(entry->texts[LANGUAGE_ENGLISH], entry->texts[LANGUAGE_SLOVENIAN]);
}

void CopyMapName(MapRecord* map, const char* text) {
    // The precision counts bytes and leaves room for the terminating zero, so a longer text is cut
    // at 98 bytes.
    std::snprintf(map->name, sizeof map->name, "%.*s", kMapNameChars, text);
}

}  // namespace

void BeginMapBuild(MapRecord* map, int32_t id, uint8_t indoor, const char* nameKey, int32_t environmentSet,
                   SpriteAnimPlayer* weather, SpriteAnimPlayer* backdrop) {
    if (!map) return;
    map->id = id;
    map->indoor = indoor;
    CopyMapName(map, MapNameText(nameKey));
    // Settings and cells belong after this reset, which is why the environment set and the
    // animation pointers follow it.
    ResetMapRecord(map);
    map->environmentSet = environmentSet;
    map->weatherAnimation = weather;
    map->backdropAnimation = backdrop;
}

void BeginMapBuildNamed(MapRecord* map, int32_t id, uint8_t indoor, const MapNamePair& name, int32_t environmentSet,
                        SpriteAnimPlayer* weather, SpriteAnimPlayer* backdrop) {
    if (!map) return;
    BeginMapBuild(map, id, indoor, nullptr, environmentSet, weather, backdrop);
    // This must come second, since BeginMapBuild has just written an empty name for its null key.
    CopyMapName(map, PairText(name.english, name.slovenian));
}

void SetMapEncounters(MapRecord* map, const MapEncounterEntry* entries, int count, uint8_t maxGroups, uint8_t chance,
                      uint8_t stepThreshold) {
    if (!map) return;
    // Entries beyond kMapEncounterActors are dropped silently, and the percents are stored as
    // given, without checking their sum.
    for (int i = 0; i < count && i < kMapEncounterActors; ++i) {
        map->encounterActors[i] = entries[i].actor;
        map->encounterPercents[i] = entries[i].percent;
        map->encounterMaxCounts[i] = entries[i].maxCount;
    }
    map->encounterMaxGroups = maxGroups;
    map->encounterChance = chance;
    map->encounterStepThreshold = stepThreshold;
}

void SetMapAmbientSounds(MapRecord* map, int phase, const int32_t* soundIds, int count) {
    if (!map || phase < 0 || phase >= kDayPhaseCount) return;
    if (count > kMapAmbientSounds) count = kMapAmbientSounds;
    if (count < 0) count = 0;
    auto& row = map->ambientSounds[phase];
    // Clearing the whole row first keeps sounds of a longer earlier list from surviving behind a
    // shorter one. With count 0 the array is not read, so a null pointer is fine.
    row.fill(0);
    for (int i = 0; i < count; ++i) row[i] = soundIds[i];
    map->ambientCounts[phase] = static_cast<uint8_t>(count);
    // The timer and the last sound are single fields shared by the phases, so filling one row
    // resets them for the whole map.
    map->ambientTimer = 0;
    map->ambientLast = -1;
}

void PlaceBlockRuns(MapRecord* map, const BlockRun* runs, int count) {
    for (int i = 0; i < count; ++i) {
        // Both ends are included: {1, 16, 3, 25} writes x 3 to 25, 23 cells. A run with first
        // above last writes nothing.
        for (int x = runs[i].first; x <= runs[i].last; ++x) PlaceSolidBlock(map, x, runs[i].y, runs[i].code);
    }
}

void PlaceWaterRuns(MapRecord* map, const CellRun* runs, int count) {
    for (int i = 0; i < count; ++i) {
        for (int x = runs[i].first; x <= runs[i].last; ++x) PlaceWaterCell(map, x, runs[i].y);
    }
}

void PlaceSolidBlock(MapRecord* map, int32_t x, int32_t y, uint8_t code) {
    SetCellWallsUniform(WritableCellAt(map, x, y), code, 0, 0, 0, 0);
}

void PlaceWalkInBlock(MapRecord* map, int32_t x, int32_t y, uint8_t code) {
    SetCellWallsUniform(WritableCellAt(map, x, y), code, 1, 1, 1, 1);
}

namespace {

// A wall code on one side only, the others bare, all four sides passable.
void PlaceOpenFace(MapRecord* map, int32_t x, int32_t y, uint8_t side, uint8_t code) {
    // The whole cell is rewritten, so a second face placed on the same cell erases the first.
    MapCell* cell = WritableCellAt(map, x, y);
    if (!cell || side >= kCellSides) return;
    cell->walls = {0, 0, 0, 0};
    cell->walls[side] = code;
    cell->passable = {1, 1, 1, 1};
}

}  // namespace

void PlaceDoorFaces(MapRecord* map, int32_t doorId, int32_t x, int32_t y, uint8_t side, uint8_t code) {
    int32_t nx = 0;
    int32_t ny = 0;
    // Without a neighbour on that side nothing is written, so no half door is left behind.
    if (!GetCellAhead(x, y, side, &nx, &ny)) return;
    const uint8_t back = GetSideFacingParty(side);
    PlaceOpenFace(map, x, y, side, code);
    PlaceOpenFace(map, nx, ny, back, code);
    // Both faces are registered under one door id, each with the side on which its own cell
    // carries the wall.
    AddDoorPlacement(doorId, map, x, y, side);
    AddDoorPlacement(doorId, map, nx, ny, back);
}

void PlaceWalkThroughFaces(MapRecord* map, int32_t x, int32_t y, uint8_t side, uint8_t code) {
    int32_t nx = 0;
    int32_t ny = 0;
    if (!GetCellAhead(x, y, side, &nx, &ny)) return;
    PlaceOpenFace(map, x, y, side, code);
    PlaceOpenFace(map, nx, ny, GetSideFacingParty(side), code);
    for (MapCell* cell : {WritableCellAt(map, x, y), WritableCellAt(map, nx, ny)}) {
        // This clears mapWalls for the whole cell, not just for the side that was placed.
        if (cell) cell->mapWalls = 0;
    }
}

void PlaceOneSidedWall(MapRecord* map, int32_t x, int32_t y, uint8_t side, uint8_t code) {
    MapCell* cell = WritableCellAt(map, x, y);
    if (!cell || side >= kCellSides) return;
    PlaceOpenFace(map, x, y, side, code);
    // Must follow PlaceOpenFace, which opens all four sides. The neighbour is left untouched, so
    // its side gets no wall from this call.
    cell->passable[side] = 0;
}

void PlaceWaterCell(MapRecord* map, int32_t x, int32_t y) {
    // Walls and passable flags stay as they are; water is a separate flag of the cell.
    if (MapCell* cell = WritableCellAt(map, x, y)) cell->water = 1;
}

void PlaceTeleportCell(MapRecord* map, int32_t x, int32_t y, int32_t teleportId) {
    if (MapCell* cell = WritableCellAt(map, x, y)) cell->teleport = teleportId;
}

void MarkCell(MapRecord* map, int32_t x, int32_t y, uint8_t mapSymbol) {
    if (MapCell* cell = WritableCellAt(map, x, y)) cell->mapSymbol = mapSymbol;
}

void MarkExplored(MapRecord* map, int32_t x, int32_t y) {
    if (map && IsOnMapGrid(x, y)) map->explored[x][y] = 1;
}

void LoadOverlaySheet(MapOverlayRecords* records, const char* entryName, int32_t frameCount) {
    if (!records) return;
    char path[kPathSize];
    FormatPath(path, sizeof path, "%s/data/env.zkd", gArchiveBase);  // empty when too long: nothing loads
    SpriteImage& image = records->image;
    LoadSpriteImageFromArchive(&image, SPRITE_SHEET, path, entryName, 0, 0);
    // The count test also prevents a division by zero. The division drops a remainder: a sheet
    // 1000 wide with 3 frames gives a frame width of 333.
    if (image.texture.id != 0 && frameCount > 0) {
        image.frameWidth = image.texture.width / frameCount;
        image.frameHeight = image.texture.height;
    }
}

void LoadOverlaySheetPlayer(MapOverlayRecords* records, const char* entryName, int32_t frameCount, int32_t frameTime) {
    if (!records) return;
    LoadOverlaySheet(records, entryName, frameCount);
    InitSpriteAnimPlayer(&records->player);
    for (int32_t frame = 0; frame < frameCount; ++frame) {
        // Times are multiples of frameTime: three frames at 8 get 0, 8 and 16. The frames are
        // added even when the picture did not load.
        AddSpriteAnimFrame(&records->player, &records->image, frame * frameTime, frame, 1.0f, 0.0f);
    }
}

void SetMapOverlays(MapRecord* map, CellOverlayAnimation* const* overlays, int count) {
    if (!map) return;
    int n = 0;
    // Stopping one short of the array size keeps room for the closing null. The next loop clears
    // the rest, so 12 overlays fill entries 0 to 11 and no old pointer remains behind them.
    for (; n < count && n < kMapOverlays - 1; ++n) map->overlays[n] = overlays[n];
    for (; n < kMapOverlays; ++n) map->overlays[n] = nullptr;
}

void OnMapHookNoop() {}
