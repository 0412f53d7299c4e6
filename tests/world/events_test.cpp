/*
 * Checks event records, the search, area and scouting tables that hold them, and the rules for
 * starting an event. The record tests work on single events, while the Events fixture tests put
 * new events into the global tables and find or start them there. Whether an event may start also
 * depends on gRunningEvent, the in-game screen and gPixelateFade, so the fixture resets all of
 * these before and after each test.
 */
#include "world/events.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ui/transitions.h"
#include "world/running_event.h"
#include "world/world_state.h"

namespace {

// Restores the state in which an event may start: nothing running, the exploration screen and a
// default fade. A leftover in one of these would make StartEvent refuse in a later test.
void ClearAllEvents() {
    ClearEventTable(&gSearchEvents);
    ClearEventTable(&gAreaEvents);
    ClearEventTable(&gScoutEvents);
    gRunningEvent = nullptr;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    gPixelateFade = PixelateFade{};
}

class Events : public ::testing::Test {
protected:
    void SetUp() override { ClearAllEvents(); }
    void TearDown() override { ClearAllEvents(); }
};

TEST(EventRecords, NewEventsCarryTheirKindAndStartValues) {
    struct Case {
        // A pointer to the constructor lets one set of checks run for the three kinds. The
        // arguments are flag, id, map, x, y, width, height and once.
        EventRecord* (*make)(uint8_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t);
        uint8_t kind;
    };
    for (const Case& c : {Case{NewAreaEvent, EVENT_AREA}, Case{NewSearchEvent, EVENT_SEARCH},
                          Case{NewScoutEvent, EVENT_SCOUTING}}) {
        EventRecord* event = c.make(1, 17, 2, 24, 1, 3, 4, 1);
        EXPECT_EQ(event->kind, c.kind);
        EXPECT_EQ(event->flag, 1);
        EXPECT_EQ(event->id, 17);
        EXPECT_EQ(event->map, 2);
        EXPECT_EQ(event->x, 24);
        EXPECT_EQ(event->y, 1);
        EXPECT_EQ(event->width, 3);
        EXPECT_EQ(event->height, 4);
        EXPECT_EQ(event->once, 1);
        EXPECT_EQ(event->done, 0);
        EXPECT_EQ(event->timer, 0);
        EXPECT_EQ(event->page, 0);
        EXPECT_EQ(event->encounter, 0);
        EXPECT_EQ(event->scoutDifficulty, 0);
        // The result is the index of the first unused text, so 0 means that no page is stored yet.
        EXPECT_EQ(FindFreeEventText(event), 0);
        EXPECT_EQ(CountEventItems(event), 0);
        FreeEvent(event);
    }
    FreeEvent(nullptr);
}

TEST(EventRecords, RectanglesCoverWidthByHeightCells) {
    EventRecord event;
    event.x = 10;
    event.y = 20;
    struct Case {
        int32_t width, height, x, y;
        bool inside;
    };
    // The far edges are exclusive: 3 by 2 cells from 10,20 cover x 10 to 12 and y 20 to 21, so
    // 12,21 is inside while 13,21 and 12,22 are not. A zero or negative size covers nothing. In
    // the last row 10 + 2147483647 exceeds int32_t, so the test must not rely on a 32-bit sum of x
    // and width.
    for (const Case& c : {Case{1, 1, 10, 20, true}, Case{3, 2, 12, 21, true}, Case{3, 2, 13, 21, false},
                          Case{3, 2, 12, 22, false}, Case{3, 2, 9, 20, false}, Case{0, 5, 10, 20, false},
                          Case{5, 0, 10, 20, false}, Case{-2, 1, 9, 20, false},
                          Case{2147483647, 1, 2147483600, 20, true}}) {
        event.width = c.width;
        event.height = c.height;
        EXPECT_EQ(EventContains(event, c.x, c.y), c.inside) << c.width << "x" << c.height << " " << c.x << "," << c.y;
    }
}

TEST(EventRecords, TextsStopAt99) {
    EventRecord event;
    for (int i = 0; i < 99; ++i) AddEventText(&event, ("page " + std::to_string(i)).c_str());
    // With indexes 0 to 98 taken, the free index equals the limit, which is how a full list shows
    // itself.
    EXPECT_EQ(FindFreeEventText(&event), 99);
    AddEventText(&event, "one too many");
    EXPECT_STREQ(event.texts[98].get(), "page 98");
    EXPECT_STREQ(event.texts[0].get(), "page 0");
    AddEventText(nullptr, "x");
    EXPECT_EQ(FindFreeEventText(nullptr), 0);

    EventRecord other;
    // A null text must not use up a page, so the free index stays 0.
    AddEventText(&other, nullptr);
    EXPECT_EQ(FindFreeEventText(&other), 0);
}

TEST(EventRecords, ItemsCountOnlyLeadingCompleteEntries) {
    struct Case {
        std::array<int32_t, 3> ids;
        std::array<int32_t, 3> counts;
        int32_t expected;
    };
    // Counting stops at the first entry whose id or count is not positive. Ids 5, 0, 7 therefore
    // give 1, although the third entry is complete, and a count of 0 in the first entry gives 0.
    for (const Case& c : {Case{{5, 6, 7}, {1, 2, 3}, 3}, Case{{5, 6, 7}, {0, 2, 3}, 0}, Case{{5, 0, 7}, {1, 2, 3}, 1},
                          Case{{5, 6, -1}, {1, 2, 3}, 2}}) {
        EventRecord event;
        for (int i = 0; i < 3; ++i) {
            event.itemIds[i] = c.ids[i];
            event.itemCounts[i] = c.counts[i];
        }
        EXPECT_EQ(CountEventItems(&event), c.expected);
    }
    EventRecord full;
    // With every entry filled there is no incomplete one to stop at, so the count has to end at
    // the array bound.
    full.itemIds.fill(1);
    full.itemCounts.fill(1);
    EXPECT_EQ(CountEventItems(&full), 9);
    EXPECT_EQ(CountEventItems(nullptr), 0);
}

TEST_F(Events, FindEventAtLooksInTheTablesOfTheKind) {
    // Events 1, 2 and 4 share map 3, cell 5,5 in different tables, so only the requested kind can
    // tell them apart.
    gSearchEvents[0] = NewSearchEvent(1, 1, 3, 5, 5, 1, 1, 0);
    gAreaEvents[0] = NewAreaEvent(1, 2, 3, 5, 5, 1, 1, 0);
    gAreaEvents[4] = NewAreaEvent(1, 3, 3, 8, 8, 1, 1, 0);  // after empty slots
    gScoutEvents[0] = NewScoutEvent(1, 4, 3, 5, 5, 1, 1, 0);
    gScoutEvents[1] = NewScoutEvent(1, 5, 3, 9, 9, 1, 1, 0);
    struct Case {
        int32_t kind, x, y;
        EventRecord* expected;
    };
    // Kinds 0, 1 and 3 name the area, search and scouting tables; 2 and 4 name none. Kind -1 looks
    // through all three: at 5,5 the search event wins over the other two, while 8,8 and 9,9 are
    // reached in the area and scouting tables.
    for (const Case& c : {Case{1, 5, 5, gSearchEvents[0]}, Case{0, 5, 5, gAreaEvents[0]},
                          Case{3, 5, 5, gScoutEvents[0]}, Case{-1, 5, 5, gSearchEvents[0]},
                          Case{-1, 8, 8, gAreaEvents[4]}, Case{-1, 9, 9, gScoutEvents[1]}, Case{2, 5, 5, nullptr},
                          Case{4, 5, 5, nullptr}, Case{1, 9, 9, nullptr}}) {
        EXPECT_EQ(FindEventAt(3, c.x, c.y, c.kind), c.expected) << "kind " << c.kind << " at " << c.x;
    }
    EXPECT_EQ(FindEventAt(4, 5, 5, -1), nullptr);

    EXPECT_EQ(FindEventById(4), gScoutEvents[0]);
    // The arguments are id, map and kind. Map -1 accepts any map, but the kind must still match,
    // so id 3 is not found among the search events.
    EXPECT_EQ(FindEventByIdOnMap(3, 3, EVENT_AREA), gAreaEvents[4]);
    EXPECT_EQ(FindEventByIdOnMap(3, -1, EVENT_AREA), gAreaEvents[4]);
    EXPECT_EQ(FindEventByIdOnMap(3, 7, EVENT_AREA), nullptr);
    EXPECT_EQ(FindEventByIdOnMap(3, 3, EVENT_SEARCH), nullptr);
}

// One row of the start rules. The function arrange runs after the event is placed in the area
// table and before the first start, and may change the event or the global state.
struct StartCase {
    const char* name;
    void (*arrange)(EventRecord* event);
    bool passEvent;   // false: StartEvent gets null
    uint8_t force;
    bool started;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// Plays the event that is already running; the test needs just its address.
EventRecord gOtherEvent;

class EventStart : public Events, public ::testing::WithParamInterface<StartCase> {};

TEST_P(EventStart, RefusesOrStarts) {
    const StartCase& c = GetParam();
    EventRecord* event = NewAreaEvent(1, 7, 2, 0, 0, 1, 1, 0);
    gAreaEvents[0] = event;
    c.arrange(event);
    // Read after arrange, which may have set it. A refusal must leave this pointer alone, and the
    // second start below needs it back.
    EventRecord* running = gRunningEvent;
    EXPECT_EQ(StartEvent(c.passEvent ? event : nullptr, c.force), c.started);
    if (c.started) {
        EXPECT_EQ(gRunningEvent, event);
        EXPECT_EQ(event->timer, 180);
        EXPECT_EQ(event->page, 1);
    } else {
        EXPECT_EQ(gRunningEvent, running);
        EXPECT_EQ(event->timer, 0);
        EXPECT_EQ(event->page, 0);
    }
    // The same rules by id through the area table.
    gRunningEvent = running;
    // Together with the restored gRunningEvent this undoes the first start. Otherwise the second
    // call would meet a running event and refuse.
    event->timer = 0;
    event->page = 0;
    // Id 8 is not in the table, which makes it the lookup's counterpart of passing null.
    const int32_t id = c.passEvent ? 7 : 8;
    EXPECT_EQ(StartAutoEventById(id, c.force, 2), c.started);
}

// Force lifts only the rule against repeating a done once event: the forced rows with another
// event, a battle or an unfinished fade are still refused. A fade-in is over at 0 and a fade-out
// at 255, so 1.0 and 254.0 still block. The row name becomes part of the test name, so it may hold
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, EventStart,
    ::testing::Values(
        StartCase{"Starts", [](EventRecord*) {}, true, 0, true},
        StartCase{"AnotherRuns", [](EventRecord*) { gRunningEvent = &gOtherEvent; }, true, 1, false},
        StartCase{"InBattle", [](EventRecord*) { gWorld.inGameScreen = SCREEN_BATTLE; }, true, 1, false},
        StartCase{"FadeInUnderway", [](EventRecord*) { gPixelateFade = {FADE_IN, 1.0f, 12.0f}; }, true, 1, false},
        StartCase{"FadeInDone", [](EventRecord*) { gPixelateFade = {FADE_IN, 0.0f, 12.0f}; }, true, 0, true},
        StartCase{"FadeOutUnderway", [](EventRecord*) { gPixelateFade = {FADE_OUT, 254.0f, 12.0f}; }, true, 1,
                  false},
        StartCase{"FadeOutDone", [](EventRecord*) { gPixelateFade = {FADE_OUT, 255.0f, 12.0f}; }, true, 0, true},
        StartCase{"NoEvent", [](EventRecord*) {}, false, 1, false},
        StartCase{"DoneOnce", [](EventRecord* e) { e->done = e->once = 1; }, true, 0, false},
        StartCase{"DoneOnceForced", [](EventRecord* e) { e->done = e->once = 1; }, true, 1, true},
        StartCase{"DoneRepeatable", [](EventRecord* e) { e->done = 1; }, true, 0, true},
        StartCase{"OnceNotDone", [](EventRecord* e) { e->once = 1; }, true, 0, true}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(Events, AutoStartsLookOnlyAtAreaEventsOfTheMap) {
    gSearchEvents[0] = NewSearchEvent(1, 5, 1, 0, 0, 1, 1, 0);
    gAreaEvents[998] = NewAreaEvent(1, 6, 1, 0, 0, 1, 1, 0);
    EXPECT_FALSE(StartAutoEventById(5, 0, 1));   // search events are not started by id
    EXPECT_FALSE(StartAutoEventById(6, 0, 2));   // another map
    EXPECT_TRUE(StartAutoEventById(6, 0, -1));   // any map, the last slot
    EXPECT_EQ(gRunningEvent, gAreaEvents[998]);
}

TEST_F(Events, ClearingATableForgetsTheRunningEvent) {
    gAreaEvents[3] = NewAreaEvent(1, 1, 1, 0, 0, 1, 1, 0);
    AddEventText(gAreaEvents[3], "Hello|there");
    ASSERT_TRUE(StartEvent(gAreaEvents[3], 0));
    // The running event is a record of this table, so clearing must also reset gRunningEvent, or
    // it would point at a record the table has given up.
    ClearEventTable(&gAreaEvents);
    EXPECT_EQ(gAreaEvents[3], nullptr);
    EXPECT_EQ(gRunningEvent, nullptr);
    EXPECT_EQ(GetEventTable(2), nullptr);
    EXPECT_EQ(GetEventTable(EVENT_SCOUTING), &gScoutEvents);
}

}  // namespace
