// The map file format.
#include "content/map_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "content/cipher.h"
#include "content/section_io.h"
#include "core/paths.h"

namespace {

// Reads and writes a map as a magic, a version byte, a header record, counted cell records,
// counted door records and counted explored squares. The merging load lays the cells and doors of
// a file over a live map and passes over the header fields; the complete load first parses the
// header into a MapHeader, then resets the slot and takes everything. Both run the same cell and
// door readers over one ByteReader, so the parts have to be consumed in file order. Writing builds
// the same sequence in memory before a file is touched.
constexpr char kMapFileMagic[3] = {'Z', 'K', 'M'};
constexpr uint32_t kMapHeaderSize = 357;
// x and y take 2 + 2 bytes, walls 16, passable 4, six single bytes 6, teleport 4, and levers,
// fountains, events and portcullises 16 each: 98. Version 3 appends the roof byte, giving 99.
constexpr size_t kCellRecordSizeV2 = 98;
constexpr size_t kCellRecordSizeV3 = 99;
// Door id, x and y at 4 bytes each plus the side byte: 3 * 4 + 1 = 13.
constexpr size_t kDoorRecordSize = 13;
// A stored count above this is cut down to it, so a 12 in the file becomes 9.
constexpr uint8_t kMaxAmbientCount = 9;
// Limits the characters looked at in a map name, not those kept: dropped characters use it up too.
constexpr int kMapFileNameChars = 99;

bool AllEqual(const std::array<int32_t, kCellSides>& values, int32_t expected) {
    for (int32_t value : values) {
        if (value != expected) return false;
    }
    return true;
}

// Null stands for an index outside 0 to kMapCount - 1; the loaders and SaveMapFile turn it into
// false before touching any map.
MapRecord* MapSlot(int mapIndex) {
    return mapIndex >= 0 && mapIndex < kMapCount ? &gMaps[mapIndex] : nullptr;
}

// Checks the magic and the version; the reader then stands at the header frame.
bool ReadMapFileStart(ByteReader& r, uint8_t* version) {
    char magic[sizeof kMapFileMagic];
    if (!ReadBytes(r, magic, sizeof magic) || std::memcmp(magic, kMapFileMagic, sizeof magic) != 0) return false;
    // The two accepted versions differ in the roof byte of a cell, which is why the version is
    // handed on to MergeCellRecord.
    return ReadU8(r, version) && (*version == 2 || *version == 3);
}

// The header fields a complete read takes over.
struct MapHeader {
    int32_t id = 0;
    char name[kMapNameSize] = {};
    uint8_t indoor = 0;
    int32_t environmentSet = 0;
    int32_t musicTrack = 0;
    int32_t footstepSound = 0;
    uint8_t encounterChance = 0;
    uint8_t encounterStepThreshold = 0;
    uint8_t encounterMaxGroups = 0;
    std::array<int32_t, kMapEncounterActors> encounterActors = {};
    std::array<uint8_t, kMapEncounterActors> encounterPercents = {};
    std::array<int32_t, kMapEncounterActors> encounterMaxCounts = {};
    std::array<uint8_t, kDayPhaseCount> ambientCounts = {};
    std::array<std::array<int32_t, kMapAmbientSounds>, kDayPhaseCount> ambientSounds = {};
};

// Takes the fields in the order WriteMapHeader puts them, so the two must change together. Single
// read results are ignored because the failed flag of the reader is tested once at the end; a
// short record therefore returns false with *out partly filled, and the caller must then discard
// it.
bool ParseMapHeader(const std::vector<uint8_t>& record, MapHeader* out) {
    ByteReader r = MakeByteReader(record.data(), record.size());
    ReadI32(r, &out->id);
    ReadFixedText(r, out->name, sizeof out->name, kMapNameSize);
    out->indoor = ReadFlagByte(r);
    ReadI32(r, &out->environmentSet);
    ReadI32(r, &out->musicTrack);
    ReadI32(r, &out->footstepSound);
    ReadU8(r, &out->encounterChance);
    ReadU8(r, &out->encounterStepThreshold);
    ReadU8(r, &out->encounterMaxGroups);
    ReadI32Array(r, &out->encounterActors);
    ReadBytes(r, out->encounterPercents.data(), out->encounterPercents.size());
    ReadI32Array(r, &out->encounterMaxCounts);
    ReadBytes(r, out->ambientCounts.data(), out->ambientCounts.size());
    // The counts index the sound lists.
    for (uint8_t& count : out->ambientCounts) count = std::min(count, kMaxAmbientCount);
    for (auto& phase : out->ambientSounds) ReadI32Array(r, &phase);
    return !r.failed;
}

void ApplyMapHeader(const MapHeader& header, MapRecord* map) {
    map->id = header.id;
    // Copies as many bytes as the map's name holds, so the name in MapHeader must not be smaller
    // than that one.
    std::memcpy(map->name, header.name, sizeof map->name);
    map->indoor = header.indoor;
    map->environmentSet = header.environmentSet;
    map->musicTrack = header.musicTrack;
    map->footstepSound = header.footstepSound;
    map->encounterChance = header.encounterChance;
    map->encounterStepThreshold = header.encounterStepThreshold;
    map->encounterMaxGroups = header.encounterMaxGroups;
    map->encounterActors = header.encounterActors;
    map->encounterPercents = header.encounterPercents;
    map->encounterMaxCounts = header.encounterMaxCounts;
    map->ambientCounts = header.ambientCounts;
    map->ambientSounds = header.ambientSounds;
}

void WriteMapHeader(ByteWriter& w, const MapRecord& map) {
    // Only appends the plain fields; the caller turns them into a record with FlushSectionRecord.
    WriteI32(w, map.id);
    WriteFixedText(w, map.name, kMapNameSize);
    WriteU8(w, map.indoor);
    WriteI32(w, map.environmentSet);
    WriteI32(w, map.musicTrack);
    WriteI32(w, map.footstepSound);
    WriteU8(w, map.encounterChance);
    WriteU8(w, map.encounterStepThreshold);
    WriteU8(w, map.encounterMaxGroups);
    WriteI32Array(w, map.encounterActors);
    WriteBytes(w, map.encounterPercents.data(), map.encounterPercents.size());
    WriteI32Array(w, map.encounterMaxCounts);
    WriteBytes(w, map.ambientCounts.data(), map.ambientCounts.size());
    for (const auto& phase : map.ambientSounds) WriteI32Array(w, phase);
}

// Copies one cell record into its cell, creating the cell when the map had none. A record off the grid
// or shorter than its fields is passed over.
void MergeCellRecord(const std::vector<uint8_t>& record, uint8_t version, MapRecord* map) {
    // This is a minimum: a longer record passes as well and its extra bytes stay unread.
    const size_t needed = version >= 3 ? kCellRecordSizeV3 : kCellRecordSizeV2;
    // Tested before the cell is fetched, so a short record neither creates a cell nor leaves one
    // half overwritten.
    if (record.size() < needed) return;
    ByteReader r = MakeByteReader(record.data(), record.size());
    uint16_t x = 0;
    uint16_t y = 0;
    ReadU16(r, &x);
    ReadU16(r, &y);
    MapCell* cell = WritableCellAt(map, x, y);
    if (cell == nullptr) return;
    ReadI32Array(r, &cell->walls);
    for (uint8_t& passable : cell->passable) passable = ReadFlagByte(r);
    cell->kind = ReadFlagByte(r);
    cell->water = ReadFlagByte(r);
    ReadU8(r, &cell->overlayA);
    ReadU8(r, &cell->overlayB);
    cell->mapWalls = ReadFlagByte(r);
    ReadU8(r, &cell->mapSymbol);
    ReadI32(r, &cell->teleport);
    ReadI32Array(r, &cell->levers);
    ReadI32Array(r, &cell->fountains);
    ReadI32Array(r, &cell->events);
    ReadI32Array(r, &cell->portcullises);
    // With a version-2 record the roof keeps the value already in the cell: the live one in a
    // merge, the one of a fresh MapCell in a complete load.
    if (version >= 3) cell->roof = ReadFlagByte(r);
}

void WriteCellRecord(ByteWriter& w, int32_t x, int32_t y, const MapCell& cell) {
    // The layout has to match what MergeCellRecord reads for version 3, including the roof at the
    // end, because WriteMapFileBytes stamps kMapFileVersion on the file. Coordinates are cut to 16
    // bits and must stay below 65536.
    WriteU16(w, static_cast<uint16_t>(x));
    WriteU16(w, static_cast<uint16_t>(y));
    WriteI32Array(w, cell.walls);
    WriteBytes(w, cell.passable.data(), cell.passable.size());
    WriteU8(w, cell.kind);
    WriteU8(w, cell.water);
    WriteU8(w, cell.overlayA);
    WriteU8(w, cell.overlayB);
    WriteU8(w, cell.mapWalls);
    WriteU8(w, cell.mapSymbol);
    WriteI32(w, cell.teleport);
    WriteI32Array(w, cell.levers);
    WriteI32Array(w, cell.fountains);
    WriteI32Array(w, cell.events);
    WriteI32Array(w, cell.portcullises);
    WriteU8(w, cell.roof);
}

// Reads the masked cell count and every counted cell; false at the first part that cannot be read.
bool ReadMapCells(ByteReader& r, uint8_t version, MapRecord* map, std::vector<uint8_t>* record) {
    uint32_t count = 0;
    if (!ReadMapFileCount(r, &count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        // An unreadable record ends the load, since the position of the next one is then unknown.
        // A readable record with bad content is merely skipped by MergeCellRecord and still counts
        // as read.
        if (!ReadMapFileRecord(r, kMapFileMaxSize, record)) return false;
        MergeCellRecord(*record, version, map);
    }
    return true;
}

// Reads the masked door count and its records into the map through AddDoorPlacement; false when the
// count or a record cannot be read (the placements read before stay).
bool ReadDoorPlacements(ByteReader& r, MapRecord* map, std::vector<uint8_t>* record) {
    uint32_t count = 0;
    if (!ReadMapFileCount(r, &count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        // A record below 13 bytes ends the reading here, unlike a short cell record, which is
        // passed over; the placements behind it are not read.
        if (!ReadMapFileRecord(r, kMapFileMaxSize, record) || record->size() < kDoorRecordSize) return false;
        ByteReader fields = MakeByteReader(record->data(), record->size());
        int32_t doorId = 0;
        int32_t x = 0;
        int32_t y = 0;
        uint8_t side = 0;
        ReadI32(fields, &doorId);
        ReadI32(fields, &x);
        ReadI32(fields, &y);
        ReadU8(fields, &side);
        AddDoorPlacement(doorId, map, x, y, side);
    }
    return true;
}

}  // namespace

// One deviation is enough for false: a single passable byte of 0, or one event id of 12 where -1
// is expected.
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

bool MakeMapFilePath(int32_t mapId, char* out, size_t outSize) {
    char pattern[64];
    // The doubled percent sign survives this step as "%s", which FormatPath then fills with the
    // definitions base. Id 7 gives the pattern "%s/data/maps/007.zkm"; an id of 1000 or more
    // simply takes more digits.
    std::snprintf(pattern, sizeof pattern, "%%s/data/maps/%03d.zkm", static_cast<int>(mapId));
    return out != nullptr && FormatPath(out, outSize, pattern, gDefinitionsBase);
}

bool MakeMapFilePathFromName(const char* name, char* out, size_t outSize) {
    if (out == nullptr) return false;
    char fileName[kMapFileNameChars + 1] = {};
    int length = 0;
    // A null name acts like an empty one. The loop index runs over the input while length runs
    // over the output, so "Old Mill-2!" becomes "old_mill_2".
    for (int i = 0; name != nullptr && i < kMapFileNameChars && name[i] != '\0'; ++i) {
        const char c = name[i];
        if (c >= 'A' && c <= 'Z') {
            fileName[length++] = static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            fileName[length++] = c;
        } else if (c == ' ' || c == '-') {
            fileName[length++] = '_';
        }
    }
    // The fixed parts of the pattern take 17 characters and the terminator one more, so a full
    // 99-character name needs 117 of these 131 bytes.
    char pattern[kMapFileNameChars + 32];
    // The name goes into a string that is formatted a second time. The filter above drops '%', so
    // the base path stays the only thing FormatPath has to insert.
    std::snprintf(pattern, sizeof pattern, "%%s/data/maps/%s.zkm", fileName);
    return FormatPath(out, outSize, pattern, gDefinitionsBase);
}

bool LoadMapFileBytes(const uint8_t* data, size_t size, int mapIndex) {
    MapRecord* map = MapSlot(mapIndex);
    ByteReader r = MakeByteReader(data, size);
    uint8_t version = 0;
    std::vector<uint8_t> record;
    if (map == nullptr || !ReadMapFileStart(r, &version)) return false;
    // The map keeps its own id, name and settings.
    if (!ReadMapFileRecord(r, kMapFileMaxSize, &record)) return false;
    // Returning here, before the placements are cleared, is what keeps the old doors when the file
    // is cut inside its cells.
    if (!ReadMapCells(r, version, map, &record)) return false;
    // Placements are replaced, not merged. A door id of 0 marks an entry as empty, and
    // WriteMapFileBytes skips such entries.
    for (DoorPlacement& door : map->doors) door = DoorPlacement{0, 0, 0, 0};
    // The result is dropped on purpose of the contract: cells are complete at this point, so a cut
    // door list still gives true with the placements read so far. The explored part behind it is
    // not read.
    ReadDoorPlacements(r, map, &record);
    return true;
}

bool LoadMapFile(const char* path, int mapIndex) {
    std::vector<uint8_t> bytes;
    if (path == nullptr || !ReadFileBytes(path, kMapFileMaxSize, &bytes)) return false;
    return LoadMapFileBytes(bytes.data(), bytes.size(), mapIndex);
}

bool LoadMapFileCompleteBytes(const uint8_t* data, size_t size, int mapIndex) {
    MapRecord* map = MapSlot(mapIndex);
    ByteReader r = MakeByteReader(data, size);
    uint8_t version = 0;
    std::vector<uint8_t> record;
    MapHeader header;
    if (map == nullptr || !ReadMapFileStart(r, &version)) return false;
    // A file without a whole header changes nothing.
    if (!ReadMapFileRecord(r, kMapFileMaxSize, &record) || !ParseMapHeader(record, &header)) return false;

    // The hooks are not part of the file, so they are carried across the reset by hand.
    const MapScriptHook scriptHook = map->scriptHook;
    const MapItemUseHook itemUseHook = map->itemUseHook;
    ResetMapRecord(map);
    map->scriptHook = scriptHook;
    map->itemUseHook = itemUseHook;
    // Gives every grid square a blank cell before the file's records are merged, so a square
    // without a record does not show what the slot held before. Levers and fountains start at -1,
    // which also makes these cells fail IsDefaultMapCell, where both must be 0.
    for (int32_t x = 0; x < kMapSize; ++x) {
        for (int32_t y = 0; y < kMapSize; ++y) {
            MapCell* cell = WritableCellAt(map, x, y);
            if (cell == nullptr) continue;
            *cell = MapCell{};
            cell->levers.fill(-1);
            cell->fountains.fill(-1);
        }
    }
    // Has to follow ResetMapRecord, or the reset would act on the new header fields.
    ApplyMapHeader(header, map);

    // From here on the slot is already reset, so a false result leaves it with the header and
    // whatever was read up to the failure.
    if (!ReadMapCells(r, version, map, &record)) return false;
    if (!ReadDoorPlacements(r, map, &record)) return false;
    uint32_t explored = 0;
    if (!ReadMapFileCount(r, &explored)) return false;
    for (uint32_t i = 0; i < explored; ++i) {
        uint32_t entry = 0;
        // A cut explored list is tolerated: the squares read so far stay marked and the load still
        // returns true. Only a missing count fails.
        if (!ReadMapFileCount(r, &entry)) break;
        // Each entry packs x in the low and y in the high 16 bits: 0x00020005 is x 5, y 2. The
        // range test below guards the array index, and entries off the grid are skipped.
        const uint32_t x = entry & 0xFFFFu;
        const uint32_t y = entry >> 16;
        if (x < static_cast<uint32_t>(kMapSize) && y < static_cast<uint32_t>(kMapSize)) map->explored[x][y] = 1;
    }
    return true;
}

bool LoadMapFileComplete(const char* path, int mapIndex) {
    std::vector<uint8_t> bytes;
    if (path == nullptr || !ReadFileBytes(path, kMapFileMaxSize, &bytes)) return false;
    return LoadMapFileCompleteBytes(bytes.data(), bytes.size(), mapIndex);
}

void WriteMapFileBytes(ByteWriter& w, const MapRecord& map, bool leaveOutExplored) {
    WriteBytes(w, kMapFileMagic, sizeof kMapFileMagic);
    WriteU8(w, kMapFileVersion);
    // One writer serves the header, cell and door records in turn, which relies on
    // FlushSectionRecord leaving it empty after each record.
    ByteWriter record;
    WriteMapHeader(record, map);
    FlushSectionRecord(w, record, kMapFileKey);

    uint32_t cells = 0;
    // The count precedes the records in the file, so the cells are walked twice: once to count,
    // once to write. Both walks must visit the same cells, or a reader would take the next part
    // for a cell.
    ForEachStoredCell(map, [&](int32_t, int32_t, const MapCell&) { ++cells; });
    WriteMaskedCount(w, cells, kMapFileKey);
    ForEachStoredCell(map, [&](int32_t x, int32_t y, const MapCell& cell) {
        WriteCellRecord(record, x, y, cell);
        FlushSectionRecord(w, record, kMapFileKey);
    });

    uint32_t doors = 0;
    for (const DoorPlacement& door : map.doors) {
        if (door.doorId > 0) ++doors;
    }
    WriteMaskedCount(w, doors, kMapFileKey);
    for (const DoorPlacement& door : map.doors) {
        // Must be the exact opposite of the counting test above, or the written count would not
        // match the records.
        if (door.doorId <= 0) continue;
        WriteI32(record, door.doorId);
        WriteI32(record, door.x);
        WriteI32(record, door.y);
        WriteU8(record, door.side);
        FlushSectionRecord(w, record, kMapFileKey);
    }

    uint32_t explored = 0;
    if (!leaveOutExplored) {
        for (const auto& column : map.explored) {
            for (uint8_t value : column) explored += value ? 1u : 0u;
        }
    }
    WriteMaskedCount(w, explored, kMapFileKey);
    // Needed for leaveOutExplored: the map may well have explored squares then, and the loop below
    // would write entries behind a count of 0.
    if (explored == 0) return;
    for (int32_t x = 0; x < kMapSize; ++x) {
        for (int32_t y = 0; y < kMapSize; ++y) {
            if (map.explored[x][y]) {
                // Entries are bare masked numbers without record framing, packed the way
                // LoadMapFileCompleteBytes takes them apart: x 5, y 2 gives 5 + 2 * 65536 =
                // 131077.
                WriteMaskedCount(w, static_cast<uint32_t>(x) | (static_cast<uint32_t>(y) << 16), kMapFileKey);
            }
        }
    }
}

bool SaveMapFile(const char* path, int mapIndex, bool leaveOutExplored) {
    const MapRecord* map = MapSlot(mapIndex);
    if (path == nullptr || map == nullptr) return false;
    ByteWriter w;
    // The whole file is built in memory first, so WriteFileAtomic gets finished bytes.
    WriteMapFileBytes(w, *map, leaveOutExplored);
    return WriteFileAtomic(path, w.bytes.data(), w.bytes.size());
}
