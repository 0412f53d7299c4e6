// Water cells and extended models drawn for real: planes from the GLB writer, pixels read back.
#include "view/water_3d.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "assets/glb_writer.h"
#include "core/paths.h"
#include "core/render_targets.h"
#include "core/view_camera.h"
#include "raymath.h"
#include "support/game_harness.h"
#include "support/log_capture.h"
#include "view/environment_sets.h"
#include "view/ext_draw.h"
#include "view/ext_model.h"
#include "view/view2d.h"
#include "view/view3d.h"
#include "view/view3d_camera.h"
#include "view/view3d_models.h"
#include "view/world_loading.h"
#include "view_world_fixture.h"

namespace {

// Each colour has a different dominant channel, so one pixel tells which mesh was drawn.
constexpr Color kRed{220, 30, 30, 255};
constexpr Color kGreen{30, 220, 30, 255};
constexpr Color kBlue{30, 30, 220, 255};

// An upward 4 x 4 plane around the origin in material `material`, shifted along x.
GlbPrimitive Plane(int material, float shiftX = 0.0f) {
    // The corners run (-2,-2), (2,-2), (-2,2), (2,2) in x and z. Triangles 0-2-1 and 1-2-3 wind
    // counter-clockwise seen from above, so back-face culling keeps them for the top camera.
    GlbPrimitive p;
    const float xs[4] = {-2, 2, -2, 2}, zs[4] = {-2, -2, 2, 2};
    for (int i = 0; i < 4; ++i) {
        p.positions.insert(p.positions.end(), {xs[i] + shiftX, 0.0f, zs[i]});
        p.normals.insert(p.normals.end(), {0.0f, 1.0f, 0.0f});
        // Taken from the unshifted corners, so the texture spans 0 to 1 whatever shiftX is.
        p.texcoords.insert(p.texcoords.end(), {(xs[i] + 2) / 4, (zs[i] + 2) / 4});
    }
    p.indices = {0, 2, 1, 1, 2, 3};
    p.material = material;
    return p;
}

// Encodes the texels, listed row by row, as a PNG for a glTF material. The height is the texel
// count divided by width, so the count must be a multiple of it: four texels at width 2 give a 2 x
// 2 image.
GlbMaterial Textured(std::vector<Color> texels, int width) {
    Image image = GenImageColor(width, static_cast<int>(texels.size()) / width, kRed);
    for (size_t k = 0; k < texels.size(); ++k) ImageDrawPixel(&image, k % width, k / width, texels[k]);
    int size = 0;
    unsigned char* png = ExportImageToMemory(image, ".png", &size);
    UnloadImage(image);
    GlbMaterial m;
    m.png.assign(png, png + size);
    // raylib allocated the PNG buffer, so raylib's own free releases it once the bytes are copied.
    MemFree(png);
    return m;
}

GlbMaterial Plain(Color c) { return Textured({c, c, c, c}, 2); }

// One mesh per colour, each on its own node (node i carries mesh i).
GlbScene ColourScene(const std::vector<Color>& colours, float spacing = 0.0f) {
    // Mesh i also uses material i. With the default spacing of 0 the planes lie on top of each
    // other, which leaves it to the water code to decide which one shows.
    GlbScene s;
    for (size_t i = 0; i < colours.size(); ++i) {
        s.meshes.push_back(GlbMesh{"", {Plane(static_cast<int>(i), spacing * i)}, {}, {}});
        GlbNode n;
        n.mesh = static_cast<int>(i);
        s.nodes.push_back(n);
        s.materials.push_back(Plain(colours[i]));
    }
    return s;
}

// The encoded bytes die with this function, so the model cannot keep pointers into them. The
// caller owns the result and must pass it to UnloadExtModel.
ExtModel* Load(const GlbScene& scene) {
    const std::vector<uint8_t> glb = WriteGlb(scene);
    return LoadExtModelFromMemory(glb.data(), static_cast<int32_t>(glb.size()));
}

// Gives each test its own window, shaders, 64 x 64 target and fresh water state. A test stores its
// model in the model member, which DrawCell hands to the water code and TearDown frees.
class WaterPixels : public ::testing::Test {
protected:
    void SetUp() override {
        // The window must come first: the shaders and the render texture need its GL context, and
        // a new context means they have to be made again.
        OpenTestWindow();
        char cwd[kPathSize];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        InitDataDirectoriesAt(cwd);
        CompileViewShaders();
        ForgetViewLightUniforms();
        ResetViewCamera();
        StartLogCapture();
        target = LoadRenderTexture(64, 64);
        gWaterAnim = WaterAnimState{};
    }
    void TearDown() override {
        // Drops the global pointer before the model it refers to is freed. The GL resources must
        // go before CloseWindow destroys their context.
        gWaterModel = WaterModelState{};
        if (model) UnloadExtModel(model);
        UnloadRenderTexture(target);
        CloseWindow();
    }
    // Cell (0, 0) from above: its centre (1, -1) lands on pixel (32, 32); 8 world units across.
    void DrawCell() {
        gWaterModel.model = model;
        BeginTextureMode(target);
        ClearBackground(BLACK);
        BeginMode3D(TopCamera({1, 0, -1}));
        // The 4-unit plane at scale 0.52 covers 2.08 units, slightly more than the 2-unit step
        // between cells.
        DrawWaterCell(0, 0, 0, Vector3{0.0f, 0.015f, 0.0f}, Vector3{0.52f, 0.52f, 0.52f});
        EndMode3D();
        EndTextureMode();
    }
    static Camera3D TopCamera(Vector3 at) {
        Camera3D c{};
        c.position = {at.x, 10.0f, at.z};
        c.target = at;
        // The camera looks straight down, so the usual +y up vector would be parallel to the view
        // direction. With -z up, larger z lies lower in the picture.
        c.up = {0.0f, 0.0f, -1.0f};
        // For an orthographic camera fovy is the view height in world units: 8 units on 64 pixels
        // make 8 pixels per unit.
        c.fovy = 8.0f;
        c.projection = CAMERA_ORTHOGRAPHIC;
        return c;
    }
    // Off the exact centre, where the collapsed meshes sit.
    Color Centre() { return RenderTargetPixel(target, 36, 36); }

