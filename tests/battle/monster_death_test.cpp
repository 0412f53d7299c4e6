// The death rule's marks and rewards, and the loot roll with its seven-entry limit.
#include "battle/monster_death.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "battle/battle_fixture.h"
#include "support/random_script.h"

namespace {

// Puts a monster into a global battle slot and fills the rat's drop table, so each test can kill
// it or roll its loot directly.
class MonsterDeath : public BattleTest {
protected:
    // Writes only the definition and hit points, so marks from an earlier death in the same slot
    // stay. The reward loop below kills slot 0 over and over and is still paid each time. The cast
    // is needed because the slot holds a non-const definition pointer.
    BattleMonster& Slot(const ActorDef& def, int index = 0) {
        BattleMonster& m = gBattleMonsters[index];
        m.definition = const_cast<ActorDef*>(&def);
        m.hitPoints = 4;
        return m;
    }
    void Drop(int d, int32_t item, uint8_t count, float chance) {
        rat.def.dropItemIds[d] = item;
        rat.def.dropCounts[d] = count;
        rat.def.dropChances[d] = chance;
    }
};

TEST_F(MonsterDeath, MarksTheMonsterDeadAndStartsItsDeathAnimation) {
    BattleMonster& m = Slot(rat.def);
    m.deathAnimAvailable = 1;
    // A counter other than zero shows that death restarts the animation from its first frame.
    m.deathAnim.counter = 12;
    ApplyMonsterDeath(&m);
    EXPECT_EQ(m.hitPoints, 0);
    EXPECT_EQ(m.deadFlag, 1);
    EXPECT_EQ(m.statusStrengths[kMonsterStatusDeath], 1);
    EXPECT_EQ(m.deathAnim.running, 1);
    EXPECT_EQ(m.deathAnim.counter, 0);
    // This slot has no death animation available, so its animation must not start.
    BattleMonster& plain = Slot(rat.def, 1);
    ApplyMonsterDeath(&plain);
    EXPECT_EQ(plain.deathAnim.running, 0);
    ApplyMonsterDeath(nullptr);
}

TEST_F(MonsterDeath, ExperienceAndGoldSpreadByTenPercent) {
    rat.def.experience = 50;
    rat.def.gold = 20;
    std::vector<int32_t> experience;
    // The first draw moves experience and the second moves gold. With 50 experience, r = 0 gives
    // 45 (90 percent), r = 10 gives 50 and r = 20 gives 55 (110 percent).
    for (int32_t r = 0; r <= 20; ++r) {
        gBattleState.experienceWon = 1000;
        gBattleState.goldWon = 0;
        ScopedRandomScript script({r, 20 - r});
        ApplyMonsterDeath(&Slot(rat.def));
        // Both spreads must ask for 21 values. Only the first two requests are compared.
        EXPECT_EQ((std::vector<int32_t>(script.Requests().begin(), script.Requests().begin() + 2)),
                  (std::vector<int32_t>{21, 21}));
        experience.push_back(gBattleState.experienceWon - 1000);
        EXPECT_GE(gBattleState.goldWon, 18);
        EXPECT_LE(gBattleState.goldWon, 22);
    }
    EXPECT_EQ(experience.front(), 45);
    EXPECT_EQ(experience[10], 50);
    EXPECT_EQ(experience.back(), 55);
    for (size_t i = 1; i < experience.size(); ++i) {
        EXPECT_GE(experience[i], experience[i - 1]);
        EXPECT_GE(experience[i], 45);
        EXPECT_LE(experience[i], 55);
    }
}

TEST_F(MonsterDeath, NoRewardDrawForWorthlessMonsters) {
    rat.def.experience = 0;
    // A negative reward is treated like zero: it draws nothing and takes no gold away.
    rat.def.gold = -5;
    ScopedRandomScript script;
    ApplyMonsterDeath(&Slot(rat.def));
    EXPECT_TRUE(script.Requests().empty());
    EXPECT_EQ(gBattleState.experienceWon, 0);
    EXPECT_EQ(gBattleState.goldWon, 0);
}

TEST_F(MonsterDeath, SumsStopAtTheIntRange) {
    rat.def.experience = INT32_MAX;
    rat.def.gold = 2000000000;
    gBattleState.experienceWon = 2000000000;
    gBattleState.goldWon = 2000000000;
    // Draw 20 is the top of the spread. Gold alone becomes 2,200,000,000, already past INT32_MAX
    // before it is added to the sum, so both the spread and the addition have to stop at the
    // limit.
    ScopedRandomScript script({20, 20});
    ApplyMonsterDeath(&Slot(rat.def));
    EXPECT_EQ(gBattleState.experienceWon, INT32_MAX);
    EXPECT_EQ(gBattleState.goldWon, INT32_MAX);
}

TEST_F(MonsterDeath, DropsByChance) {
    struct Case {
        const char* what;
        float chance;
        int32_t draw;  // v = draw / 10,000
        bool drops;
    };
    // The draw must lie strictly below the chance: 99 is 0.0099 and drops at 0.01, while 100 is
    // exactly 0.01 and does not.
    const Case cases[] = {
        {"100.00 at the top draw", 100.0f, 999999, true},
        {"0 at the lowest draw", 0.0f, 0, false},
        {"0.01 below it", 0.01f, 99, true},
        {"0.01 at it", 0.01f, 100, false},
        {"50 just below", 50.0f, 499999, true},
        {"50 at it", 50.0f, 500000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gBattleState.lootCount = 0;
        rat.def = actor_fixture::TestActor(1).def;
        Drop(0, 44, 3, c.chance);
        ScopedRandomScript script({c.draw});
        RollMonsterLoot(&Slot(rat.def));
        // One draw is made even at chance 0 or 100, so the chance never changes how many random
        // numbers are used.
        EXPECT_EQ(script.Requests(), std::vector<int32_t>{1000000});
        EXPECT_EQ(gBattleState.lootCount, c.drops ? 1 : 0);
        if (c.drops) {
            EXPECT_EQ(gBattleState.lootItemIds[0], 44);
            EXPECT_EQ(gBattleState.lootCounts[0], 3);
        }
    }
}

TEST_F(MonsterDeath, LootStopsAtSevenAndCountZeroGivesOne) {
    for (int d = 0; d < kActorDropSlots; ++d) Drop(d, 10 + d, 0, 100.0f);
    rat.def.dropItemIds[2] = 0;  // an empty drop draws nothing
    ScopedRandomScript script;
    RollMonsterLoot(&Slot(rat.def));
    EXPECT_EQ(script.Requests().size(), 5u);
    // Items 10, 11, 13, 14 and 15 are stored without a gap for the empty drop, which is why index
    // 2 holds 13.
    EXPECT_EQ(gBattleState.lootCount, 5);
    EXPECT_EQ(gBattleState.lootItemIds[2], 13);
    EXPECT_EQ(gBattleState.lootCounts[4], 1);
    script.ClearRequests();
    RollMonsterLoot(&Slot(rat.def, 1));
    // The second monster adds items 10 and 11, which fills the list. Its later drops are not even
    // drawn for.
    EXPECT_EQ(gBattleState.lootCount, 7);
    EXPECT_EQ(script.Requests().size(), 2u);
    EXPECT_EQ(gBattleState.lootItemIds[6], 11);
    script.ClearRequests();
    RollMonsterLoot(&Slot(rat.def, 2));
    EXPECT_EQ(gBattleState.lootCount, 7);
    EXPECT_TRUE(script.Requests().empty());
    RollMonsterLoot(nullptr);
    BattleMonster empty{};
    RollMonsterLoot(&empty);
    EXPECT_EQ(gBattleState.lootCount, 7);
}

}  // namespace
