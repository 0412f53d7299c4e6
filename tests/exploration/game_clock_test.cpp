/*
 * Checks the frame counters that drive exploration time. AdvanceClock moves the day phases and
 * wears the party's effects while no one camps. MakeCamp, UpdateResting and BreakCamp take over
 * during a rest, with recovery, poison and ailments on the rest counter and a faster clock.
 * PlayAmbientSounds runs on its own timer in the map record. The state sits in globals such as
 * gWorld and gParty, so a test plants a counter just below a threshold and steps over it, and
 * calls MakeCamp before counting rest frames.
 */
#include "exploration/game_clock.h"

#include <gtest/gtest.h>

#include "exploration/reactions_fixture.h"
#include "support/random_script.h"

using reactions_fixture::ReactionsTest;

namespace {

// Adds short access to the party members and a way to run rest frames without AdvanceClock.
// UpdateResting still moves the clock itself, by kRestClockTicks a frame.
class GameClockTest : public ReactionsTest {
protected:
    void SetUp() override {
        // The base set-up runs first; the phase and tick count are then forced, because the
        // ambient tests fill the day entries and the phase tests count from 0.
        ReactionsTest::SetUp();
        gWorld.dayPhase = DAY_PHASE_DAY;
        gWorld.clockTicks = 0;
    }
    Character& M(int i) { return members_[i]; }
    void Rest(int frames) {
        for (int i = 0; i < frames; ++i) UpdateResting();
    }
};

// The phase changes when a call finds the counter already at its limit: 36000 calls leave it at
// 36000 and still day, and the next one switches to dusk and restarts it at 0. Dusk takes 7200
// calls plus one in the same way. Night and dawn are checked by planting the limit and making a
// single call.
TEST_F(GameClockTest, DuskOnThe36001stFrameAndNight7201Later) {
    for (int i = 0; i < 36000; ++i) AdvanceClock();
    EXPECT_EQ(gWorld.dayPhase, DAY_PHASE_DAY);
    AdvanceClock();
    EXPECT_EQ(gWorld.dayPhase, DAY_PHASE_DUSK);
    EXPECT_EQ(gWorld.clockTicks, 0);
    for (int i = 0; i < 7200; ++i) AdvanceClock();
    EXPECT_EQ(gWorld.dayPhase, DAY_PHASE_DUSK);
    AdvanceClock();
    EXPECT_EQ(gWorld.dayPhase, DAY_PHASE_NIGHT);
    gWorld.clockTicks = 36000;
    AdvanceClock();
    EXPECT_EQ(gWorld.dayPhase, DAY_PHASE_DAWN);
    gWorld.clockTicks = 7200;
    AdvanceClock();
    EXPECT_EQ(gWorld.dayPhase, DAY_PHASE_DAY);
}

TEST_F(GameClockTest, PartyEffectsWearEvery600TicksOutsideRestAndEvery30RestFrames) {
    gParty.effects[0] = 5;
    gWorld.clockTicks = 598;
    AdvanceClock();  // 599
    EXPECT_EQ(gParty.effects[0], 5);
    AdvanceClock();  // 600
    EXPECT_EQ(gParty.effects[0], 4);

    ASSERT_TRUE(MakeCamp(true));
    // The next tick reaches 1200, a multiple of 600 at which the effect would drop to 3 if the
    // clock still wore it during rest.
    gWorld.clockTicks = 1199;
    AdvanceClock();  // 1200, but the party rests: the clock mode leaves the effects alone
    EXPECT_EQ(gParty.effects[0], 4);
    Rest(29);
    EXPECT_EQ(gParty.effects[0], 4);
    Rest(1);
    EXPECT_EQ(gParty.effects[0], 3);
    // The 30 rest frames each added kRestClockTicks to the 1200 reached before them.
    EXPECT_EQ(gWorld.clockTicks, 1200 + 30 * kRestClockTicks);
}

// Stamina returns at counters 99, 199, 299 and 399, five points each time, so 1 becomes 21. Mana
// waits for 199 and Hit Points for 399. Starting from 1 keeps the maxima out of the way.
TEST_F(GameClockTest, RestRecoversStaminaAt99HitPointsAt399AndManaAt199) {
    for (int i = 0; i < kPartySize; ++i) {
        M(i).attributes[ATTR_VITALITY] = 10;
        M(i).attributes[ATTR_STUDY_DEVOTION] = 20;
        M(i).stamina = 1;
        M(i).hitPoints = 1;
        M(i).manaMax = 100;
        M(i).mana = 1;
    }
    ASSERT_TRUE(MakeCamp(true));
    Rest(98);
    EXPECT_EQ(M(0).stamina, 1);
    Rest(1);  // counter 99
    EXPECT_EQ(M(0).stamina, 6);  // + ceil(50 x 0.1)
    EXPECT_EQ(M(0).hitPoints, 1);
    EXPECT_EQ(M(0).mana, 1);
    Rest(100);  // 199
    EXPECT_EQ(M(0).mana, 11);  // + ceil(100 x 20 x 0.01 x 0.5)
    EXPECT_EQ(M(0).hitPoints, 1);
    Rest(200);  // 399
    EXPECT_EQ(M(0).hitPoints, 2);  // + ceil(30 x 0.1 / 5)
    EXPECT_EQ(M(0).stamina, 21);
}

// Vitality 28 gives the factor 0.28f, slightly above 0.28. A product kept in double precision
// would be just over 7 and round up to 8. The second member would gain 25 from 48 and is held at
// 50.
TEST_F(GameClockTest, RecoveryIsTakenInSinglePrecisionAndStopsAtTheMaximum) {
    M(0).staminaMax = 25;
    M(0).stamina = 0;
    M(0).attributes[ATTR_VITALITY] = 28;
    M(1).stamina = 48;
    M(1).attributes[ATTR_VITALITY] = 50;
    M(2).hitPoints = 0;  // at 0 Hit Points: no recovery
    M(2).stamina = 0;
    M(2).attributes[ATTR_VITALITY] = 50;
    ASSERT_TRUE(MakeCamp(true));
    Rest(99);
    EXPECT_EQ(M(0).stamina, 7);  // 25 x 0.28f is 7 in single precision
    EXPECT_EQ(M(1).stamina, 50);
    EXPECT_EQ(M(2).stamina, 0);
}

// Poison and fright wear at the 30th rest frame, paralysis and insanity not before the 60th. A
// member killed by poison ends with 0 Hit Points, a dead marker of 10 and the poison cleared.
TEST_F(GameClockTest, PoisonWearsOnTheRestScheduleAndMayKill) {
    M(0).afflictions[AFFLICTION_POISONED] = 20;
    M(0).elementResistances[ELEMENT_POISON] = 40;
    M(0).attributes[ATTR_VITALITY] = 12;
    M(1).afflictions[AFFLICTION_POISONED] = 50;
    M(1).hitPoints = 10;
    M(2).afflictions[AFFLICTION_PARALYZED] = 20;
    M(2).attributes[ATTR_VITALITY] = 10;
    M(3).afflictions[AFFLICTION_FRIGHTENED] = 5;
    M(3).afflictions[AFFLICTION_INSANE] = 5;
    ASSERT_TRUE(MakeCamp(true));
    Rest(29);
    EXPECT_EQ(M(0).afflictions[AFFLICTION_POISONED], 20);
    Rest(1);
    EXPECT_EQ(M(0).hitPoints, 26);
    EXPECT_EQ(M(0).afflictions[AFFLICTION_POISONED], 14);  // 20 -> 19 -> 17 -> 14
    EXPECT_EQ(M(1).hitPoints, 0);
    EXPECT_EQ(M(1).deadMarker, 10);
    EXPECT_EQ(M(1).afflictions[AFFLICTION_POISONED], 0);
    EXPECT_EQ(M(3).afflictions[AFFLICTION_FRIGHTENED], 4);
    EXPECT_EQ(M(3).afflictions[AFFLICTION_INSANE], 5);
    EXPECT_EQ(M(2).afflictions[AFFLICTION_PARALYZED], 20);
    Rest(30);
    EXPECT_EQ(M(2).afflictions[AFFLICTION_PARALYZED], 17);  // -1, then -10 / 5
    EXPECT_EQ(M(3).afflictions[AFFLICTION_INSANE], 4);
    EXPECT_EQ(M(1).deadMarker, 10);  // stays dead
}

TEST_F(GameClockTest, MakingCampIsRefusedOnWaterWithThePromptOpenAndOnTheKeysWithACounter) {
    struct Case {
        const char* name;
        bool water;
        bool prompt;
        int32_t counter;
        bool fromKeys;
        bool made;
    };
    const Case cases[] = {
        {"plain", false, false, 0, true, true},
        {"water", true, false, 0, true, false},
        {"teleport prompt", false, true, 0, false, false},
        {"keys with a counter", false, false, 5, true, false},
        {"wheel with a counter", false, false, 5, false, true},
    };
    for (const Case& c : cases) {
        // The outcome of the case before is wiped here, so the log count reads 0 or 1 for this
        // case alone. The water flag is likewise written both ways.
        gParty.resting = 0;
        ClearAdventureLog();
        WritableCellAt(map_, 10, 10)->water = c.water ? 1 : 0;
        gExploration.teleportPromptOpen = c.prompt ? 1 : 0;
        gParty.restCounter = c.counter;
        EXPECT_EQ(MakeCamp(c.fromKeys), c.made) << c.name;
        EXPECT_EQ(gParty.resting != 0, c.made) << c.name;
        EXPECT_EQ(gAdventureLog.count, c.made ? 1 : 0) << c.name;
        if (c.made) {
            EXPECT_EQ(NewestLog(), "Made camp to rest.") << c.name;
        }
    }
}

// The dead and the paralyzed get no camp sleep, yet breaking camp clears sleep for the whole
// party, including the 40 given to the third member for another reason.
TEST_F(GameClockTest, CampPutsTheAbleToSleepAndBreakingWakesEveryone) {
    M(1).deadMarker = 10;
    M(2).afflictions[AFFLICTION_PARALYZED] = 3;
    ASSERT_TRUE(MakeCamp(true));
    EXPECT_EQ(M(0).afflictions[AFFLICTION_ASLEEP], kCampSleep);
    EXPECT_EQ(M(1).afflictions[AFFLICTION_ASLEEP], 0);
    EXPECT_EQ(M(2).afflictions[AFFLICTION_ASLEEP], 0);
    M(2).afflictions[AFFLICTION_ASLEEP] = 40;  // asleep for another reason
    Rest(5);
    EXPECT_EQ(M(0).afflictions[AFFLICTION_ASLEEP], kCampSleep);  // rest leaves sleep alone
    BreakCamp();
    EXPECT_EQ(gParty.resting, 0);
    EXPECT_EQ(gParty.restCounter, 0);
    EXPECT_EQ(NewestLog(), "Broke camp.");
    for (int i = 0; i < kPartySize; ++i) EXPECT_EQ(M(i).afflictions[AFFLICTION_ASLEEP], 0) << i;
}

TEST_F(GameClockTest, RestCounterWrapsFrom32000BackTo1) {
    ASSERT_TRUE(MakeCamp(true));
    // The frame that wraps counts itself, so the result is 1 and not 0.
    gParty.restCounter = kRestCounterWrap;
    UpdateResting();
    EXPECT_EQ(gParty.restCounter, 1);
}

// The flag serves as the witness of the ambush roll: it is raised by hand, and one rest frame must
// lower it.
TEST_F(GameClockTest, RestingRollsForAnAmbushEveryFrameWhichClearsTheScoutingFlag) {
    ASSERT_TRUE(MakeCamp(true));
    gScoutingRolledThisStep = 1;
    UpdateResting();
    EXPECT_EQ(gScoutingRolledThisStep, 0);
}

// A draw equal to the last index is moved: up by one where there is room (1 becomes 2), down by
// one at the top (2 becomes 1). Other draws stand.
TEST_F(GameClockTest, AmbientSoundsWait120FramesAndNeverRepeatAnIndexWhenSeveral) {
    map_->ambientCounts[DAY_PHASE_DAY] = 3;
    map_->ambientSounds[DAY_PHASE_DAY] = {250, 251, 252};
    map_->ambientTimer = 0;
    map_->ambientLast = -1;
    {
        ScopedRandomScript script;
        for (int i = 0; i < 120; ++i) PlayAmbientSounds();
        EXPECT_TRUE(script.Requests().empty());
    }
    struct Case {
        int32_t last;
        int32_t drawn;
        int32_t played;
    };
    const Case cases[] = {{-1, 1, 1}, {1, 1, 2}, {2, 2, 1}, {0, 2, 2}};
    for (const Case& c : cases) {
        map_->ambientTimer = 200;
        map_->ambientLast = c.last;
        // The 2 hits the 1-in-35 chance and the second number is the index drawn out of 3.
        ScopedRandomScript script({2, c.drawn});
        PlayAmbientSounds();
        EXPECT_EQ(map_->ambientLast, c.played) << c.last << " " << c.drawn;
        EXPECT_EQ(map_->ambientTimer, 0);
        EXPECT_EQ(script.Requests(), (std::vector<int32_t>{35, 3}));
    }
    // A miss of the 1-in-35 chance keeps the counter running.
    map_->ambientTimer = 200;
    ScopedRandomScript miss({3});
    PlayAmbientSounds();
    EXPECT_EQ(map_->ambientTimer, 201);
}

// With one sound no index is drawn, so the script sees the 35 alone; the timer back at 0 shows
// that the sound was started.
TEST_F(GameClockTest, OneAmbientSoundMayPlayAgainAndAPhaseWithoutSoundsStandsStill) {
    map_->ambientCounts[DAY_PHASE_DAY] = 1;
    map_->ambientSounds[DAY_PHASE_DAY][0] = 250;
    map_->ambientTimer = 120;
    map_->ambientLast = 0;
    {
        ScopedRandomScript script({2});
        PlayAmbientSounds();
        EXPECT_EQ(script.Requests(), (std::vector<int32_t>{35}));
        EXPECT_EQ(map_->ambientLast, 0);
        EXPECT_EQ(map_->ambientTimer, 0);
    }
    gWorld.dayPhase = DAY_PHASE_NIGHT;
    map_->ambientTimer = 500;
    ScopedRandomScript none;
    PlayAmbientSounds();
    EXPECT_EQ(map_->ambientTimer, 500);
    EXPECT_TRUE(none.Requests().empty());
}

}  // namespace
