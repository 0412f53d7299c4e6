#include "ui/transitions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/render_targets.h"
#include "raylib.h"
#include "support/game_harness.h"

namespace {

constexpr int kW = 640;
constexpr int kH = 360;

Texture2D gPattern;

// White and black checks of 3 pixels: blocks of 2 cut across them and blocks of 16 sample both colours.
constexpr int kCheck = 3;

void MakeCheckerboard() {
    Image img = GenImageChecked(kW, kH, kCheck, kCheck, WHITE, BLACK);
    gPattern = LoadTextureFromImage(img);
    UnloadImage(img);
}

// Random red and green per pixel; blue marks the upper half so a flipped picture shows.
void MakeNoise() {
    Image img = GenImageColor(kW, kH, BLACK);
    unsigned seed = 12345;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            seed = seed * 1103515245u + 12345u;
            const unsigned char r = static_cast<unsigned char>((seed >> 16) & 0xFF);
            const unsigned char g = static_cast<unsigned char>((seed >> 8) & 0xFF);
            ImageDrawPixel(&img, x, y, Color{r, g, static_cast<unsigned char>(y < kH / 2 ? 255 : 0), 255});
        }
    }
    gPattern = LoadTextureFromImage(img);
    UnloadImage(img);
}

// Draws the pattern into the screen target, runs fn, presents and reads the screen back.
Image RunFrameOverPattern(void (*fn)()) {
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawTexture(gPattern, 0, 0, WHITE);
    fn();
    PresentScreenFrame();
    return ReadScreenTarget();
}

Color At(const Image& img, int x, int y) { return GetImageColor(img, x, y); }

bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

bool RowsEqual(const Image& img, int y1, int y2) {
    for (int x = 0; x < kW; ++x)
        if (!Same(At(img, x, y1), At(img, x, y2))) return false;
    return true;
}

// Every row is made of runs of blockSize equal pixels starting at multiples of blockSize.
bool HasBlockRuns(const Image& img, int blockSize) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (!Same(At(img, x, y), At(img, x - x % blockSize, y))) return false;
    return true;
}

int CountRowBands(const Image& img) {
    int bands = 1;
    for (int y = 1; y < kH; ++y)
        if (!RowsEqual(img, y, y - 1)) ++bands;
    return bands;
}

// The checkerboard as it looks under black at the given alpha.
bool IsDarkenedCheckerboard(const Image& img, int alpha) {
    const int lit = 255 - alpha;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const int want = ((x / kCheck + y / kCheck) % 2 == 0) ? lit : 0;
            if (std::abs(At(img, x, y).r - want) > 1) return false;
        }
    }
    return true;
}

int gBlockSize = 0;

}  // namespace

TEST(PixelateScreen, ShrinksAndGrowsTheUprightPictureInBlocks) {
    OpenTestWindow();
    MakeNoise();
    const int sizes[] = {2, 4, 8, 16, 32};
    for (int k : sizes) {
        SCOPED_TRACE(k);
        gBlockSize = k;
        Image img = RunFrameOverPattern([] { PixelateScreenTarget(gBlockSize); });
        EXPECT_TRUE(HasBlockRuns(img, k));
        EXPECT_EQ(CountRowBands(img), kH / k);
        EXPECT_EQ(At(img, 0, 0).b, 255);
        EXPECT_EQ(At(img, kW - 1, 0).b, 255);
        EXPECT_EQ(At(img, 0, kH - 1).b, 0);
        EXPECT_NE(At(img, kW - 1, kH - 1).r + At(img, kW - 1, kH - 1).g, 0);
        UnloadImage(img);
    }
}

TEST(PixelateFade, FadeOutEndsBlackAndKeepsPixelatingBehindIt) {
    OpenTestWindow();
    MakeCheckerboard();
    StartPixelateFade(FADE_OUT);
    for (int i = 0; i < 22; ++i) UnloadImage(RunFrameOverPattern(UpdatePixelateFade));
    EXPECT_EQ(gPixelateFade.alpha, 255.0f);
    EXPECT_FALSE(IsPixelateFadeActive());

    for (int i = 0; i < 2; ++i) {
        Image img = RunFrameOverPattern(UpdatePixelateFade);
        for (int y = 0; y < kH; y += 7)
            for (int x = 0; x < kW; x += 7) ASSERT_TRUE(Same(At(img, x, y), BLACK)) << x << "," << y;
        UnloadImage(img);
    }
    // Behind the black the picture went through 20 x 11 pixels.
    Image scratch = LoadImageFromTexture(gTargets.transition.texture);
    ImageFlipVertical(&scratch);
    bool litInside = false;
    bool litOutside = false;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const bool lit = At(scratch, x, y).r > 0;
            if (x < 20 && y < 11) litInside |= lit;
            else litOutside |= lit;
        }
    }
    EXPECT_TRUE(litInside);
    EXPECT_FALSE(litOutside);
    UnloadImage(scratch);
}

TEST(PixelateFade, FadeInComesBackFromBlocksToThePicture) {
    OpenTestWindow();
    MakeCheckerboard();
    StartPixelateFade(FADE_IN);
    for (int update = 1; update <= 23; ++update) {
        SCOPED_TRACE(update);
        Image img = RunFrameOverPattern(UpdatePixelateFade);
        if (update == 1) {
            EXPECT_TRUE(HasBlockRuns(img, 16));
            EXPECT_FALSE(HasBlockRuns(img, 32));
            int lit = 0;
            for (int x = 0; x < kW; x += 16) lit += At(img, x, 100).r > 0;
            EXPECT_GT(lit, 0);
            for (int x = 0; x < kW; x += 16) EXPECT_LE(std::abs(At(img, x, 100).r - 12), 12);
        }
        if (update == 17) {
            EXPECT_TRUE(HasBlockRuns(img, 2));  // alpha 51: still in blocks of 2
        }
        if (update == 18) {
            EXPECT_TRUE(IsDarkenedCheckerboard(img, 39));
        }
        if (update >= 22) {
            EXPECT_TRUE(IsDarkenedCheckerboard(img, 0));
        }
        UnloadImage(img);
    }
}

TEST(PixelateFade, UnstartedFadesDrawNothing) {
    OpenTestWindow();
    MakeCheckerboard();
    gPixelateFade = PixelateFade{};
    ResetScreenFade(1280, 720);
    Image img = RunFrameOverPattern([] {
        UpdateScreenFade(&gScreenFade);
        UpdatePixelateFade();
    });
    EXPECT_TRUE(IsDarkenedCheckerboard(img, 0));
    UnloadImage(img);
}

TEST(ScreenFade, CoversTheWholeScreenTarget) {
    OpenTestWindow();
    MakeCheckerboard();
    StartScreenFadeIn(4);
    Image img = RunFrameOverPattern([] { UpdateScreenFade(&gScreenFade); });
    EXPECT_TRUE(IsDarkenedCheckerboard(img, 251));
    UnloadImage(img);
}
