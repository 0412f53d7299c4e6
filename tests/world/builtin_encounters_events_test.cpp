/*
 * Runs AddBuiltinEncountersAndEvents and checks what it leaves in gEncounters and in the search,
 * area and scout event tables. These tables, gRunningEvent and gLanguage are globals shared by the
 * tests, so the fixture clears them, fills them in English before each test and clears them again
 * afterwards. A test may therefore change records freely. Two tests call the builder again on top
 * of filled tables, to show that a second run replaces records instead of adding to them.
 */
#include "world/builtin_encounters_events.h"

#include <gtest/gtest.h>

#include <set>

#include "core/text_table.h"
#include "world/encounters.h"
#include "world/events.h"
#include "world/running_event.h"

namespace {

// gRunningEvent may point at a record of the tables cleared just before, so it is dropped together
// with them. The language goes back to English because one test switches it, and the builder picks
// its texts by it.
void ClearWorldEncountersAndEvents() {
    ClearEncounters();
    ClearEventTable(&gSearchEvents);
    ClearEventTable(&gAreaEvents);
    ClearEventTable(&gScoutEvents);
    gRunningEvent = nullptr;
    gLanguage = LANGUAGE_ENGLISH;
}

// Clearing before the build as well as after the test keeps the result independent of whatever ran
// earlier in the same process.
class BuiltinEncountersAndEvents : public ::testing::Test {
protected:
    void SetUp() override {
        ClearWorldEncountersAndEvents();
        AddBuiltinEncountersAndEvents();
    }
    void TearDown() override { ClearWorldEncountersAndEvents(); }
};

// Counts filled slots over the whole table and does not stop at a gap, so the number alone does
// not prove that the events are packed. EventsFillTheirSlotsInOrder therefore also reads the slots
// by index.
int CountEvents(const EventTable& table) {
    int count = 0;
    for (const EventRecord* event : table) count += event ? 1 : 0;
    return count;
}

}  // namespace

TEST_F(BuiltinEncountersAndEvents, EncountersArePackedFromSlotZeroWithTheirIds) {
    // Ids start at 1 and slots at 0, so slot 0 holds encounter 1 and slot 33 holds encounter 34.
    for (int slot = 0; slot < 34; ++slot) {
        EXPECT_EQ(gEncounters[slot].id, slot + 1) << slot;
        EXPECT_NE(gEncounters[slot].groups, nullptr) << slot;
        EXPECT_EQ(gEncounters[slot].done, 0) << slot;
        EXPECT_EQ(gEncounters[slot].eventAfterBattle, 0) << slot;
    }
    // Id -1 marks the first free slot. The loop over map 1 in the next test relies on it to stop.
    EXPECT_EQ(gEncounters[34].id, -1);
    EXPECT_EQ(gEncounters[34].groups, nullptr);
}

TEST_F(BuiltinEncountersAndEvents, ThreeSlotsAreWrittenOverAndMap1KeepsTen) {
    struct Case {
        int32_t id;
        uint8_t map;
        int32_t x, y;
        int32_t actor, minCount, maxCount;
    };
    // Each row is id, map, cell, then the first monster kind and its count range. The first row
    // reads as encounter 9 on map 3 at (16, 11) with exactly three of actor 13.
    const Case cases[] = {
        {9, 3, 16, 11, 13, 3, 3},  {11, 4, 13, 16, 23, 1, 1},  {12, 11, 7, 10, 56, 3, 3},
        {32, 2, 0, 0, 82, 1, 1},   {33, 16, 6, 9, 64, 3, 3},   {34, 10, 32, 33, 35, 3, 3},
        {1, 1, 6, 9, 1, 1, 3},     {31, 2, 7, 2, 17, 2, 3},
    };
    for (const Case& c : cases) {
        const EncounterRecord* encounter = FindEncounterById(c.id);
        // Stops the test on a missing id, since the lines below read through the pointer.
        ASSERT_NE(encounter, nullptr) << c.id;
        EXPECT_EQ(encounter->map, c.map) << c.id;
        EXPECT_EQ(encounter->x, c.x) << c.id;
        EXPECT_EQ(encounter->y, c.y) << c.id;
        EXPECT_EQ(encounter->groups->actorIds[0], c.actor) << c.id;
        EXPECT_EQ(encounter->groups->percents[0], 100) << c.id;
        EXPECT_EQ(encounter->groups->minCounts[0], c.minCount) << c.id;
        EXPECT_EQ(encounter->groups->maxCounts[0], c.maxCount) << c.id;
    }
    int onMap1 = 0;
    for (const EncounterRecord& encounter : gEncounters) {
        if (encounter.id == -1) break;
        if (encounter.map != 1) continue;
        ++onMap1;
        // No encounter may remain on cell (13, 19) of map 1. One left there would show here by its
        // id, and the total below would not tell which one it was.
        EXPECT_FALSE(encounter.x == 13 && encounter.y == 19) << "encounter " << encounter.id;
    }
    EXPECT_EQ(onMap1, 10);
}

