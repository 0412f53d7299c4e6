// Posing an extended model (sampling, node matrices, morph application, blends and layers) allocates
// nothing: the water step runs the first three every 3D frame. Counted with the shared allocation counter.
#include <gtest/gtest.h>

#include "ext_blend_fixture.h"
#include "ext_scene_fixture.h"
#include "support/alloc_counter.h"
#include "view/ext_blend.h"
#include "view/ext_anim.h"
#include "view/ext_model.h"

using namespace ext_fixture;

TEST(ExtModelPose, SamplingAllocatesNothing) {
    // A mesh of 6 vertices with 3 targets on node 0 under a parent stored later, and a clip driving
    // every path with every interpolation.
    GlbScene s = MorphScene(3);
    GlbNode parent;
    parent.children = {0};
    s.nodes.push_back(parent);
    GlbAnimation a;
    // Values per sampler are keys times components: 3 x 3 weights, 2 x 3 for the step, 2 x 4 for
    // the rotation. CUBICSPLINE stores an in-tangent, a value and an out-tangent per key, so 2 x 3
    // x 3 = 18.
    a.samplers = {Sampler({0, 1, 2}, std::vector<float>(9, 0.5f), 1), Sampler({0, 2}, {0, 0, 0, 1, 2, 3}, 3, "STEP"),
                  Sampler({0, 2}, {0, 0, 0, 1, 0, 0, 0.7f, 0.7f}, 4),
                  Sampler({0, 2}, std::vector<float>(18, 1.0f), 3, "CUBICSPLINE")};
    // Each channel names its sampler, its node and the path it drives.
    a.channels = {{0, 0, "weights"}, {1, 1, "translation"}, {2, 0, "rotation"}, {3, 0, "scale"}};
    s.animations.push_back(a);
    std::vector<uint8_t> glb = WriteGlb(s);
    int32_t count = 0;
    ExtAnimation* clips = LoadExtAnimationsFromMemory(glb.data(), static_cast<int32_t>(glb.size()), &count);
    ASSERT_EQ(count, 1);

    // Built by hand with the same node order as the file, because the clip addresses nodes by
    // index. This needs neither a window nor the loader.
    ExtModel m{};
    m.nodeCount = 2;
    m.nodes.resize(2);
    m.nodes[0].parent = 1;
    m.nodes[0].meshIndex = 0;
    m.nodes[1].parent = -1;
    m.nodes[1].meshIndex = -1;
    for (ExtNode& n : m.nodes) n.restRotation = {0, 0, 0, 1}, n.restScale = {1, 1, 1};
    m.meshCount = 1;
    m.meshes.resize(1);
    ExtMesh& e = m.meshes[0];
    e.vertexCount = 6;
    e.morphTargetCount = 3;
    e.weights.assign(3, 0.0f);
    e.basePositions.assign(18, 0.0f);
    e.baseNormals.assign(18, 0.0f);
    // Starting at 1 in steps of 3 sets the y of each of the 6 normals.
    for (size_t v = 1; v < 18; v += 3) e.baseNormals[v] = 1.0f;
    e.morphedPositions = e.basePositions;
    e.morphedNormals = e.baseNormals;
    e.targets.resize(3);
    for (ExtMorphTarget& t : e.targets) t.positionDeltas.assign(18, 1.0f), t.normalDeltas.assign(18, 0.5f);

    // All buffers have their full size by now, so growth during the setup isn't counted.
    StartCountingAllocations();
    float time = 0.0f;
    // 200 frames at 60 per second reach about 3.3 seconds, beyond the last key at 2, so sampling
    // past the end is counted too.
    for (int frame = 0; frame < 200; ++frame) {
        time += 1.0f / 60.0f;
        // Sampling writes the node poses and the mesh weights, which the two calls below then
        // read; hence this order.
        UpdateExtModelFirstAnimation(&m, clips, time);
        m.nodes[1].scale = {1.0f, 1.5f, 1.0f};
        UpdateExtNodeMatrices(&m);
        ApplyMorphTargets(&m, 0, e.weights.data(), e.morphTargetCount);
    }
    EXPECT_EQ(StopCountingAllocations(), 0) << kAllocCounterScope;
    // Shows that the loop really morphed the mesh; doing nothing would also allocate nothing.
    EXPECT_GT(e.morphedPositions[0], 0.0f);
    FreeExtAnimations(clips, count);
}

TEST(ExtModelPose, BlendsAndLayersAllocateNothing) {
    blend_fixture::SkinnedModel s;
    // Creating and freeing the mask stay outside the counted part.
    BoneMask* mask = CreateBoneMask(&s.model);
    const char* names[] = {"Hips"};
    StartCountingAllocations();
    for (int frame = 0; frame < 50; ++frame) {
        const float t = frame / 60.0f;
        CrossFadeExtAnimations(&s.model, s.clips, 0, t, 1, t * 2, 0.3f);
        BlendExtAnimationLayer(&s.model, s.clips, 1, t, 0.5f);
        // The setters rewrite one shared mask before the layers below read it.
        SetUpperBodyMask(&s.model, mask, 0.5f);
        SetLowerBodyMask(&s.model, mask, 0.25f);
        SetBoneMaskByNames(&s.model, mask, names, 1, 0.75f);
        SetBoneMaskWeight(mask, 1, 0.5f);
        // The layer list lives on the stack. It covers an unmasked override, a masked additive
        // layer and a masked override.
        const ExtAnimationLayer layers[] = {{0, t, 1.0f, LAYER_OVERRIDE, nullptr},
                                            {1, t, 0.5f, LAYER_ADDITIVE, mask},
                                            {0, t, 0.5f, LAYER_OVERRIDE, mask}};
        UpdateExtAnimationLayers(&s.model, s.clips, layers, 3);
    }
    EXPECT_EQ(StopCountingAllocations(), 0) << kAllocCounterScope;
    FreeBoneMask(mask);
}
