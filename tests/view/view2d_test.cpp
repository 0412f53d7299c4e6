// The 2D view's rules, checked on its list of draws with pictures that need no GL.
#include "view/view2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "view/view2d_objects.h"
#include "view_world_fixture.h"

namespace {

using view_fixture::ClearViewWorld;
using view_fixture::FakeSprite;
using view_fixture::MakeCurrentMap;

// Checks the list of draws that PlanDungeonView2D leaves in gViewDraws: which pictures, in which
// order, where, and how mirrored or tinted. A test fills global state such as gWorld, the current
// map and the picture sets, plans the view, then compares the list through the helpers below.
// Planning also moves the water counter, clouds and animations on, so the number of plan calls
// before a check matters. Both fixtures clear the globals before and after a test, because these
// point at pictures the fixture owns. The plain tests check the view's small rule functions and
// its position table directly.
bool SameColour(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// One line per draw: the picture's texture id (or "grad"), x, y, "m" when mirrored, the tint's red.
std::vector<std::string> DescribeDraws() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < gViewDraws.count; ++i) {
        const ViewDraw& d = gViewDraws.draws[i];
        // Gradients get a fixed word, so d.sprite is not read for them.
        std::string line = d.kind == VIEW_DRAW_GRADIENT ? "grad" : std::to_string(d.sprite->texture.id);
        line += " " + std::to_string(d.x) + "," + std::to_string(d.y);
        if (d.mirrored) line += " m";
        // Red 255 counts as untinted and adds nothing. Green, blue and alpha never show in the
        // line, so a test that cares about them must compare the colours itself.
        if (d.kind == VIEW_DRAW_SPRITE && d.tint.r != 255) line += " t" + std::to_string(d.tint.r);
        out.push_back(line);
    }
    return out;
}

// Returns the first match, or null if the picture was not drawn. The pointer leads into
// gViewDraws, which the next plan refills, so look the draw up again after planning.
const ViewDraw* FindDraw(unsigned int textureId) {
    for (int32_t i = 0; i < gViewDraws.count; ++i) {
        const ViewDraw& d = gViewDraws.draws[i];
        if (d.kind == VIEW_DRAW_SPRITE && d.sprite->texture.id == textureId) return &d;
    }
    return nullptr;
}

// Tells one painting from two, which FindDraw cannot, since it stops at the first match.
int CountDraws(unsigned int textureId) {
    int n = 0;
    for (int32_t i = 0; i < gViewDraws.count; ++i) {
        const ViewDraw& d = gViewDraws.draws[i];
        if (d.kind == VIEW_DRAW_SPRITE && d.sprite->texture.id == textureId) ++n;
    }
    return n;
}

// Texture ids of the backdrop pictures.
enum : unsigned int {
    // BackdropCases spells these ids out as digits, so "8 110,49" there is the floor's animation
    // frame. Renumbering here means changing those strings too.
    kFloor = 1, kCeiling = 2, kHorizon = 3, kSky = 4, kCloud = 5, kWaterfall = 6, kWaterfallFrame = 7,
    kFloorFrame = 8, kSkyFrame = 9, kHorizonFrame = 10, kCeilingFrame = 11,
};

// Owns the pictures and players that environment set 0 points at, so the set may be used only
// while the fixture lives. Floor, ceiling, sky and horizon each get a still picture and an
// animation frame with different ids, which lets the expected lists tell them apart.
class View2D : public ::testing::Test {
protected:
    SpriteImage floor = FakeSprite(kFloor);
    SpriteImage ceiling = FakeSprite(kCeiling);
    SpriteImage horizon = FakeSprite(kHorizon);
    SpriteImage sky = FakeSprite(kSky);
    // The width of 200 is the point at which the cloud test expects the offset to wrap to -200.
    SpriteImage cloud = FakeSprite(kCloud, 200, 40);
    SpriteImage floorFrame = FakeSprite(kFloorFrame);
    SpriteImage skyFrame = FakeSprite(kSkyFrame);
    SpriteImage horizonFrame = FakeSprite(kHorizonFrame);
    SpriteImage ceilingFrame = FakeSprite(kCeilingFrame);
    SpriteImage waterfallFrame = FakeSprite(kWaterfallFrame);
    SpriteAnimPlayer floorAnim{}, skyAnim{}, horizonAnim{}, ceilingAnim{};
    EnvironmentSet* set = nullptr;

