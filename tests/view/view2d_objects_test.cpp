// Portal, chest and floor-object sprites on the 2D view's list of draws.
#include "view/view2d_objects.h"

#include <gtest/gtest.h>

#include "view_world_fixture.h"

namespace {

using view_fixture::ClearViewWorld;
using view_fixture::FakeSprite;
using view_fixture::MakeCurrentMap;

// Compares channel by channel, alpha included, because raylib's Color is a plain C struct without
// an equality operator.
bool SameColour(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class ObjectSprites : public ::testing::Test {
protected:
    // Chest pictures: id 1000 + variant * 100 + slot; floor objects 2000 + side * 100 + slot.
    std::array<std::array<SpriteImage, kChestSlotCount>, kChestVariantCount> chestPictures{};
    // The first index is the side relative to the viewer: 0 back, 1 left, 2 front, 3 right. The
    // tests check draws by the addresses of these pictures.
    std::array<std::array<SpriteImage, kFloorObjectSlotCount>, 4> objectPictures{};
    ChestRecord chest;
    void SetUp() override {
        ClearViewWorld();
        // The sets are placed away from entry 0, chests in 1 and objects in 2, so a lookup has to
        // go by id or kind and can't succeed by taking the first entry.
        gChestGfxSets[1].id = 3;
        for (int v = 0; v < kChestVariantCount; ++v) {
            for (int s = 0; s < kChestSlotCount; ++s) {
                chestPictures[v][s] = FakeSprite(1000 + v * 100 + s);
                gChestGfxSets[1].pictures[v][s] = &chestPictures[v][s];
            }
        }
        FloorObjectGfxSet& objects = gFloorObjectGfxSets[2];
        objects.kind = 1;
        for (int s = 0; s < kFloorObjectSlotCount; ++s) {
            for (int side = 0; side < 4; ++side) objectPictures[side][s] = FakeSprite(2000 + side * 100 + s);
            objects.back[s] = &objectPictures[0][s];
            objects.left[s] = &objectPictures[1][s];
            objects.front[s] = &objectPictures[2][s];
            objects.right[s] = &objectPictures[3][s];
        }
        chest.id = 1;
        chest.picture = 3;
    }
    void TearDown() override { ClearViewWorld(); }

    // Returns a reference into the global list, so it is valid only until the list is cleared and
    // refilled. The count check does not stop the test, since a fatal assertion needs a void
    // function.
    const ViewDraw& OnlyDraw() {
        EXPECT_EQ(gViewDraws.count, 1);
        return gViewDraws.draws[0];
    }
};

// Positions with no place in a layout give -1, including those just outside the portal range 8 to
// 21. The boat's layout differs: 24 is its nearest place, index 0, and 16 has none.
TEST(ObjectLayouts, ViewPositionsOfPortalsAndTheBoat) {
    EXPECT_EQ(GetPortalViewPos(8), 9);
    EXPECT_EQ(GetPortalViewPos(9), 8);
    EXPECT_EQ(GetPortalViewPos(21), 1);
    EXPECT_EQ(GetPortalViewPos(7), -1);
    EXPECT_EQ(GetPortalViewPos(22), -1);
    EXPECT_EQ(GetPortalViewPos(-1), -1);
    EXPECT_EQ(GetBoatViewPos(24), 0);
    EXPECT_EQ(GetBoatViewPos(25), -1);
    EXPECT_EQ(GetBoatViewPos(16), -1);
    EXPECT_EQ(GetBoatViewPos(22), 1);
}

// The result is side minus facing, wrapped into 0 to 3. Side 0 against facing 1 gives -1, which
// becomes 3, and 255 against 2 gives 253, which becomes 1. Sides above 3 are therefore usable.
TEST(ObjectLayouts, RelativeSideIsAlwaysAQuarterTurnCount) {
    EXPECT_EQ(GetRelativeSide(0, 1), 3);
    EXPECT_EQ(GetRelativeSide(7, 0), 3);
    EXPECT_EQ(GetRelativeSide(7, 3), 0);
    EXPECT_EQ(GetRelativeSide(255, 2), 1);
    EXPECT_EQ(GetRelativeSide(2, 2), 0);
}

TEST(ObjectLayouts, DistanceTintThresholds) {
    for (int i = 0; i < 21; ++i) {
        // For the first argument 1, indices 0 to 3 stay white, 4 to 6 are lightly dimmed and 7
        // onward darkly. With 2 the distance has no effect.
        const Color want = i < 4 ? kViewWhite : (i <= 6 ? kViewLightDim : kViewDarkDim);
        EXPECT_TRUE(SameColour(GetObjectTint(1, i), want)) << i;
        EXPECT_TRUE(SameColour(GetObjectTint(2, i), kViewWhite)) << i;
    }
}

TEST_F(ObjectSprites, ChestAtIndexNineIndoors) {
    MakeCurrentMap(2, 10, 10, 0, 1);
    chest.side = 2;  // faces the party
    DrawChestSprite(&chest, 9);
    const ViewDraw& d = OnlyDraw();
    // The layout index is not the picture slot: index 9 uses slot 7 and gets its place by a shift
    // of 149 to the left.
    EXPECT_EQ(d.sprite, &chestPictures[CHEST_CLOSED_FRONT][7]);
    EXPECT_EQ(d.x, 110 - 149);
    EXPECT_EQ(d.y, 49);
    EXPECT_TRUE(SameColour(d.tint, kViewDarkDim));
    EXPECT_FALSE(d.mirrored);
}

TEST_F(ObjectSprites, ChestSidesAgainstThePartysFacing) {
    struct Case {
        uint8_t side;
        uint8_t facing;
        uint8_t opened;
        uint8_t variant;
        bool mirrored;
    };
    // The variant follows side minus facing modulo 4: 0 shows the back, 1 side 2, 2 the front and
    // 3 side 1. Side 7 against facing 1 is 6, which wraps to 2, so the front. Only the back is
    // mirrored, and opening changes the picture set but not this rule.
    const Case cases[] = {
        {1, 1, 0, CHEST_CLOSED_BACK, true},   {1, 3, 0, CHEST_CLOSED_FRONT, false},
        {2, 1, 0, CHEST_CLOSED_SIDE2, false}, {0, 1, 0, CHEST_CLOSED_SIDE1, false},
        {7, 3, 0, CHEST_CLOSED_BACK, true},   {7, 1, 0, CHEST_CLOSED_FRONT, false},
        {0, 0, 1, CHEST_OPEN_BACK, true},     {3, 0, 1, CHEST_OPEN_SIDE1, false},
    };
    for (const Case& c : cases) {
        MakeCurrentMap(2, 10, 10, c.facing);
        chest.side = c.side;
        chest.opened = c.opened;
        ClearViewDraws();
        DrawChestSprite(&chest, 0);
        const ViewDraw& d = OnlyDraw();
        EXPECT_EQ(d.sprite, &chestPictures[c.variant][0]) << int(c.side) << " " << int(c.facing);
        EXPECT_EQ(d.mirrored, c.mirrored) << int(c.side) << " " << int(c.facing);
        EXPECT_EQ(d.x, 110);
    }
    // The chest keeps a valid side and index, so the missing set alone must make the call add
    // nothing.
    chest.picture = 4;  // no such set
    ClearViewDraws();
    DrawChestSprite(&chest, 0);
    EXPECT_EQ(gViewDraws.count, 0);
}

TEST_F(ObjectSprites, PortalsByDistance) {
    MakeCurrentMap(2, 10, 10, 0, 1);
    SpriteImage still2 = FakeSprite(51), still4 = FakeSprite(53), frame = FakeSprite(60);
    SpriteAnimPlayer animation{};
    InitSpriteAnimPlayer(&animation);
    AddSpriteAnimFrame(&animation, &frame, 0, -1, 1.0f, 0.0f);
    animation.length = 10;
    animation.loop = 1;
    gPortalGfxSets[0].code = 4;
    // Ranges are indexed by distance minus one: entry 1 serves distance 2 and entry 3 serves
    // distance 4.
    gPortalGfxSets[0].ranges[1].still = &still2;
    gPortalGfxSets[0].ranges[3].still = &still4;
    TeleportRecord teleport;
    teleport.id = 1;
    teleport.portalSet = 4;

    DrawPortalSprite(&teleport, 5);  // distance 2, one left: light dimming
    EXPECT_EQ(OnlyDraw().sprite, &still2);
    EXPECT_EQ(OnlyDraw().x, 110 - 149);
    EXPECT_TRUE(SameColour(OnlyDraw().tint, kViewLightDim));

    // The still picture remains in the set, so this also shows that the two are not drawn
    // together.
    gPortalGfxSets[0].ranges[1].animation = &animation;  // the animation wins, untinted
    ClearViewDraws();
    DrawPortalSprite(&teleport, 4);
    EXPECT_EQ(OnlyDraw().sprite, &frame);
    EXPECT_TRUE(SameColour(OnlyDraw().tint, kViewWhite));
    // The player was never started here, so drawing the portal must have started it.
    EXPECT_EQ(animation.running, 1);

    ClearViewDraws();
    DrawPortalSprite(&teleport, 13);
    EXPECT_EQ(OnlyDraw().sprite, &still4);
    // The shift depends on distance: one cell to the side is 149 pixels at distance 2, but this
    // farther portal moves only 58.
    EXPECT_EQ(OnlyDraw().x, 110 - 58);

    ClearViewDraws();
    // Three calls share one check: the list must still be empty after a position without a portal
    // place and after the set codes 255 and 0.
    DrawPortalSprite(&teleport, 0);  // never in the party's own cell
    teleport.portalSet = 255;
    DrawPortalSprite(&teleport, 5);
    teleport.portalSet = 0;
    DrawPortalSprite(&teleport, 5);
    EXPECT_EQ(gViewDraws.count, 0);
}

TEST_F(ObjectSprites, FloorObjectsClassicAndFull) {
    MakeCurrentMap(2, 10, 10, 0, 1);
    WorldObject object;
    object.id = 9;
    object.kind = 1;
    object.facing = 2;
    gFloorObjectGfxSets[2].classic = 1;
    DrawFloorObjectSprite(&object, 4);  // one ahead, one left: centre picture shifted, light-dimmed
    // In a classic set, index 4 reuses the centre picture of slot 3 and moves it 228 pixels left.
    // Facing 2 against the party's 0 selects the front pictures.
    EXPECT_EQ(OnlyDraw().sprite, &objectPictures[2][3]);
    EXPECT_EQ(OnlyDraw().x, 110 - 228);
    EXPECT_TRUE(SameColour(OnlyDraw().tint, kViewLightDim));
    ClearViewDraws();
    // Index 3 is the last one before dimming starts, so the same picture comes out white.
    DrawFloorObjectSprite(&object, 3);
    EXPECT_TRUE(SameColour(OnlyDraw().tint, kViewWhite));

    gFloorObjectGfxSets[2].classic = 0;  // full: the slot's own picture in place
    ClearViewDraws();
    DrawFloorObjectSprite(&object, 11);
    EXPECT_EQ(OnlyDraw().sprite, &objectPictures[2][11]);
    EXPECT_EQ(OnlyDraw().x, 110);
    EXPECT_TRUE(SameColour(OnlyDraw().tint, kViewDarkDim));

    ClearViewDraws();
    // Neither a position of -1 nor a kind without a set may add a draw; the single count
    // afterwards covers both.
    DrawFloorObjectSprite(&object, -1);
    object.kind = 6;
    DrawFloorObjectSprite(&object, 0);
    EXPECT_EQ(gViewDraws.count, 0);
}

TEST_F(ObjectSprites, TheBoatTakesTheBoatFacing) {
    MakeCurrentMap(2, 10, 10, 1);
    gBoatObject.id = 5;
    gBoatObject.kind = 1;
    gParty.boatFacing = 3;
    // The party faces 1 and the boat 3, a difference of 2, so the front shows. The call also
    // writes the boat's facing into the boat object, as the check on its facing shows.
    DrawFloorObjectSprite(&gBoatObject, 0);
    EXPECT_EQ(OnlyDraw().sprite, &objectPictures[2][0]);  // front
    EXPECT_EQ(gBoatObject.facing, 3);
    // The sign shares the boat's id but keeps its own facing.
    WorldObject sign;
    // The boat is recognised by being that very object, not by its id. If ids were compared, this
    // sign would turn to facing 3 and show its front instead of its back.
    sign.id = 5;
    sign.kind = 1;
    sign.facing = 1;
    ClearViewDraws();
    DrawFloorObjectSprite(&sign, 0);
    EXPECT_EQ(OnlyDraw().sprite, &objectPictures[0][0]);  // back
    EXPECT_EQ(sign.facing, 1);
}

}  // namespace
