// The random-encounter roll: when it rolls, what the roll needs, the camp ambush and the random block.
#include "battle/random_encounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/battle_fixture.h"
#include "battle/battle_setup.h"
#include "core/game_state.h"
#include "core/random_rolls.h"
#include "support/random_script.h"
#include "ui/status_toast.h"

namespace {

// Sets up a map whose only encounter is actor 1, with a step threshold of 10 and one group at
// most. Tests then change single values and script the random draws, whose order is the roll, the
// group count, the actor and the minimum count.
class RandomEncounter : public BattleTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, as the lines below write to the map.
        BattleTest::SetUp();
        map->encounterActors[0] = 1;
        map->encounterPercents[0] = 100;
        map->encounterStepThreshold = 10;
        map->encounterChance = 1;
        map->encounterMaxGroups = 1;
        gSettings.encounterFrequency = 6;
    }
    // Recognises the roll by its bound of 101, which gives draws from 0 to 100.
    static bool Rolled(const ScopedRandomScript& script) {
        const auto& r = script.Requests();
        return std::find(r.begin(), r.end(), 101) != r.end();
    }
    // The step on which the first roll happens, walking up to 40 steps; 0 when none does.
    int FirstRollingStep() {
        // Draw 100 fails the roll, so no battle starts and the step counter keeps climbing. Each
        // step gets its own script, so the requests seen belong to that step alone. The caller has
        // to reset the counter first.
        for (int step = 1; step <= 40; ++step) {
            ScopedRandomScript fail({100});
            RollRandomEncounter(0, 0);
            if (Rolled(fail)) return step;
        }
        return 0;
    }
    // Reads the groups last handed to a battle, so a battle must have been set up before it is
    // called.
    const MonsterGroupBlock& Block() { return *GetLastBattleGroups(); }
};

TEST_F(RandomEncounter, FrequencyMovesTheFirstRollingStep) {
    struct Case {
        uint8_t frequency;
        int firstStep;
    };
    // The first roll comes one step after the adjusted threshold. Frequency 6 leaves it at 10, 12
    // lowers it by 3, 20 lowers it by 7 and 1 raises it by 5, which gives first steps 11, 8, 4 and
    // 16.
    for (const Case& c : {Case{6, 11}, Case{20, 4}, Case{1, 16}, Case{12, 8}, Case{0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.frequency));
        map->encounterStepCounter = 0;
        gSettings.encounterFrequency = c.frequency;
        EXPECT_EQ(FirstRollingStep(), c.firstStep);
        EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    }
    EXPECT_EQ(map->encounterStepCounter, 0);  // frequency 0 counts no steps
}

TEST_F(RandomEncounter, ChanceZeroStillCountsSteps) {
    // The steps pass the threshold of 10 well before the loop ends, yet a chance of zero must not
    // use up a single draw.
    map->encounterChance = 0;
    ScopedRandomScript script({0});
    for (int i = 0; i < 30; ++i) RollRandomEncounter(0, 0);
    EXPECT_EQ(map->encounterStepCounter, 30);
    EXPECT_TRUE(script.Requests().empty());
}

TEST_F(RandomEncounter, UnfinishedFixedEncounterOnTheCellStopsTheRoll) {
    MonsterGroupBlock block;
    const int32_t id = AddEncounter(1, gWorld.x, gWorld.y, &block);
    ASSERT_GT(id, 0);
    map->encounterStepCounter = 50;
    // The scouting flag belongs to one step, so it has to be cleared even when the fixed encounter
    // stops the rest of the work.
    gScoutingRolledThisStep = 1;
    ScopedRandomScript script({0});
    RollRandomEncounter(0, 0);
    EXPECT_EQ(gScoutingRolledThisStep, 0);
    EXPECT_EQ(map->encounterStepCounter, 50);
    EXPECT_TRUE(script.Requests().empty());
    // Once the fixed encounter is done, the same call on the same cell rolls again, and the
    // scripted 0 starts a battle.
    FindEncounterById(id)->done = 1;
    RollRandomEncounter(0, 0);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_BATTLE);
}

TEST_F(RandomEncounter, RollNeedsADrawBelowFrequencyPlusChance) {
    gSettings.encounterFrequency = 12;
    map->encounterChance = 5;
    // The limit is 12 + 5 = 17, so 16 still starts a battle and 17 does not.
    for (int32_t draw : {0, 16, 17, 100}) {
        SCOPED_TRACE(draw);
        map->encounterStepCounter = 40;
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        gStatusToast.frames = 60;
        ScopedRandomScript script({draw});
        RollRandomEncounter(0, 0);
        const bool battle = draw <= 16;
        EXPECT_EQ(script.Requests().front(), 101);
        EXPECT_EQ(gWorld.inGameScreen, battle ? SCREEN_BATTLE : SCREEN_EXPLORATION);
        // A battle starts the count again from zero, while a failed roll only adds its step, 40 to
        // 41.
        EXPECT_EQ(map->encounterStepCounter, battle ? 0 : 41);
        EXPECT_EQ(gStatusToast.frames, battle ? 0 : 60);
    }
}