    // Builds a looping player that has a single frame, so the drawn picture stays the same however
    // often the view is planned.
    static void OneFramePlayer(SpriteAnimPlayer* player, const SpriteImage* sprite) {
        InitSpriteAnimPlayer(player);
        AddSpriteAnimFrame(player, sprite, 0, -1, 1.0f, 0.0f);
        player->length = 10;
        player->loop = 1;
    }

    void SetUp() override {
        ClearViewWorld();
        set = &gEnvironmentSets[0];
        // The id differs from the array index 0 on purpose to the check: Map() names the set by
        // the number 4, so the view has to match ids, not positions.
        set->id = 4;
        set->floor = &floor;
        set->ceiling = &ceiling;
        set->horizon = &horizon;
        // Only the day phase gets a sky and a sky animation.
        set->sky[DAY_PHASE_DAY] = &sky;
        OneFramePlayer(&floorAnim, &floorFrame);
        OneFramePlayer(&skyAnim, &skyFrame);
        OneFramePlayer(&horizonAnim, &horizonFrame);
        OneFramePlayer(&ceilingAnim, &ceilingFrame);
        set->floorAnimation = &floorAnim;
        set->skyAnimation[DAY_PHASE_DAY] = &skyAnim;
        set->horizonAnimation = &horizonAnim;
        set->ceilingAnimation = &ceilingAnim;
        gWaterfallHorizon = FakeSprite(kWaterfall);
        OneFramePlayer(&gWaterfallAnimation, &waterfallFrame);
    }
    // The waterfall picture and player are globals outside the environment set, so they are reset
    // here by hand. The player was given a frame owned by this fixture, which is destroyed after
    // the test.
    void TearDown() override {
        gWaterfallHorizon = SpriteImage{SPRITE_SINGLE, 0, 0, Texture2D{}};
        InitSpriteAnimPlayer(&gWaterfallAnimation);
        ClearViewWorld();
    }

    // Makes a current map with the party at (10, 10) and ties it to the fixture's set through id
    // 4. SetUp must have run before, or there is no set with that id.
    MapRecord* Map(int32_t id, uint8_t indoor, uint8_t facing = 0) {
        MapRecord* map = MakeCurrentMap(id, 10, 10, facing, indoor);
        map->environmentSet = 4;
        return map;
    }
};

TEST_F(View2D, BackdropCases) {
    struct Case {
        const char* name;
        int32_t mapId;
        uint8_t indoor;
        uint8_t facing;
        int32_t stepToggle;
        bool roof;
        bool withCeiling;
        bool withHorizon;
        uint8_t skip;
        std::vector<std::string> draws;
    };
    // The lists follow one order: floor, gradient when the indoor flag is not 0, ceiling or sky,
    // then horizon or waterfall. The ceiling needs a picture and either an indoor map or a roof
    // over the party; otherwise the sky takes its place. With the step toggle on, the floor, the
    // ceiling and the animations of floor, ceiling, sky and horizon are mirrored, while the still
    // sky and horizon and both waterfall pictures are not.
    const Case cases[] = {
        {"indoor", 1, 1, 0, 0, false, true, true, 0,
         {"1 110,49", "8 110,49", "grad 110,109", "2 110,49", "11 110,49", "3 110,49 t50", "10 110,49"}},
        {"indoor flag 2 is indoor for the backdrop", 1, 2, 0, 0, false, true, true, 0,
         {"1 110,49", "8 110,49", "grad 110,109", "2 110,49", "11 110,49", "3 110,49 t50", "10 110,49"}},
        {"step toggle mirrors floor, ceiling, animations", 1, 1, 0, 1, false, true, true, 0,
         {"1 110,49 m", "8 110,49 m", "grad 110,109", "2 110,49 m", "11 110,49 m", "3 110,49 t50",
          "10 110,49 m"}},
        {"indoor without a ceiling shows the sky", 1, 1, 0, 1, false, false, true, 0,
         {"1 110,49 m", "8 110,49 m", "grad 110,109", "4 110,49", "9 110,49 m", "3 110,49 t50", "10 110,49 m"}},
        {"outdoor unroofed", 2, 0, 0, 0, false, true, true, 0,
         {"1 110,49", "8 110,49", "4 110,49", "9 110,49", "3 110,49", "10 110,49"}},
        {"outdoor roofed", 2, 0, 0, 0, true, true, true, 0,
         {"1 110,49", "8 110,49", "2 110,49", "11 110,49", "3 110,49", "10 110,49"}},
        {"map 13 facing 2: waterfall", 13, 0, 2, 1, false, true, true, 0,
         {"1 110,49 m", "8 110,49 m", "4 110,49", "9 110,49 m", "6 110,49", "7 110,49"}},
        {"map 13 facing 1: horizon untinted, no animation", 13, 1, 1, 0, false, true, true, 0,
         {"1 110,49", "8 110,49", "grad 110,109", "2 110,49", "11 110,49", "3 110,49"}},
        {"no horizon, facing 2: waterfall", 2, 0, 2, 0, false, true, false, 0,
         {"1 110,49", "8 110,49", "4 110,49", "9 110,49", "6 110,49", "7 110,49"}},
        {"no horizon, facing 3: none", 2, 0, 3, 0, false, true, false, 0,
         {"1 110,49", "8 110,49", "4 110,49", "9 110,49"}},
        {"skip: no sky, horizon or waterfall", 13, 0, 2, 0, false, true, true, 1, {"1 110,49", "8 110,49"}},
        {"skip keeps a roofed ceiling", 2, 0, 0, 0, true, true, true, 1,
         {"1 110,49", "8 110,49", "2 110,49", "11 110,49"}},
    };
    for (const Case& c : cases) {
        // The loop repeats the fixture's setup for each case, because a case may null the ceiling
        // or horizon, and a planned view moves the animations on.
        SetUp();
        MapRecord* map = Map(c.mapId, c.indoor, c.facing);
        gWorld.stepToggle = c.stepToggle;
        // The roof belongs to the cell the party stands on, here (10, 10).
        WritableCellAt(map, 10, 10)->roof = c.roof ? 1 : 0;
        if (!c.withCeiling) set->ceiling = nullptr;
        if (!c.withHorizon) set->horizon = nullptr;
        gSkipSkyAndHorizon = c.skip;
        ASSERT_TRUE(PlanDungeonView2D()) << c.name;
        // Comparing the whole vector checks the paint order and that nothing extra was drawn, not
        // just that the pictures are present.
        EXPECT_EQ(DescribeDraws(), c.draws) << c.name;
        TearDown();
    }
}

