/*
 * Checks what happens when the party stands on a cell: CheckCellTriggers run frame by frame,
 * searching a cell, name substitution in event texts, and the world effects reached through
 * ApplyWorldEffect, portcullises and hidden buttons. The tests place records in global tables
 * around map 5, cell 10,10, call the code under test, then read globals such as gRunningEvent and
 * gWorld.inGameScreen. Order matters within a frame: a battle holds back events and the NPC check,
 * and a newly opened event holds back the NPC check as well. Delayed effects are tested by
 * counting calls, one call standing for one frame.
 */
#include "exploration/cell_triggers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "exploration/reactions_fixture.h"
#include "npc/npc_encounter.h"
#include "support/random_script.h"
#include "ui/status_toast.h"
#include "view/view2d_front.h"
#include "world/portcullises.h"
#include "world/secret_buttons.h"

using reactions_fixture::ReactionsTest;

namespace {

class CellTriggersTest : public ReactionsTest {
protected:
    // Encounters store this address, and the first test compares it with the groups passed to
    // battle set-up, so it must live as long as the test body.
    MonsterGroupBlock block_{};
    // Map 5, cell 10,10 is where the fixture's party stands, so this encounter is ready to start
    // on the next check. A non-zero eventAfter is the id of the event to open once the battle is
    // over.
    EncounterRecord* AddEncounterHere(int32_t eventAfter = 0) {
        const int32_t id = AddEncounter(5, 10, 10, &block_);
        EncounterRecord* e = FindEncounterById(id);
        e->eventAfterBattle = eventAfter;
        return e;
    }
};

TEST_F(CellTriggersTest, AFixedEncounterStartsBeforeAnyEventOrNpcCheckAndItsEventFollowsTheBattle) {
    EncounterRecord* encounter = AddEncounterHere(31);
    EventRecord* after = AddEvent(&gAreaEvents, 31, 50, 50, 1);  // far away: no area test for it
    // This event lies on the party's own cell and could open at once. It competes with the
    // encounter now and with event 31 after the battle, and must lose both times.
    AddEvent(&gAreaEvents, 32, 10, 10, 1);
    gNpcCheckRequested = 1;
    ShowOtherLine();
    // The call counters are running totals, so they are read here and later compared by
    // difference.
    const int32_t resets = GetResetBattleStateCalls();
    const int32_t setUps = GetSetUpBattleCalls();
    const int32_t npcChecks = GetCheckNpcEncounterCalls();

    CheckCellTriggers();
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_BATTLE);
    EXPECT_EQ(encounter->done, 1);
    EXPECT_EQ(gStatusToast.frames, 0);
    EXPECT_EQ(GetResetBattleStateCalls(), resets + 2);  // its own reset, then the set-up's
    EXPECT_EQ(GetSetUpBattleCalls(), setUps + 1);
    EXPECT_EQ(GetLastBattleGroups(), &block_);
    EXPECT_EQ(gBattleState.eventAfterBattle, 31);
    EXPECT_EQ(gRunningEvent, nullptr);
    EXPECT_EQ(GetCheckNpcEncounterCalls(), npcChecks);
    // The request is still pending, not used up: the battle only postpones the NPC check.
    EXPECT_EQ(gNpcCheckRequested, 1);

    CheckCellTriggers();  // still in battle: nothing more
    EXPECT_EQ(GetSetUpBattleCalls(), setUps + 1);
    EXPECT_EQ(gRunningEvent, nullptr);

    // Going back to exploration by hand is enough to release the stored event. It is found by id
    // 31, since its position 50,50 is far from the party, and the stored id drops to 0 so that the
    // event opens once.
    gWorld.inGameScreen = SCREEN_EXPLORATION;  // the battle is over
    CheckCellTriggers();
    EXPECT_EQ(gRunningEvent, after);
    EXPECT_EQ(after->timer, kEventStartTimer);
    EXPECT_EQ(after->page, 1);
    EXPECT_EQ(gBattleState.eventAfterBattle, 0);
    EXPECT_EQ(GetSetUpBattleCalls(), setUps + 1);  // a done encounter stays done
}

