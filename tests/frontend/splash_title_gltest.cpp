/*
 * Plays the splash and title screens on the game's own frame loop, with pushed keys and clicks,
 * and checks states, fades and pixels. Tests that need pictures write a small interface archive,
 * and the others run without one. The hand-over tests count frames exactly, so one frame more or
 * less in a fade or in input polling breaks them. Setting gGameState to STATE_TITLE after start-up
 * skips the splash where it is not under test.
 */
#include "frontend/splash_title.h"

#include <gtest/gtest.h>

#include <string>

#include "core/app.h"
#include "ui/transitions.h"
#include "frontend/frontend_fixture.h"
#include "frontend/options_screen.h"
#include "frontend/splash_timing.h"
#include "raylib.h"
#include "support/game_harness.h"

namespace {

using namespace frontend_fixture;

// None of these is black, so a picture that was not drawn cannot pass for one that was.
constexpr Color kLogo{200, 30, 30, 255};
constexpr Color kPresents{30, 200, 30, 255};
constexpr Color kTitleBack{20, 40, 160, 255};
constexpr Color kStar{230, 60, 60, 255};
constexpr Color kSword{60, 220, 90, 255};

// A full-screen transparent layer with one opaque square.
std::vector<uint8_t> LayerWithSquare(int x, int y, int side, Color colour) {
    Image image = GenImageColor(640, 360, BLANK);
    ImageDrawRectangle(&image, x, y, side, side, colour);
    std::vector<uint8_t> bytes = PngBytes(image);
    UnloadImage(image);
    return bytes;
}

TEST(SplashScreen, WithoutInputHandsOverToTheTitle63FramesAfterThe300thFrame) {
    ASSERT_TRUE(StartUpGameForTest());
    RunFrames(300);
    EXPECT_EQ(gScreenFade.kind, FADE_OUT);  // the closing fade starts on the 300th frame
    RunFrames(62);
    EXPECT_EQ(gGameState, STATE_SPLASH);
    RunFrames(1);
    EXPECT_EQ(gGameState, STATE_TITLE);
    EXPECT_EQ(gPixelateFade.kind, FADE_IN);
}

TEST(SplashScreen, ClickDuringTheFadeInStartsTheFadeOutAtOnce) {
    ASSERT_TRUE(StartUpGameForTest());
    RunFrames(10);
    ASSERT_EQ(gScreenFade.kind, FADE_IN);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    // The press acts on frame 12, so the hand-over falls on frame 12 + 63 = 75: the 62 frames
    // below end on 74, still in the splash.
    RunFrames(2);  // seen on the second frame
    EXPECT_EQ(gScreenFade.kind, FADE_OUT);
    EXPECT_EQ(gScreenFade.alpha, 4.0f);  // from 0, one step
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(62);
    EXPECT_EQ(gGameState, STATE_SPLASH);
    RunFrames(1);
    EXPECT_EQ(gGameState, STATE_TITLE);
}

TEST(SplashScreen, KitPicturesAreCentredAtTheirRows) {
    WriteInterfaceArchive({{"thornquill.png", FlatPng(100, 40, kLogo)}, {"presents.png", FlatPng(60, 20, kPresents)}});
    ASSERT_TRUE(StartUpGameForTest());
    RunFrames(100);  // past the fade-in
    // A picture 100 wide is centred in 640 at (640 - 100) / 2 = 270 and ends at 369. Its 40 rows
    // run from 15 to 54. The 60 wide one starts at 290 by the same sum.
    EXPECT_TRUE(Near(ScreenPixel(270, 15), kLogo));
    EXPECT_TRUE(Near(ScreenPixel(369, 54), kLogo));
    EXPECT_TRUE(Near(ScreenPixel(269, 30), BLACK));
    EXPECT_TRUE(Near(ScreenPixel(370, 30), BLACK));
    EXPECT_TRUE(Near(ScreenPixel(290, 225), kPresents));
    EXPECT_TRUE(Near(ScreenPixel(289, 230), BLACK));
}

TEST(TitleScreen, KeyWhileFadingInLeavesForTheMenuWhenTheFadeEnds) {
    ASSERT_TRUE(StartUpGameForTest());
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    // The click is seen on frame 2, so the title takes over on frame 65, the last one run here.
    RunFrames(63);
    ASSERT_EQ(gGameState, STATE_TITLE);
    RunFrames(1);
    EXPECT_TRUE(IsTitleScreenLoaded());
    ASSERT_TRUE(IsPixelateFadeActive());  // the splash's fade-in into the title runs

    // The title looks at the keys after presenting, so a key polled in this frame acts in it.
    PushKeyDown(KEY_A);
    // The key turns the running fade-in into a fade-out from 0. Alpha is still 0 after this frame
    // because the fade is not stepped again once the keys have been looked at.
    RunFrames(1);
    EXPECT_EQ(gPixelateFade.kind, FADE_OUT);
    EXPECT_EQ(gPixelateFade.alpha, 0.0f);
    EXPECT_TRUE(gTitle.leaving);
    PushKeyUp(KEY_A);
    RunFrames(21);
    EXPECT_EQ(gGameState, STATE_TITLE);
    RunFrames(1);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
    EXPECT_FALSE(IsTitleScreenLoaded());
    EXPECT_EQ(gPixelateFade.kind, FADE_IN);
    EXPECT_EQ(gPixelateFade.alpha, 255.0f);
}

TEST(TitleScreen, WithoutInputStaysAndShowsBlackWithoutData) {
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_TITLE;
    // Longer than the 363 frames after which the splash leaves by itself; the title has no such
    // limit.
    RunFrames(400);
    EXPECT_EQ(gGameState, STATE_TITLE);
    EXPECT_FALSE(gTitle.leaving);
    EXPECT_TRUE(Near(ScreenPixel(320, 180), BLACK));
}

TEST(TitleScreen, LayersAreDrawnInOrderWithTheTwinkle) {
    std::vector<KitPicture> kit = {{"backgr.png", FlatPng(640, 360, kTitleBack)},
                                   {"sword.png", LayerWithSquare(110, 100, 20, kSword)}};
    // All eight star pictures are alike, so the check does not depend on which one the twinkle
    // shows. The sword comes before them in the archive yet must be drawn over them, so the order
    // is the screen's and not the archive's.
    for (int k = 1; k <= 8; ++k) kit.push_back({"star1_" + std::to_string(k) + ".png", LayerWithSquare(100, 100, 20, kStar)});
    WriteInterfaceArchive(kit);
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_TITLE;
    RunFrames(30);  // past the first pictures' fade; the twinkle shows a star until its 160th frame
    // The star covers 100 to 119 across and the sword 110 to 129. The three points hit the
    // background alone, the star alone and the overlap.
    EXPECT_TRUE(Near(ScreenPixel(50, 50), kTitleBack));
    EXPECT_TRUE(Near(ScreenPixel(105, 105), kStar));
    EXPECT_TRUE(Near(ScreenPixel(115, 105), kSword));  // the sword lies over the twinkle
    RunFrames(150);
    EXPECT_TRUE(Near(ScreenPixel(105, 105), kTitleBack));  // the blank part of the cycle
}

TEST(TitleScreen, LoadsOncePerVisitWithOrWithoutPictures) {
    ASSERT_TRUE(StartUpGameForTest());
    gGameState = STATE_TITLE;
    RunFrames(6);
    // Loaded is true even with no pictures found; otherwise the load would be tried again on each
    // frame.
    EXPECT_TRUE(IsTitleScreenLoaded());
    EXPECT_EQ(gTitle.twinkle.counter, 6);  // a reload every frame would restart the twinkle

    WriteInterfaceArchive({{"backgr.png", FlatPng(640, 360, kTitleBack)}});
    // Unloading makes the next title frame load afresh, which picks up the archive written just
    // now. The same pointer five frames later shows that no second load took place, and the sword,
    // absent from this archive, stays null.
    UnloadTitleScreen();
    RunFrames(1);
    const SpriteImage* background = gTitle.layers[TITLE_BACKGROUND];
    ASSERT_NE(background, nullptr);
    RunFrames(5);
    EXPECT_EQ(gTitle.layers[TITLE_BACKGROUND], background);
    EXPECT_EQ(gTitle.layers[TITLE_SWORD], nullptr);
}

// The whole opening road of a first run, on the real frame loop with keys.
TEST(OpeningRoad, KeysLeadFromTheSplashThroughTheTitleToTheOptionsOverTheMenu) {
    ASSERT_TRUE(StartUpGameForTest());
    ASSERT_TRUE(gFirstRunFlag);
    Tap(KEY_SPACE);
    int frames = 0;
    // The limit keeps a stuck splash from hanging the test. It is also below the 363 frames of an
    // untouched splash, so reaching the title proves that the key worked.
    while (gGameState == STATE_SPLASH && frames < 100) {
        RunFrames(1);
        ++frames;
    }
    ASSERT_EQ(gGameState, STATE_TITLE);
    RunFrames(5);
    Tap(KEY_SPACE);
    frames = 0;
    while (gGameState == STATE_TITLE && frames < 100) {
        RunFrames(1);
        ++frames;
    }
    ASSERT_EQ(gGameState, STATE_MAIN_MENU);
    // The menu needs a frame of its own to open the options for a first run and clear the flag.
    RunFrames(1);
    EXPECT_TRUE(IsOptionsScreenOpen());
    EXPECT_FALSE(gFirstRunFlag);
}

}  // namespace
