// The "maps" section: the writer against a plain scan of every place, the bytes it costs, and the
// readers of all four versions.
#include "frontend/save_map_sections.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/map_file.h"
#include "fuzz/save_world_fixture.h"

namespace {

MapCell WallCell(int32_t code) {
    MapCell cell;
    cell.walls = {code, 0, code, 0};
    cell.passable = {0, 1, 0, 1};
    return cell;
}

// The block as a scan of all 89,401 places with a whole table of snapshots would write it.
std::vector<uint8_t> ReferenceBlock(const MapRecord& map, const MapBaseline& baseline) {
    auto table = std::make_unique<const CellSnapshot*[]>(kMapSize * kMapSize);
    for (int32_t i = 0; i < baseline.count; ++i) {
        const CellSnapshot& s = baseline.snapshots[i];
        if (s.x < kMapSize && s.y < kMapSize) table[s.x * kMapSize + s.y] = &s;
    }
    ByteWriter w;
    WriteI32(w, map.id);
    WriteI32(w, map.encounterStepCounter);
    WriteExploredPlaces(w, map);
    ByteWriter cells;
    uint32_t changed = 0;
    for (int32_t x = 0; x < kMapSize; ++x) {
        for (int32_t y = 0; y < kMapSize; ++y) {
            const MapCell* cell = CellAt(&map, x, y);
            if (!cell) continue;
            const CellSnapshot* snapshot = table[x * kMapSize + y];
            const bool differs = snapshot ? (IsDefaultMapCell(*cell) || !CellEqualsBaseline(*cell, *snapshot))
                                          : !IsDefaultMapCell(*cell);
            if (!differs) continue;
            WriteCellRecord(cells, x, y, *cell);
            ++changed;
        }
    }
    WriteU32(w, changed);
    WriteBytes(w, cells.bytes.data(), cells.bytes.size());
    uint32_t doors = 0;
    for (const DoorPlacement& d : map.doors) doors += d.doorId >= 1 ? 1 : 0;
    WriteU32(w, doors);
    for (const DoorPlacement& d : map.doors) {
        if (d.doorId < 1) continue;
        WriteI32(w, d.doorId);
        WriteI32(w, d.x);
        WriteI32(w, d.y);
        WriteU8(w, d.side);
    }
    return w.bytes;
}

std::vector<uint8_t> ReferenceSection() {
    ByteWriter w;
    uint32_t count = 0;
    for (const MapRecord& map : gMaps) count += map.id >= 1 ? 1 : 0;
    WriteU32(w, count);
    for (int slot = 0; slot < kMapCount; ++slot) {
        if (gMaps[slot].id < 1) continue;
        const std::vector<uint8_t> block = ReferenceBlock(gMaps[slot], gMapBaselines[slot]);
        WriteU32(w, static_cast<uint32_t>(block.size()));
        WriteBytes(w, block.data(), block.size());
    }
    return w.bytes;
}

std::vector<uint8_t> WrittenSection() {
    ByteWriter w;
    WriteMapsSection(w);
    return w.bytes;
}

void ApplyMaps(const std::vector<uint8_t>& bytes, uint8_t version) {
    ByteReader r = MakeByteReader(bytes.data(), bytes.size());
    SaveSectionContext context;
    context.version = version;
    ReadMapsSection(r, context);
}

class SaveMapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildSaveFixtureWorld();
        MapRecord& a = gMaps[0];
        // Special cells in several tiles, on the grid's edges, with a roof and water.
        for (const auto& [x, y] : {std::pair{0, 0}, {0, 298}, {298, 0}, {298, 298}, {17, 33}, {40, 5}}) {
            *WritableCellAt(&a, x, y) = WallCell(3 + x % 7);
        }
        WritableCellAt(&a, 17, 33)->roof = 1;
        WritableCellAt(&gMaps[1], 5, 5)->water = 1;
        a.encounterStepCounter = 4;
        BuildCellBaseline();
    }
    void TearDown() override {
        for (MapBaseline& baseline : gMapBaselines) baseline = MapBaseline{};
        for (int i = 0; i < 2; ++i) {
            for (auto& column : gMaps[i].explored) column.fill(0);
            for (DoorPlacement& door : gMaps[i].doors) door = DoorPlacement{};
            gMaps[i].encounterStepCounter = 0;
        }
        ClearSaveFixtureWorld();
    }

    // What play changes: a wall code, a special cell turned open, a new special cell whose tile-mates
    // stay open, explored places (a byte of 2 is not explored) and door placements.
    void Play() {
        MapRecord& a = gMaps[0];
        WritableCellAt(&a, 17, 33)->walls[1] = 9;
        *WritableCellAt(&a, 40, 5) = MapCell{};
        WritableCellAt(&a, 100, 100)->events[2] = 12;
        WritableCellAt(&a, 101, 100);
        a.explored[0][0] = 1;
        a.explored[298][298] = 1;
        a.explored[17][33] = 1;
        a.explored[17][34] = 2;
        a.encounterStepCounter = 7;
        AddDoorPlacement(4, &a, 17, 33, 1);
        AddDoorPlacement(6, &a, 298, 0, 3);
    }
};

