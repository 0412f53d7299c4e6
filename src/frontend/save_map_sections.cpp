// The saved game's "maps" section.
#include "frontend/save_map_sections.h"

#include <cstring>

#include "content/map_file.h"

namespace {

// Collapses a nonzero byte to 1, so flags taken from snapshots or files share one form and can be
// compared and saved as 0 or 1.
uint8_t AsFlag(uint8_t v) { return v != 0 ? 1 : 0; }

// The snapshot's values laid back into a cell, the flags as 0 or 1.
void LayBackSnapshot(const CellSnapshot& snapshot, MapCell* cell) {
    *cell = CellFromSnapshot(snapshot);
    cell->kind = AsFlag(cell->kind);
    cell->mapWalls = AsFlag(cell->mapWalls);
    cell->water = AsFlag(cell->water);
    cell->roof = AsFlag(cell->roof);
    for (uint8_t& passable : cell->passable) passable = AsFlag(passable);
}

bool SnapshotOnGrid(const CellSnapshot& s) { return s.x < kMapSize && s.y < kMapSize; }

// x-major order of two places.
bool PlaceBefore(int32_t ax, int32_t ay, int32_t bx, int32_t by) { return ax < bx || (ax == bx && ay < by); }

// Applies one map's block in the order WriteMapBlock lays it down: id, step counter, explored
// places, changed cells, doors. What was applied before a failed read stays applied.
void ReadMapBlock(ByteReader& block, uint8_t version) {
    int32_t id = 0, steps = 0;
    ReadI32(block, &id);
    ReadI32(block, &steps);
    // Free slots carry id 0, so only ids of 1 or more name a map.
    MapRecord* map = id >= 1 ? FindMapById(id) : nullptr;
    // Nothing has been touched yet, so a block for an unknown map or one too short for its two
    // leading numbers changes nothing.
    if (block.failed || !map) return;
    map->encounterStepCounter = steps;
    // The explored list holds only the places seen, so the old marks must go before it is laid on.
    for (auto& column : map->explored) column.fill(0);
    uint32_t explored = 0;
    ReadU32(block, &explored);
    for (uint32_t i = 0; i < explored && !block.failed; ++i) {
        uint16_t x = 0, y = 0;
        // Both coordinates are read before the range is tested, so an off-grid place is dropped
        // without shifting the next one.
        if (ReadU16(block, &x) && ReadU16(block, &y) && x < kMapSize && y < kMapSize) map->explored[x][y] = 1;
    }
    // A version 1 block has no cell list, and the map's cells stay as they are.
    if (version >= 2) {
        // Version 2 records are laid over a fully open map. From version 3 on they are differences
        // from the baseline, which ReadMapsSection has already put back, so opening the map here
        // would wipe it.
        if (version == 2) OpenAllMapCells(map);
        uint32_t changed = 0;
        ReadU32(block, &changed);
        for (uint32_t i = 0; i < changed && !block.failed; ++i) {
            uint16_t x = 0, y = 0;
            if (!ReadU16(block, &x) || !ReadU16(block, &y)) break;
            if (x >= kMapSize || y >= kMapSize) {
                // The record of an off-grid cell is read into a scratch cell, because its bytes
                // must be consumed to reach the next record.
                MapCell dropped;
                ReadCellRecord(block, &dropped, version);
                continue;
            }
            ReadCellRecord(block, WritableCellAt(map, x, y), version);
        }
    }
    // With the cell list broken, the position of the door list is unknown, so the map keeps its
    // doors.
    if (block.failed) return;
    uint32_t doors = 0;
    ReadU32(block, &doors);
    int filled = 0;
    // Stops once the slots are full. Doors left unread do no harm, since the block has its own
    // reader and the section's reader is already past it.
    for (uint32_t i = 0; i < doors && filled < kMapDoorPlacements && !block.failed; ++i) {
        int32_t doorId = 0, x = 0, y = 0;
        uint8_t side = 0;
        ReadI32(block, &doorId);
        ReadI32(block, &x);
        ReadI32(block, &y);
        ReadU8(block, &side);
        // A placement no cell could have is passed over; the next one takes its place.
        if (block.failed || !IsDoorPlacementOnGrid(x, y, side)) continue;
        map->doors[filled++] = {doorId, x, y, side};
    }
}

}  // namespace

