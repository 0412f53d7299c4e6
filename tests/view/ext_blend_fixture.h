// Test fixture: a hand-built skinned extended model (two bones, two raylib animations, three nodes,
// two clips) that needs no window.
#pragma once

#include <cmath>
#include <cstdio>
#include <vector>

#include "raylib.h"
#include "raymath.h"
#include "view/ext_anim.h"
#include "view/ext_model.h"

namespace blend_fixture {

// Builds small animation clips and one skinned model whose poses and keys can be worked out by
// hand, so a test can state exact results. Key and Channel make the node clips, while the
// SkinnedModel constructor fills bone poses first, then wires raylib's raw pointers to them, then
// adds nodes, a morph mesh and clips. Clip i and raylib animation i share an index, so one clip
// number drives both nodes and bones. PoseMatrixOf and NearMatrix turn a pose into an expected
// bone matrix and compare it.
inline ExtKeyframe Key(float time, float x, float y = 0, float z = 0, float w = 0) {
    ExtKeyframe k{};
    k.time = time;
    k.value[0] = x;
    k.value[1] = y;
    k.value[2] = z;
    k.value[3] = w;
    return k;
}

// The key count is read before the keys are moved out of the parameter; after the move the size
// could no longer be relied on.
inline ExtChannel Channel(int32_t node, int32_t path, std::vector<ExtKeyframe> keys, int32_t morphTarget = 0) {
    ExtChannel c{};
    c.node = node;
    c.path = path;
    c.interpolation = INTERP_LINEAR;
    c.keyCount = static_cast<int32_t>(keys.size());
    c.keys = std::move(keys);
    c.morphTarget = morphTarget;
    return c;
}

// Animation a of 4 frames: bone 0 at (frame, 0, 0), bone 1 at (0, frame, 0), bone 1 turned about z by
// frame x 30 degrees and scaled 1 + frame. Animation b of 3 frames: bone 0 at (0, 0, 10 + frame).
struct SkinnedModel {
    // The model, the animations and posePointers hold raw pointers into these members, so the
    // vectors must not grow or be reassigned once the constructor has run. Tests may change their
    // elements in place.
    std::vector<BoneInfo> bones;
    std::vector<Transform> bind, current;
    std::vector<Matrix> matrices;
    Mesh mesh{};
    std::vector<std::vector<Transform>> poses[2];
    std::vector<Transform*> posePointers[2];
    ModelAnimation anims[2]{};
    ExtModel model{};
    ExtAnimation clips[2]{};

