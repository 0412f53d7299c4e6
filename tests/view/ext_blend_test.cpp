// Cross-fades, additive layers, layer stacks and bone masks on a hand-built skinned model (no window).
#include "view/ext_blend.h"

#include <gtest/gtest.h>

#include "ext_blend_fixture.h"

using namespace blend_fixture;

namespace {

// Runs the blending functions on hand-built models and compares node transforms, bone matrices,
// bind poses and mask weights with values worked out from the fixture's keys. Posing changes a
// model in place, so the table-driven tests build a new one for each row. Expected bone poses come
// from separate arithmetic here: Blend interpolates transforms for cross-fades, and Mix
// interpolates matrix elements for override layers. RunLayers captures the base pose before the
// full stack, so layer results can be stated relative to it. Masks are created from a model,
// passed to layers by pointer and freed by the test.
Transform Blend(const Transform& a, const Transform& b, float f) {
    return Transform{Vector3Lerp(a.translation, b.translation, f), QuaternionSlerp(a.rotation, b.rotation, f),
                     Vector3Lerp(a.scale, b.scale, f)};
}

// The checks are non-fatal, so one call can report several wrong components, and the label tells
// which table row failed.
void ExpectVec(Vector3 v, Vector3 want, const std::string& what) {
    EXPECT_NEAR(v.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(v.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(v.z, want.z, 1e-4f) << what;
}

}  // namespace

TEST(ExtCrossFade, NodesFollowTheFactor) {
    const Quaternion quarter = QuaternionFromAxisAngle({0, 1, 0}, PI / 2);
    struct Case {
        float factor;
        Vector3 node0Translation;  // clip a: (5, 0, 0) at 0.5; clip b: (0, 20, 0)
        Vector3 node0Scale;        // clip a: 2; clip b: 5
        Vector3 node1Translation;  // clip a only: (0, 6, 0)
        Vector3 node2Translation;  // clip b only, rest (0, 0, 2): + (0, 0, 6) x f
        // A negative value means the rotation is not checked for that row.
        float node0RotationW;      // clip a: half the quarter turn; clip b: none
    };
    // Half of a 90 degree turn is 45 degrees, so w is cos(22.5 degrees), about 0.924.
    const float halfW = QuaternionSlerp({0, 0, 0, 1}, quarter, 0.5f).w;
    // Factors -1 and 1.5 must give the same results as 0 and 1, which pins the clamping. At 0.5,
    // node 0 is (5, 0, 0) x 0.5 + (0, 20, 0) x 0.5 = (2.5, 10, 0). Node 1, keyed by clip a only,
    // is expected to fade towards the origin rather than its rest (0, 0, 1), while node 2 adds its
    // share to its rest: 2 + 6 x 0.5 = 5.
    const Case cases[] = {
        {0.0f, {5, 0, 0}, {2, 2, 2}, {0, 6, 0}, {0, 0, 2}, halfW},
        {-1.0f, {5, 0, 0}, {2, 2, 2}, {0, 6, 0}, {0, 0, 2}, halfW},
        {1.0f, {0, 20, 0}, {5, 5, 5}, {0, 0, 0}, {0, 0, 8}, 1.0f},
        {1.5f, {0, 20, 0}, {5, 5, 5}, {0, 0, 0}, {0, 0, 8}, 1.0f},
        {0.5f, {2.5f, 10, 0}, {3.5f, 3.5f, 3.5f}, {0, 3, 0}, {0, 0, 5}, -1.0f},
    };
    for (const Case& c : cases) {
        SkinnedModel s;
        s.model.nodes[0].translation = {9, 9, 9};  // reset to rest first
        CrossFadeExtAnimations(&s.model, s.clips, 0, 0.5f, 1, 1.0f, c.factor);
        const std::string what = "factor " + std::to_string(c.factor);
        ExpectVec(s.model.nodes[0].translation, c.node0Translation, what);
        ExpectVec(s.model.nodes[0].scale, c.node0Scale, what);
        ExpectVec(s.model.nodes[1].translation, c.node1Translation, what);
        ExpectVec(s.model.nodes[2].translation, c.node2Translation, what);
        if (c.node0RotationW >= 0) {
            EXPECT_NEAR(s.model.nodes[0].rotation.w, c.node0RotationW, 1e-4f) << what;
        }
        // m12 holds the x translation, so this shows that world matrices are brought up to date
        // after the blend, not just the local transforms.
        EXPECT_FLOAT_EQ(s.model.nodes[0].worldMatrix.m12, s.model.nodes[0].translation.x) << what;
        EXPECT_FLOAT_EQ(s.model.meshes[0].weights[0], 0.25f) << what;  // weights channels are skipped
    }
}

TEST(ExtCrossFade, BonesHoldTheBlendInMatricesAndBindPose) {
    SkinnedModel s;
    // Frames: a at 2 / 60 s is frame 2; b at -1 / 60 s wraps to frame 2 of 3.
    CrossFadeExtAnimations(&s.model, s.clips, 0, 2.0f / 60.0f, 1, -1.0f / 60.0f, 0.25f);
    for (int i = 0; i < 2; ++i) {
        // Bone 0 goes from (2, 0, 0) to (0, 0, 12), so a quarter of the way is (1.5, 0, 3). Bone 1
        // goes from 60 degrees and scale 3 to no turn and scale 1, giving 45 degrees and scale
        // 2.5.
        const Transform blend = Blend(s.poses[0][2][i], s.poses[1][2][i], 0.25f);
        EXPECT_TRUE(NearMatrix(s.matrices[i], PoseMatrixOf(blend))) << "bone " << i;
        // The bind pose starts at the origin, so the blended translation can only be there because
        // the call wrote it.
        ExpectVec(s.bind[i].translation, blend.translation, "bind pose " + std::to_string(i));
    }
}

TEST(ExtCrossFade, OutOfRangeClipsAndShortAnimations) {
    {
        // clipA past the animations: animation 0 and clip 0 take its place.
        SkinnedModel s, reference;
        // Factor 0 leaves clip a alone to decide the result, so the comparison depends on what
        // stands in for index 5 and not on clip b.
        CrossFadeExtAnimations(&s.model, s.clips, 5, 0.5f, 1, 1.0f, 0.0f);
        CrossFadeExtAnimations(&reference.model, reference.clips, 0, 0.5f, 1, 1.0f, 0.0f);
        ExpectVec(s.model.nodes[0].translation, reference.model.nodes[0].translation, "clip 5 as clip 0");
        EXPECT_TRUE(NearMatrix(s.matrices[1], reference.matrices[1]));
    }
    {
        // Animation b has one bone: bone 1 is left alone, and raylib's skeleton check keeps its poses unread.
        SkinnedModel s("Hips", "Spine1", 1);
        // The one-boned animation is tried on each side of the fade, first as a and then as b,
        // since the bone limit has to hold for both.
        CrossFadeExtAnimations(&s.model, s.clips, 1, 0.0f, 0, 0.0f, 0.5f);
        EXPECT_FLOAT_EQ(s.bind[1].translation.y, 0.0f);
        CrossFadeExtAnimations(&s.model, s.clips, 0, 0.0f, 1, 0.0f, 0.5f);
        EXPECT_FLOAT_EQ(s.bind[1].translation.y, 0.0f);
        // Frame 0 of animation a has z 0 and frame 0 of b has z 10, so halfway is 5: bone 0 still
        // blends although bone 1 has no partner.
        EXPECT_NEAR(s.bind[0].translation.z, 5.0f, 1e-5f);
    }
    {
        // Without raylib animations a negative clip never reaches the node half.
        SkinnedModel s;
        s.model.animations = nullptr;
        s.model.animationCount = 0;
        s.model.nodes[0].translation = {9, 9, 9};
        CrossFadeExtAnimations(&s.model, s.clips, -1, 0.5f, 1, 1.0f, 0.5f);
        EXPECT_FLOAT_EQ(s.model.nodes[0].translation.x, 9.0f);
        // Valid clips still pose the nodes when there are no raylib animations; factor 1 leaves
        // clip b's y of 20.
        CrossFadeExtAnimations(&s.model, s.clips, 0, 0.5f, 1, 1.0f, 1.0f);
        EXPECT_FLOAT_EQ(s.model.nodes[0].translation.y, 20.0f);
    }
    {
        // An animation without keyframes is skipped.
        SkinnedModel s;
        // Having no frames must end the bone half before a frame is picked, so the matrices keep
        // the identity they started with.
        s.anims[0].keyframeCount = 0;
        CrossFadeExtAnimations(&s.model, s.clips, 0, 0.5f, 1, 1.0f, 0.5f);
        EXPECT_TRUE(NearMatrix(s.matrices[0], MatrixIdentity()));
        // A null model has to be accepted; the check is simply that the call returns.
        CrossFadeExtAnimations(nullptr, s.clips, 0, 0.5f, 1, 1.0f, 0.5f);
    }
}

TEST(ExtAdditiveLayer, NodesAndBones) {
    struct Case {
        float weight;
        float scaleX;  // start 2, keyed 1 -> 3 at time 1 (x), so x 1 + 2w
        float boneX;   // bone 0 moves (3, 0, 0) by frame 3, times the weight
    };
    // Weight 0.001 is still treated as nothing, and weight 2 acts as 1. At 0.5 the scale ratio is
    // 1 + 2 x 0.5 = 2, so the start scale 2 becomes 4, and bone 0 moves 3 x 0.5 = 1.5.
    const Case cases[] = {{0.001f, 2.0f, 0.0f}, {0.5f, 4.0f, 1.5f}, {1.0f, 6.0f, 3.0f}, {2.0f, 6.0f, 3.0f}};
    for (const Case& c : cases) {
        SkinnedModel s;
        s.model.nodes[0].scale = {2, 2, 2};
        s.model.nodes[0].translation = {1, 1, 1};  // not reset
        // A starting scale of 2 makes the multiplication order visible: with the delta applied
        // first, m12 at weight 0.5 would be 3 instead of 1.5.
        s.matrices[0] = MatrixScale(2, 2, 2);
        // Past the clip's end (1 s), at the animation's frame trunc(63.5) mod 4 = 3.
        BlendExtAnimationLayer(&s.model, s.clips, 0, 1.0f + 3.5f / 60.0f, c.weight);
        const std::string what = "weight " + std::to_string(c.weight);
        EXPECT_NEAR(s.model.nodes[0].scale.x, c.scaleX, 1e-4f) << what;
        // The layer adds the change since the first key, 10 x weight, to the node's current x of
        // 1. A reset to rest would lose that 1.
        EXPECT_NEAR(s.model.nodes[0].translation.x, c.weight > 0.001f ? 1 + 10 * std::min(c.weight, 1.0f) : 1, 1e-3f)
            << what;
        // The delta comes after the existing matrix: scaled by 2, then moved.
        EXPECT_NEAR(s.matrices[0].m12, c.boneX, 1e-4f) << what;
        // Bone 0 has no turn or scale in the animation, so the scale already in the matrix must
        // come through unchanged.
        EXPECT_NEAR(s.matrices[0].m0, 2.0f, 1e-4f) << what;
    }
    {
        // A component keyed from 0 is left; 1 -> 2 at weight 0.5 multiplies by 1.5.
        SkinnedModel s;
        // Additive scale works as a ratio to the first key, and y would need 5 / 0, so y stays at
        // 2 while x and z become 2 x 1.5 = 3. Replacing the channel in place keeps channelCount
        // correct.
        s.clips[0].channels[1] = Channel(0, PATH_SCALE, {Key(0, 1, 0, 1), Key(1, 2, 5, 2)});
        s.model.nodes[0].scale = {2, 2, 2};
        BlendExtAnimationLayer(&s.model, s.clips, 0, 1.0f, 0.5f);
        ExpectVec(s.model.nodes[0].scale, {3, 2, 3}, "scale keyed from 0");
    }
    {
        SkinnedModel s;
        s.model.animations = nullptr;
        s.model.animationCount = 0;
        // This differs from the cross-fade, which still poses nodes without raylib animations:
        // here the whole layer is skipped.
        BlendExtAnimationLayer(&s.model, s.clips, 0, 1.0f, 1.0f);
        ExpectVec(s.model.nodes[0].translation, {0, 0, 0}, "no raylib animations, no node blending");
        BlendExtAnimationLayer(&s.model, s.clips, -1, 1.0f, 1.0f);
    }
}

TEST(ExtAdditiveLayer, RotationMultipliesOnTheRight) {
    SkinnedModel s;
    const Quaternion start = QuaternionFromAxisAngle({1, 0, 0}, PI / 2);
    s.model.nodes[0].rotation = start;
    BlendExtAnimationLayer(&s.model, s.clips, 0, 1.0f, 1.0f);
    const Quaternion quarter = QuaternionFromAxisAngle({0, 1, 0}, PI / 2);
    // Quaternion products depend on order. Start times quarter gives (0.5, 0.5, 0.5, 0.5), while
    // the reverse gives z -0.5, so the sign of z shows which side the delta went on.
    const Quaternion want = QuaternionMultiply(start, quarter);
    const Quaternion& got = s.model.nodes[0].rotation;
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
    EXPECT_NEAR(got.w, want.w, 1e-4f);
}

namespace {

// Bone matrices after the base layer alone, and after the whole stack.
struct LayerRun {
    Matrix base[2];
    Matrix layered[2];
    ExtNode node0;
};

// Needs at least one layer, since the first call reads layer 0. The second call runs on the same
// model and poses the base again, so the expected results build on r.base without counting the
// first run twice.
LayerRun RunLayers(SkinnedModel& s, const std::vector<ExtAnimationLayer>& layers) {
    LayerRun r{};
    UpdateExtAnimationLayers(&s.model, s.clips, layers.data(), 1);
    r.base[0] = s.matrices[0];
    r.base[1] = s.matrices[1];
    UpdateExtAnimationLayers(&s.model, s.clips, layers.data(), static_cast<int32_t>(layers.size()));
    r.layered[0] = s.matrices[0];
    r.layered[1] = s.matrices[1];
    r.node0 = s.model.nodes[0];
    return r;
}

// Override layers are expected to blend matrix elements linearly, not to interpolate rotations as
// Blend does. Weight 0 gives a and weight 1 gives b.
Matrix Mix(const Matrix& a, const Matrix& b, float w) {
    Matrix out = a;
    float* o = &out.m0;
    const float* x = &a.m0;
    const float* y = &b.m0;
    for (int i = 0; i < 16; ++i) o[i] = x[i] * (1 - w) + y[i] * w;
    return out;
}

}  // namespace

TEST(ExtLayerStack, BoneWeightsFromLayerAndMask) {
    SkinnedModel s;
    // The mask is built from s but used with each row's own model; this works because its weights
    // go by bone index and the models share the same skeleton layout.
    BoneMask* mask = CreateBoneMask(&s.model);
    // A fatal check, because the following lines dereference the mask.
    ASSERT_NE(mask, nullptr);
    ASSERT_EQ(mask->boneCount, 2);
    const float frame3 = 3.0f / 60.0f;
    const Matrix p0 = PoseMatrixOf(s.poses[0][3][0]);
    const Matrix p1 = PoseMatrixOf(s.poses[0][3][1]);
    struct Case {
        const char* what;
        float layerWeight, mask0, mask1;
        int maskBones;  // mask->boneCount for the run; -1 without a mask
        uint8_t mode;
        float w0, w1;   // expected bone weights
    };
    // A bone's weight is the layer weight times its mask weight, as in 0.5 x 0.5 = 0.25. The
    // product is what meets the threshold: 0.5 x 0.002 = 0.001 leaves the bone alone. In the
    // short-mask row, bone 1's mask weight of 0.1 lies past the count, so the plain 0.5 applies.
    const Case cases[] = {
        {"layer 0.5 x mask 0.5", 0.5f, 0.5f, 1.0f, 2, LAYER_OVERRIDE, 0.25f, 0.5f},
        {"mask 0.002 x layer 0.5 leaves the bone", 0.5f, 0.002f, 1.0f, 2, LAYER_OVERRIDE, 0.0f, 0.5f},
        {"a short mask gives the layer weight past its end", 0.5f, 0.5f, 0.1f, 1, LAYER_OVERRIDE, 0.25f, 0.5f},
        {"no mask", 0.75f, 0, 0, -1, LAYER_OVERRIDE, 0.75f, 0.75f},
        {"mode 7 overrides", 1.0f, 0, 0, -1, 7, 1.0f, 1.0f},
        {"weight 0.001 does nothing", 0.001f, 0, 0, -1, LAYER_OVERRIDE, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SkinnedModel run;
        SetBoneMaskWeight(mask, 0, c.mask0);
        SetBoneMaskWeight(mask, 1, c.mask1);
        // Only the count shrinks and the stored weights stay, which is how the short-mask row
        // keeps an unused 0.1 behind the end.
        mask->boneCount = c.maskBones < 0 ? 2 : c.maskBones;
        std::vector<ExtAnimationLayer> layers = {{1, 0.0f, 0.0f, LAYER_ADDITIVE, nullptr},
                                                 {0, frame3, c.layerWeight, c.mode, c.maskBones < 0 ? nullptr : mask}};
        LayerRun r = RunLayers(run, layers);
        EXPECT_TRUE(NearMatrix(r.layered[0], Mix(r.base[0], p0, c.w0))) << c.what;
        EXPECT_TRUE(NearMatrix(r.layered[1], Mix(r.base[1], p1, c.w1))) << c.what;
        // The rows share this mask, so its full count has to be back before the next row sets both
        // weights.
        mask->boneCount = 2;
    }
    FreeBoneMask(mask);
}

TEST(ExtLayerStack, AdditiveLayerAndTheBaseLayer) {
    SkinnedModel s;
    const float frame2 = 2.0f / 60.0f;
    // Layer 0 has weight 0 and a mode value of 9 on purpose: neither may keep it from posing the
    // model as the base.
    std::vector<ExtAnimationLayer> layers = {{0, 0.5f, 0.0f, 9, nullptr}, {0, frame2, 0.5f, LAYER_ADDITIVE, nullptr}};
    LayerRun r = RunLayers(s, layers);
    // Bone 1 at frame 2 against frame 0: moved (0, 2, 0) and turned 60 degrees; half of each, scale 1.
    const Matrix delta = PoseMatrixOf(Transform{{0, 1, 0}, QuaternionFromAxisAngle({0, 0, 1}, 30 * DEG2RAD), {1, 1, 1}});
    EXPECT_TRUE(NearMatrix(r.layered[1], MatrixMultiply(r.base[1], delta)));
    // Bone 0 moves (2, 0, 0) from frame 0 to frame 2, and layer weight 0.5 halves that to 1.
    EXPECT_TRUE(NearMatrix(r.layered[0], MatrixMultiply(r.base[0], MatrixTranslate(1, 0, 0))));
    // The base layer poses nodes as the clip does at 0.5 s, whatever its weight, mode and mask.
    ExpectVec(r.node0.translation, {5, 0, 0}, "base layer node");
    ExpectVec(r.node0.scale, {2, 2, 2}, "base layer node");
    // The base layer applies morph weights, moving 0.25 to the keyed 1, whereas a cross-fade
    // leaves them alone.
    EXPECT_FLOAT_EQ(s.model.meshes[0].weights[0], 1.0f);  // the clip's weights channel

    // Layers above 0 leave nodes alone.
    SkinnedModel only;
    UpdateExtAnimationLayers(&only.model, only.clips, layers.data(), 1);
    ExpectVec(only.model.nodes[0].translation, r.node0.translation, "nodes follow the base layer alone");
    // A null model, a null layer array and a count of 0 must each return without touching anything
    // that is missing.
    UpdateExtAnimationLayers(nullptr, s.clips, layers.data(), 2);
    UpdateExtAnimationLayers(&s.model, s.clips, nullptr, 2);
    UpdateExtAnimationLayers(&s.model, s.clips, layers.data(), 0);
}

TEST(ExtBoneMasks, BodyPartsAndNames) {
    struct Case {
        const char* name;
        bool upper, lower;
    };
    // Names match on a part, so Spine1 and LeftForeArm count as upper body, and Hips belongs to
    // the lower. HEAD matches but sPine does not, so case is not ignored altogether.
    const Case cases[] = {
        {"LeftForeArm", true, false}, {"Spine1", true, false},  {"Hips", false, true},
        {"LeftUpLeg", false, true},   {"RightToeBase", false, true}, {"sPine", false, false},
        {"HEAD", true, false},        {"Neck", true, false},
    };
    for (const Case& c : cases) {
        // Bone 1, Root, belongs to neither half and acts as a control: its weight must stay at the
        // 1.0 a new mask starts with.
        SkinnedModel s(c.name, "Root");
        BoneMask* upper = CreateBoneMask(&s.model);
        BoneMask* lower = CreateBoneMask(&s.model);
        SetUpperBodyMask(&s.model, upper, 0.25f);
        SetLowerBodyMask(&s.model, lower, 0.5f);
        // The two setters use different weights, 0.25 and 0.5, and a bone outside the chosen half
        // keeps 1.0 instead of being cleared to 0.
        EXPECT_FLOAT_EQ(upper->boneWeights[0], c.upper ? 0.25f : 1.0f) << c.name;
        EXPECT_FLOAT_EQ(lower->boneWeights[0], c.lower ? 0.5f : 1.0f) << c.name;
        EXPECT_FLOAT_EQ(upper->boneWeights[1], 1.0f) << c.name;
        FreeBoneMask(upper);
        FreeBoneMask(lower);
    }

    SkinnedModel s("Head", "Spine");
    BoneMask* mask = CreateBoneMask(&s.model);
    const char* names[] = {"Head", "Neck"};
    // Neck is not in this skeleton and is passed over; Spine is in the skeleton but not in the
    // list, so it keeps 1.0.
    SetBoneMaskByNames(&s.model, mask, names, 2, 0.0f);
    EXPECT_FLOAT_EQ(mask->boneWeights[0], 0.0f);
    EXPECT_FLOAT_EQ(mask->boneWeights[1], 1.0f);
    // Valid indices here are 0 and 1. One below and one past the end are both ignored.
    SetBoneMaskWeight(mask, -1, 0.3f);
    SetBoneMaskWeight(mask, 2, 0.3f);
    EXPECT_FLOAT_EQ(mask->boneWeights[1], 1.0f);
    // Each of these calls lacks a model, a mask, names or a count and must change nothing. Bone 0
    // was set to 0 before, so a stray write of 0.5 would show in the check that follows.
    SetBoneMaskByNames(nullptr, mask, names, 2, 0.5f);
    SetBoneMaskByNames(&s.model, nullptr, names, 2, 0.5f);
    SetBoneMaskByNames(&s.model, mask, nullptr, 2, 0.5f);
    SetBoneMaskByNames(&s.model, mask, names, 0, 0.5f);
    SetUpperBodyMask(nullptr, mask, 0.5f);
    SetLowerBodyMask(&s.model, nullptr, 0.5f);
    SetBoneMaskWeight(nullptr, 0, 0.5f);
    EXPECT_FLOAT_EQ(mask->boneWeights[0], 0.0f);
    FreeBoneMask(mask);
    FreeBoneMask(nullptr);

    ExtModel boneless{};
    // A model without bones still gets a mask, just an empty one that must be freed, while a null
    // model gets a null mask.
    BoneMask* empty = CreateBoneMask(&boneless);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->boneCount, 0);
    EXPECT_TRUE(empty->boneWeights.empty());
    SetUpperBodyMask(&boneless, empty, 0.5f);
    FreeBoneMask(empty);
    EXPECT_EQ(CreateBoneMask(nullptr), nullptr);
}
