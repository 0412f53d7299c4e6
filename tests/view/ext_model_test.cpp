// The cgltf half of the extended model loader (no data/tmp folder, so no window is needed), node
// matrices, morph application on hand-built meshes, and the lookups.
#include "view/ext_model.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "core/paths.h"
#include "ext_scene_fixture.h"
#include "raymath.h"
#include "support/log_capture.h"

using namespace ext_fixture;

namespace {

// Points the save base at a fresh folder without data/tmp.
class ExtModelCgltfOnly : public ::testing::Test {
protected:
    // Process id and test name make the folder unique, so tests running in parallel don't delete
    // each other's files. The folder is made empty, without data/tmp, which keeps the loader away
    // from its raylib half.
    void SetUp() override {
        base_ = std::filesystem::temp_directory_path() /
                ("ext_model_" + std::to_string(getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(base_);
        // The save base is a plain character buffer of kPathSize, so the path is printed into it
        // with that limit.
        std::snprintf(gSaveBase, kPathSize, "%s", base_.c_str());
        StartLogCapture();
    }
    void TearDown() override {
        StopLogCapture();
        std::filesystem::remove_all(base_);
    }
    // The bytes stay in the fixture until the next Load replaces them.
    ExtModel* Load(const GlbScene& scene) {
        bytes_ = WriteGlb(scene);
        return LoadExtModelFromMemory(bytes_.data(), static_cast<int32_t>(bytes_.size()));
    }
    std::filesystem::path base_;
    std::vector<uint8_t> bytes_;
};

// Copies the elements by name, because raylib's Matrix stores them in memory as m0, m4, m8, m12
// and so on. Indices 12 to 14 of the wanted array are therefore the translation.
void ExpectMatrix(const Matrix& m, const float (&want)[16], const char* what) {
    const float got[16] = {m.m0, m.m1, m.m2, m.m3, m.m4, m.m5, m.m6, m.m7,
                           m.m8, m.m9, m.m10, m.m11, m.m12, m.m13, m.m14, m.m15};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << what << " element " << i;
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const float kZero[16] = {};

}  // namespace

TEST_F(ExtModelCgltfOnly, MorphTargetsBeyondSixteenAreDroppedAndNamed) {
    std::vector<float> weights(20);
    // Weights run from 0.01 to 0.20, each one different, so the value at index 15 shows that the
    // first sixteen were kept in order.
    for (int k = 0; k < 20; ++k) weights[k] = (k + 1) / 100.0f;
    ExtModel* m = Load(MorphScene(20, weights));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->model.meshCount, 0);  // the cgltf pass alone
    EXPECT_EQ(m->animations, nullptr);
    ASSERT_EQ(m->meshCount, 1);
    const ExtMesh& mesh = m->meshes[0];
    EXPECT_EQ(mesh.morphTargetCount, 16);
    EXPECT_EQ(mesh.vertexCount, 6);
    EXPECT_STREQ(mesh.targets[0].name, "morph_0");
    EXPECT_STREQ(mesh.targets[15].name, "morph_15");
    // The whole name has to match: morph_10 to morph_15 begin with the same text.
    EXPECT_EQ(FindMorphTargetByName(m, 0, "morph_1"), 1);
    // Dropped targets can't be found by name either.
    EXPECT_EQ(FindMorphTargetByName(m, 0, "morph_16"), -1);
    ASSERT_EQ(mesh.weights.size(), 16u);
    EXPECT_FLOAT_EQ(mesh.weights[0], 0.01f);
    EXPECT_FLOAT_EQ(mesh.weights[15], 0.16f);
    ASSERT_EQ(mesh.targets[3].positionDeltas.size(), 18u);
    // Target 3 lifts by 3 + 1 = 4, and element 1 is the y of the first vertex.
    EXPECT_FLOAT_EQ(mesh.targets[3].positionDeltas[1], 4.0f);
    EXPECT_EQ(mesh.targets[3].normalDeltas.size(), 18u);
    // The scene writes no tangent deltas, so this list stays empty instead of being filled with
    // zeros.
    EXPECT_TRUE(mesh.targets[3].tangentDeltas.empty());
    // Without a raylib mesh there is no base shape: applying changes nothing.
    EXPECT_TRUE(mesh.basePositions.empty());
    ApplyMorphTargets(m, 0, mesh.weights.data(), mesh.morphTargetCount);
    EXPECT_EQ(mesh.nodeIndex, 0);
    EXPECT_TRUE(LogContains("INFO: GLTF_EXT: Loaded extended model with 1 nodes, 1 meshes, morph=yes"));
    EXPECT_FALSE(std::filesystem::exists(base_ / "data/tmp/ext_temp_model.glb"));
    UnloadExtModel(m);
}

TEST_F(ExtModelCgltfOnly, NamedTargetsAndLookups) {
    GlbScene s = MorphScene(3, {}, {"Wave", "swell", "tide"});
    s.nodes[0].name = "head";
    GlbNode other;
    // Longer than a node name may be: the loader keeps the first 63 characters.
    other.name = std::string(80, 'x');
    s.nodes.push_back(other);
    ExtModel* m = Load(s);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(FindMorphTargetByName(m, 0, "swell"), 1);
    // Lookups tell upper from lower case; the target is called Wave.
    EXPECT_EQ(FindMorphTargetByName(m, 0, "wave"), -1);
    EXPECT_EQ(FindMorphTargetByName(m, 0, "tide"), 2);
    // The morph_ names stand in for missing names only, so a named target can't be found by its
    // number.
    EXPECT_EQ(FindMorphTargetByName(m, 0, "morph_2"), -1);
    EXPECT_FLOAT_EQ(m->meshes[0].weights[2], 0.0f);  // no default weights: 0
    // The model has one mesh, so index 1 is just past the end; like a negative index or a null
    // argument it gives -1.
    EXPECT_EQ(FindMorphTargetByName(m, 1, "swell"), -1);
    EXPECT_EQ(FindMorphTargetByName(m, -1, "swell"), -1);
    EXPECT_EQ(FindMorphTargetByName(m, 0, nullptr), -1);
    EXPECT_EQ(FindMorphTargetByName(nullptr, 0, "swell"), -1);
    EXPECT_EQ(FindExtNodeByName(m, "head"), 0);
    EXPECT_EQ(FindExtNodeByName(m, "Head"), -1);
    // The cut name is what gets compared, so the 63 characters find the node and the full 80 are
    // not needed.
    EXPECT_EQ(FindExtNodeByName(m, std::string(63, 'x').c_str()), 1);
    EXPECT_EQ(FindExtNodeByName(m, nullptr), -1);
    EXPECT_EQ(FindExtNodeByName(nullptr, "head"), -1);
    UnloadExtModel(m);
}

TEST_F(ExtModelCgltfOnly, NodesKeepTheirPoseAndHierarchy) {
    GlbScene s;
    GlbNode child;  // stored before its parent
    child.name = "child";
    child.hasTranslation = true;
    child.translation[1] = 2.0f;
    GlbNode parent;
    parent.name = "parent";
    // Child 0 is stored before this node and child 2 after it, which gives both orders in one
    // scene.
    parent.children = {0, 2};
    parent.hasTranslation = true;
    parent.translation[0] = 1.0f;
    GlbNode matrixNode;
    matrixNode.name = "matrix";
    matrixNode.hasMatrix = true;
    // Element 12 is the x translation and element 0 the x scale. Neither 7 nor 3 may turn up in
    // the loaded pose.
    matrixNode.matrix[12] = 7.0f;
    matrixNode.matrix[0] = 3.0f;
    s.nodes = {child, parent, matrixNode};
    ExtModel* m = Load(s);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->nodeCount, 3);
    EXPECT_EQ(m->nodes[0].parent, 1);
    EXPECT_EQ(m->nodes[1].parent, -1);
    ASSERT_EQ(m->nodes[1].childCount, 2);
    EXPECT_EQ(m->nodes[1].children[0], 0);
    EXPECT_EQ(m->nodes[1].children[1], 2);
    EXPECT_EQ(m->nodes[0].meshIndex, -1);

