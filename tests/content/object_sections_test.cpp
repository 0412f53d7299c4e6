// Levers, portcullises, fountains, locks, objects and doors sections: round trips and table rules.
#include "content/object_sections.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "assets/archive_fixture.h"
#include "content/section_fixture.h"
#include "support/log_capture.h"
#include "world/doors_chests.h"
#include "world/levers_fountains.h"
#include "world/locks_traps.h"
#include "world/portcullises.h"
#include "world/teleports_objects.h"

namespace {

using section_fixture::BuildSection;
using section_fixture::Record;
using section_fixture::RecordSizes;
using section_fixture::SplitSection;

// Ends each value with a comma, the last one too, so {1, 2, 3, 4} becomes "1,2,3,4," and
// neighbouring numbers cannot run together.
void Put(std::ostringstream& out, const std::array<int32_t, 4>& values) {
    for (int32_t v : values) out << v << ',';
}

// The int casts print one-byte fields as numbers; a stream would write them as raw characters. The
// round trip compares tables through this text, so a field left out here would go unchecked.
std::string Describe(const LeverRecord& l) {
    std::ostringstream out;
    out << l.id << ' ' << int(l.setCode) << ' ' << int(l.state) << ' ' << int(l.jammed) << ' ' << int(l.reversible)
        << ' ' << l.extra << ' ' << l.effectType << ' ';
    Put(out, l.effectArgs);
    Put(out, l.hotspot);
    return out.str();
}

std::string Describe(const PortcullisRecord& p) {
    std::ostringstream out;
    out << p.id << ' ' << int(p.setCode) << ' ' << int(p.lastFrame) << ' ' << int(p.frame) << ' '
        << int(p.direction) << ' ' << int(p.tick) << ' ' << int(p.effectFrame) << ' ' << p.effectType << ' ';
    Put(out, p.effectArgs);
    return out.str();
}

std::string Describe(const FountainRecord& f) {
    std::ostringstream out;
    out << f.id << ' ' << f.setCode << ' ' << f.usesLeft << ' ' << f.effectKind << ' ' << f.amount << ' '
        << f.amountMode << ' ' << f.extra;
    return out.str();
}

std::string Describe(const LockRecord& l) {
    std::ostringstream out;
    out << l.id << ' ' << int(l.difficulty) << ' ' << int(l.pins) << ' ' << l.keyItem << ' ' << l.trap << ' '
        << int(l.unlocked);
    return out.str();
}

std::string Describe(const WorldObject& o) {
    std::ostringstream out;
    out << o.id << ' ' << o.map << ' ' << o.x << ' ' << o.y << ' ' << int(o.facing) << ' ' << int(o.passable) << ' '
        << o.kind << ' ' << int(o.hasDestination) << ' ';
    Put(out, o.clickArea);
    out << o.destMap << ' ' << o.destX << ' ' << o.destY << ' ' << int(o.reserved) << ' ' << int(o.removed);
    return out.str();
}

std::string Describe(const DoorRecord& d) {
    std::ostringstream out;
    out << d.id << ' ' << d.kind << ' ' << d.lock << ' ' << d.openSound << ' ' << int(d.opening) << ' ' << d.frame;
    return out.str();
}

// Slot index and record of every slot whose id is not the free marker -1.
template <typename Table>
std::string DescribeTable(const Table& table) {
    // A table with no used slot gives "", and each used slot gives one line, so a caller can cut
    // off the first record at the first newline.
    std::ostringstream out;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].id != -1) out << i << ": " << Describe(table[i]) << '\n';
    }
    return out.str();
}

// Resetting whole records first wipes what an earlier test left in these shared tables, including
// fields a loader does not set. The id must be set after the reset, because DescribeTable takes
// only -1 as free.
template <typename Table>
void FreeAll(Table* table) {
    for (auto& record : *table) record = {};
    for (auto& record : *table) record.id = -1;
}

// Slots 3 and 7 leave gaps, so records packed from slot 0 can be told from records that kept their
// slot numbers. The second lever carries negative values, which would show a lost sign.
void FillLevers() {
    FreeAll(&gLevers);
    InitLeverRecord(&gLevers[3], 4, 2, 1, 1, 0, 77, 3, {5, 6, 7, 8}, {180, 50, 56, 96});
    InitLeverRecord(&gLevers[7], 9, 1, 0, 0, 1, -1, 0, {0, 0, -1, -1}, {-1, -2, -3, -4});
}

void FillPortcullises() {
    FreeAll(&gPortcullises);
    gPortcullises[3] = PortcullisRecord{12, 2, 3, 2, 1, 7, 3, 4, {1, 2, 3, 4}};  // moving
    gPortcullises[7] = PortcullisRecord{13, 1, 5, 0, 0, 0, 255, 0, {}};
}