TEST_F(View2D, GradientRectangleAndColours) {
    Map(1, 1);
    PlanDungeonView2D();
    // On an indoor map the gradient comes third, after the floor and its animation at 0 and 1. The
    // assertion stops the test before gradient fields are read from another kind of draw.
    ASSERT_EQ(gViewDraws.draws[2].kind, VIEW_DRAW_GRADIENT);
    const ViewDraw& g = gViewDraws.draws[2];
    EXPECT_EQ(g.width, 420);
    EXPECT_EQ(g.height, 150);
    // The rectangle fades from black at alpha 150 to fully transparent black; tint holds one end
    // and bottomColour the other.
    EXPECT_TRUE(SameColour(g.tint, Color{0, 0, 0, 150}));
    EXPECT_TRUE(SameColour(g.bottomColour, Color{0, 0, 0, 0}));
}

// Tries an unknown set id, a null floor and a floor whose texture id is 0. Each drops the whole
// backdrop, though ceiling and horizon are still there, and planning still returns true: an empty
// view is not a failure.
TEST_F(View2D, NoBackdropWithoutSetOrFloor) {
    SpriteImage emptyFloor{SPRITE_SINGLE, 0, 0, Texture2D{}};
    for (int k = 0; k < 3; ++k) {
        SetUp();
        Map(1, 1);
        if (k == 0) gMaps[0].environmentSet = 99;
        if (k == 1) set->floor = nullptr;
        if (k == 2) set->floor = &emptyFloor;
        ASSERT_TRUE(PlanDungeonView2D());
        EXPECT_EQ(gViewDraws.count, 0) << k;  // gradient included
        TearDown();
    }
}

// A facing outside 0 to 3 or a missing map makes planning return false with an empty list, before
// any counter moves. An unknown day phase is milder: it costs only the sky and clouds.
TEST_F(View2D, DamagedPositionDrawsAndAdvancesNothing) {
    Map(2, 0);
    set->cloudSpeeds[0] = 1.0f;
    set->clouds[0][0] = &cloud;
    gWorld.facing = 5;
    EXPECT_FALSE(PlanDungeonView2D());
    EXPECT_EQ(gViewDraws.count, 0);
    EXPECT_EQ(gWaterFrameCounter, 0);
    EXPECT_EQ(floorAnim.counter, 0);
    // The facing is made valid again so that the missing map alone causes the second failure.
    gWorld.facing = 0;
    gWorld.currentMap = nullptr;
    EXPECT_FALSE(PlanDungeonView2D());
    EXPECT_EQ(gWaterFrameCounter, 0);
    // A day phase above 3: no sky or clouds, the rest as usual.
    Map(2, 0);
    gWorld.dayPhase = 7;
    EXPECT_TRUE(PlanDungeonView2D());
    EXPECT_EQ(DescribeDraws(), (std::vector<std::string>{"1 110,49", "8 110,49", "3 110,49", "10 110,49"}));
    // The cloud has speed 1, so an offset still at 0 shows that it was not moved during the
    // unknown phase.
    EXPECT_EQ(set->cloudOffsets[0][0], 0.0f);
}

