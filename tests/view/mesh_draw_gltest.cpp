// Drawing meshes of more than 65,535 vertices through their 32-bit index lists.
#include "view/mesh_draw.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/paths.h"
#include "core/view_camera.h"
#include "ext_scene_fixture.h"
#include "support/game_harness.h"
#include "raymath.h"
#include "rlgl.h"
#include "view/ext_model.h"

using namespace ext_fixture;

namespace {

void OpenDrawTest() {
    OpenTestWindow();
    char cwd[kPathSize];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    InitDataDirectoriesAt(cwd);
}

bool IsRed(Color c) { return c.r == RED.r && c.g == RED.g && c.b == RED.b; }

// A camera on the z axis looking at the origin.
Camera3D CameraOnZ(float z, float fovy) {
    Camera3D camera = {};
    camera.position = {0, 0, z};
    camera.up = {0, 1, 0};
    camera.fovy = fovy;
    camera.projection = CAMERA_PERSPECTIVE;
    return camera;
}

// The model drawn red at the origin, seen from z = 3, into a 64 x 64 target: the centre pixel.
Color DrawCentre(const Model& model) {
    RenderTexture2D target = LoadRenderTexture(64, 64);
    const Camera3D camera = CameraOnZ(3, 45);
    BeginTextureMode(target);
    ClearBackground(BLACK);
    BeginMode3D(camera);
    DrawModelExAnyIndex(model, {0, 0, 0}, {0, 1, 0}, 0, {1, 1, 1}, RED);
    EndMode3D();
    EndTextureMode();
    Image image = LoadImageFromTexture(target.texture);
    Color c = GetImageColor(image, 32, 32);
    UnloadImage(image);
    UnloadRenderTexture(target);
    return c;
}

}  // namespace

// Cut to 16 bits the quad's indices would point at vertices far off screen.
TEST(MeshDraw, LargeMeshDrawsThroughItsIndexList) {
    OpenDrawTest();
    std::vector<uint8_t> glb = WriteGlb(HighIndexScene(70000, 65536 + 100, 2.0f));
    ExtModel* m = LoadExtModelFromMemory(glb.data(), static_cast<int32_t>(glb.size()));
    ASSERT_NE(m, nullptr);
    ASSERT_NE(FindMeshIndices32(m->model.meshes[0]), nullptr);
    EXPECT_TRUE(IsRed(DrawCentre(m->model)));
    // The tint is put back.
    EXPECT_EQ(m->model.materials[m->model.meshMaterial[0]].maps[MATERIAL_MAP_DIFFUSE].color.g, 255);
    UnloadExtModel(m);
    CloseWindow();
}

TEST(MeshDraw, OrdinaryMeshesDrawAsRaylibDoes) {
    OpenDrawTest();
    std::vector<uint8_t> glb = WriteGlb(HighIndexScene(300, 10, 2.0f));
    ExtModel* m = LoadExtModelFromMemory(glb.data(), static_cast<int32_t>(glb.size()));
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(IsRed(DrawCentre(m->model)));
    UnloadExtModel(m);
    // A model without meshes draws nothing.
    Model empty = {};
    empty.transform = MatrixIdentity();
    EXPECT_FALSE(IsRed(DrawCentre(empty)));
    CloseWindow();
}

// A large mesh whose list was never made would draw raylib's narrowed indices: it is not drawn.
TEST(MeshDraw, LargeMeshWithoutAListIsNotDrawn) {
    OpenDrawTest();
    std::vector<uint8_t> glb = WriteGlb(HighIndexScene(70000, 100, 2.0f));
    ASSERT_TRUE(SaveFileData("data/tmp/quad.glb", glb.data(), static_cast<int>(glb.size())));
    Model model = LoadModel("data/tmp/quad.glb");
    ASSERT_EQ(model.meshCount, 1);
    EXPECT_FALSE(IsRed(DrawCentre(model)));
    ReloadMeshIndices32(&model, glb.data(), static_cast<int32_t>(glb.size()));
    EXPECT_TRUE(IsRed(DrawCentre(model)));
    DropModelIndices32(model);
    UnloadModel(model);
    CloseWindow();
}

