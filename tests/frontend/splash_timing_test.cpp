/*
 * Checks on which frame the splash hands over to the title, by calling the timing step and the
 * fade step directly, without drawing. RunSplash resets the shared globals, turns the press list
 * into a flag for each frame and stops at the hand-over. The tests then read its result together
 * with the globals the run left behind.
 */
#include "frontend/splash_timing.h"

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "ui/transitions.h"

namespace {

struct SplashRun {
    int titleFrame = -1;   // 1-based frame on which the splash handed over
    float alphaAtHandOver = 0.0f;
};

// Runs splash frames as the screen does: the timing, then one fade step on every drawn frame.
// pressAt lists 1-based frames with a press.
SplashRun RunSplash(int frames, std::initializer_list<int> pressAt) {
    gSplash = SplashScreenState{};
    ResetScreenFade(1280, 720);
    gPixelateFade = PixelateFade{};
    gGameState = STATE_SPLASH;
    SplashRun run;
    for (int frame = 1; frame <= frames; ++frame) {
        bool pressed = false;
        for (int p : pressAt) pressed = pressed || p == frame;
        // Read before the timing step, which may start a new fade. Without a press the closing
        // fade starts at 0 on frame 300 and is stepped by 4 at the end of frames 300 to 362, so
        // frame 363 sees 63 * 4 = 252.
        const float alpha = gScreenFade.alpha;
        if (StepSplashTiming(&gSplash, pressed) == SPLASH_TO_TITLE) {
            run.titleFrame = frame;
            run.alphaAtHandOver = alpha;
            break;
        }
        StepScreenFade(&gScreenFade);
    }
    return run;
}

TEST(SplashTiming, WithoutInputHandsOver63FramesAfterThe300th) {
    const SplashRun run = RunSplash(1000, {});
    EXPECT_EQ(run.titleFrame, 300 + 63);
    EXPECT_EQ(run.alphaAtHandOver, 252.0f);
    EXPECT_EQ(gGameState, STATE_TITLE);
    EXPECT_EQ(gPixelateFade.kind, FADE_IN);
    EXPECT_EQ(gPixelateFade.alpha, 255.0f);
}

TEST(SplashTiming, OpensWithAFadeFromBlack) {
    RunSplash(1, {});
    EXPECT_EQ(gScreenFade.kind, FADE_IN);
    EXPECT_EQ(gScreenFade.alpha, 255.0f - 4.0f);  // started, then stepped once
    EXPECT_EQ(gSplash.frameCounter, 1);
    EXPECT_TRUE(gSplash.fadeInStarted);
    EXPECT_FALSE(gSplash.leaving);
}

TEST(SplashTiming, PressDuringTheFadeInLeavesFromAlphaZero) {
    gSplash = SplashScreenState{};
    ResetScreenFade(1280, 720);
    // Stepped by hand instead of through RunSplash, so that alpha can be read after the timing
    // step and before the fade step.
    for (int frame = 1; frame < 10; ++frame) {
        StepSplashTiming(&gSplash, false);
        StepScreenFade(&gScreenFade);
    }
    ASSERT_EQ(gScreenFade.kind, FADE_IN);
    StepSplashTiming(&gSplash, true);
    EXPECT_EQ(gScreenFade.kind, FADE_OUT);
    EXPECT_EQ(gScreenFade.alpha, 0.0f);

    EXPECT_EQ(RunSplash(1000, {10}).titleFrame, 10 + 63);
}

TEST(SplashTiming, LaterPressesDoNotRestartTheClosingFade) {
    EXPECT_EQ(RunSplash(1000, {10, 40, 60}).titleFrame, 73);
    EXPECT_EQ(RunSplash(1000, {1}).titleFrame, 64);
}

}  // namespace
