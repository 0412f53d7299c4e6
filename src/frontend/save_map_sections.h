// The saved game's "maps" section: per map the encounter step counter, the explored cells, the cells that
// differ from the new game's baseline and the door placements.
#pragma once

#include <cstdint>

#include "core/byte_io.h"
#include "frontend/save_section_io.h"
#include "world/cell_baseline.h"
#include "world/map_record.h"

inline constexpr uint8_t kMapsSectionVersion = 4;
inline constexpr size_t kCellRecordSize = 99;  // 98 in versions 2 and 3, which lack the roof byte

// The snapshot's values as a cell, bytes as stored.
MapCell CellFromSnapshot(const CellSnapshot& snapshot);
// True when the cell holds exactly the snapshot's values.
bool CellEqualsBaseline(const MapCell& cell, const CellSnapshot& snapshot);

// One cell record: x, y and the cell's fields; the roof byte in version 4 only.
void WriteCellRecord(ByteWriter& w, int32_t x, int32_t y, const MapCell& cell, uint8_t version = kMapsSectionVersion);
// Reads a record body (after x and y) into the cell: flags as 0 or 1, a missing value 0; versions 2 and 3
// leave the roof as it was.
void ReadCellRecord(ByteReader& r, MapCell* cell, uint8_t version);

// One map's block without its length: id, step counter, explored places, changed cells, door placements.
// Walks the stored cells and the baseline together, never every place of the map.
void WriteMapBlock(ByteWriter& w, const MapRecord& map, const MapBaseline& baseline);
void WriteMapsSection(ByteWriter& w);
// Versions 3 and up rebuild every map from its baseline first; version 2 rebuilds each listed map from
// open cells; version 1 carries no cells.
void ReadMapsSection(ByteReader& r, const SaveSectionContext& context);