// Offsets are kept per facing and cloud slot, while a speed belongs to the slot. Facing 1 moves
// row 1 from -10.5 by 0.75 to -9.75 and leaves row 0 at 33.
TEST_F(View2D, CloudsMoveOnlyInTheFacingsRow) {
    Map(2, 0, 1);
    set->clouds[0][3] = &cloud;
    set->cloudSpeeds[3] = 0.75f;
    set->cloudOffsets[1][3] = -10.5f;
    set->cloudOffsets[0][3] = 33.0f;
    PlanDungeonView2D();
    EXPECT_FLOAT_EQ(set->cloudOffsets[1][3], -9.75f);
    EXPECT_FLOAT_EQ(set->cloudOffsets[0][3], 33.0f);
    ASSERT_NE(FindDraw(kCloud), nullptr);
    // Truncating -9.75 gives -9 and x = 101; rounding down would give 100.
    EXPECT_EQ(FindDraw(kCloud)->x, 110 - 9);  // truncated toward zero
    EXPECT_FALSE(FindDraw(kCloud)->mirrored);

    // The step leads to 200.25, past the width, so the offset restarts at minus the width, and the
    // cloud is drawn at 110 - 200 = -90.
    set->cloudOffsets[1][3] = 199.5f;  // reaches the width of 200
    PlanDungeonView2D();
    EXPECT_FLOAT_EQ(set->cloudOffsets[1][3], -200.0f);
    EXPECT_EQ(FindDraw(kCloud)->x, 110 - 200);
}

TEST(CloudOffsets, SavedValuesAreMadeSafe) {
    struct Case {
        float in;
        int32_t width;
        float out;
    };
    // Values that are not finite become 0. Others are limited to plus or minus 420 plus the
    // cloud's width: with width 100 the limit is 520, so 1e30 becomes 520 and 519.5 stays. With
    // width 0, -420 lies exactly on the limit and is kept.
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 100, 0.0f},
        {std::numeric_limits<float>::infinity(), 100, 0.0f},
        {-std::numeric_limits<float>::infinity(), 100, 0.0f},
        {1e30f, 100, 520.0f},
        {-1e30f, 100, -520.0f},
        {519.5f, 100, 519.5f},
        {-420.0f, 0, -420.0f},
        {12.25f, 64, 12.25f},
    };
    for (const Case& c : cases) EXPECT_EQ(SanitizeCloudOffset(c.in, c.width), c.out) << c.in;
}

TEST_F(View2D, ViewCellsForEveryFacing) {
    // (distance, lateral) = (2, -1) and (0, 1) for a party at (10, 10).
    struct Case {
        uint8_t facing;
        int64_t x1, y1, x2, y2;
    };
    // Facing 0 looks along +y with +x to the right, 1 along +x with -y, 2 along -y with -x, and 3
    // along -x with +y. Two ahead and one left from (10, 10) is therefore (9, 12) for facing 0 and
    // (12, 11) for facing 1.
    const Case cases[] = {
        {0, 9, 12, 11, 10}, {1, 12, 11, 10, 9}, {2, 11, 8, 9, 10}, {3, 8, 9, 10, 11},
    };
    for (const Case& c : cases) {
        int64_t x = 0, y = 0;
        ASSERT_TRUE(GetViewCell(10, 10, c.facing, ViewPosition{2, -1}, &x, &y));
        EXPECT_EQ(x, c.x1);
        EXPECT_EQ(y, c.y1);
        ASSERT_TRUE(GetViewCell(10, 10, c.facing, ViewPosition{0, 1}, &x, &y));
        EXPECT_EQ(x, c.x2);
        EXPECT_EQ(y, c.y2);
    }
    int64_t x = 0, y = 0;
    EXPECT_FALSE(GetViewCell(10, 10, 4, ViewPosition{0, 0}, &x, &y));
    // Cells are computed in 64 bits, so a party at the limits of int32_t gives a coordinate beyond
    // the range instead of overflowing. ViewCellAt then has to answer null for it.
    ASSERT_TRUE(GetViewCell(INT32_MAX, INT32_MIN, 1, ViewPosition{4, 3}, &x, &y));
    EXPECT_EQ(x, int64_t{INT32_MAX} + 4);
    EXPECT_EQ(ViewCellAt(&gMaps[0], x, y), nullptr);
}