    explicit SkinnedModel(const char* bone0 = "Hips", const char* bone1 = "Spine1", int boneCountB = 2) {
        bones.resize(2);
        std::snprintf(bones[0].name, sizeof bones[0].name, "%s", bone0);
        std::snprintf(bones[1].name, sizeof bones[1].name, "%s", bone1);
        bones[0].parent = -1;
        bones[1].parent = 0;
        const Transform identity = {{0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}};
        bind.assign(2, identity);
        current.assign(2, identity);
        matrices.assign(2, MatrixIdentity());
        // Frame 3, for example, puts bone 1 at (0, 3, 0), turned 90 degrees and scaled by 4, while
        // bone 0 only moves to (3, 0, 0).
        for (int f = 0; f < 4; ++f) {
            Transform b0 = identity, b1 = identity;
            b0.translation = {static_cast<float>(f), 0, 0};
            b1.translation = {0, static_cast<float>(f), 0};
            b1.rotation = QuaternionFromAxisAngle({0, 0, 1}, f * 30 * DEG2RAD);
            b1.scale = {1.0f + f, 1.0f + f, 1.0f + f};
            poses[0].push_back({b0, b1});
        }
        for (int f = 0; f < 3; ++f) {
            Transform b0 = identity;
            // Each bone of animation b gets this same pose, so with two bones, bone 1 also sits at
            // (0, 0, 10 + frame).
            b0.translation = {0, 0, 10.0f + f};
            poses[1].push_back(std::vector<Transform>(static_cast<size_t>(boneCountB), b0));
        }
        for (int a = 0; a < 2; ++a) {
            // Pose addresses are taken only after the frames are all in place, and data() below
            // only after posePointers[a] has stopped growing, since growth could move the array.
            for (auto& p : poses[a]) posePointers[a].push_back(p.data());
            // This count must match the length of each pose vector, because raylib's pose pointers
            // carry no size of their own.
            anims[a].boneCount = a == 0 ? 2 : boneCountB;
            anims[a].keyframeCount = static_cast<int>(poses[a].size());
            anims[a].keyframePoses = posePointers[a].data();
            std::snprintf(anims[a].name, sizeof anims[a].name, "%s", a == 0 ? "walk" : "wave");
        }
        Model& m = model.model;
        m.transform = MatrixIdentity();
        m.meshCount = 1;
        m.meshes = &mesh;
        m.skeleton.boneCount = 2;
        m.skeleton.bones = bones.data();
        m.skeleton.bindPose = bind.data();
        m.currentPose = current.data();
        m.boneMatrices = matrices.data();
        model.animations = anims;
        model.animationCount = 2;

        // Node 0 is driven by both clips, node 1 by clip 0 only, node 2 by clip 1 only.
        model.nodeCount = 3;
        model.nodes.resize(3);
        for (int i = 0; i < 3; ++i) {
            ExtNode& n = model.nodes[i];
            // With no parents, a node's world matrix is its local one, so tests can compare world
            // translation with local translation directly.
            n.parent = -1;
            // Only node 0 carries the mesh, so a weights channel on node 0 is the one that can
            // reach the morph weights.
            n.meshIndex = i == 0 ? 0 : -1;
            n.restTranslation = {0, 0, static_cast<float>(i)};
            n.restRotation = {0, 0, 0, 1};
            n.restScale = {1, 1, 1};
            n.translation = n.restTranslation;
            n.rotation = n.restRotation;
            n.scale = n.restScale;
        }
        model.meshCount = 1;
        model.meshes.resize(1);
        ExtMesh& mesh0 = model.meshes[0];
        mesh0.morphTargetCount = 1;
        mesh0.vertexCount = 1;
        // The start weight 0.25 differs from the keyed weight 1, which lets a test tell a skipped
        // weights channel from an applied one.
        mesh0.weights = {0.25f};
        mesh0.basePositions = mesh0.morphedPositions = {0, 0, 0};
        mesh0.baseNormals = mesh0.morphedNormals = {0, 1, 0};
        mesh0.targets.resize(1);
        mesh0.targets[0].positionDeltas = mesh0.targets[0].normalDeltas = {1, 1, 1};

        const Quaternion quarter = QuaternionFromAxisAngle({0, 1, 0}, PI / 2);
        clips[0].duration = 1.0f;
        // At 0.5 s these linear keys give node 0 translation (5, 0, 0), scale 2 and a 45 degree
        // turn, and node 1 translation (0, 6, 0). Keep the order: a test replaces the scale
        // channel by its index 1.
        clips[0].channels = {
            Channel(0, PATH_TRANSLATION, {Key(0, 0, 0, 0), Key(1, 10, 0, 0)}),
            Channel(0, PATH_SCALE, {Key(0, 1, 1, 1), Key(1, 3, 3, 3)}),
            Channel(0, PATH_ROTATION, {Key(0, 0, 0, 0, 1), Key(1, quarter.x, quarter.y, quarter.z, quarter.w)}),
            Channel(1, PATH_TRANSLATION, {Key(0, 0, 4, 0), Key(1, 0, 8, 0)}),
            Channel(0, PATH_WEIGHTS, {Key(0, 1), Key(1, 1)}),
        };
        clips[1].duration = 2.0f;
        // The values are constant over time, so the expected result of this clip does not depend
        // on the sample time. It has no rotation channel.
        clips[1].channels = {
            Channel(0, PATH_TRANSLATION, {Key(0, 0, 20, 0), Key(2, 0, 20, 0)}),
            Channel(0, PATH_SCALE, {Key(0, 5, 5, 5)}),
            Channel(2, PATH_TRANSLATION, {Key(0, 0, 0, 6), Key(2, 0, 0, 6)}),
        };
        for (ExtAnimation& c : clips) c.channelCount = static_cast<int32_t>(c.channels.size());
    }
    SkinnedModel(const SkinnedModel&) = delete;
    SkinnedModel& operator=(const SkinnedModel&) = delete;
};

// raymath applies the left matrix first, so a point is scaled, then rotated, then moved, and the
// translation itself is not scaled.
inline Matrix PoseMatrixOf(const Transform& t) {
    return MatrixMultiply(MatrixMultiply(MatrixScale(t.scale.x, t.scale.y, t.scale.z), QuaternionToMatrix(t.rotation)),
                          MatrixTranslate(t.translation.x, t.translation.y, t.translation.z));
}

// Walks both matrices as 16 consecutive floats from m0. The field order in memory does not matter,
// as both sides are read the same way; a difference of exactly eps still passes.
inline bool NearMatrix(const Matrix& a, const Matrix& b, float eps = 1e-4f) {
    const float* x = &a.m0;
    const float* y = &b.m0;
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(x[i] - y[i]) > eps) return false;
    }
    return true;
}

}  // namespace blend_fixture
