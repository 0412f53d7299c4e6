// The 3D view's sky pass, planned into the list of draws with pictures that need no GL.
#include "view/view3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/view_camera.h"
#include "view/view3d_camera.h"
#include "view_world_fixture.h"

namespace {

using view_fixture::FakeSprite;

// Sets up one map and one environment set joined by id 1, with the party on cell (5, 5). No window
// is opened: the planning functions fill gViewDraws, and the tests read the list instead of
// pixels.
class View3DSky : public ::testing::Test {
protected:
    void SetUp() override {
        view_fixture::ClearViewWorld();
        ResetViewCamera();
        PlaceCameraAtCell(5, 5, FACING_PLUS_Y, false);
        map = view_fixture::MakeCurrentMap(1, 5, 5, FACING_PLUS_Y);
        set = &gEnvironmentSets[0];
        set->id = 1;
        map->environmentSet = 1;
    }
    void TearDown() override { view_fixture::ClearViewWorld(); }

    // Finds the first planned draw by texture id, which the tests use as a label for their fake
    // sprites, and gives null when there is none. The pointer leads into gViewDraws, so it is of
    // no use after the list is cleared.
    const ViewDraw* FindDraw(unsigned int textureId) const {
        for (int32_t i = 0; i < gViewDraws.count; ++i) {
            const ViewDraw& d = gViewDraws.draws[i];
            if (d.sprite && d.sprite->texture.id == textureId) return &d;
        }
        return nullptr;
    }

    MapRecord* map = nullptr;
    EnvironmentSet* set = nullptr;
};

TEST_F(View3DSky, CloudsShift420PixelsPerQuarterTurn) {
    SpriteImage cloud = FakeSprite(77, 2000, 20);
    set->clouds[DAY_PHASE_DAY][0] = &cloud;
    set->cloudOffsets[0][0] = 10.0f;
    struct Case { float dirX, dirZ; int32_t x; };
    // The left edge is 110 plus the offset of 10, less 420 for a quarter turn: 120, -300, -720 and
    // -1140. No speed is set, so the offset does not move between the cases.
    const Case cases[] = {{0, -1, 120}, {1, 0, 120 - 420}, {0, 1, 120 - 840}, {-1, 0, 120 - 1260}};
    for (const Case& c : cases) {
        gViewCamera.dirX = c.dirX;
        gViewCamera.dirZ = c.dirZ;
        // Without this the search would find the draw of the case before.
        ClearViewDraws();
        PlanSky3D(map, set);
        const ViewDraw* d = FindDraw(77);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->x, c.x) << c.dirX << "," << c.dirZ;
        EXPECT_EQ(d->y, 49);
    }
}

TEST_F(View3DSky, EveryRowAdvancesAndWrapsAtTheCloudWidth) {
    // Width 100 sets the wrapping point: 98 + 3 = 101 goes past it and the offset restarts at
    // -100, one full width to the left.
    SpriteImage cloud = FakeSprite(77, 100, 20);
    set->clouds[DAY_PHASE_DAY][2] = &cloud;
    set->cloudSpeeds[2] = 3.0f;
    set->cloudSpeeds[5] = 1.5f;  // no picture: no wrap
    set->cloudOffsets[1][2] = 98.0f;
    set->cloudOffsets[3][5] = 700.0f;
    ClearViewDraws();
    PlanSky3D(map, set);
    EXPECT_EQ(set->cloudOffsets[0][2], 3.0f);
    EXPECT_EQ(set->cloudOffsets[1][2], -100.0f);
    EXPECT_EQ(set->cloudOffsets[2][5], 1.5f);
    EXPECT_EQ(set->cloudOffsets[3][5], 420.0f);  // a saved offset out of bounds is clamped
}

