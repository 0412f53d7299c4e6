// The map file format and the open-cell test its readers and writers share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_io.h"
#include "world/map_record.h"

inline constexpr size_t kMapFileMaxSize = 32u * 1024u * 1024u;
inline constexpr uint8_t kMapFileVersion = 3;  // 2 had no roof byte in its cells

// True when the cell holds the open-cell values: kind, mapWalls and the four passable bytes not 0; water,
// roof, both overlays and mapSymbol 0; walls, levers and fountains 0; events, portcullises and teleport -1.
bool IsDefaultMapCell(const MapCell& cell);

// "%s/data/maps/%03d.zkm" below the definitions base; false when it does not fit.
bool MakeMapFilePath(int32_t mapId, char* out, size_t outSize);
// "%s/data/maps/%s.zkm" with the first 99 characters of the name made a file name: letters lower case,
// digits kept, space and '-' as '_', everything else dropped.
bool MakeMapFilePathFromName(const char* name, char* out, size_t outSize);

// Merges a file into the map in slot mapIndex: the header is read and ignored, every cell of the file
// replaces its cell (created when missing), and the door placements are replaced. True when the header
// and every counted cell were read; a file cut inside its cells keeps the cells merged so far and the
// placements as they were.
bool LoadMapFile(const char* path, int mapIndex);
bool LoadMapFileBytes(const uint8_t* data, size_t size, int mapIndex);

// Developer mode: resets the slot (hooks and animations kept) and reads everything the file holds. True
// when the header, every counted cell and placement and the explored count were read.
bool LoadMapFileComplete(const char* path, int mapIndex);
bool LoadMapFileCompleteBytes(const uint8_t* data, size_t size, int mapIndex);

// Developer mode: the whole map as a version-3 file; leaveOutExplored writes an explored count of 0.
// False when the file cannot be written (the old file stays whole).
bool SaveMapFile(const char* path, int mapIndex, bool leaveOutExplored);
void WriteMapFileBytes(ByteWriter& w, const MapRecord& map, bool leaveOutExplored);