TEST_F(RandomEncounter, CampingRollsEvery120thTickOnceTheRestIsLongEnough) {
    gSettings.encounterFrequency = 0;  // switches off walking encounters only
    map->encounterStepCounter = 3;
    struct Case {
        int32_t restCounter;
        bool rolls;
    };
    // 2880 and 3000 are 24 and 25 times 120 and roll. 2881 is no multiple, and 2760 is 23 times
    // 120 but comes too early in the rest.
    for (const Case& c : {Case{2880, true}, Case{2881, false}, Case{2760, false}, Case{3000, true}, Case{0, false}}) {
        SCOPED_TRACE(c.restCounter);
        ScopedRandomScript script({100});
        RollRandomEncounter(1, c.restCounter);
        EXPECT_EQ(Rolled(script), c.rolls);
    }
    EXPECT_EQ(map->encounterStepCounter, 3);
}

TEST_F(RandomEncounter, AmbushEndsTheRestAndWakesMembersByVitality) {
    const uint8_t vitality[kPartySize] = {20, 19, 16, 11, 10, 15};
    // The waking chance grows with vitality in bands: 10 gives 3, 11 and 15 give 4, 16 and 19 give
    // 5, and 20 gives 6.
    const int32_t chance[kPartySize] = {6, 5, 5, 4, 3, 4};
    // Shift -1 draws one below each member's chance, so all wake. Shift 0 draws the chance itself,
    // so all sleep on.
    for (int wakeShift : {-1, 0}) {
        SCOPED_TRACE(wakeShift);
        std::vector<int32_t> draws = {0};  // the roll
        for (int i = 0; i < kPartySize; ++i) {
            members[i].attributes[ATTR_VITALITY] = vitality[i];
            // Member 5 has less sleep left than the rest, to show that the ambush shortens sleep
            // but does not lengthen it.
            members[i].afflictions[AFFLICTION_ASLEEP] = i == 5 ? 2 : 40;
            // Draws are used in member order after the roll, so the order of this list matters.
            draws.push_back(chance[i] + wakeShift);  // below the chance wakes
        }
        gParty.resting = 1;
        gParty.restCounter = 2880;
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        ClearAdventureLog();
        ScopedRandomScript script(draws);
        RollRandomEncounter(1, 2880);
        EXPECT_EQ(gParty.resting, 0);
        EXPECT_EQ(gParty.restCounter, 0);
        ASSERT_GE(gAdventureLog.count, 2);
        EXPECT_STREQ(GetAdventureLogLine(0)->text, "The camp was ambushed!");
        EXPECT_EQ(GetAdventureLogLine(0)->kind, 1);
        for (int i = 0; i < kPartySize; ++i) {
            // A sleeper who is not woken keeps at most 3: 40 is cut to 3, while 2 stays 2.
            const int expected = wakeShift < 0 ? 0 : (i == 5 ? 2 : 3);
            EXPECT_EQ(members[i].afflictions[AFFLICTION_ASLEEP], expected) << "member " << i;
        }
        // Request 0 is the encounter roll, and the six after it are one waking draw for each
        // member.
        const std::vector<int32_t> wakeRequests(script.Requests().begin() + 1, script.Requests().begin() + 7);
        EXPECT_EQ(wakeRequests, std::vector<int32_t>(6, 7));
        EXPECT_EQ(gWorld.inGameScreen, SCREEN_BATTLE);
    }
}