// Four encounters each miss one condition for starting: wrong x, wrong map, already done, and no
// monster block. Any one of them starting would change the screen or the set-up count.
TEST_F(CellTriggersTest, EncountersElsewhereDoneOrWithoutBlockStartNothing) {
    const int32_t setUps = GetSetUpBattleCalls();
    AddEncounter(5, 11, 10, &block_);
    AddEncounter(6, 10, 10, &block_);
    FindEncounterById(AddEncounter(5, 10, 10, &block_))->done = 1;
    AddEncounter(5, 10, 10, nullptr);
    CheckCellTriggers();
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(GetSetUpBattleCalls(), setUps);
}

// The rows fit a chance of 50 * best / difficulty, rounded, which a roll must stay below. Skill 3
// against 2 gives 75, so 74 spots and 75 misses; 1 against 3 gives 16.67, rounded to 17, so 16
// spots and 17 misses. With skill or difficulty at 0 no number is drawn.
TEST_F(CellTriggersTest, ScoutingRollsOncePerStepWithTheRoundedChance) {
    struct Case {
        uint8_t best;
        uint8_t difficulty;
        int32_t roll;
        bool spotted;
        bool draws;
    };
    const Case cases[] = {
        {3, 2, 74, true, true},  {3, 2, 75, false, true},  {1, 3, 16, true, true}, {1, 3, 17, false, true},
        {3, 1, 100, true, true}, {0, 2, 0, false, false},  {3, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        // The table, the running event and the per-step flag would carry over from the row before.
        // A running event or a set flag would suppress the roll this row is about.
        ClearEventTable(&gScoutEvents);
        gRunningEvent = nullptr;
        gScoutingRolledThisStep = 0;
        // The skill sits with the third member while the others have 0, so the roll has to use the
        // best value in the party and not the first member's.
        for (int i = 0; i < kPartySize; ++i) members_[i].physicalSkills[SKILL_SCOUTING] = i == 2 ? c.best : 0;
        EventRecord* event = AddEvent(&gScoutEvents, 40, 10, 10, 1);
        event->scoutDifficulty = c.difficulty;
        ScopedRandomScript script({c.roll});
        CheckCellTriggers();
        EXPECT_EQ(gRunningEvent == event, c.spotted) << int{c.best} << "/" << int{c.difficulty} << " " << c.roll;
        EXPECT_EQ(script.Requests(), c.draws ? std::vector<int32_t>{101} : std::vector<int32_t>{}) << c.roll;
        // The flag is set even in the rows that draw nothing, so the step counts as used either
        // way.
        EXPECT_EQ(gScoutingRolledThisStep, 1);
    }
}

TEST_F(CellTriggersTest, StandingStillRollsNoMoreAndAFailedRollLetsTheNextEventTry) {
    members_[0].physicalSkills[SKILL_SCOUTING] = 3;
    AddEvent(&gScoutEvents, 40, 10, 10, 1)->scoutDifficulty = 2;
    EventRecord* second = AddEvent(&gScoutEvents, 41, 10, 10, 1);
    second->scoutDifficulty = 2;
    // Skill 3 against difficulty 2 gives a chance of 75. Both events miss with 90 on the first
    // step; on the next step 10 hits the first event, and the second is not rolled because an
    // event is already running.
    ScopedRandomScript script({90, 90, 10});
    CheckCellTriggers();
    EXPECT_EQ(gRunningEvent, nullptr);
    EXPECT_EQ(script.Requests().size(), 2u);  // both events rolled and missed
    CheckCellTriggers();
    EXPECT_EQ(script.Requests().size(), 2u);  // no new step, no new roll
    // This call re-arms scouting for a new step. It must take no number from the script itself, or
    // the count of three below would not hold.
    RollRandomEncounter(0, 0);                // a completed step
    CheckCellTriggers();
    EXPECT_EQ(script.Requests().size(), 3u);
    EXPECT_EQ(gRunningEvent, gScoutEvents[0]);
}

TEST_F(CellTriggersTest, AreaEventsWaitForTheFadeAndRespectOnceDoneAndActive) {
    EventRecord* inactive = AddEvent(&gAreaEvents, 50, 10, 10, 0);
    // With flag 0 the event is passed over although its area covers the party and it stands first
    // in the table.
    inactive->flag = 0;
    EventRecord* once = AddEvent(&gAreaEvents, 51, 10, 10, 1);
    EventRecord* repeatable = AddEvent(&gAreaEvents, 52, 10, 10, 0);

    // Fades in both directions hold back area events, so each is tried before the fade is reset to
    // its default state.
    gPixelateFade.kind = FADE_IN;
    gPixelateFade.alpha = 10.0f;
    CheckCellTriggers();
    EXPECT_EQ(gRunningEvent, nullptr);
    gPixelateFade.kind = FADE_OUT;
    gPixelateFade.alpha = 200.0f;
    CheckCellTriggers();
    EXPECT_EQ(gRunningEvent, nullptr);
    gPixelateFade = PixelateFade{};

    CheckCellTriggers();
    EXPECT_EQ(gRunningEvent, once);  // the inactive one is passed over
    once->done = 1;                  // as the panel's end does
    gRunningEvent = nullptr;
    CheckCellTriggers();
    EXPECT_EQ(gRunningEvent, repeatable);
    // Setting done has no effect on this event because its last AddEvent argument was 0; for the
    // event above, with 1 there, done blocks a second opening.
    repeatable->done = 1;
    gRunningEvent = nullptr;
    CheckCellTriggers();
    EXPECT_EQ(gRunningEvent, repeatable);  // repeatable: again on the next frame
}

// The area starts at 5,5 and the party is at 10,10. Computing the right edge as 5 + INT32_MAX in
// 32 bits is signed overflow; if it wrapped it would give -2147483644 and the party would seem to
// be outside. The test must therefore work without forming that sum in 32 bits.
TEST_F(CellTriggersTest, EventAreasAreTestedWithoutOverflow) {
    EventRecord* wide = AddEvent(&gAreaEvents, 60, 5, 5, 0);
    wide->width = INT32_MAX;
    wide->height = INT32_MAX;
    CheckCellTriggers();
    EXPECT_EQ(gRunningEvent, wide);
}

TEST_F(CellTriggersTest, TheNpcCheckRunsOncePerRequestAndNotUnderAPanel) {
    const int32_t before = GetCheckNpcEncounterCalls();
    // Setting the flag to 1 is the request. The first call runs the check and clears the flag, so
    // the second call in a row adds nothing to the count.
    gNpcCheckRequested = 1;
    CheckCellTriggers();
    CheckCellTriggers();
    EXPECT_EQ(GetCheckNpcEncounterCalls(), before + 1);
    EXPECT_EQ(gNpcCheckRequested, 0);

    AddEvent(&gAreaEvents, 70, 10, 10, 1);
    gNpcCheckRequested = 1;
    CheckCellTriggers();  // the event opens first: the check waits
    EXPECT_EQ(GetCheckNpcEncounterCalls(), before + 1);
    EXPECT_EQ(gNpcCheckRequested, 1);
}

int gScriptCalls = 0;
EventRecord* gScriptEvent = nullptr;
// The map's hook is a plain function without arguments, so the call count and the event to start
// have to travel through the two globals above. With gScriptEvent null the hook just counts.
void CountingScript() {
    ++gScriptCalls;
    if (gScriptEvent) StartEvent(gScriptEvent, 0);
}

TEST_F(CellTriggersTest, TheMapScriptRunsEachFrameAndItsEventHoldsTheNpcCheck) {
    gScriptCalls = 0;
    // At 50,50 the event cannot open through the area test, so if it is running afterwards the
    // script started it. That also shows the hook runs before the NPC check, which then holds
    // back.
    gScriptEvent = AddEvent(&gAreaEvents, 80, 50, 50, 1);
    map_->scriptHook = CountingScript;
    gNpcCheckRequested = 1;
    const int32_t before = GetCheckNpcEncounterCalls();
    CheckCellTriggers();
    EXPECT_EQ(gScriptCalls, 1);
    EXPECT_EQ(gRunningEvent, gScriptEvent);
    EXPECT_EQ(GetCheckNpcEncounterCalls(), before);
    map_->scriptHook = nullptr;
    // The pointer is a global that outlives the test, so it is cleared to keep a later
    // CountingScript from starting this test's record.
    gScriptEvent = nullptr;
}

TEST_F(CellTriggersTest, TheMapScriptAlsoRunsInTheFrameABattleStarts) {
    gScriptCalls = 0;
    gScriptEvent = nullptr;
    map_->scriptHook = CountingScript;
    AddEncounterHere();
    CheckCellTriggers();
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_BATTLE);
    // The battle has already taken over the screen in this call, yet the script still gets its run
    // for the frame.
    EXPECT_EQ(gScriptCalls, 1);
    map_->scriptHook = nullptr;
}

