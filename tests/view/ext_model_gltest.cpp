// Extended models with raylib's half loaded (a window for the mesh uploads), and 32-bit index meshes.
#include "view/ext_model.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/paths.h"
#include "ext_scene_fixture.h"
#include "support/game_harness.h"
#include "support/log_capture.h"
#include "view/ext_anim.h"

using namespace ext_fixture;

namespace {

// The window comes first because the mesh uploads need it, then the data folders under the working
// directory. The log capture starts last, so lines written by the setup stay out of it.
void OpenExtModelTest() {
    OpenTestWindow();
    char cwd[kPathSize];
    // A failed ASSERT in a helper returns from the helper alone; the calling test would go on
    // without data folders and without a log capture.
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    InitDataDirectoriesAt(cwd);
    StartLogCapture();
}

// The bytes may be a temporary, which lives until the full expression ends. The tests use the
// model after that, so it has to stand without them.
ExtModel* Load(const std::vector<uint8_t>& glb) {
    return LoadExtModelFromMemory(glb.data(), static_cast<int32_t>(glb.size()));
}

// Looks for part of a line, so a message can be ruled out whatever numbers it carries.
bool AnyLogContains(const std::string& part) {
    for (const std::string& line : CapturedLogLines()) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

TEST(ExtModelLoad, MorphTargetsOnARaylibMesh) {
    OpenExtModelTest();
    ExtModel* m = Load(WriteGlb(MorphScene(20)));
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(std::filesystem::exists("data/tmp/ext_temp_model.glb"));
    ASSERT_EQ(m->model.meshCount, 1);
    ExtMesh& mesh = m->meshes[0];
    // The extended mesh holds a copy of raylib's mesh with the same vertex array id, so both stand
    // for one upload.
    EXPECT_EQ(mesh.mesh.vaoId, m->model.meshes[0].vaoId);
    // The file has 20 targets; the loader keeps the first 16.
    EXPECT_EQ(mesh.morphTargetCount, 16);
    EXPECT_EQ(FindMorphTargetByName(m, 0, "morph_1"), 1);
    // 6 vertices of 3 floats each.
    ASSERT_EQ(mesh.basePositions.size(), 18u);
    EXPECT_EQ(mesh.baseNormals.size(), 18u);
    EXPECT_TRUE(LogContains("INFO: GLTF_EXT: Loaded extended model with 1 nodes, 1 meshes, morph=yes"));

    // Lift by target 1, then every weight below 0.001 restores the base with normals of length 1.
    float weights[16] = {};
    // Target 1 lifts by 2, so half of it gives y = 1. The normal becomes (0.5, 1, 0) with length
    // 1.118, and 0.5 / 1.118 = 0.4472.
    weights[1] = 0.5f;
    ApplyMorphTargets(m, 0, weights, 16);
    EXPECT_FLOAT_EQ(mesh.morphedPositions[1], 1.0f);
    EXPECT_NEAR(mesh.morphedNormals[0], 0.4472136f, 1e-5f);
    weights[1] = 0.0009f;
    // A negative weight also counts as below 0.001: target 2 is skipped, not applied backwards,
    // which would give y = -9.
    weights[2] = -3.0f;
    ApplyMorphTargets(m, 0, weights, 16);
    for (size_t i = 0; i < 18; ++i) EXPECT_FLOAT_EQ(mesh.morphedPositions[i], mesh.basePositions[i]);
    EXPECT_FLOAT_EQ(mesh.morphedNormals[1], 1.0f);
    // raylib's own arrays stay as loaded.
    EXPECT_FLOAT_EQ(m->model.meshes[0].vertices[1], 0.0f);
    // Unloaded while the window and its GL context still exist.
    UnloadExtModel(m);
    CloseWindow();
}

TEST(ExtModelLoad, WithoutTheTemporaryFolderOnlyTheCgltfPassRuns) {
    OpenExtModelTest();
    // Removed after the setup, so that the folder is missing when the load looks for it.
    std::filesystem::remove_all("data/tmp");
    ExtModel* m = Load(WriteGlb(MorphScene(2)));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->model.meshCount, 0);
    EXPECT_EQ(m->meshes[0].morphTargetCount, 2);
    // Targets come from the cgltf pass, but the base shape comes from a raylib mesh, and here
    // there is none.
    EXPECT_TRUE(m->meshes[0].basePositions.empty());
    EXPECT_FALSE(std::filesystem::exists("data/tmp"));
    UnloadExtModel(m);
    CloseWindow();
}

// A raylib mesh of another size than the file's first primitive gets no morph targets.
TEST(ExtModelLoad, MorphDataNeedsAMatchingRaylibMesh) {
    OpenExtModelTest();
    GlbScene s = MorphScene(2);
    // Mesh 0 sits on no node, so raylib mesh 0 is node 0's mesh 1: a grid of another size.
    GlbPrimitive bigger = Grid(3, 3);
    s.meshes.push_back(GlbMesh{"", {bigger}, {}, {}});
    // With its only node moved to mesh 1, mesh 0 keeps nodeIndex -1.
    s.nodes[0].mesh = 1;
    ExtModel* m = Load(WriteGlb(s));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->model.meshCount, 1);
    // The 3 x 3 grid has 4 x 4 = 16 vertices, against 6 in the file's mesh 0.
    EXPECT_EQ(m->model.meshes[0].vertexCount, 16);
    EXPECT_EQ(m->meshes[0].morphTargetCount, 0);
    EXPECT_TRUE(m->meshes[0].basePositions.empty());
    EXPECT_EQ(m->meshes[0].nodeIndex, -1);
    EXPECT_EQ(m->meshes[1].nodeIndex, 0);
    EXPECT_TRUE(LogContains("INFO: GLTF_EXT: Loaded extended model with 1 nodes, 2 meshes, morph=no"));
    UnloadExtModel(m);
    CloseWindow();
}

