// Headless world for the world reactions: the movement world plus empty encounters, locks, floor items and
// events, no event current, no battle pending, an empty Adventure Log and scripted dice.
#pragma once

#include <cstring>
#include <string>

#include "battle/battle_state.h"
#include "battle/random_encounter.h"
#include "core/game_logs.h"
#include "exploration/cell_triggers.h"
#include "exploration/event_panel.h"
#include "exploration/exploration_state.h"
#include "exploration/movement_fixture.h"
#include "ui/transitions.h"
#include "world/encounters.h"
#include "world/events.h"
#include "world/floor_items.h"
#include "world/locks_traps.h"
#include "world/npc_table.h"
#include "world/running_event.h"

namespace reactions_fixture {

// Base for tests of what the world does to the party. It adds its resets to those of the movement
// fixture; a derived class calls this SetUp before its own changes and this TearDown after them.
class ReactionsTest : public movement_fixture::MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        ClearEncounters();
        ClearFloorItems();
        gLocks.fill(LockRecord{});
        gRunningEvent = nullptr;
        ResetEventPanel();
        gBattleState.eventAfterBattle = 0;
        gScoutingRolledThisStep = 0;
        gSecretButtonCountdown = kSecretButtonFrames;
        gPixelateFade = PixelateFade{};
        ResetExplorationState();
        gParty.resting = 0;
        gParty.restCounter = 0;
        gParty.inBoat = 0;
        for (uint8_t& effect : gParty.effects) effect = 0;
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        ClearAdventureLog();
        // The marker in volume lets a test tell a slot that has been set since from one that has
        // not.
        for (int32_t id : {18, 26, 27, 34, 35, 19, 14, 37}) {
            gSoundSlots[id].baseVolume = 1.0f;
            gSoundSlots[id].volume = movement_fixture::kUnplayed;
        }
        gSettings.effectsOn = 1;
    }
    // The running event is only pointed at, so the pointer is dropped before the base class takes
    // its world down.
    void TearDown() override {
        gRunningEvent = nullptr;
        ClearEncounters();
        MovementTest::TearDown();
    }

    // Puts the marker back, so a test can check whether the same sound plays a second time.
    static void Unplay(int32_t id) { gSoundSlots[id].volume = movement_fixture::kUnplayed; }

    // An active area, search or scouting event in the first free slot of its table.
    static EventRecord* AddEvent(EventTable* table, int32_t id, int32_t x, int32_t y, uint8_t once,
                                 std::initializer_list<const char*> pages = {"A page."}) {
        // The table's address selects the kind of event; any table other than the search and scout
        // ones gets an area event. The event lies on map 5.
        EventRecord* event = table == &gSearchEvents   ? NewSearchEvent(1, id, 5, x, y, 1, 1, once)
                             : table == &gScoutEvents ? NewScoutEvent(1, id, 5, x, y, 1, 1, once)
                                                      : NewAreaEvent(1, id, 5, x, y, 1, 1, once);
        for (const char* page : pages) AddEventText(event, page);
        // The loop variable is a reference to the slot itself, so the assignment changes the
        // table.
        for (EventRecord*& slot : *table) {
            if (!slot) {
                slot = event;
                return event;
            }
        }
        // With no free slot nothing would hold the event, so it is freed and the caller gets null.
        FreeEvent(event);
        return nullptr;
    }

    // Index 0 is the newest line. When there is no such line the result is an empty string, so
    // comparisons need no null check.
    static std::string NewestLog(int i = 0) {
        const AdventureLogEntry* e = GetAdventureLogLineFromNewest(i);
        return e ? e->text : "";
    }
    // Returns -1 when there is no such line.
    static int NewestKind(int i = 0) {
        const AdventureLogEntry* e = GetAdventureLogLineFromNewest(i);
        return e ? e->kind : -1;
    }
};

}  // namespace reactions_fixture