// Morphed positions are uploaded: the quad moves off the centre and comes back with the base shape.
TEST(MeshDraw, MorphedPositionsReachTheVertexBuffer) {
    OpenDrawTest();
    GlbScene s = HighIndexScene(4, 0, 2.0f);
    GlbMorphTarget away;
    for (int v = 0; v < 4; ++v) away.positionDeltas.insert(away.positionDeltas.end(), {10.0f, 0.0f, 0.0f});
    s.meshes[0].primitives[0].targets = {away};
    std::vector<uint8_t> glb = WriteGlb(s);
    ExtModel* m = LoadExtModelFromMemory(glb.data(), static_cast<int32_t>(glb.size()));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->meshes[0].morphTargetCount, 1);
    EXPECT_TRUE(IsRed(DrawCentre(m->model)));
    const float on = 1.0f, off = 0.0f;
    ApplyMorphTargets(m, 0, &on, 1);
    EXPECT_FALSE(IsRed(DrawCentre(m->model)));
    ApplyMorphTargets(m, 0, &off, 1);
    EXPECT_TRUE(IsRed(DrawCentre(m->model)));
    UnloadExtModel(m);
    CloseWindow();
}

// A list found for one model stays readable while other large models are loaded and unloaded, and goes
// with its own model.
TEST(MeshDraw, IndexListsLiveExactlyAsLongAsTheirModel) {
    OpenDrawTest();
    std::vector<uint8_t> first = WriteGlb(HighIndexScene(70000, 65536 + 100));
    std::vector<uint8_t> second = WriteGlb(HighIndexScene(70001, 65536 + 200));
    ExtModel* a = LoadExtModelFromMemory(first.data(), static_cast<int32_t>(first.size()));
    ASSERT_NE(a, nullptr);
    const std::vector<uint32_t>* list = FindMeshIndices32(a->model.meshes[0]);
    ASSERT_NE(list, nullptr);
    std::vector<ExtModel*> others;
    for (int i = 0; i < 3; ++i) {
        others.push_back(LoadExtModelFromMemory(second.data(), static_cast<int32_t>(second.size())));
        ASSERT_NE(others.back(), nullptr);
        ASSERT_NE(FindMeshIndices32(others.back()->model.meshes[0]), nullptr);
    }
    UnloadExtModel(others[0]);
    EXPECT_EQ(FindMeshIndices32(a->model.meshes[0]), list);
    EXPECT_EQ((*list)[0], 65636u);
    EXPECT_EQ((*FindMeshIndices32(others[1]->model.meshes[0]))[0], 65736u);
    // Only the key of the unloaded mesh is read, from a copy.
    const Mesh gone = a->model.meshes[0];
    UnloadExtModel(a);
    EXPECT_EQ(FindMeshIndices32(gone), nullptr);
    EXPECT_NE(FindMeshIndices32(others[2]->model.meshes[0]), nullptr);
    UnloadExtModel(others[1]);
    UnloadExtModel(others[2]);
    CloseWindow();
}

