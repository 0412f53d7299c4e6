// Drawing meshes of more than 65,535 vertices through their 32-bit index lists.
#include "view/mesh_draw.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/paths.h"
#include "ext_scene_fixture.h"
#include "support/game_harness.h"
#include "raymath.h"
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

// The model drawn red at the origin, seen from z = 3, into a 64 x 64 target: the centre pixel.
Color DrawCentre(const Model& model) {
    RenderTexture2D target = LoadRenderTexture(64, 64);
    Camera3D camera = {};
    camera.position = {0, 0, 3};
    camera.up = {0, 1, 0};
    camera.fovy = 45;
    camera.projection = CAMERA_PERSPECTIVE;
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