    // A "matrix" node keeps the default pose.
    const ExtNode& mn = m->nodes[2];
    EXPECT_FLOAT_EQ(mn.translation.x, 0.0f);
    EXPECT_FLOAT_EQ(mn.rotation.w, 1.0f);
    EXPECT_FLOAT_EQ(mn.scale.x, 1.0f);
    ExpectMatrix(mn.localMatrix, kIdentity, "matrix node local");

    // The child was computed before its parent: its world matrix is zero right after loading.
    ExpectMatrix(m->nodes[0].worldMatrix, kZero, "child after load");
    // Nodes are computed in storage order. The parent's world matrix exists since the load, so
    // this second pass gives the child (1, 0, 0) + (0, 2, 0).
    UpdateExtNodeMatrices(m);
    EXPECT_FLOAT_EQ(m->nodes[0].worldMatrix.m12, 1.0f);
    EXPECT_FLOAT_EQ(m->nodes[0].worldMatrix.m13, 2.0f);
    // A moved parent reaches the child one call late.
    m->nodes[1].translation.x = 5.0f;
    UpdateExtNodeMatrices(m);
    EXPECT_FLOAT_EQ(m->nodes[0].worldMatrix.m12, 1.0f);
    // Node 2 comes after its parent in storage, so it sees the move within the same call.
    EXPECT_FLOAT_EQ(m->nodes[2].worldMatrix.m12, 5.0f);
    UpdateExtNodeMatrices(m);
    EXPECT_FLOAT_EQ(m->nodes[0].worldMatrix.m12, 5.0f);
    EXPECT_TRUE(LogContains("INFO: GLTF_EXT: Loaded extended model with 3 nodes, 0 meshes, morph=no"));
    UnloadExtModel(m);
}

// local = scale, then the unnormalised rotation, then the translation; world = local, then the parent's.
TEST(ExtNodeMatrices, ComposeScaleRotationTranslation) {
    ExtModel m{};
    m.nodeCount = 2;
    m.nodes.resize(2);
    m.nodes[0].parent = -1;
    m.nodes[0].scale = {2, 2, 2};
    // A quaternion holds the sine and cosine of half the angle: 0.7853982 is 45 degrees.
    m.nodes[0].rotation = {0, 0, std::sin(0.7853982f), std::cos(0.7853982f)};  // 90 degrees about z
    m.nodes[0].translation = {10, 0, 0};
    m.nodes[1].parent = 0;
    m.nodes[1].scale = {1, 1, 1};
    // Used as it stands, this turns the x axis into (-1, 2, 0); normalised first it would give (0,
    // 1, 0). The two results can't be confused.
    m.nodes[1].rotation = {0, 0, 1, 1};  // not normalised, and not normalised on the way
    m.nodes[1].translation = {1, 0, 0};
    UpdateExtNodeMatrices(&m);
    // Node 0 maps (1, 0, 0) to (10, 2, 0).
    Vector3 p = Vector3Transform(Vector3{1, 0, 0}, m.nodes[0].worldMatrix);
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    Matrix r = QuaternionToMatrix(m.nodes[1].rotation);
    // MatrixMultiply applies its left argument first, so this reads rotation, translation, then
    // the parent. The scale of 1 is left out.
    Matrix want = MatrixMultiply(MatrixMultiply(r, MatrixTranslate(1, 0, 0)), m.nodes[0].worldMatrix);
    const float w[16] = {want.m0, want.m1, want.m2, want.m3, want.m4, want.m5, want.m6, want.m7,
                         want.m8, want.m9, want.m10, want.m11, want.m12, want.m13, want.m14, want.m15};
    ExpectMatrix(m.nodes[1].worldMatrix, w, "child world");
    UpdateExtNodeMatrices(nullptr);
}

namespace {

// One hand-built mesh of two vertices with two targets, as the loader leaves it with a raylib mesh.
ExtModel TwoVertexModel() {
    ExtModel m{};
    m.meshCount = 1;
    m.meshes.resize(1);
    ExtMesh& e = m.meshes[0];
    e.vertexCount = 2;
    e.morphTargetCount = 2;
    e.basePositions = {0, 0, 0, 1, 0, 0};
    // The first normal has length 2, so restoring the base must also shorten it to 1.
    e.baseNormals = {0, 2, 0, 0, 0, 0};  // the second is too short to renormalise
    e.morphedPositions = e.basePositions;
    e.morphedNormals = e.baseNormals;
    e.weights = {0, 0};
    e.targets.resize(2);
    e.targets[0].positionDeltas = {0, 1, 0, 0, 1, 0};
    e.targets[0].normalDeltas = {2, 0, 0, 0, 0, 0};
    // This target has no normal deltas: it moves positions and leaves the normals alone.
    e.targets[1].positionDeltas = {0, 0, 1, 0, 0, 1};
    return m;
}

}  // namespace

TEST(ExtMorphTargets, WeightsAddDeltasAndNormalsAreRenormalised) {
    struct Case {
        const char* what;
        std::vector<float> weights;
        int32_t weightCount;
        float y0, z0, nx, ny;
    };
    // Every ordered comparison with a NaN is false, so the weight can't pass the 0.001 threshold
    // and can't spread into the positions.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float r = 1.0f / std::sqrt(2.0f);
    // The normal starts as (0, 2, 0) and target 0 adds (2, 0, 0) times its weight. A weight of 0.5
    // gives (1, 2, 0) with length sqrt(5); a weight of 1 gives (2, 2, 0), which is r in both
    // parts. Target 1 changes only z.
    const Case cases[] = {
        {"all weights below 0.001 restore the base", {0.0009f, -1.0f}, 2, 0, 0, 0, 1},
        {"one weight", {0.5f, 0}, 2, 0.5f, 0, 1.0f / std::sqrt(5.0f), 2.0f / std::sqrt(5.0f)},
        {"both weights", {1, 2}, 2, 1, 2, r, r},
        {"weight count limits the targets", {1, 2}, 1, 1, 0, r, r},
        {"a weight that is not a number is skipped", {nan, 1}, 2, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        ExtModel m = TwoVertexModel();
        // Deltas must be added to the base again on each call. If they piled up on the earlier
        // pose, the one weight case would end at y = 1 instead of 0.5.
        ApplyMorphTargets(&m, 0, c.weights.data(), 1);  // an earlier pose is overwritten
        ApplyMorphTargets(&m, 0, c.weights.data(), c.weightCount);
        const ExtMesh& e = m.meshes[0];
        EXPECT_FLOAT_EQ(e.morphedPositions[1], c.y0) << c.what;
        EXPECT_FLOAT_EQ(e.morphedPositions[2], c.z0) << c.what;
        EXPECT_NEAR(e.morphedNormals[0], c.nx, 1e-6f) << c.what;
        EXPECT_NEAR(e.morphedNormals[1], c.ny, 1e-6f) << c.what;
        // The second normal has length 0; dividing by it would give NaN here.
        EXPECT_FLOAT_EQ(e.morphedNormals[4], 0.0f) << c.what;
        EXPECT_FLOAT_EQ(e.basePositions[1], 0.0f) << c.what;
    }
    ExtModel m = TwoVertexModel();
    const float w[2] = {1, 1};
    // Mesh indices outside the model and a null model are ignored, so the pose stays at the base.
    ApplyMorphTargets(&m, 1, w, 2);
    ApplyMorphTargets(&m, -1, w, 2);
    ApplyMorphTargets(nullptr, 0, w, 2);
    EXPECT_FLOAT_EQ(m.meshes[0].morphedPositions[1], 0.0f);
}

TEST_F(ExtModelCgltfOnly, UnreadableBytesGiveNoModel) {
    const uint8_t junk[] = "this is not a model at all";
    // A null pointer or a size of zero or less is turned down before parsing, without a log line.
    EXPECT_EQ(LoadExtModelFromMemory(nullptr, 10), nullptr);
    EXPECT_EQ(LoadExtModelFromMemory(junk, 0), nullptr);
    EXPECT_EQ(LoadExtModelFromMemory(junk, -4), nullptr);
    EXPECT_TRUE(CapturedLogLines().empty());
    // These bytes do reach the parser, so this failure is logged.
    EXPECT_EQ(LoadExtModelFromMemory(junk, sizeof junk), nullptr);
    EXPECT_TRUE(LogContains("WARNING: GLTF_EXT: Failed to parse GLTF data"));
    UnloadExtModel(nullptr);
}

TEST(ExtModelPaths, ConvertToBackslashes) {
    // An array, not a pointer to a literal, because the text is changed in place.
    char path[] = "data/tmp/ext_temp_model.glb";
    ConvertToBackslashes(path);
    EXPECT_STREQ(path, "data\\tmp\\ext_temp_model.glb");
    char empty[] = "";
    ConvertToBackslashes(empty);
    ConvertToBackslashes(nullptr);
}