TEST_F(BuiltinEncountersAndEvents, GroupsFollowTheirTablesAndOnlyTwoEncountersShareABlock) {
    // Encounter 6: three groups of one monster kind each.
    const MonsterGroupBlock* six = FindEncounterById(6)->groups;
    // A block holds nine entries per group, so kind k of group g sits at index 9 * g + k. Indexes
    // 0, 9 and 18 are the first kinds of the three groups. Zeros at 1 and 27 show that the first
    // group has no second kind and that there is no fourth group.
    EXPECT_EQ(six->actorIds[0], 3);
    EXPECT_EQ(six->actorIds[9], 7);
    EXPECT_EQ(six->minCounts[9], 1);
    EXPECT_EQ(six->maxCounts[9], 2);
    EXPECT_EQ(six->actorIds[18], 4);
    EXPECT_EQ(six->actorIds[1], 0);
    EXPECT_EQ(six->actorIds[27], 0);
    // Encounters 21 and 22: one group of two kinds at 50 percent each.
    const MonsterGroupBlock* shared = FindEncounterById(21)->groups;
    // Compares addresses, not contents: both encounters use the very same block, so a write
    // through one would show in the other.
    EXPECT_EQ(FindEncounterById(22)->groups, shared);
    EXPECT_EQ(shared->actorIds[0], 17);
    EXPECT_EQ(shared->percents[0], 50);
    EXPECT_EQ(shared->maxCounts[0], 5);
    EXPECT_EQ(shared->actorIds[1], 9);
    EXPECT_EQ(shared->percents[1], 50);
    EXPECT_EQ(shared->actorIds[9], 0);
    // Encounter 26: its second group is the mixed one.
    const MonsterGroupBlock* twentySix = FindEncounterById(26)->groups;
    EXPECT_EQ(twentySix->actorIds[0], 13);
    EXPECT_EQ(twentySix->actorIds[9], 9);
    // Index 10 is 9 * 1 + 1, the second kind of the second group.
    EXPECT_EQ(twentySix->actorIds[10], 17);
    EXPECT_EQ(twentySix->percents[10], 50);

    std::set<const MonsterGroupBlock*> blocks;
    for (int slot = 0; slot < 34; ++slot) blocks.insert(gEncounters[slot].groups);
    // 34 encounters with one block shared by 21 and 22 leave 33 distinct addresses. Any further
    // sharing would lower the number.
    EXPECT_EQ(blocks.size(), 33u);
}

TEST_F(BuiltinEncountersAndEvents, EventsFillTheirSlotsInOrder) {
    EXPECT_EQ(CountEvents(gSearchEvents), 8);
    EXPECT_EQ(CountEvents(gAreaEvents), 8);
    EXPECT_EQ(CountEvents(gScoutEvents), 3);
    // Ids are unique only within a kind: 17 is both a search event and an area event, which is why
    // lookups by id also take the kind.
    const int32_t searchIds[] = {1, 2, 3, 4, 5, 6, 7, 17};
    const int32_t areaIds[] = {8, 9, 10, 11, 12, 16, 17, 20};
    const int32_t scoutIds[] = {13, 14, 15};
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(gSearchEvents[slot]->id, searchIds[slot]);
        EXPECT_EQ(gSearchEvents[slot]->kind, EVENT_SEARCH);
        EXPECT_EQ(gAreaEvents[slot]->id, areaIds[slot]);
        EXPECT_EQ(gAreaEvents[slot]->kind, EVENT_AREA);
    }
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(gScoutEvents[slot]->id, scoutIds[slot]);
        EXPECT_EQ(gScoutEvents[slot]->kind, EVENT_SCOUTING);
    }
    const EventRecord* first = gSearchEvents[0];
    EXPECT_EQ(first->flag, 1);
    EXPECT_EQ(first->width, 3);
    EXPECT_EQ(first->height, 2);
    EXPECT_EQ(first->once, 0);
    EXPECT_STREQ(first->texts[0].get(), "This is your cell. You landed here after a drunken brawl yesterday.");
    EXPECT_STREQ(first->texts[1].get(),
                 "You don't really like the decor | ... and it smells really bad, especially from the eastern "
                 "corner of the cell.");
    // The first null text ends the list of texts. The Slovenian test counts texts up to that
    // point.
    EXPECT_EQ(first->texts[2], nullptr);
    EXPECT_EQ(gScoutEvents[1]->scoutDifficulty, 8);
    EXPECT_EQ(gScoutEvents[2]->scoutDifficulty, 5);
    EXPECT_EQ(FindFreeEventText(gAreaEvents[7]), 3);
}