TEST_F(View3DSky, SavedOffsetsThatAreNotFiniteStartAgainAtZero) {
    SpriteImage cloud = FakeSprite(77, 100, 20);
    set->clouds[DAY_PHASE_DAY][0] = &cloud;
    // Comparisons with NaN are false, so a plain range check would let it through, and adding a
    // speed to an infinity never brings it back into range.
    set->cloudOffsets[0][0] = std::numeric_limits<float>::quiet_NaN();
    set->cloudOffsets[2][0] = -std::numeric_limits<float>::infinity();
    ClearViewDraws();
    PlanSky3D(map, set);
    EXPECT_EQ(set->cloudOffsets[0][0], 0.0f);
    EXPECT_EQ(set->cloudOffsets[2][0], 0.0f);
    const ViewDraw* d = FindDraw(77);
    ASSERT_NE(d, nullptr);
    // The position for an offset of 0, so the draw itself also used the repaired value.
    EXPECT_EQ(d->x, 110);
}

TEST_F(View3DSky, Sky3dClearsToBlackAndReplacesTheSkyPicture) {
    SpriteImage sky = FakeSprite(11);
    SpriteImage sky3d = FakeSprite(12);
    set->sky[DAY_PHASE_DAY] = &sky;
    // Blue 3 tells the set's own colour from black in the checks on the returned clear colour.
    set->skyColours[DAY_PHASE_DAY] = Color{1, 2, 3, 255};
    ClearViewDraws();
    Color clear = PlanSky3D(map, set);
    EXPECT_EQ(clear.b, 3);
    EXPECT_NE(FindDraw(11), nullptr);
    set->sky3d[DAY_PHASE_DAY] = &sky3d;
    ClearViewDraws();
    clear = PlanSky3D(map, set);
    EXPECT_EQ(clear.b, 0);
    EXPECT_EQ(FindDraw(11), nullptr);
    ASSERT_NE(FindDraw(12), nullptr);
    EXPECT_EQ(FindDraw(12)->x, 110);
}

TEST_F(View3DSky, HorizonDropTintAndWaterfall) {
    SpriteImage horizon = FakeSprite(21);
    gWaterfallHorizon = FakeSprite(22);
    set->horizon = &horizon;
    struct Case { int32_t mapId; uint8_t indoor; uint8_t facing; unsigned int drawn; int32_t y; unsigned char red; };
    // On map 1 the horizon sits 55 pixels lower, at 104 instead of 49. Indoor 3 darkens it to 50,
    // while indoor 1 on map 13 does not. Map 13 takes the waterfall picture when facing 2 and
    // keeps the ordinary horizon when facing 1.
    const Case cases[] = {
        {1, 0, 0, 21, 104, 255}, {1, 3, 0, 21, 104, 50}, {13, 0, 1, 21, 49, 255}, {13, 1, 1, 21, 49, 255},
        {13, 0, 2, 22, 49, 255},
    };
    for (const Case& c : cases) {
        map->id = c.mapId;
        map->indoor = c.indoor;
        gWorld.facing = c.facing;
        ClearViewDraws();
        PlanHorizon3D(map, set);
        // Exactly one draw: the waterfall takes the place of the horizon and is not laid over it.
        ASSERT_EQ(gViewDraws.count, 1) << c.mapId << " " << int(c.facing);
        const ViewDraw& d = gViewDraws.draws[0];
        EXPECT_EQ(d.sprite->texture.id, c.drawn) << c.mapId << " " << int(c.facing);
        EXPECT_EQ(d.x, 110);
        EXPECT_EQ(d.y, c.y);
        EXPECT_EQ(d.tint.r, c.red);
    }
    set->horizon = nullptr;  // no horizon picture: the waterfall rule on every map
    map->id = 1;
    // Facing 0 is not a waterfall direction, so nothing at all is planned.
    gWorld.facing = 0;
    ClearViewDraws();
    PlanHorizon3D(map, set);
    EXPECT_EQ(gViewDraws.count, 0);
    // This picture is a global outside the environment set, so the test empties it itself.
    gWaterfallHorizon = SpriteImage{};
}

}  // namespace
