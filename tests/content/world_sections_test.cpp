// Encounters, chests, teleports and events sections: round trips, table rules and damaged records.
#include "content/world_sections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>

#include "assets/archive_fixture.h"
#include "assets/gfx_registry.h"
#include "content/section_fixture.h"
#include "core/paths.h"
#include "support/log_capture.h"
#include "world/doors_chests.h"
#include "world/encounters.h"
#include "world/teleports_objects.h"

namespace {

using section_fixture::BuildSection;
using section_fixture::Record;
using section_fixture::RecordSizes;
using section_fixture::SplitSection;

// Checks that the world tables survive being written to sections and read back, and that damaged
// or odd records are handled by fixed rules. Fill functions put known records with gaps into the
// global tables, describe functions turn a table into text for comparing, and byte builders make
// raw records the writers would not produce. One list of formats drives the common round trip; the
// remaining tests cover what differs, such as appending, older chest records and text limits. The
// tables are global, so the fixture clears them before each test. This block stands in for a
// built-in one that no encounter may free.
MonsterGroupBlock gStaticBlock;

// The comma behind each value keeps neighbours apart, so 1 and 23 can't read the same as 12 and 3.
template <size_t N>
void Put(std::ostringstream& out, const std::array<int32_t, N>& values) {
    for (int32_t v : values) out << v << ',';
}

// The stored fields of the used records, in slot order.
std::string DescribeEncounters() {
    // Slot numbers are left out, so a record that moves to another slot on loading still compares
    // equal. The 8-bit fields are cast to int because a stream would print them as characters.
    std::ostringstream out;
    for (const EncounterRecord& e : gEncounters) {
        if (e.id < 1) continue;
        out << e.id << ' ' << int(e.map) << ' ' << e.x << ' ' << e.y << ' ' << int(e.done) << ' ' << e.eventAfterBattle
            << " [";
        // An encounter without a block prints empty brackets, which differs from a block full of
        // zeros.
        if (e.groups) {
            Put(out, e.groups->actorIds);
            Put(out, e.groups->percents);
            Put(out, e.groups->minCounts);
            Put(out, e.groups->maxCounts);
        }
        out << "]\n";
    }
    return out.str();
}

std::string DescribeChests() {
    std::ostringstream out;
    // Takes in the run-time gold as well as its range, so a chest that loses its current gold on
    // the way does not compare equal.
    for (const ChestRecord& c : gChests) {
        if (c.id < 1) continue;
        out << c.id << ' ' << c.map << ' ' << c.x << ' ' << c.y << ' ' << int(c.side) << ' ' << int(c.opened) << ' '
            << c.lock << ' ' << c.goldMin << ' ' << c.goldMax << ' ' << c.gold << ' ';
        Put(out, c.itemIds);
        for (uint8_t n : c.itemCounts) out << int(n) << ',';
        out << ' ' << c.picture << ' ' << c.hoverRect[0] << ',' << c.hoverRect[1] << ',' << c.hoverRect[2] << ','
            << c.hoverRect[3] << '\n';
    }
    return out.str();
}

// Prints the arrival sound too, although the section does not hold it; the expected text has to be
// made with that field at 0.
std::string DescribeTeleports() {
    std::ostringstream out;
    for (const TeleportRecord& t : gTeleports) {
        if (t.id < 1) continue;
        out << t.id << ' ' << t.destMap << ' ' << t.destX << ' ' << t.destY << ' ' << int(t.ask) << ' '
            << int(t.animated) << " '" << t.text << "' " << int(t.portalSet) << ' ' << t.departureSound << ' '
            << t.arrivalSound << '\n';
    }
    return out.str();
}

// The done flag and the timer are printed but not stored, so expected texts need both at 0.
std::string DescribeEvents(const EventTable& table) {
    std::ostringstream out;
    for (const EventRecord* e : table) {
        if (!e) continue;
        out << e->id << ' ' << int(e->flag) << ' ' << e->map << ' ' << e->x << ' ' << e->y << ' ' << e->width << ' '
            << e->height << ' ' << int(e->once) << ' ' << int(e->done) << ' ' << e->timer << ' ' << e->page << ' ';
        Put(out, e->reserved);
        out << e->encounter << ' ';
        Put(out, e->itemIds);
        Put(out, e->itemCounts);
        out << int(e->kind) << ' ' << int(e->scoutDifficulty) << " texts";
        // A missing text prints as "-" and an empty one as nothing, so an empty page can't pass
        // for an absent one.
        for (const auto& text : e->texts) out << '|' << (text ? text.get() : "-");
        out << '\n';
    }
    return out.str();
}

// Works for the tables that hold records by value, where an id above 0 marks a used slot.
template <typename Table>
std::vector<int> UsedSlots(const Table& table) {
    std::vector<int> used;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].id > 0) used.push_back(static_cast<int>(i));
    }
    return used;
}

