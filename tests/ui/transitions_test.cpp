#include "ui/transitions.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/game_state.h"

TEST(ScreenFade, FadeInFallsBySpeedAndEndsWithoutDrawing) {
    StartScreenFadeIn(4);
    std::vector<int> drawn;
    for (int i = 0; i < 63; ++i) {
        EXPECT_TRUE(IsScreenFadeActive(&gScreenFade));
        drawn.push_back(StepScreenFade(&gScreenFade));
    }
    EXPECT_EQ(drawn[0], 251);
    EXPECT_EQ(drawn[1], 247);
    EXPECT_EQ(drawn[62], 3);
    EXPECT_EQ(StepScreenFade(&gScreenFade), 0);  // the 64th update
    EXPECT_EQ(gScreenFade.kind, FADE_NONE);
    EXPECT_EQ(gScreenFade.alpha, 0.0f);
    EXPECT_FALSE(IsScreenFadeActive(&gScreenFade));
    EXPECT_EQ(StepScreenFade(&gScreenFade), 0);
}

TEST(ScreenFade, FadeOutStaysActiveUntilTheUpdateThatReachesBlack) {
    StartScreenFadeOut(4);
    int updates = 0;
    int lastDrawn = 0;
    while (IsScreenFadeActive(&gScreenFade) && updates < 100) {
        const int drawn = StepScreenFade(&gScreenFade);
        ++updates;
        if (gScreenFade.kind == FADE_OUT) lastDrawn = drawn;
        else EXPECT_EQ(drawn, 0);
    }
    EXPECT_EQ(updates, 64);
    EXPECT_EQ(lastDrawn, 252);
    EXPECT_EQ(gScreenFade.kind, FADE_NONE);
    EXPECT_EQ(gScreenFade.alpha, 0.0f);
}

TEST(ScreenFade, DrawsTruncatedAlpha) {
    StartScreenFadeOut(2.7f);
    EXPECT_EQ(StepScreenFade(&gScreenFade), 2);
    EXPECT_EQ(StepScreenFade(&gScreenFade), 5);
}

TEST(ScreenFade, StartsAndResetsCoverTheWindow) {
    gWindowWidth = 1920;
    gWindowHeight = 1080;
    StartScreenFadeOut(3);
    EXPECT_EQ(gScreenFade.width, 1920);
    EXPECT_EQ(gScreenFade.height, 1080);
    EXPECT_EQ(gScreenFade.speed, 3.0f);
    ResetScreenFade(1280, 720);
    EXPECT_EQ(gScreenFade.kind, FADE_NONE);
    EXPECT_EQ(gScreenFade.alpha, 0.0f);
    EXPECT_EQ(gScreenFade.speed, 0.0f);
    EXPECT_EQ(gScreenFade.x, 0);
    EXPECT_EQ(gScreenFade.width, 1280);
    EXPECT_EQ(gScreenFade.height, 720);
    EXPECT_EQ(StepScreenFade(&gScreenFade), 0);
    gWindowWidth = 1280;
    gWindowHeight = 720;
}

TEST(PixelateFade, FadeOutReachesBlackInTwentyTwoUpdatesAndStaysThere) {
    StartPixelateFade(FADE_OUT);
    struct Expect {
        int update;
        int alpha;
        int blockSize;
    };
    const Expect expected[] = {{1, 12, 1},    {4, 48, 1},     {5, 60, 2},   {9, 108, 4},
                               {13, 156, 8},  {17, 204, 16},  {21, 252, 16}, {22, 255, 32}};
    int update = 0;
    for (const Expect& e : expected) {
        PixelateFrame f{};
        while (update < e.update) {
            EXPECT_TRUE(IsPixelateFadeActive());
            f = StepPixelateFade(&gPixelateFade);
            ++update;
        }
        SCOPED_TRACE(e.update);
        EXPECT_EQ(f.alpha, e.alpha);
        EXPECT_EQ(f.blockSize, e.blockSize);
    }
    EXPECT_FALSE(IsPixelateFadeActive());
    for (int i = 0; i < 3; ++i) {
        const PixelateFrame f = StepPixelateFade(&gPixelateFade);
        EXPECT_EQ(f.alpha, 255);
        EXPECT_EQ(f.blockSize, 32);
    }
    EXPECT_EQ(gPixelateFade.kind, FADE_OUT);
}

TEST(PixelateFade, FadeInClearsBlocksAndEndsUntouched) {
    StartPixelateFade(FADE_IN);
    std::vector<PixelateFrame> frames;  // frames[i] is update i + 1
    std::vector<bool> active;
    for (int i = 0; i < 24; ++i) {
        active.push_back(IsPixelateFadeActive());
        frames.push_back(StepPixelateFade(&gPixelateFade));
    }
    EXPECT_EQ(frames[0].alpha, 243);
    EXPECT_EQ(frames[0].blockSize, 16);
    EXPECT_EQ(frames[16].alpha, 51);  // the last alpha with blocks
    EXPECT_EQ(frames[16].blockSize, 2);
    EXPECT_EQ(frames[17].alpha, 39);
    EXPECT_EQ(frames[17].blockSize, 1);
    EXPECT_EQ(frames[20].alpha, 3);
    EXPECT_TRUE(active[21]);
    for (int i = 21; i < 24; ++i) EXPECT_EQ(frames[i].alpha, 0) << "update " << i + 1;
    EXPECT_FALSE(IsPixelateFadeActive());
    EXPECT_EQ(gPixelateFade.kind, FADE_IN);
}

TEST(PixelateFade, UnstartedFadeDrawsNothing) {
    PixelateFade idle;
    EXPECT_EQ(StepPixelateFade(&idle).alpha, 0);
    EXPECT_EQ(idle.alpha, 0.0f);
}
