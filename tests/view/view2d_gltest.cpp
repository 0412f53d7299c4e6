// The 2D view drawn for real: markers read back from the viewport and screen targets.
#include "view/view2d.h"

#include <gtest/gtest.h>

#include "core/render_targets.h"
#include "support/alloc_counter.h"
#include "support/game_harness.h"
#include "view/view2d_draws.h"
#include "view/view2d_objects.h"
#include "view2d_fixture.h"

namespace {

using namespace view2d_fixture;

// A colour of its own, so that a pixel the view leaves alone can be told from one it draws or
// clears to black.
constexpr Color kBackground{10, 20, 30, 255};

// The window has to open before the marker sets load, because textures need a GL context. Teardown
// goes the other way: the sets are unloaded while the window still exists.
class View2DPixels : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestWindow();
        view_fixture::ClearViewWorld();
        WriteMarkerArchive();
        LoadMarkerSets();
        BuildCorridorMap();
    }
    void TearDown() override {
        UnloadMarkerSets();
        view_fixture::ClearViewWorld();
        CloseWindow();
    }

    static void FillViewport(Color colour) {
        BeginTextureMode(gTargets.viewport1);
        ClearBackground(colour);
        EndTextureMode();
    }
    static Color ViewportPixel(int x, int y) { return RenderTargetPixel(gTargets.viewport1, x, y); }
};

TEST_F(View2DPixels, OffscreenDrawsIntoTheFirstViewportAtItsOwnSpot) {
    const Marker floor = FindMarker("kit-floor.png");
    FillViewport(kBackground);
    RenderDungeonView2D(true);
    // Samples one pixel inside the marker. The viewport holds the view at its own coordinates,
    // without the screen offset of (110, 49).
    EXPECT_TRUE(IsMarkerColour(ViewportPixel(floor.x + 1, floor.y + 1), floor.colour));
    // A pixel nothing draws keeps what was there: the call does not clear.
    EXPECT_TRUE(SameColor(ViewportPixel(2, 258), kBackground));
    // The offscreen call must leave the view origin at its screen values, or later on-screen draws
    // would be displaced.
    EXPECT_EQ(gTargets.viewOriginX, 110);
    EXPECT_EQ(gTargets.viewOriginY, 49);
}

TEST_F(View2DPixels, OnScreenAtTheViewOriginAndMirroredByTheStepToggle) {
    const Marker floor = FindMarker("kit-floor.png");
    auto drawFrame = [] {
        BeginTextureMode(gTargets.screen);
        ClearBackground(BLACK);
        DrawDungeonView2D();
        EndTextureMode();
    };
    drawFrame();
    EXPECT_TRUE(IsMarkerColour(ScreenPixel(110 + floor.x, 49 + floor.y), floor.colour));
    gWorld.stepToggle = 1;
    drawFrame();
    // The view is 420 pixels wide, so mirroring maps x to 419 - x inside it; a marker at 10 would
    // move to 409. The origin 110 is added afterwards and is not mirrored.
    EXPECT_TRUE(IsMarkerColour(ScreenPixel(110 + 419 - floor.x, 49 + floor.y), floor.colour));
    EXPECT_FALSE(IsMarkerColour(ScreenPixel(110 + floor.x, 49 + floor.y), floor.colour));
}

TEST_F(View2DPixels, FarWaterIndoorsIsLightDimmed) {
    const Marker water = FindMarker(std::string("water1-w0") + FloorPositions[6] + ".png");
    const Marker grass = FindMarker(std::string("grass1-floor") + FloorPositions[19] + ".png");
    FillViewport(BLACK);
    RenderDungeonView2D(true);
    // The far water is compared with its marker colour tinted by 165, and the nearby grass with
    // its plain colour, so the dimming must depend on distance.
    EXPECT_TRUE(IsMarkerColour(ViewportPixel(water.x, water.y), Tinted(water.colour, 165)));
    EXPECT_TRUE(IsMarkerColour(ViewportPixel(grass.x, grass.y), grass.colour));  // distance 1: white
}

TEST_F(View2DPixels, TheGradientDarkensTheFloorFromItsTopRow) {
    // A white environment makes the darkening readable directly from the red channel.
    gMaps[0].environmentSet = kWhiteEnvironmentId;
    FillViewport(BLACK);
    RenderDungeonView2D(true);
    const Color above = ViewportPixel(30, 59);
    const Color top = ViewportPixel(30, 60);
    const Color bottom = ViewportPixel(30, 209);
    const Color below = ViewportPixel(30, 210);
    EXPECT_EQ(above.r, 255);
    // The gradient covers rows 60 to 209. Its top row drops from 255 to about 105, it fades to
    // almost nothing at the bottom, and rows 59 and 210 just outside stay white.
    EXPECT_NEAR(top.r, 255 - 150, 2);
    EXPECT_GE(bottom.r, 250);
    EXPECT_EQ(below.r, 255);
}

TEST_F(View2DPixels, ChestAtIndexNineLandsLeftAndDark) {
    const Marker front = FindMarker(std::string("chest1-cf") + ChestSlots[7] + ".png");
    gWorld.facing = FACING_PLUS_Y;
    FillViewport(BLACK);
    // With the origin at zero, list coordinates equal viewport pixels, so the marker position
    // needs no correction.
    gTargets.viewOriginX = 0;
    gTargets.viewOriginY = 0;
    ClearViewDraws();
    DrawChestSprite(&gChests[0], 9);
    BeginTextureMode(gTargets.viewport1);
    DrawViewDraws();
    EndTextureMode();
    // Index nine borrows the picture of slot 7 and moves it 149 pixels left, darkened to 50. The
    // check below makes sure nothing stays at the unshifted place.
    EXPECT_TRUE(IsMarkerColour(ViewportPixel(front.x - 149, front.y), Tinted(front.colour, 50)));
    EXPECT_TRUE(SameColor(ViewportPixel(front.x, front.y), BLACK));
}

TEST_F(View2DPixels, SteadyViewsAllocateNothing) {
    gWorld.facing = FACING_PLUS_Y;
    auto frame = [] {
        BeginTextureMode(gTargets.screen);
        ClearBackground(BLACK);
        DrawDungeonView2D();
        EndTextureMode();
        RenderDungeonView2D(true);
    };
    // The first frames run uncounted, so that one-time setup inside the drawing calls does not
    // show up as an allocation in the steady state.
    for (int i = 0; i < 5; ++i) frame();
    StartCountingAllocations();
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_EQ(StopCountingAllocations(), 0) << kAllocCounterScope;
}

}  // namespace