// Rebuilds each name from distance and lateral offset, such as "-2-l1" for two ahead and one left,
// or "-0-c" for the party's own cell. This keeps the two parallel tables in the same order.
TEST(ViewPositions, TableMatchesTheNames) {
    for (int i = 0; i < kFloorPositionCount; ++i) {
        const ViewPosition p = kViewPositions[i];
        std::string name = "-" + std::to_string(p.distance) + "-";
        name += p.lateral == 0 ? std::string("c")
                               : (p.lateral < 0 ? "l" : "r") + std::to_string(std::abs(p.lateral));
        EXPECT_EQ(name, FloorPositions[i]) << i;
    }
}

TEST(WaterFrame, CyclesOverEightyOneCalls) {
    gWaterFrameCounter = 0;
    std::vector<int> frames;
    for (int i = 0; i < 81; ++i) {
        const int before = gWaterFrameCounter;
        const int frame = AdvanceWaterFrame();
        // The frame depends on the counter after the step, so the check reads gWaterFrameCounter
        // again rather than using before.
        EXPECT_EQ(frame, gWaterFrameCounter >= 40 ? 1 : 0) << before;
        frames.push_back(frame);
    }
    EXPECT_EQ(gWaterFrameCounter, 0);
    int ones = 0;
    for (int f : frames) ones += f;
    // After the calls the counter has been 1 to 80 and then 0. The values 40 to 80 show frame 1,
    // which makes 41 calls, and the other 40 calls show frame 0.
    EXPECT_EQ(ones, 41);
    gWaterFrameCounter = -5;  // damaged: back into the cycle
    EXPECT_EQ(AdvanceWaterFrame(), 0);
    EXPECT_EQ(gWaterFrameCounter, 0);
    gWaterFrameCounter = 0;
}

TEST(FloorTint, IndoorFlagExactlyOne) {
    for (int i = 0; i < kFloorPositionCount; ++i) {
        // Only flag 1 dims, and only the first 14 positions. Flag 2 stays white here although the
        // backdrop treats it as indoor, so the two checks must not be merged.
        EXPECT_TRUE(SameColour(GetFloorTint(1, i), i < 14 ? kViewLightDim : kViewWhite)) << i;
        EXPECT_TRUE(SameColour(GetFloorTint(2, i), kViewWhite)) << i;
        EXPECT_TRUE(SameColour(GetFloorTint(0, i), kViewWhite)) << i;
    }
}

// Sets up floor pictures but no environment set, so the lists hold no backdrop. Ids are a base
// plus the position: 100 and 200 for the two water frames, 300 for overlay A and 400 for overlay
// B, so 318 is overlay A at position 18.
class FloorPasses : public ::testing::Test {
protected:
    std::array<SpriteImage, kFloorPositionCount> water0{}, water1{}, grass{}, overlayB{};
    void SetUp() override {
        ClearViewWorld();
        for (int i = 0; i < kFloorPositionCount; ++i) {
            water0[i] = FakeSprite(100 + i);
            water1[i] = FakeSprite(200 + i);
            grass[i] = FakeSprite(300 + i);
            overlayB[i] = FakeSprite(400 + i);
            gWaterFrames[0][i] = &water0[i];
            gWaterFrames[1][i] = &water1[i];
            gFloorOverlaySetsA[2].pictures[i] = &grass[i];
            gFloorOverlaySetsB[0].pictures[i] = &overlayB[i];
        }
        // Code 1 sits in slot 2 for overlay A and in slot 0 for overlay B, so a lookup that used
        // the code as an index would miss both.
        gFloorOverlaySetsA[2].code = 1;
        gFloorOverlaySetsB[0].code = 1;
    }
    void TearDown() override { ClearViewWorld(); }
};