TEST_F(SaveMapsTest, WriterEqualsAScanOfEveryPlace) {
    EXPECT_EQ(WrittenSection(), ReferenceSection()) << "untouched";
    Play();
    EXPECT_EQ(WrittenSection(), ReferenceSection()) << "after play";
    // A snapshot place whose tile was dropped reads open: it is written as changed.
    OpenAllMapCells(&gMaps[1]);
    EXPECT_EQ(WrittenSection(), ReferenceSection()) << "map B reset to open";
}

TEST_F(SaveMapsTest, BlockSizes) {
    // Untouched: 24 bytes per map, its block length included.
    EXPECT_EQ(WrittenSection().size(), 4u + 2 * 24u);
    Play();
    ByteWriter block;
    WriteMapBlock(block, gMaps[0], gMapBaselines[0]);
    // 3 explored places, 3 changed cells (wall code, turned open, new event), 2 doors.
    EXPECT_EQ(block.bytes.size() + 4, 24u + 3 * 4 + 3 * kCellRecordSize + 2 * 13);
    ByteWriter one;
    WriteCellRecord(one, 1, 2, MapCell{});
    EXPECT_EQ(one.bytes.size(), kCellRecordSize);
    ByteWriter older;
    WriteCellRecord(older, 1, 2, MapCell{}, 3);
    EXPECT_EQ(older.bytes.size(), kCellRecordSize - 1);
}

TEST_F(SaveMapsTest, OneChangedWallCodeGivesOneRecord) {
    WritableCellAt(&gMaps[0], 298, 0)->walls[3] = 1;
    ByteWriter block;
    WriteMapBlock(block, gMaps[0], gMapBaselines[0]);
    ByteReader r = MakeByteReader(block.bytes.data(), block.bytes.size());
    int32_t id = 0, steps = 0;
    uint32_t explored = 0, changed = 0;
    uint16_t x = 0, y = 0;
    ReadI32(r, &id);
    ReadI32(r, &steps);
    ReadU32(r, &explored);
    ReadU32(r, &changed);
    ReadU16(r, &x);
    ReadU16(r, &y);
    EXPECT_EQ(changed, 1u);
    EXPECT_EQ(x, 298);
    EXPECT_EQ(y, 0);
}

TEST_F(SaveMapsTest, RoundTripRebuildsEveryMapAgainstTheBaseline) {
    Play();
    const std::vector<uint8_t> saved = WrittenSection();
    const MapCell turned = *CellAt(&gMaps[0], 17, 33);
    // Later play: other cells, explored places and doors, and map B's cells dropped.
    WritableCellAt(&gMaps[0], 17, 33)->walls = {0, 0, 0, 0};
    *WritableCellAt(&gMaps[0], 40, 5) = WallCell(1);
    WritableCellAt(&gMaps[0], 200, 200)->teleport = 3;
    gMaps[0].explored[5][5] = 1;
    gMaps[0].doors[0].doorId = 9;
    OpenAllMapCells(&gMaps[1]);
    ApplyMaps(saved, 4);
    EXPECT_EQ(*CellAt(&gMaps[0], 17, 33), turned);
    EXPECT_TRUE(IsDefaultMapCell(*CellAt(&gMaps[0], 40, 5))) << "turned open in play, comes back open";
    EXPECT_TRUE(IsDefaultMapCell(*CellAt(&gMaps[0], 200, 200)));
    EXPECT_EQ(CellAt(&gMaps[1], 5, 5)->water, 1) << "from the baseline";
    EXPECT_EQ(gMaps[0].explored[5][5], 0);
    EXPECT_EQ(gMaps[0].explored[17][34], 0) << "a byte of 2 is not stored";
    EXPECT_EQ(gMaps[0].explored[298][298], 1);
    EXPECT_EQ(gMaps[0].doors[0].doorId, 4);
    EXPECT_EQ(gMaps[0].encounterStepCounter, 7);
    EXPECT_EQ(WrittenSection(), saved) << "a second save writes the same bytes";
}

// Hand-built sections of the older versions.
struct OldBlock {
    std::vector<std::pair<uint16_t, uint16_t>> explored;
    std::vector<std::pair<std::pair<uint16_t, uint16_t>, MapCell>> cells;
    int32_t doors = 0;
};