TEST_F(CellTriggersTest, SearchingFindsTheFirstEligibleSearchEventOrNothing) {
    EventRecord* first = AddEvent(&gSearchEvents, 2, 10, 10, 1, {"Latrine."});
    EventRecord* second = AddEvent(&gSearchEvents, 3, 10, 10, 1, {"Gloves."});
    // Both values are set away from their resting state so that the checks after SearchArea show
    // it ending the search and hiding the panel backdrop.
    gExploration.searchRunning = 1;
    gExploration.panelBackdropY = 300;
    SearchArea();
    EXPECT_EQ(gExploration.searchRunning, 0);
    EXPECT_EQ(gExploration.panelBackdropY, kEventPanelHiddenY);
    EXPECT_EQ(gRunningEvent, first);
    EXPECT_EQ(gSearchOpenedEvent, 1);

    SearchArea();  // a panel is up: nothing
    EXPECT_EQ(gRunningEvent, first);

    // Search events marked done are skipped, so the next search moves on to the second record, and
    // with both done nothing is left to find.
    first->done = 1;
    gRunningEvent = nullptr;
    SearchArea();
    EXPECT_EQ(gRunningEvent, second);
    second->done = 1;
    gRunningEvent = nullptr;
    ResetEventPanel();
    SearchArea();
    EXPECT_EQ(gRunningEvent, nullptr);
    EXPECT_EQ(Line(), "Nothing here");
    EXPECT_EQ(gStatusToast.frames, 60);
    // One log entry after four searches: the two that opened an event and the one blocked by a
    // panel must not write a line.
    EXPECT_EQ(gAdventureLog.count, 1);
    EXPECT_EQ(NewestLog(), "Searched the area, but found nothing.");
    EXPECT_EQ(NewestKind(), 2);
}

