// Events: rectangles of cells with text pages and item gifts, in three tables by kind.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "content/game_types.h"

inline constexpr int kEventSlots = 999;
inline constexpr int kEventTexts = 99;
inline constexpr int kEventItems = 9;
inline constexpr int32_t kEventStartTimer = 180;

struct EventRecord {
    int32_t id = 0;
    uint8_t flag = 0;               // kept with the world content
    int32_t map = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;              // covers x..x+width-1
    int32_t height = 0;             // covers y..y+height-1
    int32_t timer = 0;
    int32_t page = 0;
    uint8_t once = 0;
    uint8_t done = 0;
    std::array<int32_t, 2> reserved = {};
    int32_t encounter = 0;          // battle started after the last page; 0 none
    std::array<std::unique_ptr<char[]>, kEventTexts> texts;  // the first null ends the list; no terminator when full
    std::array<int32_t, kEventItems> itemIds = {};
    std::array<int32_t, kEventItems> itemCounts = {};
    uint8_t kind = EVENT_AREA;
    uint8_t scoutDifficulty = 0;
};

// Heap events by kind; a null pointer is a free slot.
using EventTable = std::array<EventRecord*, kEventSlots>;
extern EventTable gSearchEvents;
extern EventTable gAreaEvents;
extern EventTable gScoutEvents;

// The table of EVENT_AREA, EVENT_SEARCH or EVENT_SCOUTING; null for any other kind.
EventTable* GetEventTable(int32_t kind);
// Frees every event of the table and empties its slots.
void ClearEventTable(EventTable* table);

// New heap events of kind area, search or scouting; the caller puts them into their table.
EventRecord* NewAreaEvent(uint8_t flag, int32_t id, int32_t map, int32_t x, int32_t y, int32_t width,
                          int32_t height, uint8_t once);
EventRecord* NewSearchEvent(uint8_t flag, int32_t id, int32_t map, int32_t x, int32_t y, int32_t width,
                            int32_t height, uint8_t once);
EventRecord* NewScoutEvent(uint8_t flag, int32_t id, int32_t map, int32_t x, int32_t y, int32_t width,
                           int32_t height, uint8_t once);
void FreeEvent(EventRecord* event);

// Copies the text into the first empty text slot; dropped when all 99 are used.
void AddEventText(EventRecord* event, const char* text);
// Index of the first empty text slot, 99 when all are used, 0 for a null event.
int32_t FindFreeEventText(const EventRecord* event);
// The number of leading items whose id and count are both 1 or more.
int32_t CountEventItems(const EventRecord* event);

bool EventContains(const EventRecord& event, int32_t x, int32_t y);

// Searches the search, area and scouting tables, in that order.
EventRecord* FindEventById(int32_t id);
// kind 1 search, 0 area, 3 scouting, -1 all three in the order search, area, scouting; others find nothing.
EventRecord* FindEventAt(int32_t mapId, int32_t x, int32_t y, int32_t kind);
// As FindEventAt, by id; a map id of -1 accepts any map.
EventRecord* FindEventByIdOnMap(int32_t id, int32_t mapId, int32_t kind);

// Refused while an event runs, in battle, during a fade, for a missing event, and for a done once event
// unless forced; a start makes the event the running one with timer 180 and page 1.
bool StartEvent(EventRecord* event, uint8_t force);
// StartEvent on the area event with this id on this map (-1 any map).
bool StartAutoEventById(int32_t id, uint8_t force, int32_t mapId);