std::vector<uint8_t> OldSection(int32_t mapId, const OldBlock& b, uint8_t version) {
    ByteWriter block;
    WriteI32(block, mapId);
    WriteI32(block, 11);
    WriteU32(block, static_cast<uint32_t>(b.explored.size()));
    for (const auto& [x, y] : b.explored) {
        WriteU16(block, x);
        WriteU16(block, y);
    }
    if (version >= 2) {
        WriteU32(block, static_cast<uint32_t>(b.cells.size()));
        for (const auto& [place, cell] : b.cells) WriteCellRecord(block, place.first, place.second, cell, version);
    }
    WriteU32(block, static_cast<uint32_t>(b.doors));
    for (int32_t i = 0; i < b.doors; ++i) {
        WriteI32(block, 50 + i);
        WriteI32(block, i == 2 ? 299 : i);  // the third lies off the grid
        WriteI32(block, 1);
        WriteU8(block, i == 4 ? 4 : 2);     // the fifth has no such side
    }
    ByteWriter w;
    WriteU32(w, 1);
    WriteU32(w, static_cast<uint32_t>(block.bytes.size()));
    WriteBytes(w, block.bytes.data(), block.bytes.size());
    return w.bytes;
}

TEST_F(SaveMapsTest, OlderVersions) {
    MapCell walled = WallCell(8);
    walled.roof = 1;
    OldBlock b;
    b.explored = {{2, 3}, {299, 1}};
    b.cells = {{{20, 20}, walled}, {{299, 0}, walled}, {{17, 33}, MapCell{}}};
    b.doors = 5;
    // Play changed a cell the file does not list.
    WritableCellAt(&gMaps[0], 60, 60)->walls[0] = 5;
    WritableCellAt(&gMaps[1], 7, 7)->walls[0] = 5;

    struct Case {
        uint8_t version;
        bool listedCells;     // the file's cells are applied
        bool otherMapRebuilt; // the map without a block is rebuilt too
    };
    for (const Case& c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}, Case{4, true, true},
                          Case{9, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.version));
        SetUp();
        WritableCellAt(&gMaps[0], 60, 60)->walls[0] = 5;
        WritableCellAt(&gMaps[1], 7, 7)->walls[0] = 5;
        ApplyMaps(OldSection(kFixtureMapA, b, c.version), c.version);
        const MapRecord& a = gMaps[0];
        EXPECT_EQ(a.explored[2][3], 1);
        EXPECT_EQ(a.encounterStepCounter, 11);
        EXPECT_EQ(a.doors[0].doorId, 50);
        EXPECT_EQ(a.doors[2].doorId, 53) << "an off-grid placement is passed over";
        EXPECT_EQ(CellAt(&a, 20, 20)->walls[0], c.listedCells ? 8 : 0);
        EXPECT_EQ(CellAt(&a, 60, 60)->walls[0], c.listedCells ? 0 : 5);
        // The baseline's special cell at (0, 298) stays in v1, goes in v2, comes back in v3 and up.
        EXPECT_EQ(IsDefaultMapCell(*CellAt(&a, 0, 298)), c.version == 2);
        if (c.listedCells) {
            // Roof bytes: read in version 4 and up; in 2 and 3 kept from the cell the record lands on,
            // which version 3 took from the baseline (roofed at (17, 33)) and version 2 reset.
            EXPECT_EQ(CellAt(&a, 20, 20)->roof, c.version >= 4 ? 1 : 0);
            EXPECT_EQ(CellAt(&a, 17, 33)->walls[0], 0);
            EXPECT_EQ(CellAt(&a, 17, 33)->roof, c.version == 3 ? 1 : 0);
        }
        EXPECT_EQ(CellAt(&gMaps[1], 7, 7)->walls[0], c.otherMapRebuilt ? 0 : 5);
    }
}

TEST_F(SaveMapsTest, DoorPlacementsFillTwentyFromTheFirst) {
    for (DoorPlacement& door : gMaps[0].doors) door = {1, 0, 0, 0};
    OldBlock b;
    b.doors = 25;
    ApplyMaps(OldSection(kFixtureMapA, b, 4), 4);
    // 25 listed, two of them not placeable: the first 20 valid ones fill all 20 placements.
    EXPECT_EQ(gMaps[0].doors[0].doorId, 50);
    EXPECT_EQ(gMaps[0].doors[1].doorId, 51);
    EXPECT_EQ(gMaps[0].doors[2].doorId, 53);
    EXPECT_EQ(gMaps[0].doors[3].doorId, 55);
    EXPECT_EQ(gMaps[0].doors[19].doorId, 71);
}

TEST_F(SaveMapsTest, BlocksForNoMapAndCutBlocks) {
    Play();
    const std::vector<uint8_t> before = WrittenSection();
    OldBlock b;
    b.explored = {{9, 9}};
    for (int32_t id : {0, 30, -1}) {
        SCOPED_TRACE(id);
        ApplyMaps(OldSection(id, b, 1), 1);
        EXPECT_EQ(WrittenSection(), before) << "a block for no map changes nothing";
    }
    // A block whose length reaches past the section keeps what it read.
    std::vector<uint8_t> cut = OldSection(kFixtureMapA, b, 1);
    cut.resize(cut.size() - 3);
    ApplyMaps(cut, 1);
    EXPECT_EQ(gMaps[0].explored[9][9], 1);
    EXPECT_EQ(gMaps[0].explored[17][33], 0);
    EXPECT_EQ(gMaps[0].doors[0].doorId, 4) << "the door list was not reached";
}

}  // namespace