namespace {

// A row of cubes whose draws change model, texture, shader and tint from one to the next, and a large mesh
// through its 32-bit list, inside a pass or not; then an rlgl rectangle. The target's pixels.
Image DrawChangingRow(bool inPass, Model* cubes, Model* large) {
    const Shader shaders[3] = {Shader{rlGetShaderIdDefault(), rlGetShaderLocsDefault()}, gViewCamera.cutoutShader,
                               gViewCamera.litShader};
    struct Step {
        int cube, shader;
        Color tint;
    };
    const Step steps[] = {{0, 0, WHITE}, {1, 1, WHITE}, {0, 2, ORANGE}, {0, 2, WHITE}, {1, 0, SKYBLUE},
                          {1, 2, WHITE}, {0, 1, GRAY}};
    RenderTexture2D target = LoadRenderTexture(160, 40);
    const Camera3D camera = CameraOnZ(9, 30);
    BeginTextureMode(target);
    ClearBackground(DARKBLUE);
    BeginMode3D(camera);
    if (inPass) BeginMeshDrawPass();
    float x = -10.5f;
    for (const Step& step : steps) {
        Model& m = cubes[step.cube];
        for (int i = 0; i < m.materialCount; ++i) m.materials[i].shader = shaders[step.shader];
        DrawModelExAnyIndex(m, {x, 0, 0}, {1, 1, 0}, 30.0f, {1.4f, 1.4f, 1.4f}, step.tint);
        x += 3.0f;
    }
    DrawModelExAnyIndex(*large, {x, 0, 0}, {0, 1, 0}, 0.0f, {1, 1, 1}, RED);
    if (inPass) EndMeshDrawPass();
    EndMode3D();
    DrawRectangle(0, 0, 6, 6, GREEN);
    EndTextureMode();
    Image image = LoadImageFromTexture(target.texture);
    UnloadRenderTexture(target);
    return image;
}

}  // namespace

// Inside a pass the draws keep their GL state bound and skip repeated uniforms: the picture is the same,
// and rlgl draws correctly once the pass ends.
TEST(MeshDraw, PassDrawsTheSamePicture) {
    OpenDrawTest();
    CompileViewShaders();
    const float light[3] = {0.0f, 0.7f, 6.0f};
    SetShaderValue(gViewCamera.litShader, gViewCamera.lightPosLoc, light, SHADER_UNIFORM_VEC3);
    SetShaderValue(gViewCamera.litShader, gViewCamera.lightRadiusLoc, &gViewCamera.lightRadius, SHADER_UNIFORM_FLOAT);
    Image checks[2] = {GenImageChecked(8, 8, 2, 2, RED, YELLOW), GenImageChecked(8, 8, 4, 4, LIME, MAGENTA)};
    Texture2D textures[2] = {LoadTextureFromImage(checks[0]), LoadTextureFromImage(checks[1])};
    for (Image& image : checks) UnloadImage(image);
    Model cubes[2] = {LoadModelFromMesh(GenMeshCube(1, 1, 1)), LoadModelFromMesh(GenMeshCube(1, 1, 1))};
    for (int i = 0; i < 2; ++i) cubes[i].materials[0].maps[MATERIAL_MAP_DIFFUSE].texture = textures[i];
    std::vector<uint8_t> glb = WriteGlb(HighIndexScene(70000, 65536 + 100, 2.0f));
    ExtModel* large = LoadExtModelFromMemory(glb.data(), static_cast<int32_t>(glb.size()));
    ASSERT_NE(large, nullptr);

    Image plain = DrawChangingRow(false, cubes, &large->model);
    Image passed = DrawChangingRow(true, cubes, &large->model);
    ASSERT_EQ(plain.width, passed.width);
    int differing = 0, colours = 0;
    Color first = GetImageColor(plain, 0, plain.height / 2);
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            const Color a = GetImageColor(plain, x, y);
            const Color b = GetImageColor(passed, x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
            colours += a.r != first.r || a.g != first.g || a.b != first.b;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(colours, plain.width * plain.height / 10);  // the row is there
    const Color corner = GetImageColor(passed, 2, passed.height - 3);  // read back upside down
    const Color green = GREEN;
    EXPECT_TRUE(corner.r == green.r && corner.g == green.g && corner.b == green.b);
    UnloadImage(plain);
    UnloadImage(passed);
    for (Model& m : cubes) UnloadModel(m);  // shaders and textures stay: they are shared
    for (Texture2D& t : textures) UnloadTexture(t);
    UnloadExtModel(large);
    CloseWindow();
}