    RenderTexture2D target{};
    ExtModel* model = nullptr;
};

}  // namespace

TEST_F(WaterPixels, FlipBookAlternatesMeshesOneAndTwo) {
    model = Load(ColourScene({kRed, kGreen, kBlue}));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->model.meshCount, 3);
    const WaterModelState water{model, nullptr, 0};
    StepWater(&gWaterAnim, water, 0.3f);
    DrawCell();
    EXPECT_TRUE(SameColor(Centre(), kGreen, 3)) << int(Centre().r) << " " << int(Centre().g);
    // Only the cell is covered: 0.52 x 4 across, 8 across the target.
    EXPECT_TRUE(SameColor(RenderTargetPixel(target, 2, 2), BLACK));
    // Water time adds up over the steps: 0.3 + 0.5 = 0.8 falls in the second 0.6-second half,
    // which shows mesh 2.
    StepWater(&gWaterAnim, water, 0.5f);
    DrawCell();
    EXPECT_TRUE(SameColor(Centre(), kBlue, 3));
    // The cell matrix must not stay on the model after drawing; its 0.52 scale would show up here.
    EXPECT_FLOAT_EQ(model->model.transform.m0, 1.0f);
}

TEST_F(WaterPixels, MorphModelsPickTheMeshByTickParity) {
    GlbScene two = ColourScene({kRed, kGreen});
    GlbMorphTarget lift;
    // Twelve zeros are x, y and z for the plane's four vertices: the target marks the model as
    // morphing without changing its shape.
    lift.positionDeltas.assign(12, 0.0f);
    two.meshes[0].primitives[0].targets.push_back(lift);
    model = Load(two);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->hasMorphTargets, 1);
    ASSERT_EQ(model->model.meshCount, 2);
    for (int tick : {0, 1, 2, 3}) {
        // Set directly, without StepWater, so the tick alone decides the mesh and no node is
        // collapsed.
        gWaterAnim.waterTick = tick;
        DrawCell();
        EXPECT_TRUE(SameColor(Centre(), tick % 2 == 0 ? kRed : kGreen, 3)) << tick;
    }
    // TearDown frees just the model it finds in the member, so the first one must go before the
    // pointer is replaced.
    UnloadExtModel(model);

    GlbScene one = ColourScene({kBlue});
    one.meshes[0].primitives[0].targets.push_back(lift);
    model = Load(one);
    ASSERT_NE(model, nullptr);
    // With a single mesh an odd tick has no mesh 1 to pick and must fall back to mesh 0.
    for (int tick : {0, 1}) {
        gWaterAnim.waterTick = tick;
        DrawCell();
        EXPECT_TRUE(SameColor(Centre(), kBlue, 3)) << tick;
    }
}

