// The water step and the mesh matrices of extended-model drawing, on hand-built models (no window).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ext_blend_fixture.h"
#include "raymath.h"
#include "view/ext_anim.h"
#include "view/ext_draw.h"
#include "view/ext_model.h"
#include "view/water_3d.h"
#include "view/world_loading.h"

using blend_fixture::Channel;
using blend_fixture::Key;
using blend_fixture::NearMatrix;

namespace {

// nodeCount root nodes at x = i, rest scale (2, 2, 2) on node i; mesh record i on node meshNodes[i].
ExtModel WaterModel(int nodeCount, std::vector<int32_t> meshNodes) {
    ExtModel m{};
    m.model.transform = MatrixIdentity();
    m.nodeCount = nodeCount;
    m.nodes.resize(nodeCount);
    for (int i = 0; i < nodeCount; ++i) {
        ExtNode& n = m.nodes[i];
        n.parent = -1;
        n.restTranslation = {static_cast<float>(i), 0, 0};
        n.restRotation = {0, 0, 0, 1};
        n.restScale = {2, 2, 2};
        n.translation = n.restTranslation;
        n.rotation = n.restRotation;
        // Scale 5 is none of the values the flip-book writes (2, 1 and 0.001), so a node still at
        // 5 was not touched.
        n.scale = {5, 5, 5};  // an earlier pose
        n.meshIndex = -1;
    }
    // Only the extended model's own count is set; the raylib model inside keeps a mesh count of 0,
    // which is enough while nothing is drawn.
    m.meshCount = static_cast<int32_t>(meshNodes.size());
    m.meshes.resize(meshNodes.size());
    for (size_t i = 0; i < meshNodes.size(); ++i) m.meshes[i].nodeIndex = meshNodes[i];
    return m;
}

float ScaleX(const ExtModel& m, int node) { return m.nodes[node].scale.x; }

}  // namespace

TEST(WaterStep, FlipBookShowsMeshOneThenMeshTwo) {
    struct Case {
        float time;
        float record1, record2;
    };
    // The cycle lasts 1.2 seconds, with mesh 1 in the first half and mesh 2 in the second. 0.59
    // and 0.6 straddle the switch; 1.3 wraps to 0.1 and 2.0 to 0.8.
    const Case cases[] = {{0.0f, 1.0f, 0.001f},  {0.59f, 1.0f, 0.001f}, {0.6f, 0.001f, 1.0f},
                          {1.19f, 0.001f, 1.0f}, {1.3f, 1.0f, 0.001f},  {2.0f, 0.001f, 1.0f}};
    for (const Case& c : cases) {
        // Records 0..2 on nodes 3, 1, 0; node 2 carries no mesh and keeps its rest scale.
        ExtModel m = WaterModel(4, {3, 1, 0});
        WaterModelState water{&m, nullptr, 0};
        // A fresh state makes the single step's length equal to the water time under test.
        WaterAnimState state;
        StepWater(&state, water, c.time);
        // Node 3 carries record 0, which is collapsed in both halves of the cycle.
        EXPECT_FLOAT_EQ(ScaleX(m, 3), 0.001f) << c.time;
        EXPECT_FLOAT_EQ(ScaleX(m, 1), c.record1) << c.time;
        EXPECT_FLOAT_EQ(ScaleX(m, 0), c.record2) << c.time;
        EXPECT_FLOAT_EQ(ScaleX(m, 2), 2.0f) << c.time;
        // The matrices follow the new scales.
        EXPECT_FLOAT_EQ(m.nodes[1].worldMatrix.m0, c.record1) << c.time;
    }
}

TEST(WaterStep, SmallOrOddModelsAreSafe) {
    // Two nodes: nothing is re-posed.
    ExtModel two = WaterModel(2, {0, 1, 0});
    WaterAnimState state;
    StepWater(&state, WaterModelState{&two, nullptr, 0}, 0.1f);
    EXPECT_FLOAT_EQ(ScaleX(two, 0), 5.0f);
    EXPECT_FLOAT_EQ(ScaleX(two, 1), 5.0f);

    // Three nodes but two mesh records: every node back at rest, none collapses.
    ExtModel twoMeshes = WaterModel(3, {0, 1});
    // The state is shared with the step above, so the time is now 0.2, still in the first half.
    StepWater(&state, WaterModelState{&twoMeshes, nullptr, 0}, 0.1f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ScaleX(twoMeshes, i), 2.0f) << i;

    // A record with an invalid node is skipped; the others still apply.
    for (int32_t bad : {-1, 3, 100}) {
        ExtModel m = WaterModel(3, {bad, 1, 2});
        WaterAnimState s;
        StepWater(&s, WaterModelState{&m, nullptr, 0}, 0.1f);
        // Record 0 would have collapsed node 0; with its link broken the node just returns to its
        // rest scale of 2.
        EXPECT_FLOAT_EQ(ScaleX(m, 0), 2.0f) << bad;
        EXPECT_FLOAT_EQ(ScaleX(m, 1), 1.0f) << bad;
        EXPECT_FLOAT_EQ(ScaleX(m, 2), 0.001f) << bad;
    }
}