// Event tables hold pointers, so a used slot is a non-null one and the id plays no part.
std::vector<int> UsedEventSlots(const EventTable& table) {
    std::vector<int> used;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i]) used.push_back(static_cast<int>(i));
    }
    return used;
}

void ClearChests() {
    for (ChestRecord& chest : gChests) chest = ChestRecord{};
}

void ClearTeleports() {
    for (TeleportRecord& teleport : gTeleports) teleport = TeleportRecord{};
}

void ClearAllEvents() {
    ClearEventTable(&gSearchEvents);
    ClearEventTable(&gAreaEvents);
    ClearEventTable(&gScoutEvents);
}

// Gives the four arrays different runs so that swapped arrays show: seed 5 starts them at 5, 10, 0
// and 5000. The negative minimum counts check that the sign is kept.
void FillBlock(MonsterGroupBlock* block, int32_t seed) {
    for (int i = 0; i < kMonsterGroupValues; ++i) {
        block->actorIds[i] = seed + i;
        block->percents[i] = seed * 2 + i;
        block->minCounts[i] = -i;
        block->maxCounts[i] = seed * 1000 + i;
    }
}

// The block is on the heap, and the caller must pass it on with the owned flag set, so that
// clearing the encounters frees it.
MonsterGroupBlock* NewBlock(int32_t seed) {
    MonsterGroupBlock* block = new MonsterGroupBlock;
    FillBlock(block, seed);
    return block;
}

void FillEncounters() {
    // Has to come first: it releases the block an earlier fill left in slot 0, which the
    // assignment below would otherwise lose.
    ClearEncounters();
    gEncounters[0] = EncounterRecord{7, nullptr, 0, 3, 10, 11, 1, 40};
    SetEncounterGroups(&gEncounters[0], NewBlock(5), true);
    gEncounters[1] = EncounterRecord{8, nullptr, 0, 255, -1, 298, 0, 0};  // no block: not written
    gEncounters[3] = EncounterRecord{9, nullptr, 0, 1, 2, 3, 0, -5};
    FillBlock(&gStaticBlock, 0);
    // Passing false keeps the table from deleting a block that was not made with new.
    SetEncounterGroups(&gEncounters[3], &gStaticBlock, false);  // a built-in block
}

void FillChests() {
    ClearChests();
    InitChestRecord(&gChests[1], 4, 2, 5, 6, 3, 1, 12, 10, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 99}, 5);
    // Gold and the rectangle are set after the init call, which takes neither as an argument.
    gChests[1].gold = 17;
    // These values are exact in binary floating point, so they come back unchanged and print the
    // same.
    gChests[1].hoverRect = {1.5f, -2.25f, 100.0f, 90.5f};
    InitChestRecord(&gChests[4], 5, 3, 0, 0, 0, 0, 0, 0, 0, {}, {}, 0);
    // The lower gold bound is above the upper one, and the round trip must keep both as they are.
    InitChestRecord(&gChests[6], 6, 3, 1, 1, 2, 0, 0, 50, 49, {}, {}, 900);
}

void FillTeleports() {
    ClearTeleports();
    gTeleports[2] = TeleportRecord{3, 4, 5, 6, 1, 0, "Go through?", 7, 8, 9};
    gTeleports[5] = TeleportRecord{4, 1, 0, 0, 0, 1, "", 255, -1, -1};
    gTeleports[9] = TeleportRecord{5, 2, 1, 1, 1, 1, "", 0, 35, 0};
    // Initialising from "" left the array zeroed, so filling all but the last byte gives the
    // longest text that still ends in a zero.
    std::memset(gTeleports[9].text, 'x', kTeleportTextSize - 1);
}

void FillEvents(EventTable* table, uint8_t kind) {
    ClearEventTable(table);
    // The three events cover no text, a few texts and a full set. The constructor call is the same
    // for the three tables, so the kind is set by hand afterwards.
    EventRecord* bare = NewAreaEvent(1, 11, 2, 3, 4, 5, 6, 1);
    bare->kind = kind;
    bare->done = 1;  // never stored
    bare->timer = 90;
    // The four bytes of the first value differ, so a wrong byte order would change it.
    bare->reserved = {0x01020304, -7};
    bare->encounter = 12;
    bare->scoutDifficulty = 30;
    for (int i = 0; i < kEventItems; ++i) {
        bare->itemIds[i] = 100 + i;
        bare->itemCounts[i] = i;
    }
    EventRecord* talky = NewAreaEvent(0, 12, 1, 0, 0, 1, 1, 0);
    talky->kind = kind;
    AddEventText(talky, "First page");
    // An empty page in the middle must survive and must not be taken for the end of the list.
    AddEventText(talky, "");
    AddEventText(talky, "Third | page");
    EventRecord* full = NewAreaEvent(1, 13, 1, 0, 0, 1, 1, 0);
    full->kind = kind;
    for (int i = 0; i < kEventTexts; ++i) AddEventText(full, std::to_string(i).c_str());
    (*table)[0] = bare;
    (*table)[4] = talky;
    (*table)[998] = full;
}

