/*
 * Pins the random helpers to the C library generator: a test seeds it, works out the expected
 * values with rand(), seeds it again and compares. Two tests swap in their own numbers instead,
 * one through SetRandomBelowSource and one through ScopedRandomScript, and check that answers
 * outside the asked range are clamped. The source is shared state, so each swap is undone before
 * seeded draws are compared again.
 */
#include "core/random_rolls.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

#include "support/random_script.h"

TEST(RandomRolls, RollPercentEdges) {
    std::srand(12345);
    struct Case {
        uint8_t chance;
        int expectedHits;  // out of 2,000; -1 means "some but not all"
    };
    // A roll hits when rand() % 100 is below the chance. The remainder is 0..99, so 0 never hits,
    // while 100, 101 and 255 hit on all 2,000 rolls.
    const Case cases[] = {{0, 0}, {100, 2000}, {101, 2000}, {255, 2000}, {1, -1}, {99, -1}};
    for (const Case& c : cases) {
        int hits = 0;
        for (int i = 0; i < 2000; ++i) hits += RollPercent(c.chance) ? 1 : 0;
        if (c.expectedHits >= 0) {
            EXPECT_EQ(hits, c.expectedHits) << int(c.chance);
        } else {
            EXPECT_GT(hits, 0) << int(c.chance);
            EXPECT_LT(hits, 2000) << int(c.chance);
        }
    }
}

TEST(RandomRolls, RandomRangeStaysInsideAndReachesBothEnds) {
    std::srand(777);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(RandomRange(3, 3), 3);

    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = RandomRange(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen.insert(v);
    }
    // Both ends are inclusive: the set must hold 1 and 6 as well as the values between.
    EXPECT_EQ(seen.size(), 6u);

    for (int i = 0; i < 500; ++i) {
        const int32_t v = RandomRange(-5, -2);
        ASSERT_GE(v, -5);
        ASSERT_LE(v, -2);
    }
}

TEST(RandomRolls, RandomRangeEdgeArguments) {
    std::srand(4242);
    // An empty range gives its low end.
    EXPECT_EQ(RandomRange(5, 2), 5);
    EXPECT_EQ(RandomRange(INT32_MAX, INT32_MIN), INT32_MAX);
    // The widest ranges must not overflow.
    for (int i = 0; i < 200; ++i) {
        // 0..INT32_MAX holds 2^31 values, one more than an int32_t can count, so the span needs a
        // wider type.
        EXPECT_GE(RandomRange(0, INT32_MAX), 0);
        const int32_t wide = RandomRange(INT32_MIN, INT32_MAX);
        EXPECT_GE(wide, INT32_MIN);
        EXPECT_LE(wide, INT32_MAX);
    }
}

TEST(RandomRolls, DrawFromTheSeededCLibraryGenerator) {
    std::srand(2024);
    int32_t first[16];
    for (int32_t& v : first) v = RandomRange(10, 1009);
    std::srand(2024);
    for (int32_t v : first) EXPECT_EQ(RandomRange(10, 1009), v);

    std::srand(99);
    // 10..1009 is 1,000 values, hence 10 + rand() % 1000. Each helper takes exactly one number, so
    // the roll below reads the second one.
    const int expected = 10 + std::rand() % 1000;
    const bool expectedRoll = std::rand() % 100 < 37;
    std::srand(99);
    EXPECT_EQ(RandomRange(10, 1009), expected);
    EXPECT_EQ(RollPercent(37), expectedRoll);
}

TEST(RandomRolls, RandomBelowIsRandModuloN) {
    std::srand(31);
    const int a = std::rand() % 7;
    const int b = std::rand() % 1000;
    std::srand(31);
    EXPECT_EQ(RandomBelow(7), a);
    EXPECT_EQ(RandomBelow(1000), b);
    // n below 1 gives 0 without touching the generator.
    std::srand(31);
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(RandomBelow(-5), 0);
    // Still the first number after the seed, which shows that the two calls above drew nothing.
    EXPECT_EQ(RandomBelow(7), a);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(RandomBelow(1), 0);
}

namespace {
std::vector<int32_t> gAsked;
int32_t ScriptedNine(int32_t n) {
    gAsked.push_back(n);
    return 9;
}
}  // namespace

TEST(RandomRolls, RandomBelowSeamRecordsAndClamps) {
    SetRandomBelowSource(&ScriptedNine);
    EXPECT_EQ(RandomBelow(20), 9);
    EXPECT_EQ(RandomBelow(4), 3);  // clamped into 0..n-1
    EXPECT_EQ(RandomBelow(0), 0);  // not asked
    // A null source brings back the C library generator; without this the seeded comparison below
    // would still get 9.
    SetRandomBelowSource(nullptr);
    EXPECT_EQ(gAsked, (std::vector<int32_t>{20, 4}));
    std::srand(5);
    const int expected = std::rand() % 50;
    std::srand(5);
    EXPECT_EQ(RandomBelow(50), expected);
}

TEST(RandomRolls, ScriptSeesBothGeneratorsInOrder) {
    {
        // Each draw uses up one number: 4 fits 0..9, 50 drops to 6, 2 rises to 3 and -3 rises to
        // 0.
        ScopedRandomScript script({4, 50, 2, -3});
        EXPECT_EQ(RandomBelow(10), 4);
        EXPECT_EQ(RandomValueBetween(1, 6), 6);   // clamped into low..high
        EXPECT_EQ(RandomValueBetween(9, 3), 3);   // reversed bounds are swapped
        EXPECT_EQ(RandomBelowWide(5000000000LL), 0);
        using D = ScopedRandomScript::Draw;
        // Bounds are recorded after the swap, so (9, 3) appears as 3..9. A span of 5,000,000,000
        // is asked as INT32_MAX, which makes its upper bound INT32_MAX - 1.
        const std::vector<D> expected = {{ScopedRandomScript::kBelow, 0, 9},
                                         {ScopedRandomScript::kValue, 1, 6},
                                         {ScopedRandomScript::kValue, 3, 9},
                                         {ScopedRandomScript::kBelow, 0, INT32_MAX - 1}};
        EXPECT_EQ(script.Draws(), expected);
        EXPECT_EQ(script.Requests(), (std::vector<int32_t>{10, INT32_MAX}));
    }
    // Without a script the wide draw over a small span is rand() % n, as RandomBelow.
    std::srand(8);
    const int64_t expected = std::rand() % 77;
    std::srand(8);
    EXPECT_EQ(RandomBelowWide(77), expected);
    std::srand(8);
    const int64_t whole = std::rand();
    std::srand(8);
    // 2^40 is larger than any rand() result here, so the remainder is the drawn number itself.
    EXPECT_EQ(RandomBelowWide(int64_t{1} << 40), whole);
    EXPECT_EQ(RandomBelowWide(0), 0);
}