void FillFountains() {
    FreeAll(&gFountains);
    InitFountainRecord(&gFountains[3], 3, 2, -1, 16, 5, 2, 1);
    InitFountainRecord(&gFountains[7], 8, 1, 4, 1, 100, 1, 0);
}

void FillLocks() {
    FreeAll(&gLocks);
    // A difficulty of 250 does not fit a signed byte; read back with a sign it would become -6 and
    // the descriptions would differ.
    gLocks[3] = LockRecord{3, 250, 5, 66, 2, 1};
    gLocks[7] = LockRecord{9, 10, 1, 0, 0, 0};
}

void FillObjects() {
    FreeAll(&gWorldObjects);
    InitWorldObject(&gWorldObjects[3], 3, 2, 10, 11, 3, 1);
    gWorldObjects[3].kind = 14;
    gWorldObjects[3].hasDestination = 1;
    gWorldObjects[3].clickArea = {1, 2, 3, 4};
    gWorldObjects[3].destMap = 5;
    gWorldObjects[3].destX = 6;
    gWorldObjects[3].destY = 7;
    gWorldObjects[3].reserved = 200;
    // This object keeps a positive id, so only its removed flag tells the save to pass over it.
    InitWorldObject(&gWorldObjects[5], 5, 2, 0, 0, 0, 0);
    gWorldObjects[5].removed = 1;  // gone: not written
    InitWorldObject(&gWorldObjects[7], 8, 1, 0, 1, 0, 0);
}

void FillDoors() {
    FreeAll(&gDoors);
    // The last two values, opening 1 and frame 3, have no place in the 16-byte record, which is
    // filled by four 32-bit numbers: id, kind, lock and sound.
    gDoors[3] = DoorRecord{3, 2, 5, 41, 1, 3};
    gDoors[7] = DoorRecord{8, 1, 0, 0, 0, 0};
}

// One row per kind of section. The tables have different record types, so std::function hides them
// and a single test body can run over every format.
struct Format {
    const char* name;
    const char* magic;
    const char* key;
    // Bytes of one record without its frame. A lever takes 4 for the id, 4 one-byte fields, 4 each
    // for extra and effect type, and 16 each for arguments and hotspot: 48.
    size_t recordSize;
    std::function<void()> fill;          // records in slots 3 and 7 (objects: and a removed one in 5)
    // Building this text overwrites the live table, so call it before fill and keep the string.
    std::function<std::string()> readBack;  // the table as the written section must read back
    std::function<void(ByteWriter&)> save;
    std::function<bool(const std::vector<uint8_t>&)> load;
    std::function<std::string()> describe;
    // The word used in the log lines, which can differ from name: portcullises are logged as
    // "portcullis doors".
    const char* noun;
};

// Keeps only the pointer, so each call describes the table as it is at that moment. The tables are
// globals and outlive the returned function.
template <typename Table>
std::function<std::string()> Describer(const Table* table) {
    return [table] { return DescribeTable(*table); };
}

// Records from slots 3 and 7 come back in slots 0 and 1; everything else is free.
template <typename Table>
std::string Packed(Table* table) {
    // The used records are copied out first because FreeAll clears the very table they come from.
    std::vector<typename Table::value_type> used;
    for (const auto& record : *table) {
        // Looks at the id alone. A removed object with a positive id would be kept, so a caller
        // has to free that slot beforehand.
        if (record.id > 0) used.push_back(record);
    }
    FreeAll(table);
    for (size_t i = 0; i < used.size(); ++i) (*table)[i] = used[i];
    return DescribeTable(*table);
}

