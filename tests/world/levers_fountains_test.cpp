/*
 * Checks resetting and finding levers and setting up and finding fountains in their global tables.
 * There is no fixture, so each test puts the slot it used back to a default record.
 */
#include "world/levers_fountains.h"

#include <gtest/gtest.h>

namespace {

TEST(Levers, ResetClearsStateAndEffectButKeepsTheRest) {
    // The fields start with values other than the reset ones, apart from those that must survive,
    // so each check below depends on what ResetLevers did.
    InitLeverRecord(&gLevers[3], 200, 4, 1, 1, 1, 9, 5, {12, 3, 4, 5}, {180, 50, 56, 96});
    EXPECT_EQ(FindLeverById(200), &gLevers[3]);
    ResetLevers();
    const LeverRecord& lever = gLevers[3];
    EXPECT_EQ(lever.id, 0);
    EXPECT_EQ(lever.setCode, 0);
    EXPECT_EQ(lever.state, 0);
    EXPECT_EQ(lever.jammed, 0);
    EXPECT_EQ(lever.extra, 0);
    EXPECT_EQ(lever.effectType, 0);
    EXPECT_EQ(lever.effectArgs, (std::array<int32_t, 4>{0, 0, -1, -1}));
    EXPECT_EQ(lever.reversible, 1);
    EXPECT_EQ(lever.hotspot, (std::array<int32_t, 4>{180, 50, 56, 96}));
    // The reset set the id to 0, so 200 is gone, and 0 itself must not match such an emptied slot.
    EXPECT_EQ(FindLeverById(200), nullptr);
    EXPECT_EQ(FindLeverById(0), nullptr);
    gLevers[3] = LeverRecord{};
}

TEST(Fountains, InitAndLookup) {
    // Id 6 sits in slot 10, so the lookup must compare ids and cannot use the id as an index.
    InitFountainRecord(&gFountains[10], 6, 2, -1, 3, 50, 2, 1);
    const FountainRecord* fountain = FindFountainById(6);
    ASSERT_EQ(fountain, &gFountains[10]);
    EXPECT_EQ(fountain->setCode, 2);
    EXPECT_EQ(fountain->usesLeft, -1);
    EXPECT_EQ(fountain->effectKind, 3);
    EXPECT_EQ(fountain->amount, 50);
    EXPECT_EQ(fountain->amountMode, 2);
    EXPECT_EQ(fountain->extra, 1);
    EXPECT_EQ(FindFountainById(0), nullptr);
    gFountains[10] = FountainRecord{};
}

}  // namespace
