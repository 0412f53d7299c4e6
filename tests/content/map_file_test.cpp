/*
 * Tests which cells count as default, how a map file is merged into a map or read back whole, and
 * how map names become paths. The raw builders assemble a file from its parts in stored order,
 * header, cells and doors, so that tests can damage or cut it at a known byte. Most loads go into
 * one slot of the global gMaps, which the fixture fills with a marked cell and two doors to show
 * what a load keeps. The merging reader takes cells and doors but leaves the header fields alone,
 * while the complete reader also takes the header and the explored places and needs the explored
 * count at the end.
 */
#include "content/map_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "content/cipher.h"
#include "core/paths.h"

namespace {

TEST(DefaultMapCell, TheOpenCellAndAnUnwrittenPlaceAreOpen) {
    EXPECT_TRUE(IsDefaultMapCell(MapCell{}));
    auto map = std::make_unique<MapRecord>();
    ResetMapRecord(map.get());
    // No cell was written to this record, and CellAt still gives a readable cell with the open
    // values.
    EXPECT_TRUE(IsDefaultMapCell(*CellAt(map.get(), 150, 150)));
}

// The name becomes part of the generated test's name, so it has to be unique and made of letters,
// digits or underscores. The change is a plain function pointer, so its lambda cannot capture
// anything.
struct FieldCase {
    const char* name;
    void (*change)(MapCell& cell);
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of FieldCase. Without
// it a failure would print the raw bytes of the struct.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class DefaultMapCellField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(DefaultMapCellField, OneChangedFieldMakesTheCellSpecial) {
    MapCell cell;
    GetParam().change(cell);
    EXPECT_FALSE(IsDefaultMapCell(cell));
}

// Each case changes one field of an open cell. What counts as unset differs between the id arrays:
// -1 makes levers and fountains special, while 0 does so for events and portcullises.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultMapCellField,
    ::testing::Values(FieldCase{"Kind0", [](MapCell& c) { c.kind = 0; }},
                      FieldCase{"MapWalls0", [](MapCell& c) { c.mapWalls = 0; }},
                      FieldCase{"Passable3Blocked", [](MapCell& c) { c.passable[3] = 0; }},
                      FieldCase{"Water", [](MapCell& c) { c.water = 1; }},
                      FieldCase{"Roof", [](MapCell& c) { c.roof = 1; }},
                      FieldCase{"OverlayA", [](MapCell& c) { c.overlayA = 2; }},
                      FieldCase{"OverlayB", [](MapCell& c) { c.overlayB = 2; }},
                      FieldCase{"MapSymbol", [](MapCell& c) { c.mapSymbol = 5; }},
                      FieldCase{"Wall1", [](MapCell& c) { c.walls[1] = 12; }},
                      FieldCase{"LeverMinus1", [](MapCell& c) { c.levers[0] = -1; }},
                      FieldCase{"Lever2", [](MapCell& c) { c.levers[2] = 3; }},
                      FieldCase{"FountainMinus1", [](MapCell& c) { c.fountains[3] = -1; }},
                      FieldCase{"EventId0", [](MapCell& c) { c.events[0] = 0; }},
                      FieldCase{"PortcullisId0", [](MapCell& c) { c.portcullises[2] = 0; }},
                      FieldCase{"Teleport", [](MapCell& c) { c.teleport = 0; }}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST(DefaultMapCell, NonZeroFlagsCountAsSet) {
    // Kind, mapWalls and the passable bytes are tested for not 0, as files may store other values.
    MapCell cell;
    cell.kind = 2;
    cell.mapWalls = 7;
    cell.passable = {1, 255, 3, 1};
    EXPECT_TRUE(IsDefaultMapCell(cell));
}

// ---- the map file ----

using Bytes = std::vector<uint8_t>;

// A raw cell record; version 2 leaves out the roof byte.
Bytes BuildCellRecord(uint16_t x, uint16_t y, const MapCell& cell, uint8_t version = kMapFileVersion) {
    // A version-3 record is 4 + 16 + 4 + 6 + 4 + 64 + 1 = 99 bytes. Version 2 ends one byte
    // earlier, and other tests here compute their cuts from the 99.
    ByteWriter w;
    WriteU16(w, x);
    WriteU16(w, y);
    for (int32_t v : cell.walls) WriteI32(w, v);
    WriteBytes(w, cell.passable.data(), 4);
    WriteU8(w, cell.kind);
    WriteU8(w, cell.water);
    WriteU8(w, cell.overlayA);
    WriteU8(w, cell.overlayB);
    WriteU8(w, cell.mapWalls);
    WriteU8(w, cell.mapSymbol);
    WriteI32(w, cell.teleport);
    // The order of the four arrays is the order in the file, 16 bytes each. The loop over their
    // addresses needs them to have the same type.
    for (const auto* ids : {&cell.levers, &cell.fountains, &cell.events, &cell.portcullises}) {
        for (int32_t v : *ids) WriteI32(w, v);
    }
    if (version >= 3) WriteU8(w, cell.roof);
    return w.bytes;
}

// The side is stored as a byte after three 4-byte numbers, 13 bytes in all.
Bytes BuildDoorRecord(int32_t doorId, int32_t x, int32_t y, uint8_t side) {
    ByteWriter w;
    WriteI32(w, doorId);
    WriteI32(w, x);
    WriteI32(w, y);
    WriteU8(w, side);
    return w.bytes;
}

// A map file from raw parts; the header is a written map's. cutAfter > 0 keeps that many bytes.
Bytes BuildMapFile(uint8_t version, const std::vector<Bytes>& cells, const std::vector<Bytes>& doors,
                   size_t cutAfter = 0) {
    // These header values differ from those of the fixture's map, so a test can see whether a
    // reader took the header.
    MapRecord* source = new MapRecord;
    source->id = 50;
    std::snprintf(source->name, sizeof source->name, "From the file");
    source->musicTrack = 9;
    source->environmentSet = 3;
    source->encounterChance = 77;
    source->ambientCounts = {200, 9, 9, 9};  // above the nine sounds of a phase
    ByteWriter header;
    WriteMapFileBytes(header, *source, true);
    delete source;
    ByteWriter w;
    // The magic and version are written here instead of being copied from the real writer's
    // output, which lets the same header go out under version 2.
    WriteBytes(w, "ZKM", 3);
    WriteU8(w, version);
    // The copy starts behind the 4 bytes of magic and version and takes the 4-byte length and the
    // 357 header bytes as they were framed.
    WriteBytes(w, header.bytes.data() + 4, 4 + 357);  // the header frame
    WriteMaskedCount(w, static_cast<uint32_t>(cells.size()), kMapFileKey);
    for (const Bytes& cell : cells) WriteRecordFrame(w, cell.data(), static_cast<uint32_t>(cell.size()), kMapFileKey);
    // The file ends after the doors, without an explored count. That is enough for the merging
    // reader but not for the complete one.
    WriteMaskedCount(w, static_cast<uint32_t>(doors.size()), kMapFileKey);
    for (const Bytes& door : doors) WriteRecordFrame(w, door.data(), static_cast<uint32_t>(door.size()), kMapFileKey);
    if (cutAfter > 0) w.bytes.resize(cutAfter);
    return w.bytes;
}

class MapFile : public ::testing::Test {
protected:
    static constexpr int kSlot = 3;
    // This refers to the global entry itself, so a load by slot number shows up here without
    // another lookup.
    MapRecord& map = gMaps[kSlot];

    void SetUp() override {
        ResetMapRecord(&map);
        map.id = 4;
        std::snprintf(map.name, sizeof map.name, "Built in");
        map.musicTrack = 2;
        map.environmentSet = 1;
        map.encounterChance = 5;
        // The marked cell has a roof and four walls of 1. Later checks of these values tell a kept
        // cell from one that was replaced or reset.
        MapCell* roofed = WritableCellAt(&map, 10, 10);
        roofed->roof = 1;
        roofed->walls = {1, 1, 1, 1};
        AddDoorPlacement(31, &map, 10, 10, 1);
        AddDoorPlacement(32, &map, 10, 11, 2);
    }
    void TearDown() override { ResetMapRecord(&map); }

    bool Load(const Bytes& bytes) { return LoadMapFileBytes(bytes.data(), bytes.size(), kSlot); }
    int FreePlacements() const {
        int free = 0;
        // A placement is free when its door id is below 1. A reset one holds -1.
        for (const DoorPlacement& door : map.doors) free += door.doorId < 1 ? 1 : 0;
        return free;
    }
};

MapCell WalledCell(int32_t wall) {
    MapCell cell;
    cell.walls = {wall, 0, wall, 0};
    // The 2 here and the water value 3 are neither 0 nor 1, to show that the reader turns flags
    // into 0 or 1. The roof is 0, so a reader that wrongly applied it to a version-2 cell would
    // clear the fixture's roof.
    cell.passable = {0, 2, 0, 1};
    cell.water = 3;
    cell.overlayA = 8;
    cell.overlayB = 9;
    cell.mapSymbol = 200;
    cell.teleport = 6;
    cell.levers = {1, 2, 3, 4};
    cell.events = {5, -1, -1, 7};
    cell.roof = 0;
    return cell;
}

// The cell at 10, 10 is overwritten field by field, apart from the roof, for which version 2 has
// no byte. The roof therefore keeps the 1 from SetUp.
TEST_F(MapFile, VersionTwoMergesCellsAndKeepsTheirRoof) {
    ASSERT_TRUE(Load(BuildMapFile(2, {BuildCellRecord(10, 10, WalledCell(4), 2)}, {})));
    const MapCell* cell = CellAt(&map, 10, 10);
    EXPECT_EQ(cell->roof, 1);
    EXPECT_EQ(cell->walls[2], 4);
    EXPECT_EQ(cell->passable[1], 1);  // flags as 0 or 1
    EXPECT_EQ(cell->water, 1);
    EXPECT_EQ(cell->overlayA, 8);
    EXPECT_EQ(cell->overlayB, 9);
    EXPECT_EQ(cell->mapSymbol, 200);
    EXPECT_EQ(cell->teleport, 6);
    EXPECT_EQ(cell->levers[3], 4);
    EXPECT_EQ(cell->events[3], 7);
}

TEST_F(MapFile, VersionThreeSetsTheRoof) {
    MapCell cell = WalledCell(4);
    cell.roof = 5;
    ASSERT_TRUE(Load(BuildMapFile(3, {BuildCellRecord(20, 30, cell)}, {})));
    EXPECT_EQ(CellAt(&map, 20, 30)->roof, 1);
    EXPECT_EQ(CellAt(&map, 10, 10)->roof, 1);  // cells the file leaves out stay
    EXPECT_EQ(CellAt(&map, 10, 10)->walls[0], 1);
}

// Grid positions run from 0 to 298, so 299 and 65535 are off it. Such records are skipped one at a
// time and reading goes on, as the last record shows by still arriving at the far corner.
TEST_F(MapFile, CellsOffTheGridAndShortRecordsArePassedOver) {
    Bytes shortRecord = BuildCellRecord(5, 5, WalledCell(4));
    // 60 of the 99 bytes are left. The record's frame carries the shorter length, so the next
    // record is still found.
    shortRecord.resize(60);
    ASSERT_TRUE(Load(BuildMapFile(3, {BuildCellRecord(299, 5, WalledCell(4)), BuildCellRecord(5, 65535, WalledCell(4)),
                                      shortRecord, BuildCellRecord(298, 298, WalledCell(4))},
                                  {})));
    EXPECT_EQ(CellAt(&map, 298, 298)->walls[0], 4);
    EXPECT_TRUE(IsDefaultMapCell(*CellAt(&map, 5, 5)));
}

TEST_F(MapFile, AMapWithoutCellsGetsTheFileCells) {
    // The next slot has not been given cells by the fixture. The load has to create them, with
    // places not in the file left open.
    MapRecord& bare = gMaps[kSlot + 1];
    ASSERT_FALSE(MapHasCells(&bare));
    const Bytes bytes = BuildMapFile(3, {BuildCellRecord(7, 8, WalledCell(4))}, {});
    ASSERT_TRUE(LoadMapFileBytes(bytes.data(), bytes.size(), kSlot + 1));
    EXPECT_EQ(CellAt(&bare, 7, 8)->walls[0], 4);
    EXPECT_TRUE(IsDefaultMapCell(*CellAt(&bare, 7, 9)));
    // TearDown resets only the fixture's own slot, so this one is cleared here.
    ResetMapRecord(&bare);
}

// A file's doors replace the whole list rather than being added to it. With 25 records the first
// 20 are kept, so the last placement holds id 119, and with none even the fixture's two doors are
// freed.
TEST_F(MapFile, DoorPlacementsAreReplaced) {
    struct Case {
        const char* what;
        int doors;
        int expectedUsed;
    };
    const Case cases[] = {{"none frees all twenty", 0, 0}, {"25 keep the first 20", 25, 20}, {"three", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs doors 31 and 32 back, or the case without doors could pass on a list
        // that was already empty.
        SetUp();
        std::vector<Bytes> doors;
        for (int i = 0; i < c.doors; ++i) doors.push_back(BuildDoorRecord(100 + i, i, 2, static_cast<uint8_t>(i % 4)));
        ASSERT_TRUE(Load(BuildMapFile(3, {}, doors)));
        EXPECT_EQ(FreePlacements(), kMapDoorPlacements - c.expectedUsed);
        if (c.expectedUsed > 0) {
            EXPECT_EQ(map.doors[c.expectedUsed - 1].doorId, 100 + c.expectedUsed - 1);
        }
        EXPECT_EQ(CellAt(&map, 10, 10)->roof, 1);
    }
}

// Sides run from 0 to 3. The dropped door uses up no placement, so door 6 lands in the first one
// and 19 stay free.
TEST_F(MapFile, ADoorOnAFifthSideIsDropped) {
    ASSERT_TRUE(Load(BuildMapFile(3, {}, {BuildDoorRecord(5, 1, 1, 4), BuildDoorRecord(6, 1, 1, 3)})));
    EXPECT_EQ(map.doors[0].doorId, 6);
    EXPECT_EQ(FreePlacements(), kMapDoorPlacements - 1);
}

// Cells are applied as they are read, so the first stays merged even though the load returns
// false. The doors are replaced only after the cells have been read in full, which is why 31 and
// 32 survive.
TEST_F(MapFile, AFileCutInsideItsCellsKeepsThePlacements) {
    const Bytes whole = BuildMapFile(3, {BuildCellRecord(1, 1, WalledCell(4)), BuildCellRecord(2, 2, WalledCell(5))},
                                     {BuildDoorRecord(9, 1, 1, 0)});
    // These are the magic and version, the header's length and bytes, the cell count, and two
    // framed cells of 4 + 99 bytes, 575 in all. Ten bytes less ends inside the second cell.
    const size_t secondCellEnd = 4 + 4 + 357 + 4 + 2 * (4 + 99);
    EXPECT_FALSE(Load(Bytes(whole.begin(), whole.begin() + secondCellEnd - 10)));
    EXPECT_EQ(CellAt(&map, 1, 1)->walls[0], 4);
    EXPECT_TRUE(IsDefaultMapCell(*CellAt(&map, 2, 2)));
    EXPECT_EQ(map.doors[0].doorId, 31);
    EXPECT_EQ(map.doors[1].doorId, 32);

    // Cut after the cells: true, with no placements.
    EXPECT_TRUE(Load(Bytes(whole.begin(), whole.begin() + secondCellEnd)));
    EXPECT_EQ(FreePlacements(), kMapDoorPlacements);
}

// A file is refused before the map is touched if its magic or version is wrong or if it ends
// before the cell count. The cut at 20 falls inside the header, and the one at 365 falls right
// after it.
TEST_F(MapFile, DamagedStartsChangeNothing) {
    const Bytes good = BuildMapFile(3, {BuildCellRecord(10, 10, WalledCell(4))}, {});
    Bytes wrongMagic = good;
    wrongMagic[0] = 'X';
    Bytes version4 = good;
    version4[3] = 4;
    const Bytes noHeader(good.begin(), good.begin() + 20);
    const Bytes noCount(good.begin(), good.begin() + 4 + 4 + 357);
    const Bytes* damaged[] = {&wrongMagic, &version4, &noHeader, &noCount};
    for (const Bytes* bytes : damaged) {
        EXPECT_FALSE(Load(*bytes));
        EXPECT_EQ(CellAt(&map, 10, 10)->walls[0], 1);
        EXPECT_EQ(map.doors[0].doorId, 31);
    }
    EXPECT_FALSE(LoadMapFile("/nonexistent/none.zkm", kSlot));
    // kMapCount is one past the last slot, so even a good file is refused.
    EXPECT_FALSE(LoadMapFileBytes(good.data(), good.size(), kMapCount));
}

TEST_F(MapFile, TheHeaderNeverChangesTheMap) {
    ASSERT_TRUE(Load(BuildMapFile(3, {}, {})));
    EXPECT_EQ(map.id, 4);
    EXPECT_STREQ(map.name, "Built in");
    EXPECT_EQ(map.environmentSet, 1);
    EXPECT_EQ(map.musicTrack, 2);
    EXPECT_EQ(map.encounterChance, 5);
}

TEST_F(MapFile, TheWriterFramesTheHeaderAndVersionThreeCells) {
    ByteWriter w;
    WriteMapFileBytes(w, map, false);
    // The length after the version is 357, or 0x0165, stored with the low byte first and not
    // masked.
    const Bytes expectedStart = {'Z', 'K', 'M', 3, 0x65, 0x01, 0x00, 0x00};
    ASSERT_GT(w.bytes.size(), 8u + 357u + 8u);
    EXPECT_EQ(Bytes(w.bytes.begin(), w.bytes.begin() + 8), expectedStart);
    // The first cell's frame follows the 365 bytes up to the end of the header and the 4-byte cell
    // count. Its length must be 99, the size that includes the roof. The size check above keeps
    // these indexes inside the buffer.
    const size_t firstCellFrame = 8 + 357 + 4;
    EXPECT_EQ(w.bytes[firstCellFrame], 99);
    EXPECT_EQ(w.bytes[firstCellFrame + 1], 0);
}

TEST_F(MapFile, TheCompleteReaderTakesEverythingBack) {
    map.explored[4][5] = 1;
    map.explored[298][0] = 1;
    map.ambientCounts = {1, 2, 3, 4};
    map.ambientSounds[3][8] = 66;
    map.encounterActors[9] = 12;
    // The hook is a function address and has no place in the file. It is put back after the reset
    // below to show that the complete reader keeps the one the map already has.
    map.scriptHook = [] {};
    const MapScriptHook hook = map.scriptHook;
    archive_fixture::TempDir dir;
    const std::string path = dir / "map.zkm";
    // With false as the last argument the explored places are written too, which the checks on
    // them need.
    ASSERT_TRUE(SaveMapFile(path.c_str(), kSlot, false));
    ResetMapRecord(&map);
    map.scriptHook = hook;
    ASSERT_TRUE(LoadMapFileComplete(path.c_str(), kSlot));
    EXPECT_EQ(map.id, 4);
    EXPECT_STREQ(map.name, "Built in");
    EXPECT_EQ(map.musicTrack, 2);
    EXPECT_EQ(map.encounterActors[9], 12);
    EXPECT_EQ(map.ambientSounds[3][8], 66);
    EXPECT_EQ(map.ambientCounts[3], 4);
    EXPECT_EQ(map.explored[4][5], 1);
    EXPECT_EQ(map.explored[298][0], 1);
    EXPECT_EQ(map.explored[4][6], 0);
    EXPECT_EQ(map.scriptHook, hook);
    EXPECT_EQ(CellAt(&map, 10, 10)->roof, 1);
    EXPECT_EQ(map.doors[1].doorId, 32);
    EXPECT_EQ(map.doors[2].doorId, -1);
}

// The last four bytes of the file are then the masked count of explored places. The map still has
// one marked when it is read back, so the zeros at the end show that the complete reader clears
// the old marks.
TEST_F(MapFile, LeavingOutExploredWritesACountOfZero) {
    map.explored[4][5] = 1;
    ByteWriter w;
    WriteMapFileBytes(w, map, true);
    ByteReader tail = MakeByteReader(w.bytes.data() + w.bytes.size() - 4, 4);
    uint32_t explored = 99;
    ASSERT_TRUE(ReadMapFileCount(tail, &explored));
    EXPECT_EQ(explored, 0u);
    ASSERT_TRUE(LoadMapFileCompleteBytes(w.bytes.data(), w.bytes.size(), kSlot));
    for (const auto& column : map.explored) {
        for (uint8_t value : column) ASSERT_EQ(value, 0);
    }
}

// The complete reader leaves levers and fountains at -1 in cells the file does not hold, and
// IsDefaultMapCell treats that as set. Code must not use that check to tell whether such a cell
// was in the file.
TEST_F(MapFile, CellsTheCompleteReaderResetAreNotDefault) {
    ByteWriter w;
    WriteMapFileBytes(w, map, true);
    ASSERT_TRUE(LoadMapFileCompleteBytes(w.bytes.data(), w.bytes.size(), kSlot));
    const MapCell* untouched = CellAt(&map, 200, 200);
    EXPECT_EQ(untouched->levers[0], -1);
    EXPECT_EQ(untouched->fountains[3], -1);
    EXPECT_FALSE(IsDefaultMapCell(*untouched));
}

TEST_F(MapFile, TheCompleteReaderBoundsTheHeader) {
    const Bytes bytes = BuildMapFile(3, {}, {});
    Bytes withExplored = bytes;
    ByteWriter explored;
    // The count promises three entries but two follow. The complete reader accepts this as long as
    // the count itself can be read.
    WriteMaskedCount(explored, 3, kMapFileKey);
    // An entry packs x into the low 16 bits and y into the high ones, so 7 and 8 give 524295,
    // which marks explored[7][8].
    WriteMaskedCount(explored, 7u | (8u << 16), kMapFileKey);
    WriteMaskedCount(explored, 400u | (8u << 16), kMapFileKey);  // off the grid; the third entry is missing
    withExplored.insert(withExplored.end(), explored.bytes.begin(), explored.bytes.end());
    ASSERT_TRUE(LoadMapFileCompleteBytes(withExplored.data(), withExplored.size(), kSlot));
    EXPECT_STREQ(map.name, "From the file");
    // The header stored 200, and the reader lowers it to the nine sounds a phase can hold.
    EXPECT_EQ(map.ambientCounts[0], 9);
    EXPECT_EQ(map.explored[7][8], 1);
    // Without the explored count the reading is not complete.
    EXPECT_FALSE(LoadMapFileCompleteBytes(bytes.data(), bytes.size(), kSlot));
}

// Letters become lower case, spaces and hyphens become underscores, and other punctuation is
// dropped. In the last case the dots, slashes and percent sign go, so "../%s/x" ends up as "sx"
// and adds no directory to the path.
TEST(MapFilePath, NamesBecomeFileNames) {
    struct Case {
        const char* name;
        const char* ending;
    };
    const Case cases[] = {
        {"Dungeon of Pity", "data/maps/dungeon_of_pity.zkm"},
        {"Quendrik's Keep.", "data/maps/quendriks_keep.zkm"},
        {"Low-Hall 2", "data/maps/low_hall_2.zkm"},
        {"../%s/x", "data/maps/sx.zkm"},
    };
    for (const Case& c : cases) {
        char path[kPathSize];
        ASSERT_TRUE(MakeMapFilePathFromName(c.name, path, sizeof path));
        const std::string text = path;
        // The base directory comes first and depends on the setup, so the ending and the start of
        // the path are compared separately.
        EXPECT_EQ(text.substr(text.size() - std::strlen(c.ending)), c.ending) << c.name;
        EXPECT_EQ(text.substr(0, std::strlen(gDefinitionsBase)), gDefinitionsBase);
    }
    char path[kPathSize];
    // A path made from a number pads it to three digits, so 1 becomes 001.
    ASSERT_TRUE(MakeMapFilePath(1, path, sizeof path));
    EXPECT_NE(std::string(path).find("/data/maps/001.zkm"), std::string::npos);
}

}  // namespace
