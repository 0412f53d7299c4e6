// Wall faces of the 2D view drawn for real: classic derivation, mirroring and overdraw read back by pixel.
#include "view/view2d_slots.h"

#include <gtest/gtest.h>

#include "core/render_targets.h"
#include "support/game_harness.h"
#include "view/view2d.h"
#include "view2d_fixture.h"

namespace {

using namespace view2d_fixture;

// Each test places walls, draws a whole frame to the screen target and reads marker pixels back,
// so shift, mirroring and covering are checked as they appear.
class WallFacePixels : public ::testing::Test {
protected:
    WallFixturePictures pictures;
    MapRecord* map = nullptr;
    void SetUp() override {
        map = OpenWallViewWorld(&pictures);
    }
    void TearDown() override {
        CloseWallViewWorld(&pictures);
    }
    static void DrawFrame() {
        BeginTextureMode(gTargets.screen);
        ClearBackground(BLACK);
        DrawDungeonView2D();
        EndTextureMode();
    }
    // The screen pixel of a marker drawn at the view origin shifted by dx, mirrored or not.
    static Color MarkerPixel(const Marker& m, int dx, bool mirrored) {
        // Samples one pixel inside the marker. Mirroring happens within the 420-pixel view before
        // the shift is added: for m.x 10 the plain x is 11 and the mirrored one 408.
        const int x = mirrored ? 419 - (m.x + 1) : m.x + 1;
        return ScreenPixel(110 + x + dx, 49 + m.y + 1);
    }
    // Sets only the side turned to the party, so a cell shows its front face and no side face.
    // Walls stay in place until the test ends, so later frames build on earlier ones.
    void FrontWall(int32_t distance, int32_t lateral, int32_t code) {
        ViewCell(map, distance, lateral)->walls[FrontFaceSide(gWorld.facing)] = code;
    }
};

TEST_F(WallFacePixels, ClassicFrontThreeIsMirroredAndShiftedAcrossItsRow) {
    // Five cells in a row at distance 3 share one classic picture. Each step sideways moves it 112
    // pixels, and the pictures off the centre are mirrored.
    for (int32_t lateral = -2; lateral <= 2; ++lateral) FrontWall(3, lateral, kClassicWallCode);
    DrawFrame();
    const Marker front3 = ClassicWallMarker(6);
    EXPECT_TRUE(IsMarkerColour(MarkerPixel(front3, 0, false), front3.colour));
    for (int dx : {-224, -112, 112, 224}) {
        EXPECT_TRUE(IsMarkerColour(MarkerPixel(front3, dx, true), front3.colour)) << dx;
    }
    // Not drawn unmirrored off the centre.
    EXPECT_FALSE(IsMarkerColour(MarkerPixel(front3, 112, false), front3.colour));
}

TEST_F(WallFacePixels, ClassicFrontFacesShiftByFaceWidthsUnmirrored) {
    for (int32_t lateral = -1; lateral <= 1; ++lateral) FrontWall(1, lateral, kClassicWallCode);
    DrawFrame();
    const Marker front1 = ClassicWallMarker(1);
    // At distance 1 a cell is 290 pixels wide, and unlike at distance 3 the neighbours are not
    // mirrored.
    for (int dx : {-290, 0, 290}) EXPECT_TRUE(IsMarkerColour(MarkerPixel(front1, dx, false), front1.colour)) << dx;
}

TEST_F(WallFacePixels, SideFacesLeftAndRightMirrorEachOther) {
    AddBlockCorridor(map, kClassicWallCode);
    DrawFrame();
    // Classic sets hold left faces only, so each marker must appear twice: as stored on the left
    // and mirrored on the right.
    for (int c : {0, 2, 4, 7, 11}) {  // side0-l1, side1-l1, side2-l1, side3-l1, side4-l1
        const Marker side = ClassicWallMarker(c);
        EXPECT_TRUE(IsMarkerColour(MarkerPixel(side, 0, false), side.colour)) << side.entry;
        EXPECT_TRUE(IsMarkerColour(MarkerPixel(side, 0, true), side.colour)) << side.entry;
    }
    const Marker end = ClassicWallMarker(10);  // front4-c across the corridor
    EXPECT_TRUE(IsMarkerColour(MarkerPixel(end, 0, false), end.colour));
}

TEST_F(WallFacePixels, FullSetsDrawTheirOwnPicturesAndNearerFacesCoverFartherOnes) {
    FrontWall(3, 0, kFullWallCode);
    DrawFrame();
    const Marker front3 = FullWallMarker(14);
    const Marker front2 = FullWallMarker(7);
    EXPECT_TRUE(IsMarkerColour(MarkerPixel(front3, 0, false), front3.colour));
    // The wall at distance 3 is still there. The nearer one must be drawn after it, or its marker
    // would be hidden.
    FrontWall(2, 0, kFullWallCode);
    DrawFrame();
    EXPECT_TRUE(IsMarkerColour(MarkerPixel(front2, 0, false), front2.colour));
    // A full "front3-l2" is its own picture, unshifted.
    FrontWall(3, -2, kFullWallCode);
    // The wall at distance 2 still stands in the centre, but the face two cells to the left
    // remains visible beside it.
    DrawFrame();
    const Marker front3l2 = FullWallMarker(16);
    EXPECT_TRUE(IsMarkerColour(MarkerPixel(front3l2, 0, false), front3l2.colour));
}

}  // namespace