// Sets up empty tables and a small picture registry, because chest pictures are stored by name and
// need registered names to resolve. The teardown clears the encounters and events, whose blocks
// and records are allocated.
class WorldSections : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGfxRegistry();
        RegisterGfx(5, "chest_oak", 0, GFX_SOURCE_NONE, nullptr, nullptr, 0, SPRITE_SINGLE, 0, 0, 0);
        // The same name under a second number: a chest with picture 5 must come back as 5, so the
        // name has to resolve to the first of the two.
        RegisterGfx(9, "chest_oak", 0, GFX_SOURCE_NONE, nullptr, nullptr, 0, SPRITE_SINGLE, 0, 0, 0);
        ClearEncounters();
        ClearChests();
        ClearTeleports();
        ClearAllEvents();
    }
    void TearDown() override {
        StopLogCapture();
        ClearEncounters();
        ClearAllEvents();
        ResetGfxRegistry();
    }
};

// One row of the common round trip: how to fill, save, load and inspect a format, with the record
// sizes and log lines it must give. The functions work on the global tables, so the order in which
// they are called matters.
struct Format {
    const char* name;
    std::function<void()> fill;                 // records with gaps, some with fields reading resets
    std::function<std::string()> readBack;      // what reading the written section must give
    std::function<void(ByteWriter&)> save;
    std::function<bool(const std::vector<uint8_t>&)> load;
    std::function<std::vector<int>()> used;
    std::function<std::string()> describe;
    const char* magic;
    const char* key;
    std::vector<size_t> recordSizes;
    std::string savedLine;
    std::string loadedLine;
};

std::vector<Format> Formats() {
    // Builds the row for one event table; the three tables differ only in magic, table and kind.
    // The inner functions capture by value because they run after this call has returned.
    auto events = [](const char* magic, EventTable* table, uint8_t kind) {
        return Format{magic,
                      [=] { FillEvents(table, kind); },
                      [=] {
                          // Fills the table again to make the expected text, so it overwrites
                          // whatever was there and must not run between a load and its check.
                          FillEvents(table, kind);
                          (*table)[0]->done = 0;  // never stored; the timer is run-time state
                          (*table)[0]->timer = 0;
                          return DescribeEvents(*table);
                      },
                      [=](ByteWriter& w) { SaveEventsSectionBytes(w, table, kEventSlots, magic); },
                      [=](const std::vector<uint8_t>& b) {
                          return LoadEventsSectionBytes(b.data(), b.size(), table, kEventSlots, magic);
                      },
                      [=] { return UsedEventSlots(*table); },
                      [=] { return DescribeEvents(*table); },
                      magic,
                      kEventsKey,
                      // no text; 3 texts of 10, 0 and 12; 99 texts "0" to "98"
                      {114, 114 + 12 + 2 + 14, 114 + 99 * 2 + 10 + 89 * 2},
                      std::string("INFO: CONTENT_IO: Saved 3 events (") + magic + ")",
                      std::string("INFO: CONTENT_IO: Loaded 3 events (") + magic + ")"};
    };
    // The sizes follow from the stored fields. An encounter is 14 bytes of head, 576 of groups and
    // 4 for the event after the battle, 594 in all. A chest without a picture name is 101 bytes,
    // and the 9 letters of "chest_oak" come on top.
    return {
        {"encounters", FillEncounters,
         [] {
             FillEncounters();
             // The flag was 1 when written, but a loaded encounter starts as not done.
             gEncounters[0].done = 0;
             // An id below 1 makes the describe function pass over the record, as the reader will
             // not bring it back.
             gEncounters[1].id = -1;  // without a block: neither written nor counted
             return DescribeEncounters();
         },
         [](ByteWriter& w) { SaveEncountersSectionBytes(w, "enc.zke"); },
         [](const std::vector<uint8_t>& b) { return LoadEncountersSectionBytes(b.data(), b.size(), "enc.zke", true); },
         [] { return UsedSlots(gEncounters); }, DescribeEncounters, "ZKE", kEncountersKey, {594, 594},
         "INFO: CONTENT_IO: Saved 2 encounters to enc.zke", "INFO: CONTENT_IO: Loaded 2 encounters from enc.zke"},
        {"chests", FillChests,
         [] {
             FillChests();
             gChests[6].picture = 0;  // outside 1..866: written without a name
             return DescribeChests();
         },
         [](ByteWriter& w) { SaveChestsSectionBytes(w, "c.zkc"); },
         [](const std::vector<uint8_t>& b) { return LoadChestsSectionBytes(b.data(), b.size(), "c.zkc", true); },
         [] { return UsedSlots(gChests); }, DescribeChests, "ZKC", kChestsKey, {101 + 9, 101, 101},
         "INFO: CONTENT_IO: Saved 3 chests to c.zkc", "INFO: CONTENT_IO: Loaded 3 chests from c.zkc"},
        {"teleports", FillTeleports,
         [] {
             FillTeleports();
             // Setting the unused slots as well does no harm, since they are not printed.
             for (TeleportRecord& t : gTeleports) t.arrivalSound = 0;  // no file holds it
             return DescribeTeleports();
         },
         [](ByteWriter& w) { SaveTeleportsSectionBytes(w); },
         [](const std::vector<uint8_t>& b) { return LoadTeleportsSectionBytes(b.data(), b.size()); },
         [] { return UsedSlots(gTeleports); }, DescribeTeleports, "ZKT", kTeleportsKey, {1022, 1022, 1022},
         "INFO: CONTENT_IO: Saved 3 teleports", "INFO: CONTENT_IO: Loaded 3 teleports"},
        events("EVS", &gSearchEvents, EVENT_SEARCH),
        events("EVA", &gAreaEvents, EVENT_AREA),
        events("EVO", &gScoutEvents, EVENT_SCOUTING),
    };
}