// The values of a row follow the field order of Format. Each readBack refills its table first, so
// its result does not depend on what ran before.
std::vector<Format> Formats() {
    return {
        {"levers", "ZLV", kLeversKey, 48, FillLevers, [] { FillLevers(); return Packed(&gLevers); },
         SaveLeversSectionBytes, [](const std::vector<uint8_t>& b) { return LoadLeversSectionBytes(b.data(), b.size()); },
         Describer(&gLevers), "levers"},
        {"portcullises", "ZPC", kPortcullisesKey, 28, FillPortcullises,
         [] {
             FillPortcullises();
             // Direction and tick are not stored. The 28 bytes are used up by the id, four
             // one-byte fields, the effect type and its four arguments.
             gPortcullises[3].direction = 0;  // reads back still at its frame
             gPortcullises[3].tick = 0;
             return Packed(&gPortcullises);
         },
         SavePortcullisSectionBytes,
         [](const std::vector<uint8_t>& b) { return LoadPortcullisSectionBytes(b.data(), b.size()); },
         Describer(&gPortcullises), "portcullis doors"},
        {"fountains", "ZFT", kFountainsKey, 28, FillFountains, [] { FillFountains(); return Packed(&gFountains); },
         SaveFountainsSectionBytes,
         [](const std::vector<uint8_t>& b) { return LoadFountainsSectionBytes(b.data(), b.size()); },
         Describer(&gFountains), "fountains"},
        {"locks", "ZLK", kLocksKey, 15, FillLocks, [] { FillLocks(); return Packed(&gLocks); }, SaveLocksSectionBytes,
         [](const std::vector<uint8_t>& b) { return LoadLocksSectionBytes(b.data(), b.size()); }, Describer(&gLocks),
         "locks"},
        {"objects", "ZOB", kObjectsKey, 53, FillObjects,
         [] {
             FillObjects();
             // Packed would otherwise keep the removed object and expect three records where the
             // section holds two.
             gWorldObjects[5].id = -1;
             return Packed(&gWorldObjects);
         },
         SaveObjectsSectionBytes,
         [](const std::vector<uint8_t>& b) { return LoadObjectsSectionBytes(b.data(), b.size()); },
         Describer(&gWorldObjects), "objects"},
        {"doors", "ZDR", kDoorsKey, 16, FillDoors,
         [] {
             FillDoors();
             // Called for its effect on the table; the returned text is dropped because it still
             // shows opening 1 and frame 3, carried from slot 3 to slot 0. At load time slot 0 was
             // cleared by the fill, so both must be 0 in the expected text.
             Packed(&gDoors);
             // Only id, kind, lock and sound come from the file; slots 0 and 1 keep their run-time fields.
             gDoors[0].opening = 0;
             gDoors[0].frame = 0;
             return DescribeTable(gDoors);
         },
         SaveDoorsSectionBytes, [](const std::vector<uint8_t>& b) { return LoadDoorsSectionBytes(b.data(), b.size()); },
         Describer(&gDoors), "doors"},
    };
}

TEST(ObjectSections, EveryFormatRoundTripsIntoSlotsFromZero) {
    for (const Format& f : Formats()) {
        SCOPED_TRACE(f.name);
        // Taken before the fill, since readBack leaves the table packed and the save has to start
        // from slots 3 and 7.
        const std::string expected = f.readBack();
        f.fill();
        StartLogCapture();
        ByteWriter w;
        f.save(w);
        EXPECT_TRUE(LogContains(std::string("INFO: CONTENT_IO: Saved 2 ") + f.noun));
        const section_fixture::Section written = SplitSection(w.bytes, f.magic, f.key);
        // Two sizes for objects as well, which shows that the removed one in slot 5 was not
        // written.
        EXPECT_EQ(RecordSizes(written), (std::vector<size_t>{f.recordSize, f.recordSize}));
        EXPECT_EQ(written.header.count, 2u);
        EXPECT_EQ(written.header.version, 1);

        // Full slots are needed here, or the empty section would have nothing to free.
        f.fill();
        ASSERT_TRUE(f.load(BuildSection(f.magic, 1, f.key, {})));
        EXPECT_TRUE(LogContains(std::string("INFO: CONTENT_IO: Loaded 0 ") + f.noun));
        EXPECT_EQ(f.describe(), "") << "an empty section frees every slot";
        ASSERT_TRUE(f.load(w.bytes));
        EXPECT_TRUE(LogContains(std::string("INFO: CONTENT_IO: Loaded 2 ") + f.noun));
        StopLogCapture();
        EXPECT_EQ(f.describe(), expected);

        // A record one byte short of its fields ends the reading; a wrong magic changes nothing.
        Record shortRecord = written.records[1];
        shortRecord.pop_back();
        // The good record after the short one must not be read either: the load still succeeds,
        // but only the first record arrives.
        const std::vector<uint8_t> damaged =
            BuildSection(f.magic, 1, f.key, {written.records[0], shortRecord, written.records[1]});
        ASSERT_TRUE(f.load(damaged));
        const std::string firstOnly = f.describe();
        // Adding 1 to the position keeps the newline, so the text matches a table with one used
        // slot.
        EXPECT_EQ(firstOnly, expected.substr(0, expected.find('\n') + 1));
        std::vector<uint8_t> wrong = w.bytes;
        // Flips the lowest bit of the third magic letter, turning for example 'V' (0x56) into 'W'
        // (0x57).
        wrong[2] ^= 1;
        EXPECT_FALSE(f.load(wrong));
        EXPECT_EQ(f.describe(), firstOnly);
    }
}

