// Meeting NPCs on the party's cell, the re-meet count, the last-met cell, routes and the end of an encounter.
#include "npc/npc_encounter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "world/npc_table.h"
#include "world/world_state.h"

namespace {

// Checks how CheckNpcEncounter, run once per party step, meets an NPC or lets time pass for the
// others, and what ending an encounter leaves behind in the record. Tests add records to the
// global NPC table, place the party through gWorld, run checks and read the records and
// gCurrentNpc. A check goes through the records in slot order and stops at the first one it meets;
// routes are walked afterwards, and only if nobody was met. SetUp empties the table and puts the
// party at (5, 5) on map 1 in exploration; TearDown restores the saved world.
class NpcEncounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedWorld_ = gWorld;
        gWorld.currentMap = nullptr;
        gWorld.mapId = 1;
        gWorld.x = 5;
        gWorld.y = 5;
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        gCurrentNpc = nullptr;
        gTalkKeywordCount = 0;
        NpcCount = 0;
    }
    void TearDown() override {
        gWorld = savedWorld_;
        gCurrentNpc = nullptr;
        gTalkKeywordCount = 0;
        NpcCount = 0;
    }
    // An NPC ready to be met at (x, y) on map 1.
    static NpcRecord* Add(int32_t x, int32_t y, int32_t map = 1) {
        // A new record starts with stepsSinceMet at 1, enough to be met at once. In the tests
        // below a 1 therefore means "not counted", and one counted check gives 2.
        NpcRecord* npc = AddNpc(map, x, y, 0, 0);
        EXPECT_NE(npc, nullptr);
        return npc;
    }
    static void StepTo(int32_t x, int32_t y) {
        gWorld.x = x;
        gWorld.y = y;
        CheckNpcEncounter();
    }
    static void SetRoute(NpcRecord* npc, int points, int32_t wait) {
        for (int i = 0; i < points; ++i) {
            // Waypoint i lies at (20 + i, 30 + i), so a position tells which waypoint the NPC
            // stands on.
            npc->routeX[i] = 20 + i;
            npc->routeY[i] = 30 + i;
            npc->routeWait[i] = wait;
        }
    }

private:
    WorldState savedWorld_;
};

TEST_F(NpcEncounterTest, TheLowerSlotIsMetAndLaterRecordsAreNotExamined) {
    NpcRecord* first = Add(5, 5);
    NpcRecord* second = Add(5, 5);
    NpcRecord* walker = Add(9, 9);
    SetRoute(walker, 3, 0);
    second->stepsSinceMet = 4;
    // The call counter is not reset between tests, so only its increase is compared.
    const int32_t calls = GetCheckNpcEncounterCalls();
    CheckNpcEncounter();
    EXPECT_EQ(GetCheckNpcEncounterCalls(), calls + 1);
    EXPECT_EQ(gCurrentNpc, first);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_NPC);
    // Both values are the ones set before the check: the first record ended it, so the later two
    // were not counted.
    EXPECT_EQ(second->stepsSinceMet, 4);
    EXPECT_EQ(walker->stepsSinceMet, 1);
    EXPECT_EQ(walker->routeCounter, 0);  // no route moves on the step of a meeting
    EXPECT_EQ(walker->x, 9);
}

TEST_F(NpcEncounterTest, TheCountIsComparedBeforeItIsRaised) {
    NpcRecord* npc = Add(5, 5);
    npc->remeetSteps = 3;
    npc->stepsSinceMet = 0;
    std::vector<int32_t> counts;
    for (int i = 0; i < 3; ++i) {
        CheckNpcEncounter();
        ASSERT_EQ(gCurrentNpc, nullptr) << "check " << i;
        counts.push_back(npc->stepsSinceMet);
    }
    // The checks compare 0, 1 and 2 with the needed 3, fail, and then raise the count. The fourth
    // finds 3 and meets him.
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3}));
    CheckNpcEncounter();
    EXPECT_EQ(gCurrentNpc, npc);
}

TEST_F(NpcEncounterTest, TheLastMetCellSkipsWithoutCountingUntilTheNpcStandsElsewhere) {
    NpcRecord* npc = Add(5, 5);
    // Seven steps would be enough for a meeting, so it is the last-met cell alone that prevents
    // it.
    npc->stepsSinceMet = 7;
    npc->lastMetX = 5;
    npc->lastMetY = 5;
    CheckNpcEncounter();
    EXPECT_EQ(gCurrentNpc, nullptr);
    EXPECT_EQ(npc->stepsSinceMet, 7);
    EXPECT_EQ(npc->lastMetX, 5);
    // Party and NPC now stand on different cells, which clears the last-met cell and lets the step
    // count again, from 7 to 8. Coming back can then meet him.
    StepTo(5, 6);
    EXPECT_EQ(npc->lastMetX, -1);
    EXPECT_EQ(npc->lastMetY, -1);
    EXPECT_EQ(npc->stepsSinceMet, 8);
    StepTo(5, 5);
    EXPECT_EQ(gCurrentNpc, npc);
}