TEST_F(WorldSections, EveryFormatRoundTripsIntoSlotsFromZero) {
    for (const Format& f : Formats()) {
        SCOPED_TRACE(f.name);
        // Taken before the fill, because it changes the same tables: it would otherwise put the
        // expected state in place of the one to be saved.
        const std::string expected = f.readBack();
        f.fill();
        StartLogCapture();
        ByteWriter w;
        f.save(w);
        EXPECT_TRUE(LogContains(f.savedLine));
        const section_fixture::Section written = SplitSection(w.bytes, f.magic, f.key);
        EXPECT_EQ(RecordSizes(written), f.recordSizes);
        // The header must count the records written and not the filled slots: two for the
        // encounters, although three slots have an id.
        EXPECT_EQ(written.header.count, f.recordSizes.size());

        // Changed after writing: other records in the first slots.
        f.fill();
        // An empty section must clear the table. The check below confirms it, so what is found
        // after the real load can only come from the written bytes.
        f.load(BuildSection(f.magic, 1, f.key, {}));
        ASSERT_EQ(f.describe(), "");
        ASSERT_TRUE(f.load(w.bytes));
        EXPECT_TRUE(LogContains(f.loadedLine));
        StopLogCapture();
        EXPECT_EQ(f.describe(), expected);
        std::vector<int> slots(f.recordSizes.size());
        // The gaps are not stored: encounters from slots 0 and 3 come back in 0 and 1, chests from
        // 1, 4 and 6 in 0, 1 and 2.
        for (size_t i = 0; i < slots.size(); ++i) slots[i] = static_cast<int>(i);
        EXPECT_EQ(f.used(), slots);
    }
}

// Writes a full record and then cuts it to the given size. 594 is complete, 590 drops just the
// last field, and 589 ends inside the group values.
Record EncounterBytes(int32_t id, int32_t actor, size_t size = 594) {
    ByteWriter w;
    WriteI32(w, id);
    WriteU8(w, 2);
    WriteI32(w, 3);
    WriteI32(w, 4);
    // Stored as done, which the reader must not take over.
    WriteU8(w, 1);
    // The four arrays follow one another, so value 0 is the first actor id and the others are 0.
    for (int i = 0; i < 4 * kMonsterGroupValues; ++i) WriteI32(w, i == 0 ? actor : 0);
    WriteI32(w, 77);
    w.bytes.resize(size);
    return w.bytes;
}

