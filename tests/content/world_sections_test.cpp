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

MonsterGroupBlock gStaticBlock;

template <size_t N>
void Put(std::ostringstream& out, const std::array<int32_t, N>& values) {
    for (int32_t v : values) out << v << ',';
}

// The stored fields of the used records, in slot order.
std::string DescribeEncounters() {
    std::ostringstream out;
    for (const EncounterRecord& e : gEncounters) {
        if (e.id < 1) continue;
        out << e.id << ' ' << int(e.map) << ' ' << e.x << ' ' << e.y << ' ' << int(e.done) << ' ' << e.eventAfterBattle
            << " [";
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
        for (const auto& text : e->texts) out << '|' << (text ? text.get() : "-");
        out << '\n';
    }
    return out.str();
}

template <typename Table>
std::vector<int> UsedSlots(const Table& table) {
    std::vector<int> used;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].id > 0) used.push_back(static_cast<int>(i));
    }
    return used;
}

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

void FillBlock(MonsterGroupBlock* block, int32_t seed) {
    for (int i = 0; i < kMonsterGroupValues; ++i) {
        block->actorIds[i] = seed + i;
        block->percents[i] = seed * 2 + i;
        block->minCounts[i] = -i;
        block->maxCounts[i] = seed * 1000 + i;
    }
}

MonsterGroupBlock* NewBlock(int32_t seed) {
    MonsterGroupBlock* block = new MonsterGroupBlock;
    FillBlock(block, seed);
    return block;
}

void FillEncounters() {
    ClearEncounters();
    gEncounters[0] = EncounterRecord{7, nullptr, 0, 3, 10, 11, 1, 40};
    SetEncounterGroups(&gEncounters[0], NewBlock(5), true);
    gEncounters[1] = EncounterRecord{8, nullptr, 0, 255, -1, 298, 0, 0};  // no block: not written
    gEncounters[3] = EncounterRecord{9, nullptr, 0, 1, 2, 3, 0, -5};
    FillBlock(&gStaticBlock, 0);
    SetEncounterGroups(&gEncounters[3], &gStaticBlock, false);  // a built-in block
}

void FillChests() {
    ClearChests();
    InitChestRecord(&gChests[1], 4, 2, 5, 6, 3, 1, 12, 10, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 99}, 5);
    gChests[1].gold = 17;
    gChests[1].hoverRect = {1.5f, -2.25f, 100.0f, 90.5f};
    InitChestRecord(&gChests[4], 5, 3, 0, 0, 0, 0, 0, 0, 0, {}, {}, 0);
    InitChestRecord(&gChests[6], 6, 3, 1, 1, 2, 0, 0, 50, 49, {}, {}, 900);
}

void FillTeleports() {
    ClearTeleports();
    gTeleports[2] = TeleportRecord{3, 4, 5, 6, 1, 0, "Go through?", 7, 8, 9};
    gTeleports[5] = TeleportRecord{4, 1, 0, 0, 0, 1, "", 255, -1, -1};
    gTeleports[9] = TeleportRecord{5, 2, 1, 1, 1, 1, "", 0, 35, 0};
    std::memset(gTeleports[9].text, 'x', kTeleportTextSize - 1);
}

void FillEvents(EventTable* table, uint8_t kind) {
    ClearEventTable(table);
    EventRecord* bare = NewAreaEvent(1, 11, 2, 3, 4, 5, 6, 1);
    bare->kind = kind;
    bare->done = 1;  // never stored
    bare->timer = 90;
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
    AddEventText(talky, "");
    AddEventText(talky, "Third | page");
    EventRecord* full = NewAreaEvent(1, 13, 1, 0, 0, 1, 1, 0);
    full->kind = kind;
    for (int i = 0; i < kEventTexts; ++i) AddEventText(full, std::to_string(i).c_str());
    (*table)[0] = bare;
    (*table)[4] = talky;
    (*table)[998] = full;
}

class WorldSections : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGfxRegistry();
        RegisterGfx(5, "chest_oak", 0, GFX_SOURCE_NONE, nullptr, nullptr, 0, SPRITE_SINGLE, 0, 0, 0);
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
    auto events = [](const char* magic, EventTable* table, uint8_t kind) {
        return Format{magic,
                      [=] { FillEvents(table, kind); },
                      [=] {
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
    return {
        {"encounters", FillEncounters,
         [] {
             FillEncounters();
             gEncounters[0].done = 0;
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
        const std::string expected = f.readBack();
        f.fill();
        StartLogCapture();
        ByteWriter w;
        f.save(w);
        EXPECT_TRUE(LogContains(f.savedLine));
        const section_fixture::Section written = SplitSection(w.bytes, f.magic, f.key);
        EXPECT_EQ(RecordSizes(written), f.recordSizes);
        EXPECT_EQ(written.header.count, f.recordSizes.size());

        // Changed after writing: other records in the first slots.
        f.fill();
        f.load(BuildSection(f.magic, 1, f.key, {}));
        ASSERT_EQ(f.describe(), "");
        ASSERT_TRUE(f.load(w.bytes));
        EXPECT_TRUE(LogContains(f.loadedLine));
        StopLogCapture();
        EXPECT_EQ(f.describe(), expected);
        std::vector<int> slots(f.recordSizes.size());
        for (size_t i = 0; i < slots.size(); ++i) slots[i] = static_cast<int>(i);
        EXPECT_EQ(f.used(), slots);
    }
}

}  // namespace
