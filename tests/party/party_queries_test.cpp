// Protection, battle rows and the best skills among living or able members.
#include "party/party_queries.h"

#include <gtest/gtest.h>

#include "party/battle_orders.h"

namespace {

// The queries read the global party, so SetUp points gParty at records living in the fixture. Each
// starts alive at level 5, with zero skills and protecting nobody.
class PartyQueries : public ::testing::Test {
protected:
    void SetUp() override {
        ResetParty(&gParty);
        for (int i = 0; i < kPartySize; ++i) {
            members[i] = Character{};
            members[i].hitPoints = 10;
            members[i].level = 5;
            // Needed because a zeroed field would name member 0 as the protected one.
            members[i].protectedMember = kNoMember;
            gParty.members[i] = &members[i];
        }
    }
    // The records die with the fixture, so gParty must drop its pointers to them here.
    void TearDown() override { ResetParty(&gParty); }
    // Sets up both halves of a protection: the order and its target. The skill is 10 + who, so the
    // value read back tells which protector was picked.
    void Fortify(int who, int target) {
        members[who].battleOrder = ORDER_FORTIFY;
        members[who].protectedMember = static_cast<uint8_t>(target);
        members[who].physicalSkills[SKILL_FORTIFY] = static_cast<uint8_t>(10 + who);
    }

    Character members[kPartySize];
};

TEST_F(PartyQueries, BattleRowCountsLivingMembersAhead) {
    members[0].deadMarker = 1;
    members[1].deadMarker = 1;
    // A row is one plus half the living members ahead, rounded down. With 0 and 1 dead, member 3
    // has one ahead and stays in row 1, while member 4 has two and gets row 2.
    const int expected[kPartySize] = {1, 1, 1, 1, 2, 2};
    for (int i = 0; i < kPartySize; ++i) EXPECT_EQ(GetMemberBattleRow(&members[i]), expected[i]) << i;
    members[0].deadMarker = members[1].deadMarker = 0;
    const int allLiving[kPartySize] = {1, 1, 2, 2, 3, 3};
    for (int i = 0; i < kPartySize; ++i) EXPECT_EQ(GetMemberBattleRow(&members[i]), allLiving[i]) << i;
    Character stranger{};
    // A record that is not in the party gets the last row.
    EXPECT_EQ(GetMemberBattleRow(&stranger), 3);
}

TEST_F(PartyQueries, SleepingFortifierProtectsNobodyAndTheNextOneDoes) {
    Fortify(0, 2);
    Fortify(4, 2);
    // Member 0 comes first but is asleep, so the search moves on to member 4, whose skill is 10 +
    // 4 = 14.
    members[0].afflictions[AFFLICTION_ASLEEP] = 3;
    EXPECT_TRUE(IsMemberProtected(&members[2]));
    EXPECT_EQ(FindProtectorOfMember(&members[2]), &members[4]);
    EXPECT_EQ(GetProtectorFortifySkill(&members[2]), 14);
    // Zero hit points rule out the second protector as well, even with deadMarker unset.
    members[4].hitPoints = 0;
    EXPECT_FALSE(IsMemberProtected(&members[2]));
    EXPECT_EQ(GetProtectorFortifySkill(&members[2]), 0);
    EXPECT_FALSE(IsMemberProtected(&members[3]));
}

TEST_F(PartyQueries, LockpickerTiesGoToTheEarlierAndNoneAbleGivesMinusOne) {
    members[1].physicalSkills[SKILL_LOCKS_TRAPS] = 20;
    members[3].physicalSkills[SKILL_LOCKS_TRAPS] = 20;
    // The highest value belongs to a paralyzed member, so both the index and the best skill must
    // ignore the 50 and settle on 20.
    members[2].physicalSkills[SKILL_LOCKS_TRAPS] = 50;
    members[2].afflictions[AFFLICTION_PARALYZED] = 1;
    EXPECT_EQ(FindBestLockpickerIndex(), 1);
    EXPECT_EQ(GetBestPhysicalSkill(SKILL_LOCKS_TRAPS), 20);
    // Member 0 stays alive but blinded, which is enough to leave nobody able once the others are
    // dead.
    members[0].afflictions[AFFLICTION_BLINDED] = 5;
    for (int i = 1; i < kPartySize; ++i) members[i].deadMarker = 1;
    EXPECT_EQ(FindBestLockpickerIndex(), -1);
    EXPECT_EQ(FindBestScout(), nullptr);
    EXPECT_EQ(GetBestPhysicalSkill(SKILL_LOCKS_TRAPS), 0);
}

TEST_F(PartyQueries, BestScoutIsTheEarliestAbleMaximum) {
    members[4].physicalSkills[SKILL_SCOUTING] = 9;
    members[5].physicalSkills[SKILL_SCOUTING] = 9;
    EXPECT_EQ(FindBestScout(), &members[4]);
}

// The dead members hold the most tempting values, level 1 and axe skill 40, so a query that forgot
// the check would return those.
TEST_F(PartyQueries, LivingQueriesPassOverTheDead) {
    members[2].level = 2;
    members[3].level = 1;
    members[3].deadMarker = 1;
    members[1].fightingSkills[SKILL_AXE] = 40;
    members[1].deadMarker = 1;
    members[5].fightingSkills[SKILL_AXE] = 12;
    members[5].afflictions[AFFLICTION_ASLEEP] = 9;  // asleep still counts as living
    members[0].ancientSkills[SKILL_EAGLE_EYE] = 7;
    EXPECT_EQ(GetLowestPartyLevel(), 2);
    EXPECT_EQ(GetBestFightingSkill(SKILL_AXE), 12);
    EXPECT_EQ(GetBestAncientSkill(SKILL_EAGLE_EYE), 7);
    for (Character& c : members) c.deadMarker = 1;
    // With nobody living the level query returns its ceiling of 100, not 0, while the skill query
    // returns 0.
    EXPECT_EQ(GetLowestPartyLevel(), 100);
    EXPECT_EQ(GetBestFightingSkill(SKILL_AXE), 0);
}

TEST_F(PartyQueries, LowestLevelNeverAboveOneHundred) {
    for (Character& c : members) c.level = 200;
    EXPECT_EQ(GetLowestPartyLevel(), 100);
}

}  // namespace