// Appending puts records behind those present: the static one in slot 0, the first section in 1,
// the second in 2 and 3. The blocks read from a section belong to their encounters, the static one
// does not.
TEST_F(WorldSections, EncountersAppendWithoutClearFirstAndOwnTheirBlocks) {
    FillBlock(&gStaticBlock, 1);
    ASSERT_EQ(AddEncounter(1, 0, 0, &gStaticBlock), 1);  // a built-in with a static block
    const std::vector<uint8_t> first = BuildSection("ZKE", 1, kEncountersKey, {EncounterBytes(10, 5)});
    const std::vector<uint8_t> second =
        BuildSection("ZKE", 1, kEncountersKey, {EncounterBytes(20, 6), EncounterBytes(21, 7, 590)});

    ASSERT_TRUE(LoadEncountersSectionBytes(first.data(), first.size(), "a", false));
    ASSERT_TRUE(LoadEncountersSectionBytes(second.data(), second.size(), "b", false));
    EXPECT_EQ(UsedSlots(gEncounters), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(gEncounters[0].groups, &gStaticBlock);
    EXPECT_EQ(gEncounters[1].id, 10);
    EXPECT_EQ(gEncounters[1].done, 0);
    // The flag tells the clearing code to delete this block; slot 0 must not carry it.
    EXPECT_EQ(gEncounters[1].groupsOwned, 1);
    EXPECT_EQ(gEncounters[1].groups->actorIds[0], 5);
    EXPECT_EQ(gEncounters[2].eventAfterBattle, 77);
    EXPECT_EQ(gEncounters[3].id, 21);
    EXPECT_EQ(gEncounters[3].eventAfterBattle, 0) << "a 590-byte record has no event after the battle";
    EXPECT_EQ(gEncounters[3].groups->actorIds[0], 7);

    // Clear first frees the blocks read before (ASan checks) and leaves the static one alone.
    ASSERT_TRUE(LoadEncountersSectionBytes(second.data(), second.size(), "b", true));
    EXPECT_EQ(UsedSlots(gEncounters), (std::vector<int>{0, 1}));
    EXPECT_EQ(gEncounters[0].id, 20);
    // The first value is still the seed 1, so clearing the table neither freed nor rewrote the
    // static block.
    EXPECT_EQ(gStaticBlock.actorIds[0], 1);
    // Slot 2 was used before the second load. Its pointer must be reset, or a later clear would
    // free the same block again.
    EXPECT_EQ(gEncounters[2].groups, nullptr);
}

// The fields add up to 104 bytes: 16 for id and position, 2 flags, 16 for lock and gold, 40 item
// ids, 10 counts, 4 for the picture number and 16 for the rectangle. The picture therefore starts
// at offset 84, the same place as the name in version 2.
Record ChestV1Bytes(int32_t id, uint32_t picture) {
    ByteWriter w;
    for (int32_t v : {id, 2, 3, 4}) WriteI32(w, v);
    WriteU8(w, 1);
    WriteU8(w, 5);  // opened, read as 1
    // Lock, lower gold bound, upper gold bound and current gold, in this order.
    for (int32_t v : {0, 10, 20, -1}) WriteI32(w, v);
    for (int i = 0; i < kChestItems; ++i) WriteI32(w, 40 + i);
    for (int i = 0; i < kChestItems; ++i) WriteU8(w, static_cast<uint8_t>(i));
    WriteU32(w, picture);
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f}) WriteF32(w, v);
    return w.bytes;
}

TEST_F(WorldSections, VersionOneChestsReadThePictureAsANumberAndAreWrittenAsVersionTwo) {
    const std::vector<uint8_t> v1 = BuildSection("ZKC", 1, kChestsKey, {ChestV1Bytes(3, 5), ChestV1Bytes(4, 700)});
    EXPECT_EQ(RecordSizes(SplitSection(v1, "ZKC", kChestsKey)), (std::vector<size_t>{104, 104}));
    ASSERT_TRUE(LoadChestsSectionBytes(v1.data(), v1.size(), "old", true));
    EXPECT_EQ(gChests[0].picture, 5u);
    // Version 1 takes the number as it stands, even though no picture 700 is registered; it is
    // lost only when the chest is written again.
    EXPECT_EQ(gChests[1].picture, 700u);
    EXPECT_EQ(gChests[0].opened, 1);
    // The builder writes 40 + i, so the last of the ten items is 49.
    EXPECT_EQ(gChests[0].itemIds[9], 49);
    EXPECT_EQ(gChests[0].hoverRect[3], 4.0f);
    EXPECT_EQ(gChests[2].id, -1);

    ByteWriter w;
    SaveChestsSectionBytes(w, "new");
    const section_fixture::Section again = SplitSection(w.bytes, "ZKC", kChestsKey);
    EXPECT_EQ(again.header.version, 2);
    // The 4-byte number becomes a length byte and a name: 104 - 4 + 1 = 101, plus 9 for
    // "chest_oak". The second chest has an empty name.
    EXPECT_EQ(RecordSizes(again), (std::vector<size_t>{101 + 9, 101})) << "700 names no registered picture";
    ASSERT_TRUE(LoadChestsSectionBytes(w.bytes.data(), w.bytes.size(), "new", true));
    EXPECT_EQ(gChests[0].picture, 5u);
    // An empty name reads back as picture 0, while the fields around it stay intact.
    EXPECT_EQ(gChests[1].picture, 0u);
    EXPECT_EQ(gChests[1].itemCounts[9], 9);
}

TEST_F(WorldSections, ChestsWithoutClearFirstGoIntoFreeSlots) {
    FillChests();  // slots 1, 4, 6
    const std::vector<uint8_t> bytes = BuildSection("ZKC", 1, kChestsKey, {ChestV1Bytes(30, 0), ChestV1Bytes(31, 0)});
    ASSERT_TRUE(LoadChestsSectionBytes(bytes.data(), bytes.size(), "more", false));
    // The new chests take the gaps at 0 and 2 in the order they were read, and the chests already
    // there keep their slots and contents.
    EXPECT_EQ(UsedSlots(gChests), (std::vector<int>{0, 1, 2, 4, 6}));
    EXPECT_EQ(gChests[0].id, 30);
    EXPECT_EQ(gChests[2].id, 31);
    EXPECT_EQ(gChests[1].id, 4);
}