// Water is painted first and again after both overlays, which puts it on top of them.
TEST_F(FloorPasses, WaterAndBothOverlaysInPassOrder) {
    MapRecord* map = MakeCurrentMap(5, 100, 100, 0, 1);
    MapCell* cell = WritableCellAt(map, 100, 102);  // distance 2, centre: position 18
    cell->water = 1;
    cell->overlayA = 1;
    cell->overlayB = 1;
    PlanDungeonView2D();
    EXPECT_EQ(DescribeDraws(), (std::vector<std::string>{"118 110,49", "318 110,49", "418 110,49", "118 110,49"}));
    // Distance 4 on indoor flag 1: light dimming; the second frame after 40 calls.
    ClearViewWorld();
    SetUp();
    map = MakeCurrentMap(5, 100, 100, 0, 1);
    WritableCellAt(map, 100, 104)->water = 1;  // position 6
    // Planning advances the counter before choosing the picture: 39 becomes 40, which already
    // selects the second frame, hence 206 and not 106.
    gWaterFrameCounter = 39;
    PlanDungeonView2D();
    EXPECT_EQ(DescribeDraws(), (std::vector<std::string>{"206 110,49 t165", "206 110,49 t165"}));
    map->indoor = 2;
    PlanDungeonView2D();
    EXPECT_EQ(DescribeDraws(), (std::vector<std::string>{"206 110,49", "206 110,49"}));
}

// Without water, the last pass repeats overlay A instead, so it ends up above overlay B. In the
// wet cell of the test before, overlay A appears only once.
TEST_F(FloorPasses, DryGrassIsPaintedTwiceAndOverlayBOnce) {
    MapRecord* map = MakeCurrentMap(5, 100, 100, 1);
    MapCell* cell = WritableCellAt(map, 101, 99);  // distance 1, right 1: position 20
    cell->overlayA = 1;
    cell->overlayB = 1;
    PlanDungeonView2D();
    EXPECT_EQ(DescribeDraws(), (std::vector<std::string>{"320 110,49", "420 110,49", "320 110,49"}));
}

TEST_F(FloorPasses, EdgesOfTheMap) {
    // Column 298 shows its water once, column 100 twice.
    MapRecord* map = MakeCurrentMap(5, 298, 50, 0);
    WritableCellAt(map, 298, 50)->water = 1;
    PlanDungeonView2D();
    // 124 is the first water frame at position 24, the party's own cell.
    EXPECT_EQ(CountDraws(124), 1);
    map = MakeCurrentMap(5, 100, 50, 0);
    WritableCellAt(map, 100, 50)->water = 1;
    PlanDungeonView2D();
    EXPECT_EQ(CountDraws(124), 2);
    // Two cells from the low edge facing it: only rows 0..2 are on the map, nothing is read below 0.
    map = MakeCurrentMap(5, 50, 2, 2);
    // The water reaches five columns to either side, wider than the view, so the count of 5, 3 and
    // 3 cells is set by the view and not by where the water ends.
    for (int x = 45; x <= 55; ++x) {
        for (int y = 0; y <= 2; ++y) WritableCellAt(map, x, y)->water = 1;
    }
    PlanDungeonView2D();
    EXPECT_EQ(gViewDraws.count, 2 * (5 + 3 + 3));  // distances 2, 1 and 0, each water drawn twice
}

// Only code 1 was registered in SetUp, so 7 and 9 match no set and are skipped.
TEST_F(FloorPasses, UnknownOverlayCodesDrawNothing) {
    MapRecord* map = MakeCurrentMap(5, 100, 100, 0);
    WritableCellAt(map, 100, 101)->overlayA = 7;
    WritableCellAt(map, 100, 101)->overlayB = 9;
    PlanDungeonView2D();
    EXPECT_EQ(gViewDraws.count, 0);
}

// The map's own animation is painted last, over both water passes, and a single plan both starts
// it and moves its counter to 1.
TEST_F(FloorPasses, BackdropAnimationAfterThePasses) {
    MapRecord* map = MakeCurrentMap(5, 100, 100, 0);
    WritableCellAt(map, 100, 100)->water = 1;
    SpriteImage frame = FakeSprite(77);
    SpriteAnimPlayer player{};
    InitSpriteAnimPlayer(&player);
    AddSpriteAnimFrame(&player, &frame, 0, -1, 1.0f, 0.0f);
    player.length = 5;
    player.loop = 1;
    map->backdropAnimation = &player;
    PlanDungeonView2D();
    EXPECT_EQ(player.running, 1);
    EXPECT_EQ(player.counter, 1);
    EXPECT_EQ(DescribeDraws(), (std::vector<std::string>{"124 110,49", "124 110,49", "77 110,49"}));
    // The player and its frame are locals, while the map record outlives this function, so the
    // pointer is taken back before they go.
    map->backdropAnimation = nullptr;
}

}  // namespace