TEST_F(RandomEncounter, GroupCountByDifficultyAndWhatIsAhead) {
    map->encounterMaxGroups = 4;
    struct Case {
        const char* what;
        uint8_t difficulty;
        bool wallAhead, waterAhead;
        int groups;
    };
    const Case cases[] = {
        {"hard", 3, false, false, 4},
        {"normal", 2, false, false, 2},
        {"easy", 1, false, false, 1},
        {"hard facing a wall", 3, true, false, 1},
        {"hard facing water", 3, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gSettings.difficulty = c.difficulty;
        // This is the cell in front of the party. Its wall and water are written in every case, so
        // that nothing stays from the one before.
        MapCell* ahead = WritableCellAt(map.get(), 6, 3);
        ASSERT_NE(ahead, nullptr);
        ahead->walls[GetSideFacingParty(gWorld.facing)] = c.wallAhead ? 5 : 0;
        ahead->water = c.waterAhead ? 1 : 0;
        map->encounterStepCounter = 40;
        ScopedRandomScript script({0, 3});  // the roll, then the group draw: 3 + 1 groups
        RollRandomEncounter(0, 0);
        // The bound is the map's maximum of 4 in all cases, so difficulty, walls and water reduce
        // the number after the draw.
        ASSERT_EQ(script.Requests().at(1), 4);
        int filled = 0;
        // Each group takes kMonsterGroupEntries places in the block, so the first entry of each
        // shows whether the group is filled.
        for (int g = 0; g < 4; ++g) filled += Block().actorIds[g * kMonsterGroupEntries] > 0 ? 1 : 0;
        EXPECT_EQ(filled, c.groups);
    }
}

TEST_F(RandomEncounter, MaximumGroupCountIsKeptWithinOneToFour) {
    gSettings.difficulty = 3;
    for (uint8_t maxGroups : {0, 1, 4, 9, 255}) {
        SCOPED_TRACE(static_cast<int>(maxGroups));
        map->encounterMaxGroups = maxGroups;
        map->encounterStepCounter = 40;
        // 255 lies above every bound asked for, and the last allowed group must still be filled,
        // so it counts as the highest draw.
        ScopedRandomScript script({0, 255});
        RollRandomEncounter(0, 0);
        const int expected = std::clamp<int>(maxGroups, 1, 4);
        EXPECT_EQ(script.Requests().at(1), expected);
        EXPECT_EQ(Block().actorIds[(expected - 1) * kMonsterGroupEntries], 1);
    }
}

TEST_F(RandomEncounter, ActorRangeAndTheEntryItWrites) {
    // Each actor weighs 10 percent and has its own index as maximum count, so the result shows
    // which entry was chosen.
    for (int a = 0; a < kMapEncounterActors; ++a) {
        map->encounterActors[a] = 100 + a;
        map->encounterPercents[a] = 10;
        map->encounterMaxCounts[a] = a;
    }
    map->encounterActors[8] = 0;  // skipped when summing
    struct Case {
        const char* what;
        bool water;
        uint8_t difficulty;
        int32_t draw;
        int32_t actor, maxCount;
    };
    // Draw 35 takes actor 103, as the sum reaches 40 there. On water the sum starts at actor 107
    // and skips the empty entry, so draw 15 takes 109. If the sum never passes the draw, the first
    // actor of the range is taken. Maximum counts end up between 1 and 5, and difficulty moves
    // them by one: 2 becomes 1 on easy and 4 becomes 5 on hard.
    const Case cases[] = {
        {"land, first", false, 2, 0, 100, 1},
        {"land, sum passes the draw", false, 2, 35, 103, 3},
        {"land, nothing reached: the first", false, 2, 95, 100, 1},
        {"water, first", true, 2, 0, 107, 7 > 5 ? 5 : 7},
        {"water, skips the empty id", true, 2, 15, 109, 5},
        {"water, nothing reached: the first", true, 2, 50, 107, 5},
        {"easy lowers the maximum", false, 1, 25, 102, 1},
        {"hard raises the maximum", false, 3, 45, 104, 5},
        {"easy keeps at least one", false, 1, 0, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gSettings.difficulty = c.difficulty;
        MapCell* here = WritableCellAt(map.get(), gWorld.x, gWorld.y);
        here->water = c.water ? 1 : 0;
        map->encounterStepCounter = 40;
        ScopedRandomScript script({0, 0, c.draw, 2});  // roll, groups, actor, minimum count
        map->encounterMaxGroups = 1;
        RollRandomEncounter(0, 0);
        EXPECT_EQ(script.Requests().at(1), 1);    // one group at most
        EXPECT_EQ(script.Requests().at(2), 100);  // the actor draw
        EXPECT_EQ(script.Requests().at(3), 4);    // the minimum count
        EXPECT_EQ(Block().actorIds[0], c.actor);
        // The chosen actor is written at 100 percent; the weight that picked it is not carried
        // over.
        EXPECT_EQ(Block().percents[0], 100);
        // The scripted 2 out of 4 values counts from one, which makes 3.
        EXPECT_EQ(Block().minCounts[0], 3);
        EXPECT_EQ(Block().maxCounts[0], c.maxCount);
    }
}

TEST_F(RandomEncounter, EmptyRangeStartsNoBattle) {
    map->encounterActors = {};
    map->encounterActors[2] = 5;  // land only
    // The party stands on water while the only actor is in the land range, so a won roll finds
    // nobody to fight.
    WritableCellAt(map.get(), gWorld.x, gWorld.y)->water = 1;
    map->encounterStepCounter = 40;
    const int32_t setUps = GetSetUpBattleCalls();
    ScopedRandomScript script({0});
    RollRandomEncounter(0, 0);
    EXPECT_EQ(GetSetUpBattleCalls(), setUps);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
}

TEST_F(RandomEncounter, RandomBelowZeroNeitherDrawsNorAsks) {
    ScopedRandomScript script({7});
    // A bound of zero or less returns 0 and leaves the script alone, so the 7 is still there for
    // the last call.
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(RandomBelow(-3), 0);
    EXPECT_TRUE(script.Requests().empty());
    EXPECT_EQ(RandomBelow(10), 7);
}

}  // namespace