// Leaves out the snapshot's x and y, which say where the cell belongs and are not part of it. A
// field added to MapCell and its snapshot must be copied here too, or it is compared and restored
// with its default value.
MapCell CellFromSnapshot(const CellSnapshot& s) {
    MapCell cell;
    cell.kind = s.kind;
    cell.mapWalls = s.mapWalls;
    cell.water = s.water;
    cell.roof = s.roof;
    cell.overlayA = s.overlayA;
    cell.overlayB = s.overlayB;
    cell.mapSymbol = s.mapSymbol;
    cell.passable = s.passable;
    cell.walls = s.walls;
    cell.levers = s.levers;
    cell.fountains = s.fountains;
    cell.events = s.events;
    cell.portcullises = s.portcullises;
    cell.teleport = s.teleport;
    return cell;
}

bool CellEqualsBaseline(const MapCell& cell, const CellSnapshot& snapshot) {
    return cell == CellFromSnapshot(snapshot);
}

// The order of the fields is the file format and ReadCellRecord must match it. The roof comes last
// and only from version 4, so an older record is the same bytes without the final one.
void WriteCellRecord(ByteWriter& w, int32_t x, int32_t y, const MapCell& cell, uint8_t version) {
    WriteU16(w, static_cast<uint16_t>(x));
    WriteU16(w, static_cast<uint16_t>(y));
    WriteU8(w, cell.kind);
    WriteU8(w, cell.mapWalls);
    WriteU8(w, cell.water);
    WriteU8(w, cell.overlayA);
    WriteU8(w, cell.overlayB);
    WriteU8(w, cell.mapSymbol);
    for (uint8_t passable : cell.passable) WriteU8(w, passable);
    for (int32_t v : cell.walls) WriteI32(w, v);
    for (int32_t v : cell.levers) WriteI32(w, v);
    for (int32_t v : cell.fountains) WriteI32(w, v);
    for (int32_t v : cell.events) WriteI32(w, v);
    for (int32_t v : cell.portcullises) WriteI32(w, v);
    WriteI32(w, cell.teleport);
    if (version >= 4) WriteU8(w, cell.roof);
}

void ReadCellRecord(ByteReader& r, MapCell* cell, uint8_t version) {
    // A null cell consumes nothing, so the reader stays at the start of the fields; to skip a
    // record, pass a scratch cell as ReadMapBlock does.
    if (!cell) return;
    auto flag = [&r]() {
        uint8_t v = 0;
        ReadU8(r, &v);
        return AsFlag(v);
    };
    auto byte = [&r]() {
        uint8_t v = 0;
        ReadU8(r, &v);
        return v;
    };
    auto value = [&r]() {
        int32_t v = 0;
        ReadI32(r, &v);
        return v;
    };
    cell->kind = flag();
    cell->mapWalls = flag();
    cell->water = flag();
    cell->overlayA = byte();
    cell->overlayB = byte();
    cell->mapSymbol = byte();
    for (uint8_t& passable : cell->passable) passable = flag();
    for (int32_t& v : cell->walls) v = value();
    for (int32_t& v : cell->levers) v = value();
    for (int32_t& v : cell->fountains) v = value();
    for (int32_t& v : cell->events) v = value();
    for (int32_t& v : cell->portcullises) v = value();
    cell->teleport = value();
    // For older records the roof keeps what the cell had before: with version 3 that is the
    // baseline's value, laid back earlier.
    if (version >= 4) cell->roof = flag();
}

