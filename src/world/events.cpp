// The three event tables and the event starters.
#include "world/events.h"

#include <cstring>

#include "ui/transitions.h"
#include "world/running_event.h"
#include "world/world_state.h"

// Stores events in three tables of heap pointers, one per kind, and finds and starts them. A new
// event starts outside the tables; once the caller has placed it, clearing the table frees it.
// Searches turn a kind into a list of tables and skip null slots, so a table may have gaps.
// Starting an event only points gRunningEvent at the record, without taking ownership, so clearing
// has to drop that pointer too.
EventTable gSearchEvents = {};
EventTable gAreaEvents = {};
EventTable gScoutEvents = {};

EventTable* GetEventTable(int32_t kind) {
    switch (kind) {
        case EVENT_AREA:
            return &gAreaEvents;
        case EVENT_SEARCH:
            return &gSearchEvents;
        case EVENT_SCOUTING:
            return &gScoutEvents;
        default:
            return nullptr;
    }
}

void ClearEventTable(EventTable* table) {
    if (!table) return;
    // The loop variable is a reference to the slot's pointer, so setting it to null empties the
    // slot itself and not a copy.
    for (EventRecord*& event : *table) {
        // This comes before the free, or gRunningEvent would be left pointing at a deleted record.
        if (event == gRunningEvent) gRunningEvent = nullptr;
        FreeEvent(event);
        event = nullptr;
    }
}

namespace {

// Shared by the three public builders, which differ only in kind. Fields without a parameter keep
// their defaults: not done, page 0, no encounter, no texts and no items. The caller owns the
// result until it is placed in a table.
EventRecord* NewEvent(uint8_t kind, uint8_t flag, int32_t id, int32_t map, int32_t x, int32_t y, int32_t width,
                      int32_t height, uint8_t once) {
    EventRecord* event = new EventRecord;
    event->kind = kind;
    event->flag = flag;
    event->id = id;
    event->map = map;
    event->x = x;
    event->y = y;
    event->width = width;
    event->height = height;
    event->once = once;
    return event;
}

// The tables a kind searches, in search order; unused entries are null.
std::array<EventTable*, 3> TablesOfKind(int32_t kind) {
    // The order decides which event wins when several tables match: a search event is returned
    // before an area event on the same cell.
    if (kind == -1) return {&gSearchEvents, &gAreaEvents, &gScoutEvents};
    // An unknown kind yields null here as well, so the callers skip all three entries and find
    // nothing.
    return {GetEventTable(kind), nullptr, nullptr};
}

}  // namespace

EventRecord* NewAreaEvent(uint8_t flag, int32_t id, int32_t map, int32_t x, int32_t y, int32_t width,
                          int32_t height, uint8_t once) {
    return NewEvent(EVENT_AREA, flag, id, map, x, y, width, height, once);
}

EventRecord* NewSearchEvent(uint8_t flag, int32_t id, int32_t map, int32_t x, int32_t y, int32_t width,
                            int32_t height, uint8_t once) {
    return NewEvent(EVENT_SEARCH, flag, id, map, x, y, width, height, once);
}

EventRecord* NewScoutEvent(uint8_t flag, int32_t id, int32_t map, int32_t x, int32_t y, int32_t width,
                           int32_t height, uint8_t once) {
    return NewEvent(EVENT_SCOUTING, flag, id, map, x, y, width, height, once);
}

void FreeEvent(EventRecord* event) {
    delete event;  // the texts go with it
}

int32_t FindFreeEventText(const EventRecord* event) {
    if (!event) return 0;
    for (int32_t i = 0; i < kEventTexts; ++i) {
        // AddEventText fills from the front, so this index is also the number of texts: with three
        // stored, it returns 3.
        if (!event->texts[i]) return i;
    }
    return kEventTexts;
}

void AddEventText(EventRecord* event, const char* text) {
    if (!event || !text) return;
    const int32_t slot = FindFreeEventText(event);
    // A full list gives 99, one past the last valid index, so the write below must not be reached.
    if (slot >= kEventTexts) return;
    // The extra byte holds the terminator: a text of 5 characters takes 6 bytes.
    const size_t size = std::strlen(text) + 1;
    event->texts[slot] = std::make_unique<char[]>(size);
    std::memcpy(event->texts[slot].get(), text, size);
}

int32_t CountEventItems(const EventRecord* event) {
    if (!event) return 0;
    int32_t count = 0;
    while (count < kEventItems && event->itemIds[count] >= 1 && event->itemCounts[count] >= 1) ++count;
    return count;
}

// The far edges are excluded: x 5 with width 3 covers 5, 6 and 7 but not 8. A width or height of 0
// or less covers no cell.
bool EventContains(const EventRecord& event, int32_t x, int32_t y) {
    // 64-bit ends: sizes from the content file must not wrap.
    return x >= event.x && y >= event.y && int64_t{x} < int64_t{event.x} + event.width &&
           int64_t{y} < int64_t{event.y} + event.height;
}

EventRecord* FindEventById(int32_t id) {
    // The two -1 values mean any map and all three tables.
    return FindEventByIdOnMap(id, -1, -1);
}

EventRecord* FindEventAt(int32_t mapId, int32_t x, int32_t y, int32_t kind) {
    for (EventTable* table : TablesOfKind(kind)) {
        if (!table) continue;
        for (EventRecord* event : *table) {
            // The first match in slot order wins. Finished events are returned too; StartEvent is
            // what turns them down.
            if (event && event->map == mapId && EventContains(*event, x, y)) return event;
        }
    }
    return nullptr;
}

EventRecord* FindEventByIdOnMap(int32_t id, int32_t mapId, int32_t kind) {
    for (EventTable* table : TablesOfKind(kind)) {
        if (!table) continue;
        for (EventRecord* event : *table) {
            if (event && event->id == id && (mapId == -1 || event->map == mapId)) return event;
        }
    }
    return nullptr;
}

bool StartEvent(EventRecord* event, uint8_t force) {
    if (gRunningEvent || gWorld.inGameScreen == SCREEN_BATTLE) return false;
    if (IsPixelateFadeActive()) return false;
    if (!event) return false;
    // Force lifts only this rule; a running event, a battle or a fade has already refused the
    // start above.
    if (!force && event->done && event->once) return false;
    // From here on further starts are refused until gRunningEvent is null again. The done flag is
    // not set here.
    gRunningEvent = event;
    event->timer = kEventStartTimer;
    event->page = 1;
    return true;
}

bool StartAutoEventById(int32_t id, uint8_t force, int32_t mapId) {
    // When no area event matches, the search gives null and StartEvent answers false.
    return StartEvent(FindEventByIdOnMap(id, mapId, EVENT_AREA), force);
}