TEST_F(NpcEncounterTest, InactiveNpcsNeitherCountNorWalkAndTheCountStopsAt9999) {
    NpcRecord* inactive = Add(5, 5);
    inactive->active = 0;
    SetRoute(inactive, 3, 0);
    NpcRecord* old = Add(9, 9);
    old->stepsSinceMet = 9998;
    CheckNpcEncounter();
    // The first check raises 9998 to 9999, the second leaves it there.
    CheckNpcEncounter();
    EXPECT_EQ(gCurrentNpc, nullptr);
    EXPECT_EQ(inactive->stepsSinceMet, 1);
    EXPECT_EQ(inactive->routeCounter, 0);
    EXPECT_EQ(inactive->x, 5);
    EXPECT_EQ(old->stepsSinceMet, 9999);
}

TEST_F(NpcEncounterTest, NothingHappensOutsideExploration) {
    NpcRecord* npc = Add(5, 5);
    SetRoute(npc, 2, 0);
    gWorld.inGameScreen = SCREEN_NPC;
    CheckNpcEncounter();
    EXPECT_EQ(gCurrentNpc, nullptr);
    EXPECT_EQ(npc->stepsSinceMet, 1);
    EXPECT_EQ(npc->routeCounter, 0);
}

TEST_F(NpcEncounterTest, RoutesWrapAndWait) {
    struct Case {
        const char* name;
        int points;
        // The counter rises each step and the NPC moves once it reaches the wait: with 3 he stays
        // for two steps and moves on the third. Waits of 0 and 1 both move him every step.
        int32_t wait;
        // An index outside the route is taken as 0 before moving, so starting at 40 or -3 the
        // first move leads to waypoint 1.
        int32_t startIndex;
        std::vector<int32_t> indexes;  // routeIndex after each step
    } cases[] = {
        {"nine waypoints wrap after waypoint 8", 9, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 0, 1}},
        {"three waypoints wrap after waypoint 2", 3, 1, 0, {1, 2, 0, 1}},
        {"a wait of 3 moves every third step", 3, 3, 0, {0, 0, 1, 1, 1, 2, 2, 2, 0}},
        {"no route never moves", 0, 0, 0, {0, 0, 0}},
        {"a restored index outside the route counts as 0", 3, 0, 40, {1, 2, 0}},
        {"a negative restored index counts as 0", 3, 0, -3, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        NpcCount = 0;
        NpcRecord* npc = Add(1, 1, 2);  // on another map: never met
        SetRoute(npc, c.points, c.wait);
        npc->routeIndex = c.startIndex;
        std::vector<int32_t> indexes;
        for (size_t i = 0; i < c.indexes.size(); ++i) {
            CheckNpcEncounter();
            indexes.push_back(npc->routeIndex);
            // A move resets the counter to 0. Without a route it also stays 0 although nothing
            // moves, hence the test on points.
            if (c.points > 0 && npc->routeCounter == 0) {  // it moved on this step
                EXPECT_EQ(npc->x, 20 + npc->routeIndex) << c.name;
                EXPECT_EQ(npc->y, 30 + npc->routeIndex) << c.name;
            }
        }
        EXPECT_EQ(indexes, c.indexes) << c.name;
        EXPECT_EQ(npc->mapId, 2) << c.name;
    }
}

TEST_F(NpcEncounterTest, AnNpcWalkingOntoThePartyIsMetOnlyAtTheNextCheck) {
    NpcRecord* npc = Add(9, 9);
    // Waypoint 0 is his own cell and waypoint 1 the party's. The first check looks for a meeting
    // while he is still at (9, 9) and only then walks him to (5, 5), so the second check is the
    // one that meets him.
    npc->routeX[0] = 9;
    npc->routeY[0] = 9;
    npc->routeX[1] = 5;
    npc->routeY[1] = 5;
    CheckNpcEncounter();
    EXPECT_EQ(gCurrentNpc, nullptr);
    EXPECT_EQ(npc->x, 5);
    CheckNpcEncounter();
    EXPECT_EQ(gCurrentNpc, npc);
}

TEST_F(NpcEncounterTest, TheCurrentNpcDoesNotWalk) {
    NpcRecord* a = Add(1, 1, 2);
    NpcRecord* b = Add(1, 1, 2);
    SetRoute(a, 2, 0);
    SetRoute(b, 2, 0);
    // The argument names the NPC to leave out; b, with the same route, moves on to waypoint 1.
    WalkNpcRoutes(a);
    EXPECT_EQ(a->routeCounter, 0);
    EXPECT_EQ(a->x, 1);
    EXPECT_EQ(b->routeIndex, 1);
}

