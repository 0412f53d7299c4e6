// A steady frame of every front-end screen allocates nothing, counted over malloc, calloc, realloc and new.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/app.h"
#include "core/game_state.h"
#include "frontend/options_screen.h"
#include "support/alloc_counter.h"
#include "support/game_harness.h"

namespace {

struct ScreenCase {
    const char* name;
    uint8_t state;
    bool optionsOpen;
};

class FrontEndFrames : public testing::TestWithParam<ScreenCase> {};

}  // namespace

// Without data the menu draws its stand-in buttons with captions, the path that formats text.
TEST_P(FrontEndFrames, ASteadyFrameAllocatesNothing) {
    const ScreenCase& c = GetParam();
    ASSERT_TRUE(StartUpGameForTest());
    gFirstRunFlag = false;
    gGameState = c.state;
    if (c.optionsOpen) {
        OpenOptionsScreen();
        SetOptionsScreenOpen(true);
    }
    RunFrames(120);
    ASSERT_EQ(gGameState, c.state);
    ASSERT_EQ(IsOptionsScreenOpen(), c.optionsOpen);

    long allocations = 0;
    for (int i = 0; i < 60; ++i) {
        StartCountingAllocations();
        RunFrames(1);
        allocations += StopCountingAllocations();
    }
    EXPECT_EQ(allocations, 0) << kAllocCounterScope;
    EXPECT_EQ(gGameState, c.state);
    ShutDownGame();
}

INSTANTIATE_TEST_SUITE_P(Screens, FrontEndFrames,
                         testing::Values(ScreenCase{"Splash", STATE_SPLASH, false},
                                         ScreenCase{"Title", STATE_TITLE, false},
                                         ScreenCase{"MainMenu", STATE_MAIN_MENU, false},
                                         ScreenCase{"OptionsPanel", STATE_MAIN_MENU, true}),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });
