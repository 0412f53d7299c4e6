// The shared steps of the built-in map builders and the cell shapes they write.
#pragma once

#include <cstdint>

#include "assets/anim_player.h"
#include "assets/sprite.h"
#include "world/map_record.h"

// Steps 1-3 of every builder, in this order: id, indoor flag and name (from the key's text pair in the
// current language, at most 98 characters, "" for a missing key), the reset of the record, then the
// environment set and both animation pointers.
void BeginMapBuild(MapRecord* map, int32_t id, uint8_t indoor, const char* nameKey, int32_t environmentSet,
                   SpriteAnimPlayer* weather, SpriteAnimPlayer* backdrop);

// A map name that its builder holds itself as an {English, Slovenian} pair instead of a text key.
struct MapNamePair {
    const char* english;
    const char* slovenian;
};
// BeginMapBuild with the name read from the pair in the current language.
void BeginMapBuildNamed(MapRecord* map, int32_t id, uint8_t indoor, const MapNamePair& name, int32_t environmentSet,
                        SpriteAnimPlayer* weather, SpriteAnimPlayer* backdrop);

// The random-encounter settings of a map; entries not listed keep their reset values.
struct MapEncounterEntry {
    int32_t actor;
    uint8_t percent;
    int32_t maxCount;
};
void SetMapEncounters(MapRecord* map, const MapEncounterEntry* entries, int count, uint8_t maxGroups, uint8_t chance,
                      uint8_t stepThreshold);

// Step 8: one DayPhase row of ambient sounds (at most 9); filling a row restarts the ambient player.
void SetMapAmbientSounds(MapRecord* map, int phase, const int32_t* soundIds, int count);

// A run of solid blocks of one code on one row, x first..last.
struct BlockRun {
    uint8_t y;
    uint8_t code;
    uint8_t first;
    uint8_t last;
};
void PlaceBlockRuns(MapRecord* map, const BlockRun* runs, int count);
// A run of cells on one row, x first..last.
struct CellRun {
    uint8_t y;
    uint8_t first;
    uint8_t last;
};
void PlaceWaterRuns(MapRecord* map, const CellRun* runs, int count);

// Cell shapes. Each writes the four walls and the four passable flags of a cell at once.
void PlaceSolidBlock(MapRecord* map, int32_t x, int32_t y, uint8_t code);
void PlaceWalkInBlock(MapRecord* map, int32_t x, int32_t y, uint8_t code);
// A door between (x, y) and its neighbour towards side: both faces and both door placements.
void PlaceDoorFaces(MapRecord* map, int32_t doorId, int32_t x, int32_t y, uint8_t side, uint8_t code);
// Both faces of a wall or arch the party walks through; hidden on the maps.
void PlaceWalkThroughFaces(MapRecord* map, int32_t x, int32_t y, uint8_t side, uint8_t code);
void PlaceOneSidedWall(MapRecord* map, int32_t x, int32_t y, uint8_t side, uint8_t code);
void PlaceWaterCell(MapRecord* map, int32_t x, int32_t y);
void PlaceTeleportCell(MapRecord* map, int32_t x, int32_t y, int32_t teleportId);
void MarkCell(MapRecord* map, int32_t x, int32_t y, uint8_t mapSymbol);
void MarkExplored(MapRecord* map, int32_t x, int32_t y);

// The records behind one cell overlay animation, kept in static storage by its builder for the whole run.
struct MapOverlayRecords {
    SpriteImage image;
    SpriteAnimPlayer player;
    CellOverlayAnimation overlay;
};

// Loads a sheet of frameCount frames side by side from "%s/data/env.zkd"; the frame size is set only
// when the picture is there, else the image stays empty (texture id 0, frame size 0).
void LoadOverlaySheet(MapOverlayRecords* records, const char* entryName, int32_t frameCount);
// LoadOverlaySheet, then a player reset to its defaults that shows sheet frames 0, 1, 2 ... in order, one
// every frameTime player frames, at scale 1 and no rotation.
void LoadOverlaySheetPlayer(MapOverlayRecords* records, const char* entryName, int32_t frameCount, int32_t frameTime);

// Writes the map's overlay list from entry 0 and ends it with a null entry, so a second new game does not
// append again; at most 98 overlays are kept.
void SetMapOverlays(MapRecord* map, CellOverlayAnimation* const* overlays, int count);

// The empty script hook that several maps store; it behaves as no hook.
void OnMapHookNoop();