// Placeholders count members from 0, so char5 is the sixth. A slot that is empty or does not exist
// leaves no text, while a malformed placeholder is copied as it stands.
TEST(SubstituteMemberNames, PlaceholdersBecomeNamesOrVanish) {
    Character* saved[kPartySize];
    Character members[kPartySize]{};
    for (int i = 0; i < kPartySize; ++i) {
        // This test has no fixture, so it keeps the real party pointers itself and lends the party
        // a local array.
        saved[i] = gParty.members[i];
        gParty.members[i] = &members[i];
    }
    std::snprintf(members[0].name, sizeof members[0].name, "Ayla");
    std::snprintf(members[5].name, sizeof members[5].name, "Brom");
    struct Case {
        const char* in;
        // The size passed to the function, counting the terminator. With 8, BromBrom is cut to
        // seven characters plus the terminator, although the real buffer holds 64; 15 is just
        // enough for the 14-character input itself.
        size_t size;
        const char* out;
    };
    const Case cases[] = {
        {"<char0> waves.", 64, "Ayla waves."},
        {"<char7> waves.", 64, " waves."},
        {"<char3> waves.", 64, " waves."},  // an empty slot
        {"<char5>,<char0>!", 64, "Brom,Ayla!"},
        {"<char5><char5>", 15, "BromBrom"},
        {"<char5><char5>", 8, "BromBro"},  // cut to the buffer
        {"<char", 64, "<char"},
        {"<charX> <char0", 64, "<charX> <char0"},
        {"<<char0>>", 64, "<Ayla>"},
    };
    for (const Case& c : cases) {
        char buffer[64] = {};
        std::snprintf(buffer, sizeof buffer, "%s", c.in);
        SubstituteMemberNames(buffer, c.size);
        EXPECT_STREQ(buffer, c.out) << c.in;
    }
    // The local members end with this function, so the pointers must go back. The checks above are
    // EXPECT, which does not return, so this line is reached even when one fails.
    for (int i = 0; i < kPartySize; ++i) gParty.members[i] = saved[i];
}