TEST_F(BuiltinEncountersAndEvents, SearchingTwiceAtTheLatrineFindsEventTwoThenThree) {
    EventRecord* found = FindEventAt(1, 8, 2, EVENT_SEARCH);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, 2);
    EXPECT_EQ(CountEventItems(found), 0);
    found->done = 1;  // closed at its last page
    const EventRecord* gloves = nullptr;
    // Takes the first event on the cell that is not both done and once. Event 2 comes earlier in
    // the table, so reaching event 3 also proves that event 2 has its once flag set and that both
    // cover cell (8, 2).
    for (const EventRecord* event : gSearchEvents) {
        if (!event) break;
        if (event->map == 1 && EventContains(*event, 8, 2) && !(event->done && event->once)) {
            gloves = event;
            break;
        }
    }
    ASSERT_NE(gloves, nullptr);
    EXPECT_EQ(gloves->id, 3);
    EXPECT_EQ(CountEventItems(gloves), 1);
    EXPECT_EQ(gloves->itemIds[0], 57);
    EXPECT_EQ(gloves->itemCounts[0], 1);
}

TEST_F(BuiltinEncountersAndEvents, TheGraveSearchStartsTheGhostBattle) {
    const EventRecord* grave = FindEventByIdOnMap(17, 2, EVENT_SEARCH);
    ASSERT_NE(grave, nullptr);
    // Links the two tables: the event stores an encounter id, not a slot, and the id is looked up
    // again below.
    EXPECT_EQ(grave->encounter, 32);
    EXPECT_EQ(grave->itemIds[0], 152);
    EXPECT_EQ(FindEncounterById(32)->groups->actorIds[0], 82);
    // The area event of the same id on the same cell carries no battle.
    EXPECT_EQ(FindEventByIdOnMap(17, 2, EVENT_AREA)->encounter, 0);
}

TEST_F(BuiltinEncountersAndEvents, ASecondRunGivesTheSameTablesAndFreesTheOldEvents) {
    // Leaves traces of play in an event, an encounter and the running event, so that the rebuild
    // has something to reset.
    gSearchEvents[0]->done = 1;
    gEncounters[3].done = 1;
    gRunningEvent = gAreaEvents[7];
    AddBuiltinEncountersAndEvents();
    EXPECT_EQ(gSearchEvents[0]->done, 0);
    EXPECT_EQ(gEncounters[3].done, 0);
    EXPECT_EQ(gRunningEvent, nullptr);  // never left pointing at a freed event
    EXPECT_EQ(gEncounters[33].id, 34);
    // Still the end marker after two runs. A builder that appended would have put a record here.
    EXPECT_EQ(gEncounters[34].id, -1);
    EXPECT_EQ(CountEvents(gSearchEvents), 8);
}

TEST_F(BuiltinEncountersAndEvents, SlovenianGamesGetEmptyEventTexts) {
    gLanguage = LANGUAGE_SLOVENIAN;
    // The language has to change before this call, because the fixture has already built the
    // English texts.
    AddBuiltinEncountersAndEvents();
    int texts = 0;
    for (const EventTable* table : {&gSearchEvents, &gAreaEvents, &gScoutEvents}) {
        for (const EventRecord* event : *table) {
            if (!event) continue;
            for (const auto& text : event->texts) {
                if (!text) break;
                EXPECT_STREQ(text.get(), "") << "event " << event->id;
                ++texts;
            }
        }
    }
    // The texts still exist as empty strings rather than null pointers, so the number of texts per
    // event does not depend on the language.
    EXPECT_EQ(texts, 30);
}
