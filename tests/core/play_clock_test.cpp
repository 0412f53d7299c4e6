/*
 * Counts frames up from a reset and checks that the sixtieth carries into the seconds and sets the
 * frames to zero.
 */
#include <gtest/gtest.h>

#include "core/game_state.h"

TEST(PlayClock, SixtyFramesMakeOneSecond) {
    ResetPlayClock();
    for (int i = 0; i < 59; ++i) AdvancePlayClock();
    EXPECT_EQ(gPlaySeconds, 0);
    EXPECT_EQ(gPlayFrames, 59);
    AdvancePlayClock();
    EXPECT_EQ(gPlaySeconds, 1);
    EXPECT_EQ(gPlayFrames, 0);
    for (int i = 0; i < 120; ++i) AdvancePlayClock();
    EXPECT_EQ(gPlaySeconds, 3);
}