TEST_F(WaterPixels, TranslucentTexelsBecomeOpaqueOnce) {
    GlbScene s = ColourScene({kRed, kGreen, kBlue});
    // Alphas 199 and 200 sit on either side of the limit: below 200 a texel is replaced by (50,
    // 60, 95, 255), from 200 up it is kept as it is.
    s.materials[1] = Textured({Color{10, 20, 30, 199}, Color{10, 20, 30, 200}, kGreen, Color{1, 2, 3, 0}}, 2);
    model = Load(s);
    ASSERT_NE(model, nullptr);
    StepWater(&gWaterAnim, WaterModelState{model, nullptr, 0}, 0.1f);
    DrawCell();
    EXPECT_EQ(gWaterAnim.waterAlphaFixed, 1);
    // raylib's default material comes first: glTF material 1 is raylib material 2.
    EXPECT_TRUE(LogContains("INFO: WATER: Fixed alpha in material[2] texture"));
    int lines = 0;
    for (const std::string& line : CapturedLogLines()) lines += line.find("WATER: ") != std::string::npos;
    // The other textures are opaque already and must add no line of their own.
    EXPECT_EQ(lines, 1);
    Image image = LoadImageFromTexture(model->model.materials[2].maps[MATERIAL_MAP_DIFFUSE].texture);
    EXPECT_TRUE(SameColor(GetImageColor(image, 0, 0), Color{50, 60, 95, 255}));
    EXPECT_TRUE(SameColor(GetImageColor(image, 1, 0), Color{10, 20, 30, 200}));
    EXPECT_TRUE(SameColor(GetImageColor(image, 0, 1), kGreen));
    EXPECT_TRUE(SameColor(GetImageColor(image, 1, 1), Color{50, 60, 95, 255}));
    UnloadImage(image);
    // The fix is not run again.
    StartLogCapture();
    DrawCell();
    for (const std::string& line : CapturedLogLines()) EXPECT_EQ(line.find("WATER: "), std::string::npos);
}

TEST_F(WaterPixels, OpaqueTexturesAreLeftAloneAndEmptyModelsDrawNothing) {
    model = Load(ColourScene({kRed, kGreen, kBlue}));
    ASSERT_NE(model, nullptr);
    DrawCell();
    // The flag records that the textures were looked at, not that one was changed; it is set here
    // by the first draw, without any water step.
    EXPECT_EQ(gWaterAnim.waterAlphaFixed, 1);
    for (const std::string& line : CapturedLogLines()) EXPECT_EQ(line.find("WATER: "), std::string::npos);

    ExtModel empty{};
    empty.model.transform = MatrixIdentity();
    empty.hasMorphTargets = 1;
    // An odd tick would ask for mesh 1 of a model that has none. The second draw below takes the
    // flip-book path with the same empty model.
    gWaterAnim.waterTick = 1;
    gWaterModel.model = &empty;
    BeginTextureMode(target);
    ClearBackground(BLACK);
    BeginMode3D(TopCamera({1, 0, -1}));
    DrawWaterCell(0, 0, 1, Vector3{}, Vector3{1, 1, 1});
    empty.hasMorphTargets = 0;
    DrawWaterCell(0, 0, 0, Vector3{}, Vector3{1, 1, 1});
    EndMode3D();
    EndTextureMode();
    EXPECT_TRUE(SameColor(Centre(), BLACK));
}

