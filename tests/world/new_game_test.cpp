/*
 * Checks that ResetWorld returns the world state and its tables to their free values.
 * DirtyWorldTables first fills them with other values, then the reset runs and the tests read the
 * globals back. What counts as free differs by table: event slots become null, levers and
 * environment sets get id 0, and chests, locks and doors get id -1. No game start-up is needed,
 * because the tests work on the globals directly.
 */
#include "world/new_game.h"

#include <gtest/gtest.h>

#include "view/environment_sets.h"
#include "view/object_gfx_sets.h"
#include "view/world_gfx_sets.h"
#include "world/doors_chests.h"
#include "world/events.h"
#include "world/levers_fountains.h"
#include "world/locks_traps.h"
#include "world/portcullises.h"
#include "world/running_event.h"
#include "world/secret_buttons.h"
#include "world/teleports_objects.h"
#include "world/world_state.h"

namespace {

// Every table the reset covers, written with values that are not its free state.
void DirtyWorldTables() {
    for (SecretButton& b : gSecretButtons) b.id = 7;
    for (EventTable* table : {&gSearchEvents, &gAreaEvents, &gScoutEvents}) {
        // The filled slots have gaps between them, so a reset that stopped at the first empty slot
        // would leave the later events behind.
        for (int i : {0, 5, kEventSlots - 1}) {
            // An event already in the slot is kept, because overwriting the pointer would lose it.
            if (!(*table)[i]) (*table)[i] = NewAreaEvent(1, i + 1, 1, 2, 3, 1, 1, 0);
            AddEventText((*table)[i], "a page");
        }
    }
    // Points at an event that the area table also holds, so the reset must clear this pointer too
    // or it would be left dangling.
    gRunningEvent = gAreaEvents[5];
    for (ChestRecord& c : gChests) c.id = 3;
    for (WorldObject& o : gWorldObjects) o.id = 4;
    for (LockRecord& l : gLocks) l.id = 5;
    for (DoorRecord& d : gDoors) {
        d.id = 6;
        d.opening = 1;
        d.frame = 9;
    }
    for (DoorKind& k : gDoorKinds) k.id = 2;
    for (FloorObjectGfxSet& s : gFloorObjectGfxSets) s.kind = 2;
    for (EnvironmentSet& s : gEnvironmentSets) s.id = 2;
    for (LeverRecord& l : gLevers) {
        l.id = 8;
        l.setCode = 1;
        l.state = 1;
        l.jammed = 1;
        l.extra = 3;
        l.effectType = 2;
        // None of these equals its reset value of 0, 0, -1, -1, so each argument that is missed
        // shows up.
        l.effectArgs = {1, 2, 3, 4};
    }
    for (PortcullisRecord& p : gPortcullises) {
        p.id = 9;
        p.frame = 2;
        p.direction = 1;
        p.effectType = 4;
    }
    gWorld.mapId = 7;
    gWorld.x = 40;
    gWorld.y = 41;
    gWorld.facing = 3;
    gWorld.dayPhase = DAY_PHASE_NIGHT;
    gWorld.clockTicks = 500;
    gWorld.stepToggle = 1;
    gWorld.inGameScreen = SCREEN_BATTLE;
}

TEST(ResetWorld, EveryTableBackToItsFreeState) {
    // A slot other than the first, so that a pointer left alone can be told from one reset to the
    // start map or to null.
    MapRecord* const map = &gMaps[3];
    gWorld.currentMap = map;
    DirtyWorldTables();
    ResetWorld(&gWorld);

    EXPECT_EQ(gWorld.mapId, 1);
    EXPECT_EQ(gWorld.x, 6);
    EXPECT_EQ(gWorld.y, 2);
    EXPECT_EQ(gWorld.facing, FACING_PLUS_Y);
    EXPECT_EQ(gWorld.dayPhase, DAY_PHASE_DAY);
    EXPECT_EQ(gWorld.clockTicks, 0);
    EXPECT_EQ(gWorld.stepToggle, 0);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(gWorld.currentMap, map);  // the map pointer is left alone

    EXPECT_EQ(gRunningEvent, nullptr);
    for (EventTable* table : {&gSearchEvents, &gAreaEvents, &gScoutEvents}) {
        // ASSERT ends the test at the first bad slot, so a table that was not reset does not
        // report every entry.
        for (const EventRecord* e : *table) ASSERT_EQ(e, nullptr);
    }
    for (const SecretButton& b : gSecretButtons) ASSERT_EQ(b.id, -1);
    for (const ChestRecord& c : gChests) ASSERT_EQ(c.id, -1);
    for (const WorldObject& o : gWorldObjects) ASSERT_EQ(o.id, -1);
    for (const LockRecord& l : gLocks) ASSERT_EQ(l.id, -1);
    for (const DoorRecord& d : gDoors) {
        ASSERT_EQ(d.id, -1);
        ASSERT_EQ(d.opening, 0);
        ASSERT_EQ(d.frame, 0);
    }
    for (const DoorKind& k : gDoorKinds) ASSERT_EQ(k.id, -1);
    for (const FloorObjectGfxSet& s : gFloorObjectGfxSets) ASSERT_EQ(s.kind, -1);
    for (const EnvironmentSet& s : gEnvironmentSets) ASSERT_EQ(s.id, 0);
    for (const LeverRecord& l : gLevers) {
        ASSERT_EQ(l.id, 0);
        ASSERT_EQ(l.setCode, 0);
        ASSERT_EQ(l.state, 0);
        ASSERT_EQ(l.jammed, 0);
        ASSERT_EQ(l.extra, 0);
        ASSERT_EQ(l.effectType, 0);
        ASSERT_EQ(l.effectArgs, (std::array<int32_t, 4>{0, 0, -1, -1}));
    }
    // Compared with a default-built record instead of fixed numbers, so the check follows the type
    // if its defaults change.
    const PortcullisRecord fresh{};
    for (const PortcullisRecord& p : gPortcullises) {
        ASSERT_EQ(p.id, fresh.id);
        ASSERT_EQ(p.frame, fresh.frame);
        ASSERT_EQ(p.direction, fresh.direction);
        ASSERT_EQ(p.effectType, fresh.effectType);
        ASSERT_EQ(p.lastFrame, fresh.lastFrame);
    }
}

// Run twice: the second reset meets an already free world (nothing freed twice under the sanitizers).
TEST(ResetWorld, TwiceInARowIsHarmless) {
    DirtyWorldTables();
    ResetWorld(&gWorld);
    ResetWorld(&gWorld);
    // A null world must be accepted without a crash.
    ResetWorld(nullptr);
    EXPECT_EQ(gAreaEvents[0], nullptr);
    EXPECT_EQ(gSecretButtons[0].id, -1);
}

}  // namespace