class WorldEffectTest : public ReactionsTest {
protected:
    // A sound slot keeps the kUnplayed marker as its volume until something plays it, so any other
    // volume means played. Unplay puts the marker back for a second check of the same sound.
    static bool Played(int32_t id) { return gSoundSlots[id].volume != movement_fixture::kUnplayed; }
    // Wipes the slot before giving it the id, so nothing remains from an earlier use, and returns
    // the record for further set-up. An id of 0 makes the slot a free one.
    PortcullisRecord& Portcullis(int slot, int32_t id) {
        PortcullisRecord& p = gPortcullises[slot];
        p = PortcullisRecord{};
        p.id = id;
        return p;
    }
};

TEST_F(WorldEffectTest, KindsOneToFiveWithTheirSounds) {
    MapRecord* other = &gMaps[1];
    ResetMapRecord(other);
    // The effect names map 6 while the record sits at index 1, so the map must be found by its id.
    // It is also not the party's map.
    other->id = 6;
    MapCell* cell = WritableCellAt(other, 3, 4);
    SetCellWalls(cell, 2, 2, 2, 2, 0, 0, 0, 0);
    cell->levers[1] = 4;
    cell->events[2] = 9;
    cell->water = 1;
    ApplyWorldEffect(WORLD_EFFECT_CLEAR_CELL, 0, 6, 3, 4);
    const MapCell* cleared = CellAt(other, 3, 4);
    EXPECT_EQ(cleared->walls, (std::array<int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(cleared->levers[1], 0);
    EXPECT_EQ(cleared->passable, (std::array<uint8_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(cleared->water, 0);
    EXPECT_EQ(cleared->events[2], 9);  // events stay
    EXPECT_TRUE(Played(kClearCellSound));

    // For an unlock the value is the lock's id; the map and cell arguments are left at 0 and play
    // no part.
    gLocks[0].id = 12;
    ApplyWorldEffect(WORLD_EFFECT_UNLOCK, 12, 0, 0, 0);
    EXPECT_EQ(gLocks[0].unlocked, 1);
    EXPECT_TRUE(Played(kUnlockSound));

    PortcullisRecord& p = Portcullis(0, 7);
    ApplyWorldEffect(WORLD_EFFECT_LOWER_PORTCULLIS, 7, 0, 0, 0);  // closed: lowering does nothing
    EXPECT_EQ(p.direction, 0);
    EXPECT_FALSE(Played(kPortcullisSound));
    // 7 + 256 is 263, whose low 8 bits are 7, so portcullis 7 is still the one that rises.
    ApplyWorldEffect(WORLD_EFFECT_RAISE_PORTCULLIS, 7 + 256, 0, 0, 0);  // the id is cut to 8 bits
    EXPECT_EQ(p.direction, 1);
    EXPECT_TRUE(Played(kPortcullisSound));
    Unplay(kPortcullisSound);
    // The portcullis is still rising, so the toggle reverses it instead of waiting for the
    // movement to end.
    ApplyWorldEffect(WORLD_EFFECT_TOGGLE_PORTCULLIS, 7, 0, 0, 0);
    EXPECT_EQ(p.direction, -1);
    EXPECT_TRUE(Played(kPortcullisSound));
    p.direction = 0;
    p.frame = p.lastFrame;
    ApplyWorldEffect(WORLD_EFFECT_LOWER_PORTCULLIS, 7, 0, 0, 0);
    EXPECT_EQ(p.direction, -1);
}

TEST_F(WorldEffectTest, UnknownPlacesAndKindsChangeNothingAndPlayNothing) {
    ResetMapRecord(&gMaps[1]);
    gMaps[1].id = 6;
    SetCellWalls(WritableCellAt(&gMaps[1], 3, 4), 2, 2, 2, 2, 0, 0, 0, 0);
    struct Case {
        int32_t kind, value, map, x, y;
    };
    // In order: an unknown map, two cells outside the map, an unknown lock, two unknown
    // portcullises, and the kinds 6 and 0 on either side of the valid 1 to 5. The last two name a
    // real cell, so its walls must still be 2 at the end.
    const Case cases[] = {{1, 0, 44, 3, 4}, {1, 0, 6, -1, 4}, {1, 0, 6, 3, 299}, {2, 99, 0, 0, 0},
                          {3, 99, 0, 0, 0}, {5, 99, 0, 0, 0},  {6, 12, 6, 3, 4},  {0, 12, 6, 3, 4}};
    for (const Case& c : cases) {
        ApplyWorldEffect(c.kind, c.value, c.map, c.x, c.y);
        for (int32_t id : {kClearCellSound, kUnlockSound, kPortcullisSound}) EXPECT_FALSE(Played(id)) << c.kind;
    }
    EXPECT_EQ(CellAt(&gMaps[1], 3, 4)->walls[0], 2);
    // A map slot that was never reset has no cells: nothing is made for it.
    gMaps[2].id = 8;
    // Map 8 can be found by id but has no cells. Clearing must not create them as a side effect,
    // which the MapHasCells check confirms.
    ApplyWorldEffect(WORLD_EFFECT_CLEAR_CELL, 0, 8, 1, 1);
    EXPECT_FALSE(MapHasCells(&gMaps[2]));
    EXPECT_FALSE(Played(kClearCellSound));
    gMaps[2].id = 0;
}

TEST_F(WorldEffectTest, APortcullisStepsFirstOnFrame12ThenEvery11AndFiresItsChains) {
    PortcullisRecord& p = Portcullis(0, 3);
    p.lastFrame = 2;
    // The chained effect fires when the portcullis reaches effectFrame. Here that equals
    // lastFrame, so the unlock comes with the end of the rise; later it is set to 0 for the end of
    // the descent.
    p.effectFrame = 2;
    p.effectType = WORLD_EFFECT_UNLOCK;
    p.effectArgs = {12, 0, 0, 0};
    gLocks[0].id = 12;
    Portcullis(1, 0);  // ends the scan
    // Its direction says it is rising, so a frame still at 0 after 40 calls proves that the scan
    // stopped at the free slot before it.
    Portcullis(2, 9).direction = 1;
    RaisePortcullis(&p, 1);
    std::vector<int> steps;
    for (int frame = 1; frame <= 40; ++frame) {
        const uint8_t before = p.frame;
        MoveWorldPortcullises();
        if (p.frame != before) steps.push_back(frame);
    }
    // The first step takes 12 calls and the next one 11 more, 12 + 11 = 23. Two steps reach
    // lastFrame 2 and the direction returns to 0, so the remaining calls change nothing.
    EXPECT_EQ(steps, (std::vector<int>{12, 23}));
    EXPECT_EQ(p.direction, 0);
    EXPECT_EQ(gLocks[0].unlocked, 1);        // chained at the last frame
    EXPECT_EQ(gPortcullises[2].frame, 0);    // past the free slot: never moved

    gLocks[0].unlocked = 0;
    p.effectFrame = 0;
    LowerPortcullis(&p, 1);
    // Lowering has the same rhythm: frame 2 to 1 on call 12 and 1 to 0 on call 23, so 23 calls are
    // exactly enough. The count must start afresh with the new direction.
    for (int frame = 1; frame <= 23; ++frame) MoveWorldPortcullises();
    EXPECT_EQ(p.frame, 0);
    EXPECT_EQ(gLocks[0].unlocked, 1);  // chained at frame 0
}

TEST_F(WorldEffectTest, AHiddenButtonAppliesOnItsSixtiethFrame) {
    gLocks[0].id = 4;
    SecretButton& button = gSecretButtons[0];
    // The seventh argument is the lock to open, 4, matching gLocks[0] above.
    InitSecretButton(&button, 1, 5, 10, 11, 2, 2, 4, 5, 10, 11, nullptr, 0);
    PressSecretButton(&button);
    EXPECT_EQ(button.pressed, 1);
    // This makes 59 calls, one short of the sixtieth, so the button must still be pending with the
    // lock closed.
    for (int frame = 1; frame < 60; ++frame) FirePendingSecretButton();
    EXPECT_EQ(gLocks[0].unlocked, 0);
    EXPECT_EQ(gActiveSecretButton, &button);
    FirePendingSecretButton();
    EXPECT_EQ(gLocks[0].unlocked, 1);
    EXPECT_EQ(gActiveSecretButton, nullptr);
    // The countdown is back at its full length, ready for the next press.
    EXPECT_EQ(gSecretButtonCountdown, kSecretButtonFrames);
}

TEST_F(WorldEffectTest, ASecondButtonWithinSixtyFramesAppliesTheFirstAtOnce) {
    gLocks[0].id = 4;
    gLocks[1].id = 5;
    InitSecretButton(&gSecretButtons[0], 1, 5, 10, 11, 2, 2, 4, 5, 10, 11, nullptr, 0);
    InitSecretButton(&gSecretButtons[1], 2, 5, 10, 11, 1, 2, 5, 5, 10, 11, nullptr, 0);
    PressSecretButton(&gSecretButtons[0]);
    // The first button is halfway through its wait. There is a single active button, so pressing
    // another must apply the first one's effect before replacing it.
    for (int frame = 1; frame <= 30; ++frame) FirePendingSecretButton();
    PressSecretButton(&gSecretButtons[1]);
    EXPECT_EQ(gLocks[0].unlocked, 1);  // the first is not lost
    EXPECT_EQ(gLocks[1].unlocked, 0);
    for (int frame = 1; frame < 60; ++frame) FirePendingSecretButton();
    EXPECT_EQ(gLocks[1].unlocked, 0);  // the second waits its own 60 frames
    FirePendingSecretButton();
    EXPECT_EQ(gLocks[1].unlocked, 1);
}

}  // namespace

namespace {

TEST_F(CellTriggersTest, EventTextsAreCutAt998CharactersAndAScoutSpeaksFirst) {
    const std::string page(5000, 'p');
    EventRecord* event = AddEvent(&gScoutEvents, 44, 10, 10, 0, {page.c_str()});
    event->scoutDifficulty = 2;
    std::snprintf(members_[3].name, sizeof members_[3].name, "Ayla");
    // The highest scouting skill in the party decides who is named as the speaker.
    members_[3].physicalSkills[SKILL_SCOUTING] = 9;
    char full[kEventTextSize];
    BuildEventPageText(*event, 1, full, kEventTextSize);
    EXPECT_EQ(std::strlen(full), 998u);
    // The prefix takes 11 characters, so the twelfth is the first of the page. The prefix counts
    // towards the 998, leaving 987 for the page text.
    EXPECT_EQ(std::string(full).substr(0, 12), "Ayla says: p");
    // With no difficulty the event is not a scouting one, so the prefix disappears and the page
    // fills the 998 characters alone.
    event->scoutDifficulty = 0;
    BuildEventPageText(*event, 1, full, kEventTextSize);
    EXPECT_EQ(std::string(full), page.substr(0, 998));

    struct Case {
        int32_t timer;
        size_t shown;
    };
    char shown[kEventTextSize];
    // While typing, 181 - timer characters show: 1 at 180, 2 at 179 and 179 at 2. From timer 1
    // down the whole text appears, however much was still hidden.
    for (const Case& c : {Case{180, 1}, Case{179, 2}, Case{2, 179}, Case{1, 998}, Case{0, 998}}) {
        CutTypedText(full, c.timer, shown, kEventTextSize);
        EXPECT_EQ(std::strlen(shown), c.shown) << c.timer;
    }
    // Timer 100 would allow 81 characters, more than the text has, so it is shown whole.
    CutTypedText("short", 100, shown, kEventTextSize);
    EXPECT_STREQ(shown, "short");
}

}  // namespace