TEST(ExtModelLoad, LargeMeshesGet32BitIndices) {
    OpenExtModelTest();
    // The quad starts at vertex 65636, which cut to 16 bits would be 100, so a narrowed list would
    // draw the wrong vertices.
    ExtModel* m = Load(WriteGlb(HighIndexScene(70000, 65536 + 100)));
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(LogContains("INFO: GLTF_EXT: Mesh 0 using 32-bit indices (70000 vertices, 2 triangles)"));
    // A copy: after the unload only its key is read.
    const Mesh mesh = m->model.meshes[0];
    EXPECT_EQ(mesh.indices, nullptr);
    EXPECT_EQ(mesh.triangleCount, 2);
    EXPECT_EQ(m->meshes[0].mesh.triangleCount, 2);
    const std::vector<uint32_t>* list = FindMeshIndices32(mesh);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ((*list)[0], 65636u);
    EXPECT_EQ(FindMeshIndices32(m->meshes[0].mesh), list);  // the copy shares the record
    UnloadExtModel(m);
    EXPECT_EQ(FindMeshIndices32(mesh), nullptr);

    // Capturing anew keeps the first model's 32-bit message out of the check below.
    StartLogCapture();
    // This file stores 32-bit indices too; with 300 vertices the model still gets raylib's 16-bit
    // list.
    m = Load(WriteGlb(HighIndexScene(300, 10)));
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m->model.meshes[0].indices, nullptr);
    EXPECT_EQ(m->model.meshes[0].indices[0], 10);
    EXPECT_EQ(FindMeshIndices32(m->model.meshes[0]), nullptr);
    EXPECT_FALSE(AnyLogContains("32-bit indices"));
    UnloadExtModel(m);
    CloseWindow();
}

TEST(ExtModelLoad, SkinnedModelsBringTheirAnimations) {
    OpenExtModelTest();
    GlbScene s = SkinnedScene(0);
    GlbAnimation a;
    a.name = "sway";
    // Keys at 0 and 2 seconds move x from 0 to 4, so one second in gives 2.
    a.samplers.push_back(Sampler({0, 2}, {0, 0, 0, 4, 0, 0}, 3));
    a.channels = {{0, 2, "translation"}};
    s.animations.push_back(a);
    std::vector<uint8_t> glb = WriteGlb(s);
    ExtModel* m = Load(glb);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(GetExtAnimCount(m), 1);
    // Without clips of its own the call answers from the raylib animations held by the model.
    EXPECT_STREQ(GetExtAnimationName(m, nullptr, 0), "sway");
    const int keyframes = m->animations[0].keyframeCount;
    EXPECT_GT(keyframes, 0);
    EXPECT_FLOAT_EQ(GetExtAnimationDuration(m, nullptr, 0), keyframes / 60.0f);

    int32_t count = 0;
    ExtAnimation* clips = LoadExtAnimationsFromMemory(glb.data(), static_cast<int32_t>(glb.size()), &count);
    ASSERT_EQ(count, 1);
    // The clip moves the bone node and raylib's animation follows with whole frames.
    UpdateExtModelFirstAnimation(m, clips, 1.0f);
    EXPECT_FLOAT_EQ(m->nodes[2].translation.x, 2.0f);
    // Times far past the end and before the start have no expected values; the calls only have to
    // return.
    UpdateExtModelAnimation(m, clips, 0, 1e9f);
    UpdateExtModelAnimation(m, clips, 0, -3.0f);
    FreeExtAnimations(clips, count);
    UnloadExtModel(m);
    CloseWindow();
}