TEST(WaterStep, TickGrowsEveryTwentyFourStepsModelOrNot) {
    ExtModel m = WaterModel(3, {0, 1, 2});
    for (ExtModel* model : {static_cast<ExtModel*>(nullptr), &m}) {
        WaterAnimState state;
        WaterModelState water{model, nullptr, 0};
        // 23 steps stop one short of a tick. The next one raises waterTick and sets the frame
        // counter back to 0, and 48 more add two ticks.
        for (int i = 0; i < 23; ++i) StepWater(&state, water, 0.01f);
        EXPECT_EQ(state.waterTick, 0);
        EXPECT_EQ(state.waterFrameCounter, 23);
        StepWater(&state, water, 0.01f);
        EXPECT_EQ(state.waterTick, 1);
        EXPECT_EQ(state.waterFrameCounter, 0);
        for (int i = 0; i < 48; ++i) StepWater(&state, water, 0.01f);
        EXPECT_EQ(state.waterTick, 3);
        // 72 steps of 0.01 seconds: the time keeps growing when the frame counter restarts. The
        // tolerance allows for rounding in the repeated float sums.
        EXPECT_NEAR(state.waterTime, 0.72f, 1e-4f);
    }
}

TEST(WaterStep, MorphModelFollowsClipZeroAtTheWaterTime) {
    // Two nodes and one single-vertex mesh on node 0, leaving node 1 free to show the translation
    // channel by itself.
    auto morphModel = [] {
        ExtModel m = WaterModel(2, {0});
        m.hasMorphTargets = 1;
        m.nodes[0].meshIndex = 0;
        ExtMesh& e = m.meshes[0];
        e.morphTargetCount = 1;
        e.vertexCount = 1;
        e.weights = {0.0f};
        e.basePositions = {0, 0, 0};
        e.morphedPositions = {0, 0, 0};
        e.targets.resize(1);
        e.targets[0].positionDeltas = {0, 1, 0};
        return m;
    };
    ExtAnimation clips[2]{};
    clips[0].duration = 2.0f;
    clips[0].channels = {Channel(1, PATH_TRANSLATION, {Key(0, 0), Key(2, 4)}),
                         Channel(0, PATH_WEIGHTS, {Key(0, 0), Key(2, 1)}, 0)};
    clips[0].channelCount = 2;
    clips[1].duration = 2.0f;
    // Clip 1 holds node 1 at 9 throughout, so playing the wrong clip could not pass for clip 0.
    clips[1].channels = {Channel(1, PATH_TRANSLATION, {Key(0, 9), Key(2, 9)})};
    clips[1].channelCount = 1;

    ExtModel m = morphModel();
    WaterAnimState state;
    // Two steps of 0.5 reach time 1, halfway between the keys at 0 and 2: the translation is 2 of
    // 4 and the weight 0.5 of 1.
    StepWater(&state, WaterModelState{&m, clips, 2}, 0.5f);
    StepWater(&state, WaterModelState{&m, clips, 2}, 0.5f);
    EXPECT_NEAR(m.nodes[1].translation.x, 2.0f, 1e-5f);  // clip 0 at time 1
    EXPECT_NEAR(m.meshes[0].weights[0], 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(ScaleX(m, 0), 2.0f);  // the flip-book does not run

    // Without clips the nodes keep their pose.
    ExtModel bare = morphModel();
    StepWater(&state, WaterModelState{&bare, nullptr, 0}, 0.5f);
    // A clip pointer with a count of 0 must be treated like no clips at all. Node 1 keeps x = 1
    // and node 0 its earlier scale of 5.
    StepWater(&state, WaterModelState{&bare, clips, 0}, 0.5f);
    EXPECT_FLOAT_EQ(bare.nodes[1].translation.x, 1.0f);
    EXPECT_FLOAT_EQ(ScaleX(bare, 0), 5.0f);
}

TEST(WaterMatrices, RestCorrectionUsesOneParentLevel) {
    ExtModel m = WaterModel(3, {2});
    m.nodes[1].parent = 0;
    m.nodes[2].parent = 1;
    m.nodes[2].restRotation = QuaternionFromAxisAngle({0, 1, 0}, 0.5f);
    // MatrixMultiply applies its left operand first, so this scales, then rotates, then
    // translates.
    const Matrix local = [](const ExtNode& n) {
        return MatrixMultiply(MatrixMultiply(MatrixScale(n.restScale.x, n.restScale.y, n.restScale.z),
                                             QuaternionToMatrix(n.restRotation)),
                              MatrixTranslate(n.restTranslation.x, n.restTranslation.y, n.restTranslation.z));
    }(m.nodes[2]);
    // Node 0 also has a rest scale of 2, so a correction that climbed one level further would come
    // out twice as large.
    const Matrix parent = MatrixMultiply(MatrixScale(2, 2, 2), MatrixTranslate(1, 0, 0));
    // Node 2: its own and node 1's rest transforms, not the grandparent's.
    EXPECT_TRUE(NearMatrix(WaterRestMatrix(&m, 2), MatrixMultiply(local, parent)));
    EXPECT_TRUE(NearMatrix(WaterRestMatrix(&m, 0), MatrixMultiply(MatrixScale(2, 2, 2), MatrixTranslate(0, 0, 0))));
    // There is no node 7, and an index out of range gives the identity.
    EXPECT_TRUE(NearMatrix(WaterRestMatrix(&m, 7), MatrixIdentity()));
    // Cell (3, 4): scale first, then (2x + 1 + dx, dy, -1 - 2y + dz).
    const Matrix cell = WaterCellMatrix(3, 4, {0.5f, 0.015f, 0.25f}, {0.52f, 0.52f, 0.52f});
    // Scaling comes first, so x = 7.5 + 0.52 = 8.02; translating first would give (7.5 + 1) x 0.52
    // = 4.42.
    const Vector3 p = Vector3Transform({1, 0, 1}, cell);
    EXPECT_NEAR(p.x, 7.5f + 0.52f, 1e-5f);
    EXPECT_NEAR(p.y, 0.015f, 1e-5f);
    EXPECT_NEAR(p.z, -9.0f + 0.25f + 0.52f, 1e-5f);
}

TEST(ExtDrawMatrices, PlacementAndNodeMatrices) {
    // The records point at a valid node, at no node and at one past the end, in that order.
    ExtModel m = WaterModel(2, {1, -1, 5});
    m.nodes[1].worldMatrix = MatrixMultiply(MatrixRotateX(0.3f), MatrixTranslate(0, 2, 0));
    const Matrix scaled = ExtPlacementMatrix({1, 0, 3}, {0, 1, 0}, 0.0f, {2, 2, 2});
    // The node's world matrix applies first and the placement second, so the node's lift of 2 is
    // doubled by the placement scale.
    const Matrix expected = MatrixMultiply(MatrixMultiply(MatrixRotateX(0.3f), MatrixTranslate(0, 2, 0)),
                                           MatrixMultiply(MatrixScale(2, 2, 2), MatrixTranslate(1, 0, 3)));
    EXPECT_TRUE(NearMatrix(ExtMeshMatrix(&m, 0, scaled), expected));
    // Node -1 and an out-of-range node use the placement alone.
    EXPECT_TRUE(NearMatrix(ExtMeshMatrix(&m, 1, scaled), scaled));
    EXPECT_TRUE(NearMatrix(ExtMeshMatrix(&m, 2, scaled), scaled));
    // Axis (0, 2, 0) is normalised; a zero axis stays zero.
    EXPECT_TRUE(NearMatrix(ExtPlacementMatrix({0, 0, 0}, {0, 2, 0}, 90.0f, {1, 1, 1}),
                           ExtPlacementMatrix({0, 0, 0}, {0, 1, 0}, 90.0f, {1, 1, 1})));
    // The angle is given in degrees, while raylib's MatrixRotateY takes radians.
    EXPECT_TRUE(NearMatrix(ExtPlacementMatrix({0, 0, 0}, {0, 1, 0}, 90.0f, {1, 1, 1}), MatrixRotateY(PI / 2)));
    const Matrix zero = ExtPlacementMatrix({0, 0, 0}, {0, 0, 0}, 90.0f, {1, 1, 1});
    // Dividing a zero axis by its length would fill the matrix with NaN.
    for (float v : MatrixToFloatV(zero).v) EXPECT_TRUE(std::isfinite(v));
}

TEST(ExtDrawMatrices, MaterialFromTheMapOrZero) {
    Model model{};
    // With three materials the valid indexes are 0 to 2, so the entries 3 and -1 both fall back to
    // 0.
    int map[4] = {2, 1, 3, -1};
    model.meshCount = 4;
    model.materialCount = 3;
    model.meshMaterial = map;
    EXPECT_EQ(ExtMeshMaterial(model, 0), 2);
    EXPECT_EQ(ExtMeshMaterial(model, 1), 1);
    EXPECT_EQ(ExtMeshMaterial(model, 2), 0);
    EXPECT_EQ(ExtMeshMaterial(model, 3), 0);
    // Mesh 4 lies past the end of the map, so the mesh index has to be checked before the map is
    // read.
    EXPECT_EQ(ExtMeshMaterial(model, 4), 0);
}