void WriteMapBlock(ByteWriter& w, const MapRecord& map, const MapBaseline& baseline) {
    WriteI32(w, map.id);
    WriteI32(w, map.encounterStepCounter);

    uint32_t explored = 0;
    // Collected apart, because the count has to precede the places and is known only after the
    // scan.
    ByteWriter places;
    for (int32_t x = 0; x < kMapSize; ++x) {
        const auto& column = map.explored[x];
        // Passes over a column with nothing explored in one search. It looks for the same value 1
        // as the test below, and the two must agree.
        if (std::memchr(column.data(), 1, column.size()) == nullptr) continue;
        for (int32_t y = 0; y < kMapSize; ++y) {
            if (column[y] != 1) continue;
            WriteU16(places, static_cast<uint16_t>(x));
            WriteU16(places, static_cast<uint16_t>(y));
            ++explored;
        }
    }
    WriteU32(w, explored);
    WriteBytes(w, places.bytes.data(), places.bytes.size());

    // The stored cells and the snapshots, both x-major, merged. A snapshot place without a stored cell
    // reads as open now, so it has changed.
    uint32_t changed = 0;
    ByteWriter cells;
    // A map without cells writes a count of 0 and lists no differences.
    if (MapHasCells(&map)) {
        const CellSnapshot* next = baseline.snapshots.get();
        const CellSnapshot* end = next ? next + baseline.count : next;
        const MapCell open;
        // Writes as open each snapshot place that lies before (x, y) and was not met among the
        // stored cells. It needs the snapshots in x-major order, as next only moves forward.
        auto flushBefore = [&](int32_t x, int32_t y) {
            for (; next != end && PlaceBefore(next->x, next->y, x, y); ++next) {
                if (!SnapshotOnGrid(*next)) continue;
                WriteCellRecord(cells, next->x, next->y, open);
                ++changed;
            }
        };
        // Take snapshots at (2,5) and (4,1) and stored cells at (2,5), unchanged, and (3,0), not
        // open. The first pair matches and writes nothing, (3,0) has no snapshot and is written,
        // and (4,1) is written as open by the last flush, so changed is 2.
        ForEachStoredCell(map, [&](int32_t x, int32_t y, const MapCell& cell) {
            flushBefore(x, y);
            bool differs = false;
            if (next != end && next->x == x && next->y == y) {
                // A stored cell that is open again counts as changed here, just like a snapshot
                // place with no stored cell.
                differs = IsDefaultMapCell(cell) || !CellEqualsBaseline(cell, *next);
                ++next;
            } else {
                differs = !IsDefaultMapCell(cell);
            }
            if (!differs) return;
            WriteCellRecord(cells, x, y, cell);
            ++changed;
        });
        // The place (kMapSize, 0) comes after every place on the grid, so this flushes the
        // snapshots left behind the last stored cell.
        flushBefore(kMapSize, 0);
    }
    WriteU32(w, changed);
    WriteBytes(w, cells.bytes.data(), cells.bytes.size());

    uint32_t doors = 0;
    // Counted with the same test the loop below uses, so that the count matches the doors written;
    // empty slots have an id below 1.
    for (const DoorPlacement& door : map.doors) doors += door.doorId >= 1 ? 1 : 0;
    WriteU32(w, doors);
    for (const DoorPlacement& door : map.doors) {
        if (door.doorId < 1) continue;
        WriteI32(w, door.doorId);
        WriteI32(w, door.x);
        WriteI32(w, door.y);
        WriteU8(w, door.side);
    }
}

void WriteMapsSection(ByteWriter& w) {
    uint32_t count = 0;
    for (const MapRecord& map : gMaps) count += map.id >= 1 ? 1 : 0;
    WriteU32(w, count);
    for (int slot = 0; slot < kMapCount; ++slot) {
        const MapRecord& map = gMaps[slot];
        if (map.id < 1) continue;
        ByteWriter block;
        // Baselines are matched to maps by slot, not by map id. The block is built apart because
        // its length is written before it.
        WriteMapBlock(block, map, gMapBaselines[slot]);
        WriteU32(w, static_cast<uint32_t>(block.bytes.size()));
        WriteBytes(w, block.bytes.data(), block.bytes.size());
    }
}

void ReadMapsSection(ByteReader& r, const SaveSectionContext& context) {
    // Held to the known formats: 0 is read as version 1 and 9 as version 4.
    const uint8_t version = context.version < 1 ? 1 : (context.version > 4 ? 4 : context.version);
    // From version 3 on the file holds only differences, so every map in use goes back to its
    // baseline first, including maps the section does not name.
    if (version >= 3) {
        for (int slot = 0; slot < kMapCount; ++slot) {
            MapRecord& map = gMaps[slot];
            if (map.id < 1) continue;
            const MapBaseline& baseline = gMapBaselines[slot];
            // Opened before the snapshots are laid back, because a cell changed in play may have
            // no snapshot to overwrite it.
            OpenAllMapCells(&map);
            map.encounterStepCounter = baseline.stepCounter;
            for (int32_t i = 0; i < baseline.count; ++i) {
                const CellSnapshot& snapshot = baseline.snapshots[i];
                if (SnapshotOnGrid(snapshot)) LayBackSnapshot(snapshot, WritableCellAt(&map, snapshot.x, snapshot.y));
            }
        }
    }
    uint32_t blocks = 0;
    ReadU32(r, &blocks);
    for (uint32_t i = 0; i < blocks && !r.failed; ++i) {
        uint32_t length = 0;
        if (!ReadU32(r, &length)) break;
        // A block cut short by the section's end is read as far as it goes, and ends the list.
        const size_t left = BytesLeft(r);
        const size_t held = length < left ? length : left;
        ByteReader block = MakeByteReader(r.data + r.pos, held);
        // Moves past the whole stated length however much ReadMapBlock uses, so an unknown map or
        // a block with extra bytes does not upset the next one.
        SkipBytes(r, length);
        ReadMapBlock(block, version);
    }
}