TEST_F(WaterPixels, ExtModelDrawsEachMeshWithItsMaterialAndResetsTheTransform) {
    // The planes are baked at x = 0, 10 and 20, so a mesh drawn without its own node matrix would
    // land away from the others.
    GlbScene s = ColourScene({kRed, kGreen, kBlue}, 10.0f);
    model = Load(s);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->model.materialCount, 4);
    // Nodes 1 and 2 move their meshes back over the origin, green above red, blue 4 further south.
    model->nodes[1].translation = {-10, 0.1f, 0};
    model->nodes[2].translation = {-20, 0.2f, 4};
    // Writing a node's translation does not move its mesh; the world matrices used for drawing
    // must be rebuilt first.
    UpdateExtNodeMatrices(model);
    // A leftover transform the draw has to ignore: were it applied, the planes would miss the
    // pixels checked below.
    model->model.transform = MatrixTranslate(5, 5, 5);
    BeginTextureMode(target);
    ClearBackground(BLACK);
    BeginMode3D(TopCamera({1, 0, 3}));
    DrawExtModel(model, Vector3{1, 0, 3}, 0.25f);
    EndMode3D();
    EndTextureMode();
    // At scale 0.25 red and green cover (1, 3) +- 0.5 and blue (1, 4) +- 0.5; 8 pixels per unit.
    EXPECT_TRUE(SameColor(RenderTargetPixel(target, 33, 30), kGreen, 3));
    // Row 42 is 10 pixels below the centre, so z = 3 + 10 / 8 = 4.25, which blue covers and green
    // does not.
    EXPECT_TRUE(SameColor(RenderTargetPixel(target, 33, 42), kBlue, 3));
    EXPECT_TRUE(SameColor(RenderTargetPixel(target, 33, 50), BLACK));
    const float16 after = MatrixToFloatV(model->model.transform);
    const float16 identity = MatrixToFloatV(MatrixIdentity());
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(after.v[i], identity.v[i]) << i;
}

TEST_F(WaterPixels, OnlyTheThreeDViewAdvancesTheWater) {
    view_fixture::ClearViewWorld();
    MapRecord* map = view_fixture::MakeCurrentMap(1, 5, 5, FACING_PLUS_Y);
    map->environmentSet = 3;
    // The map names its environment set by id, so a set with the same id has to exist.
    gEnvironmentSets[0].id = 3;
    AimViewCamera(0.0f, 0.0f);
    RenderDungeonView3D();
    RenderDungeonView3D();
    // Two 3D frames count as 2. The totals here stay well below 24, where the counter starts again
    // from 0.
    EXPECT_EQ(gWaterAnim.waterFrameCounter, 2);
    const float time = gWaterAnim.waterTime;
    for (int i = 0; i < 3; ++i) RenderDungeonView2D(true);
    EXPECT_EQ(gWaterAnim.waterFrameCounter, 2);
    EXPECT_FLOAT_EQ(gWaterAnim.waterTime, time);
    RenderDungeonView3D();
    EXPECT_EQ(gWaterAnim.waterFrameCounter, 3);
    view_fixture::ClearViewWorld();
}

TEST_F(WaterPixels, RestCorrectionCoversTheNodeAndItsParentOnly) {
    // Green (mesh 1) hangs under parent node 1 (z + 2) under grandparent node 0 (x + 2). raylib bakes both
    // into the vertices; the correction takes out the parent's only, so x moves twice and z once.
    GlbScene s = ColourScene({kRed, kGreen, kBlue});
    s.nodes.clear();
    GlbNode grandparent, parent, red, green, blue;
    grandparent.hasTranslation = true;
    grandparent.translation[0] = 2;
    grandparent.children = {1};
    parent.hasTranslation = true;
    parent.translation[2] = 2;
    parent.children = {3};
    green.mesh = 1;
    red.mesh = 0;
    blue.mesh = 2;
    // raylib makes its meshes in node order: the mesh nodes keep mesh order.
    s.nodes = {grandparent, parent, red, green, blue};
    model = Load(s);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->meshes[1].nodeIndex, 3);
    StepWater(&gWaterAnim, WaterModelState{model, nullptr, 0}, 0.3f);
    DrawCell();
    // Green's centre lands at world (1 + 4 x 0.52, -1 + 2 x 0.52): pixel (48.6, 40.3), 8.3 pixels each way.
    EXPECT_TRUE(SameColor(RenderTargetPixel(target, 52, 34), kGreen, 3));
    // Row 52 would be green if the parent's z shift were counted twice, since the plane would then
    // span rows 40 to 57.
    EXPECT_TRUE(SameColor(RenderTargetPixel(target, 52, 52), BLACK));
    // This pixel would be green if the grandparent's x shift were counted just once.
    EXPECT_TRUE(SameColor(RenderTargetPixel(target, 36, 36), BLACK));
}