// The text field has a fixed size and is filled completely, so with a letter as fill it has no
// terminator. The other fields take 23 bytes, which leaves 999 of the record's 1022 for the text.
Record TeleportBytes(int32_t id, char fill) {
    ByteWriter w;
    for (int32_t v : {id, 2, 3, 4}) WriteI32(w, v);
    WriteU8(w, 9);  // ask, read as 1
    WriteU8(w, 0);
    for (int i = 0; i < kTeleportTextSize; ++i) WriteU8(w, static_cast<uint8_t>(fill));
    WriteU8(w, 6);
    WriteI32(w, 35);
    return w.bytes;
}

TEST_F(WorldSections, TeleportsLogTheStoredCountAndTerminateTheirText) {
    FillTeleports();
    // With this one, slots 0, 2, 5 and 9 are in use. After the load only 0 and 1 are, so the
    // section replaces the table and does not append.
    gTeleports[0] = TeleportRecord{50, 1, 1, 1, 0, 0, "", 1, 2, 3};
    // Three counted, two present; the text field holds no zero.
    const std::vector<uint8_t> bytes =
        BuildSection("ZKT", 1, kTeleportsKey, {TeleportBytes(1, 'A'), TeleportBytes(2, 'B')}, 3);
    StartLogCapture();
    ASSERT_TRUE(LoadTeleportsSectionBytes(bytes.data(), bytes.size()));
    // This line repeats the header's count and not the number of records found, unlike the
    // encounter and event lines, which give what was taken.
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 3 teleports"));
    EXPECT_EQ(UsedSlots(gTeleports), (std::vector<int>{0, 1}));
    const TeleportRecord& t = gTeleports[0];
    // The reader must put a zero into the last byte, so one of the stored letters is given up.
    EXPECT_EQ(std::strlen(t.text), static_cast<size_t>(kTeleportTextSize - 1));
    EXPECT_EQ(t.text[0], 'A');
    EXPECT_EQ(t.ask, 1);
    EXPECT_EQ(t.portalSet, 6);
    EXPECT_EQ(t.departureSound, 35);
    EXPECT_EQ(t.arrivalSound, 0);
}

// Without texts the record has 114 bytes: 4 for the id, 1 flag, 20 for map and area, 2 flags, 8
// reserved, 76 for the encounter and nine item pairs, and 3 single bytes. Each text adds its
// length and 2 bytes.
Record EventBytes(int32_t id, uint8_t kind, const std::vector<std::string>& texts, int textCount = -1) {
    ByteWriter w;
    WriteI32(w, id);
    WriteU8(w, 1);
    for (int32_t v : {1, 2, 3, 4, 5}) WriteI32(w, v);
    WriteU8(w, 3);  // once, read as 1
    WriteU8(w, 1);  // done, not read
    for (int i = 0; i < 8; ++i) WriteU8(w, static_cast<uint8_t>(i));
    // Numbers the values in stored order: 0 is the encounter, 1 to 9 are the item ids and 10 to 18
    // the item counts.
    for (int i = 0; i < 1 + 2 * kEventItems; ++i) WriteI32(w, i);
    WriteU8(w, kind);
    WriteU8(w, 40);
    // The count is a single byte, so a record can announce more texts than an event keeps.
    WriteU8(w, static_cast<uint8_t>(textCount < 0 ? texts.size() : textCount));
    for (const std::string& text : texts) {
        WriteU16(w, static_cast<uint16_t>(text.size()));
        WriteBytes(w, text.data(), text.size());
    }
    return w.bytes;
}

