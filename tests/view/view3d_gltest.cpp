// The 3D view drawn for real with box models from the GLB writer: pixels read back from its two targets.
#include "view/view3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assets/glb_writer.h"
#include "core/render_targets.h"
#include "core/view_camera.h"
#include "party/party.h"
#include "support/alloc_counter.h"
#include "support/game_harness.h"
#include "view/view3d_camera.h"
#include "view/view3d_models.h"
#include "view/wall_sets.h"
#include "view_world_fixture.h"

namespace {

constexpr Color kWallColour{200, 60, 40, 255};
constexpr Color kFloorColour{40, 180, 60, 255};
constexpr Color kPortalColour{60, 60, 220, 255};
constexpr Color kSky{30, 90, 150, 255};
constexpr Color kFill{9, 99, 199, 255};
constexpr int32_t kEnvId = 3;
constexpr uint8_t kWallCode = 5;

// A box model in one colour, written as GLB and loaded back through raylib.
Model LoadBoxModel(const std::string& file, std::vector<std::array<float, 6>> boxes, Color colour) {
    GlbScene scene;
    GlbMesh mesh;
    GlbPrimitive primitive;
    // Index into scene.materials. The single material is pushed further down, after the mesh that
    // refers to it, so this 0 holds as long as that stays the first one.
    primitive.material = 0;
    // Six floats a box: the first corner x, y, z, then the opposite corner, which is why the
    // second pointer starts at element 3. The boxes share one primitive and so one material.
    for (const auto& b : boxes) AddGlbBox(&primitive, b.data(), b.data() + 3);
    mesh.primitives.push_back(primitive);
    scene.meshes.push_back(mesh);
    GlbNode node;
    node.mesh = 0;
    scene.nodes.push_back(node);
    Image image = GenImageColor(4, 4, colour);
    int size = 0;
    // raylib allocates this buffer and the caller must release it with MemFree. The bytes are
    // copied into the material first.
    unsigned char* png = ExportImageToMemory(image, ".png", &size);
    UnloadImage(image);
    GlbMaterial material;
    material.png.assign(png, png + size);
    MemFree(png);
    scene.materials.push_back(material);
    std::vector<uint8_t> glb = WriteGlb(scene);
    // The file goes to the working directory under the given name, so two models alive in one test
    // need different names. LoadModel uploads meshes and textures to the GPU, so a window has to
    // be open by now.
    SaveFileData(file.c_str(), glb.data(), static_cast<int>(glb.size()));
    return LoadModel(file.c_str());
}

// Scales the channels by grey / 255 and cuts off the fraction: the wall colour 200, 60, 40 at grey
// 128 becomes 100, 30, 20. Alpha stays 255, as the finished screen is opaque.
Color Tinted(Color c, unsigned char grey) {
    auto scale = [grey](unsigned char v) { return static_cast<unsigned char>(v * grey / 255); };
    return Color{scale(c.r), scale(c.g), scale(c.b), 255};
}

// Each test gets its own window, since shaders, models and targets live in the GL context. SetUp
// places the party on cell (5, 5) of map 1 with a plain sky, one wall set and no floor, so a scene
// pixel where nothing was drawn reads alpha 0. The global sets point at the fixture's own models.
class View3DPixels : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestWindow();
        CompileViewShaders();
        ForgetViewLightUniforms();
        ResetViewCamera();
        view_fixture::ClearViewWorld();
        for (WallSet& set : gWallSets) set = WallSet{};
        for (DoorKind& kind : gDoorKinds) kind = DoorKind{};
        // 2.0 wide, the width of one cell, and 1.25 high around the origin. Placement lifts it by
        // 0.625 so that its foot meets the floor at y 0.
        wall = LoadBoxModel("wall.glb", {{-1.0f, -0.625f, -0.05f, 1.0f, 0.625f, 0.05f}}, kWallColour);
        leaf = LoadBoxModel("leaf.glb", {{-0.5f, -0.625f, -0.03f, 0.5f, 0.625f, 0.03f}}, kWallColour);
        // 4.0 by 4.0 with its top at y 0: at scale 1 one tile covers two cells in x and in z.
        floor = LoadBoxModel("floor.glb", {{-2.0f, -0.01f, -2.0f, 2.0f, 0.0f, 2.0f}}, kFloorColour);
        cube = LoadBoxModel("cube.glb", {{-0.5f, 0.0f, -0.5f, 0.5f, 1.0f, 0.5f}}, kPortalColour);
        map = view_fixture::MakeCurrentMap(1, 5, 5, FACING_PLUS_Y);
        map->environmentSet = kEnvId;
        EnvironmentSet& env = gEnvironmentSets[0];
        env.id = kEnvId;
        // The same colour in every entry, so the expected sky does not depend on the time of day.
        env.skyColours.fill(kSky);
        WallSet& set = gWallSets[0];
        set.code = kWallCode;
        set.model = &wall;
        set.modelScale = Vector3{1.0f, 1.0f, 1.0f};
    }
    void TearDown() override {
        // The global sets are emptied before the models go, so that none is left pointing at an
        // unloaded model. CloseWindow comes last because UnloadModel frees GL objects.
        view_fixture::ClearViewWorld();
        for (WallSet& set : gWallSets) set = WallSet{};
        for (DoorKind& kind : gDoorKinds) kind = DoorKind{};
        UnloadModel(wall);
        UnloadModel(leaf);
        UnloadModel(floor);
        UnloadModel(cube);
        CloseWindow();
    }

    // Aims the camera anew before drawing, so a test can change gWorld between two calls and see
    // the new position or facing in the next picture.
    void Render() {
        AimViewCamera(0.0f, 0.0f);
        RenderDungeonView3D();
    }
    static Color Sky(int x, int y) { return RenderTargetPixel(gTargets.skyWork, x, y); }
    static Color Scene(int x, int y) { return RenderTargetPixel(gTargets.sceneWork, x, y); }
    // The scene pixel where a world point lands.
    static Color SceneAt(Vector3 point) {
        // Projects with the camera as the last Render left it, so call this after Render. 640 by
        // 360 has to match the size of the scene target, or the pixel read would be beside the
        // point asked for.
        const Vector2 p = GetWorldToScreenEx(point, gViewCamera.camera, 640, 360);
        return Scene(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Paints a target in a colour that no model or sky here uses, so a pass that leaves the target
    // alone can be told from one that clears it.
    static void Fill(RenderTexture2D target) {
        BeginTextureMode(target);
        ClearBackground(kFill);
        EndTextureMode();
    }
    void SetWall(int32_t x, int32_t y, int side) { WritableCellAt(map, x, y)->walls[side] = kWallCode; }

    MapRecord* map = nullptr;
    Model wall{}, leaf{}, floor{}, cube{};
};

TEST_F(View3DPixels, SkyPassIsClosedForIndoorOneOrARoofedPartyCell) {
    struct Case { uint8_t indoor; uint8_t roof; bool closed; };
    // Indoor 2 keeps its sky, so the rule is indoor equal to 1 and not merely non-zero. For the
    // roof, both 1 and 7 close the sky, which then reads as opaque black rather than transparent.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {2, 0, false}, {0, 1, true}, {0, 7, true}};
    for (const Case& c : cases) {
        map->indoor = c.indoor;
        WritableCellAt(map, 5, 5)->roof = c.roof;
        Render();
        const Color want = c.closed ? Color{0, 0, 0, 255} : kSky;
        EXPECT_TRUE(SameColor(Sky(320, 180), want)) << int(c.indoor) << " " << int(c.roof);
    }
}

// One edge between two cells can hold a wall from either side. Side 0 of (5, 5) and side 2 of (5,
// 6) both lie at world z -12, so the two halves of this test look at the same place and differ
// only in which cell owns the wall.
TEST_F(View3DPixels, TheFacingSideIsSkippedInEveryCell) {
    SetWall(5, 5, 0);  // ahead, on the party's own cell: skipped while facing 0
    Render();
    EXPECT_EQ(Scene(320, 180).a, 0);
    WritableCellAt(map, 5, 5)->walls[0] = 0;
    SetWall(5, 6, 2);  // its twin on the cell ahead
    Render();
    EXPECT_TRUE(SameColor(Scene(320, 180), kWallColour));
    // Facing 2 brings side 0 back.
    WritableCellAt(map, 5, 6)->walls[2] = 0;
    // This wall lies at z -10, the edge between the party's cell and the one behind it. It comes
    // into view once the party turns round.
    SetWall(5, 4, 0);
    gWorld.facing = FACING_MINUS_Y;
    Render();
    EXPECT_TRUE(SameColor(Scene(320, 180), kWallColour));
}

TEST_F(View3DPixels, AMissingEnvironmentSetLeavesBothTargets) {
    // No environment set has id 99. The wall is there to show that the scene pass is left out as
    // well, not just the sky.
    map->environmentSet = 99;
    SetWall(5, 6, 2);
    // Both targets are filled first; the fill surviving the render proves that they were neither
    // cleared nor drawn to.
    Fill(gTargets.skyWork);
    Fill(gTargets.sceneWork);
    Render();
    EXPECT_TRUE(SameColor(Sky(320, 180), kFill));
    EXPECT_TRUE(SameColor(Scene(320, 180), kFill));
}

TEST_F(View3DPixels, TwoCellFloorReachesPastTheMapEdgeOnlyAtScaleOne) {
    EnvironmentSet& env = gEnvironmentSets[0];
    env.floorModel = &floor;
    gWorld.x = 0;
    gWorld.y = 0;
    gWorld.facing = FACING_MINUS_Y;  // looking out of the map
    Render();
    const Vector3 outside{1.0f, 0.0f, 4.0f};  // cell (0, -2)
    EXPECT_TRUE(SameColor(SceneAt(outside), kFloorColour));
    env.floorScale = Vector3{0.5f, 1.0f, 0.5f};  // one tile per cell, in range only
    Render();
    EXPECT_EQ(SceneAt(outside).a, 0);
    // Facing into the map, the point (1, 0, -3) is the centre of cell (0, 1). The scaled floor
    // appears there, so the gap outside comes from the range limit and not from a floor that is
    // missing altogether.
    gWorld.facing = FACING_PLUS_Y;
    Render();
    EXPECT_TRUE(SameColor(SceneAt(Vector3{1.0f, 0.0f, -3.0f}), kFloorColour));
}

TEST_F(View3DPixels, PortalsAndChestsNeedTheirWholeSet) {
    PortalGfxSet& portal = gPortalGfxSets[0];
    // The code is what joins the two records: the teleport's portalSet 4 finds this set, and the
    // cell's teleport 1 finds the teleport by its id.
    portal.code = 4;
    portal.model = &cube;
    portal.modelScale = Vector3{1.0f, 1.0f, 1.0f};
    gTeleports[0].id = 1;
    gTeleports[0].portalSet = 4;
    WritableCellAt(map, 5, 5)->teleport = 1;  // the party's own cell: no portal
    Render();
    EXPECT_EQ(Scene(320, 200).a, 0);
    WritableCellAt(map, 5, 5)->teleport = -1;
    WritableCellAt(map, 5, 6)->teleport = 1;
    Render();
    // The centre of cell (5, 6): x is 2 * 5 + 1 = 11 and z is -(2 * 6 + 1) = -13. Height 0.5 is
    // the middle of the cube.
    EXPECT_TRUE(SameColor(SceneAt(Vector3{11.0f, 0.5f, -13.0f}), kPortalColour));
    // The chest below uses the same cube in the same cell, so the portal has to go or its pixels
    // would pass for the chest's.
    WritableCellAt(map, 5, 6)->teleport = -1;

    ChestGfxSet& chest = gChestGfxSets[0];
    chest.id = 2;
    chest.closedModel = &cube;
    chest.modelScale = Vector3{1.0f, 1.0f, 1.0f};
    gChests[0] = ChestRecord{};
    gChests[0].id = 1;
    gChests[0].map = 1;
    gChests[0].x = 5;
    gChests[0].y = 6;
    gChests[0].picture = 2;
    Render();
    EXPECT_EQ(SceneAt(Vector3{11.0f, 0.5f, -13.0f}).a, 0);  // no open model: no chest
    chest.openModel = &cube;
    Render();
    EXPECT_TRUE(SameColor(SceneAt(Vector3{11.0f, 0.5f, -13.0f}), kPortalColour));
}

// Plain sum of the three channels, 0 to 765, without any weighting for the eye. The unshaded wall
// colour gives 200 + 60 + 40 = 300.
int Brightness(Color c) { return c.r + c.g + c.b; }

TEST_F(View3DPixels, IndoorWallsDarkenWithDistanceOutdoorOnesDoNot) {
    // Indoor 2 is the value that leaves the sky open in the sky test above, yet its walls are
    // darkened here. The two effects follow different rules.
    for (uint8_t indoor : {uint8_t{0}, uint8_t{2}}) {
        map->indoor = indoor;
        SetWall(5, 6, 2);
        Render();
        const Color near = Scene(320, 180);
        // The near wall has to be removed, as it would hide the one three cells further on: z -12
        // against z -18 on the same line of sight.
        WritableCellAt(map, 5, 6)->walls[2] = 0;
        SetWall(5, 9, 2);
        Render();
        const Color far = Scene(320, 180);
        WritableCellAt(map, 5, 9)->walls[2] = 0;
        if (indoor == 0) {
            EXPECT_TRUE(SameColor(near, kWallColour));
            EXPECT_TRUE(SameColor(far, kWallColour));
        } else {
            // A margin of 30 out of at most 300 asks for a visible falloff, not a rounding
            // difference. The next check makes sure that even the near wall is already a little
            // darker than its texture.
            EXPECT_GT(Brightness(near), Brightness(far) + 30);
            EXPECT_LT(Brightness(near), Brightness(kWallColour));
        }
    }
}

TEST_F(View3DPixels, AnOpenDoorLeafLeavesTheOpeningVisible) {
    DoorKind& kind = gDoorKinds[0];
    kind.id = 1;
    kind.model = &leaf;
    kind.modelScale = Vector3{1.0f, 1.0f, 1.0f};
    gDoors[0] = DoorRecord{};
    gDoors[0].id = 1;
    gDoors[0].kind = 1;
    // Door 1 on side 2 of cell (5, 6). The placement names the door by id, the door names its kind
    // by id, and the kind holds the leaf model.
    map->doors[0] = DoorPlacement{1, 5, 6, 2};
    WritableCellAt(map, 5, 6)->walls[2] = 0x7F;  // a wall code without a set: the door alone is drawn
    // A point of the closed leaf near its free edge (the hinge is at smaller world x on side 2).
    const Vector3 freeEdge{11.35f, 0.6f, -12.0f};
    Render();
    EXPECT_TRUE(SameColor(SceneAt(freeEdge), kWallColour));
    gDoors[0].opening = 1;  // no animation: fully open, 60 degrees
    Render();
    // The leaf is 1.0 wide and hinged at x 10.5. Turned by 60 degrees it reaches only to 10.5 +
    // cos 60 = 11.0, which clears the point at x 11.35.
    EXPECT_EQ(SceneAt(freeEdge).a, 0);
}

TEST_F(View3DPixels, TheScreenShowsTheSceneOverTheSkyTinted) {
    SetWall(5, 6, 2);
    Render();
    for (unsigned char grey : {(unsigned char)255, (unsigned char)128}) {
        BeginTextureMode(gTargets.screen);
        // The fill would show through at any pixel that neither target covers.
        ClearBackground(kFill);
        DrawDungeonView3DTargets(Color{grey, grey, grey, 255});
        EndTextureMode();
        const Color wallPixel = ScreenPixel(320, 180);
        // Row 5 is above the top of the wall, where the scene target is transparent and the sky
        // behind it has to show.
        const Color skyPixel = ScreenPixel(320, 5);
        // A tolerance of 2 allows for blending on the GPU rounding differently from the truncation
        // in Tinted.
        EXPECT_TRUE(SameColor(wallPixel, Tinted(kWallColour, grey), 2)) << int(grey);
        EXPECT_TRUE(SameColor(skyPixel, Tinted(kSky, grey), 2)) << int(grey);
    }
}

// The boat stands in for the objects of its cell and turns with the party's boat facing.
TEST_F(View3DPixels, TheBoatTurnsWithTheBoatFacing) {
    // The box lies on one side of its origin, x 0 to 0.9, so a half turn moves it visibly: from
    // 11.0 to 11.9 in the world over to 10.1 to 11.0.
    Model half = LoadBoxModel("half.glb", {{0.0f, 0.0f, -0.2f, 0.9f, 1.0f, 0.2f}}, kPortalColour);
    FloorObjectGfxSet& set = gFloorObjectGfxSets[0];
    set.kind = 1;
    set.model = &half;
    set.modelScale = Vector3{1.0f, 1.0f, 1.0f};
    gBoatObject.kind = 1;
    gBoatObject.facing = 2;  // the boat's own facing is not used
    // An ordinary object of the same kind in the boat's cell, fixed at facing 2. If it were drawn
    // too, the right side would be filled in the facing 0 round and the alpha 0 check would fail.
    gWorldObjects[0] = WorldObject{};
    gWorldObjects[0].id = 1;
    gWorldObjects[0].map = 1;
    gWorldObjects[0].x = 5;
    gWorldObjects[0].y = 7;
    gWorldObjects[0].kind = 1;
    gWorldObjects[0].facing = 2;
    gParty.boatMap = 1;
    gParty.boatX = 5;
    gParty.boatY = 7;
    const Vector3 left{10.5f, 0.5f, -15.0f};   // west of the cell centre
    const Vector3 right{11.5f, 0.5f, -15.0f};  // east of it
    for (uint8_t facing : {uint8_t{0}, uint8_t{2}}) {
        gParty.boatFacing = facing;
        Render();
        // Facing 2 leaves the model unturned (east of the centre); facing 0 turns it half round.
        EXPECT_EQ(SceneAt(facing == 2 ? right : left).a, 255) << int(facing);
        EXPECT_EQ(SceneAt(facing == 2 ? left : right).a, 0) << int(facing);
    }
    // The set points at a model local to this test, so it is emptied before that model is
    // unloaded.
    set = FloorObjectGfxSet{};
    UnloadModel(half);
}

// A saved game may hold a portcullis frame above 3: no model, nothing drawn, nothing read past the set.
TEST_F(View3DPixels, APortcullisFrameOutsideTheSetDrawsNothing) {
    PortcullisGfxSet& set = gPortcullisGfxSets[0];
    set.code = 6;
    set.models.fill(&wall);
    gPortcullises[0] = PortcullisRecord{};
    gPortcullises[0].id = 0x105;  // matched on its low 8 bits
    gPortcullises[0].setCode = 6;
    // 0x305 and 0x105 differ above the low byte and share 0x05 in it, so the cell still finds the
    // record.
    WritableCellAt(map, 5, 6)->portcullises[2] = 0x305;
    // 0 and 3 are the two ends of the valid range, 4 is the first value past it and 200 lies far
    // outside.
    for (uint8_t frame : {uint8_t{0}, uint8_t{3}, uint8_t{4}, uint8_t{200}}) {
        gPortcullises[0].frame = frame;
        Render();
        if (frame <= 3) {
            EXPECT_TRUE(SameColor(Scene(320, 180), kWallColour)) << int(frame);
        } else {
            EXPECT_EQ(Scene(320, 180).a, 0) << int(frame);
        }
    }
    // Drops the pointers to the fixture's wall before TearDown unloads it.
    set = PortcullisGfxSet{};
}

TEST_F(View3DPixels, ASteadyFrameAllocatesNothing) {
    map->indoor = 1;
    gEnvironmentSets[0].floorModel = &floor;
    gEnvironmentSets[0].ceilingModel = &floor;
    for (int32_t x = 0; x < 12; ++x) SetWall(x, 8, 2);
    WritableCellAt(map, 5, 7)->teleport = 1;
    gTeleports[0].id = 1;
    gTeleports[0].portalSet = 4;
    gPortalGfxSets[0].code = 4;
    gPortalGfxSets[0].model = &cube;
    // One frame runs before the count starts, so that anything set up on first use is not charged
    // to the steady frames.
    Render();
    StartCountingAllocations();
    for (int i = 0; i < 3; ++i) Render();
    EXPECT_EQ(StopCountingAllocations(), 0) << kAllocCounterScope;
    // A count of zero proves nothing if the counter does not see malloc, which C code such as
    // raylib allocates with. This check guards the one above.
    EXPECT_TRUE(AllocCounterWrapsMalloc());
}

}  // namespace