// Builds records byte by byte to store flag values that the fill functions do not use. Flags such
// as 7 or 2 become 1, while a lever's state keeps its stored 9.
TEST(ObjectSections, FlagsAreReadAsZeroOrOne) {
    Record lever(48, 0);
    lever[0] = 1;
    lever[5] = 9;  // on: kept as stored
    lever[6] = 7;  // jammed
    lever[7] = 2;  // reversible
    const std::vector<uint8_t> levers = BuildSection("ZLV", 1, kLeversKey, {lever});
    ASSERT_TRUE(LoadLeversSectionBytes(levers.data(), levers.size()));
    EXPECT_EQ(gLevers[0].state, 9);
    EXPECT_EQ(gLevers[0].jammed, 1);
    EXPECT_EQ(gLevers[0].reversible, 1);

    // The offsets follow the field order: four 32-bit numbers fill bytes 0 to 15, facing is 16,
    // passable 17, kind 18 to 21 and the destination flag 22. Click area and destination end at
    // byte 50, reserved is 51 and removed 52.
    Record object(53, 0);
    object[0] = 1;
    object[17] = 5;  // passable
    object[22] = 6;  // has destination
    object[52] = 3;  // removed
    const std::vector<uint8_t> objects = BuildSection("ZOB", 1, kObjectsKey, {object});
    ASSERT_TRUE(LoadObjectsSectionBytes(objects.data(), objects.size()));
    EXPECT_EQ(gWorldObjects[0].passable, 1);
    EXPECT_EQ(gWorldObjects[0].hasDestination, 1);
    // Loading keeps a removed object in its slot with the flag set; it is the save that leaves
    // such objects out.
    EXPECT_EQ(gWorldObjects[0].removed, 1);

    Record lock(15, 0);
    lock[0] = 1;
    lock[14] = 200;
    const std::vector<uint8_t> locks = BuildSection("ZLK", 1, kLocksKey, {lock});
    ASSERT_TRUE(LoadLocksSectionBytes(locks.data(), locks.size()));
    EXPECT_EQ(gLocks[0].unlocked, 1);
}

TEST(ObjectSections, ADoorKeepsItsRunTimeFieldsAndAFullTableDropsTheRest) {
    FreeAll(&gDoors);
    // Set after FreeAll, which would clear them. The loader must replace the other door fields in
    // slot 0 and leave these two alone.
    gDoors[0].opening = 1;
    gDoors[0].frame = 4;
    std::vector<Record> records;
    // Writes two records more than the table holds. Ids start at 1, so the record with id i lands
    // in slot i - 1 and the last slot ends up with id kDoorSlots.
    for (int i = 1; i <= kDoorSlots + 2; ++i) {
        ByteWriter w;
        for (int32_t v : {i, 2, 3, 4}) WriteI32(w, v);
        records.push_back(w.bytes);
    }
    const std::vector<uint8_t> bytes = BuildSection("ZDR", 1, kDoorsKey, records);
    StartLogCapture();
    ASSERT_TRUE(LoadDoorsSectionBytes(bytes.data(), bytes.size()));
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 299 doors"));
    StopLogCapture();
    EXPECT_EQ(gDoors[0].id, 1);
    EXPECT_EQ(gDoors[0].opening, 1);
    EXPECT_EQ(gDoors[0].frame, 4);
    EXPECT_EQ(gDoors[0].openSound, 4);
    EXPECT_EQ(gDoors[kDoorSlots - 1].id, kDoorSlots);
}

TEST(ObjectSections, SectionFiles) {
    archive_fixture::TempDir dir;
    struct Case {
        bool (*save)(const char*);
        bool (*load)(const char*);
    };
    const Case cases[] = {{SaveLeversSection, LoadLeversSection},       {SavePortcullisSection, LoadPortcullisSection},
                          {SaveFountainsSection, LoadFountainsSection}, {SaveLocksSection, LoadLocksSection},
                          {SaveObjectsSection, LoadObjectsSection},     {SaveDoorsSection, LoadDoorsSection}};
    // Only the locks are filled, as their ids are checked at the end. The failed save and load
    // come before the good save, so these records also show that a failure leaves the table alone.
    FillLocks();
    for (const Case& c : cases) {
        EXPECT_FALSE(c.save((dir / "missing/section").c_str()));
        EXPECT_FALSE(c.load((dir / "none").c_str()));
        // Every format reuses this path, so each save must replace the file before it; otherwise
        // the load would meet another section's magic and fail.
        ASSERT_TRUE(c.save((dir / "section").c_str()));
        ASSERT_TRUE(c.load((dir / "section").c_str()));
    }
    EXPECT_EQ(gLocks[0].id, 3);
    EXPECT_EQ(gLocks[1].id, 9);
    EXPECT_EQ(gLocks[2].id, -1);
}

}  // namespace