TEST_F(WorldSections, EventSectionsReplaceTheTable) {
    FillEvents(&gAreaEvents, EVENT_AREA);
    std::vector<std::string> many;
    // The text carries its number, so the last one kept shows which ones were dropped.
    for (int i = 0; i < 120; ++i) many.push_back("t" + std::to_string(i));
    // The kind byte of the search table, read into the area table; 120 texts, of which 99 are kept.
    const std::vector<uint8_t> bytes =
        BuildSection("EVA", 1, kEventsKey, {EventBytes(5, EVENT_SEARCH, {}), EventBytes(6, EVENT_AREA, many)});
    StartLogCapture();
    ASSERT_TRUE(LoadEventsSectionBytes(bytes.data(), bytes.size(), &gAreaEvents, kEventSlots, "EVA"));
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 2 events (EVA)"));
    EXPECT_EQ(UsedEventSlots(gAreaEvents), (std::vector<int>{0, 1})) << "the built-in events are gone";
    const EventRecord& bare = *gAreaEvents[0];
    // The kind comes from the record and is not forced to match the table it is read into.
    EXPECT_EQ(bare.kind, EVENT_SEARCH);
    EXPECT_EQ(bare.once, 1);
    EXPECT_EQ(bare.done, 0);
    EXPECT_EQ(bare.scoutDifficulty, 40);
    // The bytes 0 to 7 are read as two little-endian values, the lowest byte first.
    EXPECT_EQ(bare.reserved[0], 0x03020100);
    EXPECT_EQ(bare.reserved[1], 0x07060504);
    EXPECT_EQ(bare.encounter, 0);
    EXPECT_EQ(bare.itemIds[0], 1);
    EXPECT_EQ(bare.itemCounts[8], 18);
    for (const auto& text : bare.texts) EXPECT_EQ(text, nullptr);
    // When no text is free the function returns the number of texts, one past the last index.
    EXPECT_EQ(FindFreeEventText(gAreaEvents[1]), kEventTexts);
    EXPECT_STREQ(gAreaEvents[1]->texts[98].get(), "t98");

    // A table holding fewer than the records read keeps the first ones; the rest are counted and dropped.
    ClearEventTable(&gAreaEvents);
    // The limit passed here is 1, so the second event gets no slot and the line below reports one
    // event, although the section holds two.
    ASSERT_TRUE(LoadEventsSectionBytes(bytes.data(), bytes.size(), &gAreaEvents, 1, "EVA"));
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 1 events (EVA)"));
    EXPECT_EQ(UsedEventSlots(gAreaEvents), (std::vector<int>{0}));

    // An empty section empties the table; a wrong magic leaves it.
    const std::vector<uint8_t> empty = BuildSection("EVA", 1, kEventsKey, {EventBytes(5, 0, {})}, 0);
    // The magic is checked before the table is cleared, so a refused section costs no events.
    EXPECT_FALSE(LoadEventsSectionBytes(empty.data(), empty.size(), &gAreaEvents, kEventSlots, "EVS"));
    EXPECT_EQ(UsedEventSlots(gAreaEvents), (std::vector<int>{0}));
    // The header says 0 although one record follows. The count decides, so that record is not read
    // and the table ends up empty.
    ASSERT_TRUE(LoadEventsSectionBytes(empty.data(), empty.size(), &gAreaEvents, kEventSlots, "EVA"));
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 0 events (EVA)"));
    EXPECT_TRUE(UsedEventSlots(gAreaEvents).empty());
}