TEST_F(NpcEncounterTest, LeavingAppliesTheRecordChangesAndTheNpcIsMetAgainAfterOneStepAway) {
    static int leaves = 0;
    leaves = 0;
    NpcRecord* npc = Add(5, 5);
    npc->leaveCallback = [] { ++leaves; };
    CheckNpcEncounter();
    ASSERT_EQ(gCurrentNpc, npc);
    // Set by hand so that the clearing of the shown keywords can be seen.
    gTalkKeywordCount = 3;
    EndNpcEncounterByLeaving();
    EXPECT_EQ(gCurrentNpc, nullptr);
    EXPECT_EQ(gTalkKeywordCount, 0);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(npc->stepsSinceMet, 0);
    EXPECT_EQ(npc->lastMetX, 5);
    EXPECT_EQ(npc->lastMetY, 5);
    EXPECT_EQ(leaves, 1);
    // Leaving set the count to 0 and stored this cell. The step away raises the count to 1 and
    // clears the cell, and both are needed for the meeting on the way back.
    StepTo(5, 6);
    EXPECT_EQ(gCurrentNpc, nullptr);
    StepTo(5, 5);
    EXPECT_EQ(gCurrentNpc, npc);
}

TEST_F(NpcEncounterTest, LeavingAppliesAPendingRelocationOnce) {
    NpcRecord* npc = Add(5, 5);
    SetNpcRelocation(npc, 7, 10, 11, "Farewell");
    EXPECT_EQ(npc->relocationPending, 1);
    LeaveNpcEncounter(npc, 5, 5);
    EXPECT_EQ(npc->mapId, 7);
    EXPECT_EQ(npc->x, 10);
    EXPECT_EQ(npc->y, 11);
    EXPECT_EQ(npc->relocationPending, 0);
    EXPECT_EQ(npc->farewellText, nullptr);
    // A new target without the pending flag must be ignored, so he stays on map 7.
    npc->relocationMapId = 9;
    LeaveNpcEncounter(npc, 1, 2);
    EXPECT_EQ(npc->mapId, 7);
    // The last-met cell comes from the arguments, not from his own position, which is (10, 11) by
    // now.
    EXPECT_EQ(npc->lastMetX, 1);
}

TEST_F(NpcEncounterTest, AnAttackedNpcIsNeverMetAgain) {
    NpcRecord* npc = Add(5, 5);
    AttackNpcEncounter(npc, 5, 5);
    EXPECT_EQ(npc->active, 0);
    EXPECT_EQ(npc->stepsSinceMet, 0);
    EXPECT_EQ(npc->lastMetX, 5);
    // After leaving, the same step away and back leads to a new meeting; here the cleared active
    // flag keeps him out of the check.
    StepTo(5, 6);
    StepTo(5, 5);
    EXPECT_EQ(gCurrentNpc, nullptr);
}

TEST_F(NpcEncounterTest, RewardSlotsOutsideZeroToFourAreIgnored) {
    NpcRecord* npc = Add(5, 5);
    NpcRecord before = *npc;
    SetNpcReward(npc, 5, 3, 2, 10, "t", nullptr);
    SetNpcReward(npc, -1, 3, 2, 10, "t", nullptr);
    // Comparing the whole record shows that an index out of range changes no other field either.
    EXPECT_EQ(std::memcmp(static_cast<const void*>(&before), static_cast<const void*>(npc), sizeof before), 0);
    // Set first, so that the 0 below shows that a new reward makes its slot available again.
    npc->rewardGiven[4] = 1;
    SetNpcReward(npc, 4, 3, 2, 10, "t", nullptr);
    EXPECT_EQ(npc->rewardItemIds[4], 3);
    EXPECT_EQ(npc->rewardItemCounts[4], 2);
    EXPECT_EQ(npc->rewardGold[4], 10);
    EXPECT_EQ(npc->rewardGiven[4], 0);
}

TEST_F(NpcEncounterTest, ACountBeyondTheTableIsReadAsNinetyNine) {
    for (int i = 0; i < kNpcSlots; ++i) Add(1, 1, 2);
    NpcCount = 5000;
    CheckNpcEncounter();
    WalkNpcRoutes(nullptr);
    // Index 98 is the last of the ninety-nine records read. The check raised its count from 1 to
    // 2, and walking the routes does not count steps.
    EXPECT_EQ(NpcTable[98].stepsSinceMet, 2);
}

}  // namespace
