/*
 * Tests how a battle monster is created from its actor definition: the Hit Point roll, the scaling
 * by difficulty, the cleared state and the animation players. Each case builds a small TestActor,
 * spawns it into a BattleMonster and compares the fields. Most tests pin the result with equal
 * bounds or scripted draws; one rolls many times to see the whole range. The fixture restores only
 * the difficulty setting.
 */
#include "battle/battle_monster.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "assets/anim_registry.h"
#include "content/actor_fixture.h"
#include "core/settings.h"
#include "support/random_script.h"

using actor_fixture::TestActor;

namespace {

class Spawn : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from the built-in animations alone, so the ids used below, 177 and 178, can be
        // found whatever ran earlier.
        ResetAnimRegistry();
        RegisterBuiltinAnims();
        saved = gSettings.difficulty;
    }
    void TearDown() override { gSettings.difficulty = saved; }
    uint8_t saved = 2;
};

}  // namespace

TEST_F(Spawn, HitPointsAreScaledByDifficultyAndRoundedUp) {
    struct Case {
        uint8_t difficulty;
        int32_t hp;
        int32_t expected;
    };
    // The results fit a factor of 0.75 at difficulty 1 and 1.25 at 3, rounded up: 10 becomes 7.5,
    // then 8, and 10 becomes 12.5, then 13. Other values, including 0 and 7, leave the Hit Points
    // alone.
    const Case cases[] = {
        {3, 3, 4}, {1, 3, 3}, {1, 1, 1}, {3, 4, 5}, {2, 3, 3}, {2, 250, 250}, {0, 9, 9}, {7, 9, 9}, {1, 10, 8}, {3, 10, 13},
    };
    for (const Case& c : cases) {
        gSettings.difficulty = c.difficulty;
        TestActor t(1, c.hp, c.hp);
        BattleMonster m{};
        SpawnBattleMonster(&m, &t.def);
        EXPECT_EQ(m.hitPoints, c.expected) << "difficulty " << int(c.difficulty) << " hp " << c.hp;
        EXPECT_EQ(m.maxHitPoints, c.expected);
    }
}

TEST_F(Spawn, RollCoversTheWholeRangeAndNothingOutside) {
    gSettings.difficulty = 2;
    TestActor t(1, 2, 6);
    std::srand(1234);
    std::set<int32_t> seen;
    // With five possible values, 400 rolls make it practically certain that each one appears.
    for (int i = 0; i < 400; ++i) {
        BattleMonster m{};
        SpawnBattleMonster(&m, &t.def);
        ASSERT_GE(m.hitPoints, 2);
        ASSERT_LE(m.hitPoints, 6);
        seen.insert(m.hitPoints);
    }
    EXPECT_EQ(seen.size(), 5u);
}

// Values a file may hold: a reversed range must not divide by zero, extremes must not overflow.
TEST_F(Spawn, ReversedAndExtremeRangesStayDefined) {
    struct Case {
        uint8_t difficulty;
        int32_t hpMin;
        int32_t hpMax;
        int64_t low;
        int64_t high;
    };
    // In the first row the span is 4 - 5 + 1 = 0, the value that would end in a division by zero.
    // Reversed ranges give the minimum, here 5 and 100.
    const Case cases[] = {
        {2, 5, 4, 5, 5},                              // hpMax = hpMin - 1
        {2, 100, -100, 100, 100},
        {3, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},  // 1.25 x INT32_MAX clamps
        {3, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
        {2, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX},
        {1, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX},
    };
    for (const Case& c : cases) {
        gSettings.difficulty = c.difficulty;
        TestActor t(1, c.hpMin, c.hpMax);
        BattleMonster m{};
        SpawnBattleMonster(&m, &t.def);
        EXPECT_GE(m.hitPoints, c.low) << c.hpMin << ".." << c.hpMax;
        EXPECT_LE(m.hitPoints, c.high) << c.hpMin << ".." << c.hpMax;
    }
}

TEST_F(Spawn, ClearsTheStateSetsThePlayersAndStoresTheTypeLast) {
    gSettings.difficulty = 2;
    TestActor t(1, 7, 7);
    t.def.idleAnimId = 178;
    t.def.hitAnimId = 0;
    t.def.deathAnimId = 177;
    BattleMonster m;
    // A non-zero fill makes a field that spawning forgot to clear visible. The position and
    // identified flag are set afterwards to known values that must survive.
    std::memset(&m, 0x77, sizeof m);
    m.xNow = 12;
    m.identified = 1;
    SpawnBattleMonster(&m, &t.def);
    EXPECT_EQ(m.definition, &t.def);
    EXPECT_EQ(m.hitPoints, 7);
    for (uint8_t s : m.statusStrengths) EXPECT_EQ(s, 0);
    EXPECT_EQ(m.deadFlag, 0);
    EXPECT_EQ(m.actionPlaying, 0);
    EXPECT_EQ(m.chosenAttack, 0);
    EXPECT_EQ(m.idleAnimAvailable, 1);
    // Animation id 0 means none: the flag is 0 and the player has no frames.
    EXPECT_EQ(m.hitAnimAvailable, 0);
    EXPECT_EQ(m.deathAnimAvailable, 1);
    EXPECT_EQ(m.idleAnim.sourceAnimId, 178);
    EXPECT_EQ(m.hitAnim.frameCount, 0);
    EXPECT_EQ(m.deathAnim.sourceAnimId, 177);
    // Position and identification belong to the battle set-up.
    EXPECT_EQ(m.xNow, 12);
    EXPECT_EQ(m.identified, 1);
}

TEST_F(Spawn, NullTypeLeavesTheSlotUntouched) {
    BattleMonster m;
    std::memset(&m, 0xAB, sizeof m);
    BattleMonster before;
    // Copying the raw bytes carries the padding along, so memcmp can compare the whole object.
    std::memcpy(&before, &m, sizeof m);
    SpawnBattleMonster(&m, nullptr);
    EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
    SpawnBattleMonster(nullptr, nullptr);
}

TEST_F(Spawn, HitPointRollGoesThroughTheScriptedDraws) {
    gSettings.difficulty = 2;
    struct Case {
        int32_t hpMin, hpMax, draw;
        std::vector<int32_t> requests;
        int32_t expected;
    };
    // The request is the number of possible values, hpMax - hpMin + 1: for 5..9 that is 5, and
    // draw 3 gives 5 + 3 = 8. An equal range still asks for a draw from 1. The full int32 range
    // has more values than an int32 can hold, so the request is limited to INT32_MAX.
    const Case cases[] = {
        {5, 9, 3, {5}, 8},
        {7, 7, 0, {1}, 7},
        {9, 5, 0, {}, 9},  // reversed: the minimum, no draw
        {INT32_MIN, INT32_MAX, 12, {INT32_MAX}, INT32_MIN + 12},
    };
    for (const Case& c : cases) {
        TestActor t(1, c.hpMin, c.hpMax);
        ScopedRandomScript script({c.draw});
        BattleMonster m{};
        SpawnBattleMonster(&m, &t.def);
        EXPECT_EQ(script.Requests(), c.requests) << c.hpMin << ".." << c.hpMax;
        EXPECT_EQ(m.hitPoints, c.expected) << c.hpMin << ".." << c.hpMax;
    }
}