// Each format's second record cut one byte short of its fields: the first stays, the third is not read.
TEST_F(WorldSections, ARecordTooShortForItsFieldsEndsTheReading) {
    // Each row pairs a whole record with a cut one of the same format, and says how to load them
    // and which slots are then in use.
    struct Case {
        const char* name;
        const char* magic;
        const char* key;
        uint8_t version;
        Record good;
        Record cut;
        std::function<bool(const std::vector<uint8_t>&)> load;
        std::function<std::vector<int>()> used;
    };
    Record chestV2 = ChestV1Bytes(2, 0);
    // Keeps the 84 bytes that both versions share and drops the picture number and the rectangle.
    chestV2.resize(84);
    chestV2.push_back(9);  // a 9-byte name
    for (char c : std::string("chest_oak")) chestV2.push_back(static_cast<uint8_t>(c));
    // The rectangle is 16 zero bytes, which makes 84 + 1 + 9 + 16 = 110, the size of a written
    // chest with this name.
    chestV2.resize(chestV2.size() + 16);
    Record chestRefCut = chestV2;
    // Leaves the length byte and four of the nine letters, so the name length points past the end
    // of the record.
    chestRefCut.resize(84 + 5);  // ends inside the name
    Record eventTextCut = EventBytes(2, 0, {"abc"});
    // The text length still says 3, but only two bytes follow. The fixed fields are complete, so
    // the cut shows only when the text is read.
    eventTextCut.pop_back();
    // Takes the record by value, so the caller's whole one stays usable as the good record.
    const auto cut = [](Record r) {
        r.pop_back();
        return r;
    };
    const auto loadEvents = [](const std::vector<uint8_t>& b) {
        return LoadEventsSectionBytes(b.data(), b.size(), &gScoutEvents, kEventSlots, "EVO");
    };
    // The encounter is cut to 589 bytes and not 593, since a record of 590 is accepted without its
    // last field. The other fixed parts have no optional end, so one byte less is enough.
    const Case cases[] = {
        {"encounter", "ZKE", kEncountersKey, 1, EncounterBytes(1, 1), EncounterBytes(2, 1, 589),
         [](const std::vector<uint8_t>& b) { return LoadEncountersSectionBytes(b.data(), b.size(), "e", true); },
         [] { return UsedSlots(gEncounters); }},
        {"chest v2", "ZKC", kChestsKey, 2, chestV2, cut(chestV2),
         [](const std::vector<uint8_t>& b) { return LoadChestsSectionBytes(b.data(), b.size(), "c", true); },
         [] { return UsedSlots(gChests); }},
        {"chest v2 name", "ZKC", kChestsKey, 2, chestV2, chestRefCut,
         [](const std::vector<uint8_t>& b) { return LoadChestsSectionBytes(b.data(), b.size(), "c", true); },
         [] { return UsedSlots(gChests); }},
        {"chest v1", "ZKC", kChestsKey, 1, ChestV1Bytes(1, 0), cut(ChestV1Bytes(2, 0)),
         [](const std::vector<uint8_t>& b) { return LoadChestsSectionBytes(b.data(), b.size(), "c", true); },
         [] { return UsedSlots(gChests); }},
        {"teleport", "ZKT", kTeleportsKey, 1, TeleportBytes(1, 0), cut(TeleportBytes(2, 0)),
         [](const std::vector<uint8_t>& b) { return LoadTeleportsSectionBytes(b.data(), b.size()); },
         [] { return UsedSlots(gTeleports); }},
        {"event", "EVO", kEventsKey, 1, EventBytes(1, 3, {}), cut(EventBytes(2, 3, {})), loadEvents,
         [] { return UsedEventSlots(gScoutEvents); }},
        {"event text", "EVO", kEventsKey, 1, EventBytes(1, 3, {}), eventTextCut, loadEvents,
         [] { return UsedEventSlots(gScoutEvents); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole record comes again behind the cut one, so a reader that skipped the bad record
        // and went on would fill a second slot.
        const std::vector<uint8_t> bytes = BuildSection(c.magic, c.version, c.key, {c.good, c.cut, c.good});
        // A short record ends the reading but is not a failure: the load reports success and keeps
        // what it has.
        ASSERT_TRUE(c.load(bytes));
        EXPECT_EQ(c.used(), (std::vector<int>{0}));
        // A wrong magic leaves the table as it was.
        std::vector<uint8_t> wrong = bytes;
        // Flipping this bit changes the case of the first letter, so the magic comparison has to
        // be case-sensitive.
        wrong[0] ^= 0x20;
        EXPECT_FALSE(c.load(wrong));
        EXPECT_EQ(c.used(), (std::vector<int>{0}));
    }
}

TEST_F(WorldSections, SectionFilesAndTheExport) {
    archive_fixture::TempDir dir;
    FillEncounters();
    FillChests();
    FillTeleports();
    FillEvents(&gSearchEvents, EVENT_SEARCH);
    const std::string base = dir.path;
    // Saving does not create the missing directory; it reports failure instead.
    EXPECT_FALSE(SaveEncountersSection((base + "/missing/e.zke").c_str()));
    EXPECT_FALSE(LoadEncountersSection((base + "/e.zke").c_str(), true));
    ASSERT_TRUE(SaveEncountersSection((base + "/e.zke").c_str()));
    ASSERT_TRUE(SaveChestsSection((base + "/c.zkc").c_str()));
    ASSERT_TRUE(SaveTeleportsSection((base + "/t.zkt").c_str()));
    ASSERT_TRUE(SaveSearchEventsSection((base + "/s").c_str()));
    // The file itself is good, but its magic belongs to the search events, so it can't be loaded
    // into another event table by mistake.
    EXPECT_FALSE(LoadAutoEventsSection((base + "/s").c_str())) << "EVS is not EVA";
    // Empties the tables so that the counts checked after loading can only come from the files.
    ClearEncounters();
    ClearChests();
    ClearAllEvents();
    StartLogCapture();
    ASSERT_TRUE(LoadEncountersSection((base + "/e.zke").c_str(), true));
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Loaded 2 encounters from " + base + "/e.zke"));
    ASSERT_TRUE(LoadChestsSection((base + "/c.zkc").c_str(), true));
    ASSERT_TRUE(LoadTeleportsSection((base + "/t.zkt").c_str()));
    ASSERT_TRUE(LoadSearchEventsSection((base + "/s").c_str()));
    EXPECT_EQ(UsedSlots(gChests).size(), 3u);
    EXPECT_EQ(UsedEventSlots(gSearchEvents).size(), 3u);

    char saved[kPathSize];
    // The export writes below this global path, so the test points it at the temporary directory.
    // The old value is put back right after the export and before the checks, so later tests find
    // it unchanged.
    std::memcpy(saved, gDefinitionsBase, sizeof saved);
    std::snprintf(gDefinitionsBase, sizeof gDefinitionsBase, "%s", base.c_str());
    ExportContentFiles();
    std::memcpy(gDefinitionsBase, saved, sizeof saved);
    // The capture started before the loads is still running, so these lines are found; the
    // teardown stops it.
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Exported encounters to " + base + "/data/content/encounters.zke"));
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Exported chests to " + base + "/data/content/chests.zkc"));
    EXPECT_TRUE(LogContains("INFO: CONTENT_IO: Exported lang overrides to " + base + "/data/content/lang.zkl"));
    EXPECT_TRUE(
        LogContains("INFO: CONTENT_IO: Export complete. Items (.zki) and Actors (.zka) use existing save functions."));
    ClearEncounters();
    ASSERT_TRUE(LoadEncountersSection((base + "/data/content/encounters.zke").c_str(), true));
    // Two and not three, because the encounter without a monster block was never written.
    EXPECT_EQ(UsedSlots(gEncounters).size(), 2u);
}

}  // namespace
