// Extended glTF clips: loading from GLB bytes, and sampling on hand-built models (no window).
#include "view/ext_anim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ext_blend_fixture.h"
#include "ext_scene_fixture.h"
#include "support/log_capture.h"

using namespace ext_fixture;

namespace {

// With step 1 each value equals its own index, which lets the loading test work out from a
// position what a key must hold.
std::vector<float> Range(int n, float step = 1.0f) {
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i) v[i] = i * step;
    return v;
}

// A mesh with 3 morph targets on node 0, a plain node 1, and one unnamed clip.
std::vector<uint8_t> ClipScene(const char* weightsInterpolation) {
    // The channels written below are {sampler, node, path}, and node -1 stands for a channel
    // without a target node. The single weights channel becomes one channel per morph target when
    // loaded, so four written channels give six.
    GlbScene s = MorphScene(3);
    GlbNode plain;
    plain.name = "plain";
    s.nodes.push_back(plain);
    // Ten keys for three targets need 30 values. Cubic keys store an in-tangent, a value and an
    // out-tangent for each target, so they need 90.
    const bool cubic = std::string(weightsInterpolation) == "CUBICSPLINE";
    GlbAnimation a;
    a.samplers.push_back(Sampler(Range(10, 0.5f), Range(cubic ? 90 : 30), 1, weightsInterpolation));
    a.samplers.push_back(Sampler({0, 1}, {0, 0, 0, 10, 20, 30}, 3));
    // The second key is a quarter turn about z, since sin 45 and cos 45 are both about 0.7071.
    a.samplers.push_back(Sampler({0, 3}, {0, 0, 0, 1, 0, 0, 0.7071f, 0.7071f}, 4, "STEP"));
    a.samplers.push_back(Sampler({0, 1, 2, 3}, {1, 1, 1, 2, 2, 2}, 3));  // more keys than values
    a.channels = {{0, 0, "weights"}, {1, 1, "translation"}, {2, 1, "rotation"}, {3, -1, "scale"}};
    s.animations.push_back(a);
    GlbAnimation named;
    named.name = "named";
    // A name that glTF does not define; the loading test expects such a sampler to come out as
    // linear.
    named.samplers.push_back(Sampler({0, 0.25f}, {0, 0, 0, 1, 1, 1}, 3, "SOMETHING"));
    named.channels = {{0, 1, "scale"}};
    s.animations.push_back(named);
    return WriteGlb(s);
}

// The bytes may be a temporary that is gone once the call's statement ends, so the loaded clips
// must not point into them.
ExtAnimation* LoadClips(const std::vector<uint8_t>& glb, int32_t* count) {
    return LoadExtAnimationsFromMemory(glb.data(), static_cast<int32_t>(glb.size()), count);
}

}  // namespace

TEST(ExtClipLoading, WeightsChannelsExpandPerTarget) {
    for (const char* interpolation : {"LINEAR", "CUBICSPLINE"}) {
        StartLogCapture();
        // Starts at a value no load would give, so the check fails if the loader does not write
        // the count.
        int32_t count = -1;
        ExtAnimation* clips = LoadClips(ClipScene(interpolation), &count);
        ASSERT_NE(clips, nullptr) << interpolation;
        ASSERT_EQ(count, 2);
        const ExtAnimation& clip = clips[0];
        // A clip without a name is named after its index in the file.
        EXPECT_STREQ(clip.name, "anim_0");
        EXPECT_STREQ(clips[1].name, "named");
        ASSERT_EQ(clip.channelCount, 6) << interpolation;
        const bool cubic = std::string(interpolation) == "CUBICSPLINE";
        for (int t = 0; t < 3; ++t) {
            const ExtChannel& c = clip.channels[t];
            EXPECT_EQ(c.path, PATH_WEIGHTS);
            EXPECT_EQ(c.node, 0);
            EXPECT_EQ(c.morphTarget, t);
            ASSERT_EQ(c.keyCount, 10);
            EXPECT_EQ(c.interpolation, cubic ? INTERP_CUBIC : INTERP_LINEAR);
            // Key 4 of target t: values are their own index in the output.
            if (cubic) {
                // A cubic key spans 9 floats: three in-tangents, three values, three out-tangents.
                // For key 4 and target 1 that means positions 37, 40 and 43. Linear keys span 3,
                // so the same value sits at 4 x 3 + 1 = 13.
                EXPECT_FLOAT_EQ(c.keys[4].inTangent[0], 4 * 9 + t);
                EXPECT_FLOAT_EQ(c.keys[4].value[0], 4 * 9 + 3 + t);
                EXPECT_FLOAT_EQ(c.keys[4].outTangent[0], 4 * 9 + 6 + t);
            } else {
                EXPECT_FLOAT_EQ(c.keys[4].value[0], 4 * 3 + t);
            }
            EXPECT_FLOAT_EQ(c.keys[4].time, 2.0f);
        }
        // The written order is kept, so translation follows the three expanded weights channels.
        EXPECT_EQ(clip.channels[3].path, PATH_TRANSLATION);
        EXPECT_FLOAT_EQ(clip.channels[3].keys[1].value[2], 30.0f);
        // Every key has room for four components; a three-part path leaves the last at zero.
        EXPECT_FLOAT_EQ(clip.channels[3].keys[1].value[3], 0.0f);
        EXPECT_EQ(clip.channels[4].path, PATH_ROTATION);
        EXPECT_EQ(clip.channels[4].interpolation, INTERP_STEP);
        EXPECT_FLOAT_EQ(clip.channels[4].keys[1].value[3], 0.7071f);
        // A sampler with more key times than values gives only the keys its values cover.
        EXPECT_EQ(clip.channels[5].node, -1);
        EXPECT_EQ(clip.channels[5].keyCount, 2);
        // The longest channel sets the duration: the weights end at 9 x 0.5 = 4.5, the rotation at
        // 3.
        EXPECT_FLOAT_EQ(clip.duration, 4.5f);
        EXPECT_EQ(clips[1].channels[0].interpolation, INTERP_LINEAR);
        EXPECT_FLOAT_EQ(clips[1].duration, 0.25f);
        EXPECT_TRUE(LogContains("INFO: GLTF_EXT: Loaded animation 'anim_0' with 6 channels, duration=4.50s"));
        EXPECT_TRUE(LogContains("INFO: GLTF_EXT: Loaded animation 'named' with 1 channels, duration=0.25s"));
        StopLogCapture();
        // Channels may be released ahead of their clip. The count then reads zero, and freeing the
        // whole array afterwards must still work.
        FreeExtAnimationChannels(&clips[1]);
        EXPECT_EQ(clips[1].channelCount, 0);
        FreeExtAnimations(clips, count);
    }
}

// The count is set to 5 before each failing call, so a loader that returns early without clearing
// it is caught. Null data and zero length fail silently, while bytes that do not parse are logged.
TEST(ExtClipLoading, FailuresGiveNoClips) {
    StartLogCapture();
    int32_t count = 5;
    const uint8_t junk[] = "no model here";
    EXPECT_EQ(LoadExtAnimationsFromMemory(nullptr, 10, &count), nullptr);
    EXPECT_EQ(count, 0);
    count = 5;
    EXPECT_EQ(LoadExtAnimationsFromMemory(junk, 0, &count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(CapturedLogLines().empty());
    EXPECT_EQ(LoadExtAnimationsFromMemory(junk, sizeof junk, &count), nullptr);
    EXPECT_TRUE(LogContains("WARNING: GLTF_EXT: Failed to parse GLTF data for animations"));

    // A well-formed file without animations also gives null and a count of zero.
    std::vector<uint8_t> still = WriteGlb(MorphScene(1));
    count = 5;
    EXPECT_EQ(LoadClips(still, &count), nullptr);
    EXPECT_EQ(count, 0);

    // One sampler shared by many channels: keys are counted before anything is allocated.
    GlbScene shared = MorphScene(0);
    // All channels share one sampler, so the file stays small while the loaded keys multiply: 1001
    // channels x 1000 keys = 1,001,000 is refused. Trimmed to 1000 channels, exactly 1,000,000
    // keys, the same scene loads.
    GlbAnimation a;
    a.samplers.push_back(Sampler(Range(1000, 0.1f), std::vector<float>(3000, 0.0f), 3));
    for (int i = 0; i < 1001; ++i) a.channels.push_back({0, 0, "translation"});
    shared.animations.push_back(a);
    std::vector<uint8_t> many = WriteGlb(shared);
    count = 5;
    EXPECT_EQ(LoadClips(many, &count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(LogContains("WARNING: GLTF_EXT: Failed to load GLTF buffers for animations"));
    shared.animations[0].channels.resize(1000);
    std::vector<uint8_t> enough = WriteGlb(shared);
    ExtAnimation* clips = LoadClips(enough, &count);
    EXPECT_NE(clips, nullptr);
    EXPECT_EQ(count, 1);
    FreeExtAnimations(clips, count);
    // A null array is accepted whatever count comes with it.
    FreeExtAnimations(nullptr, 3);
    StopLogCapture();
}

namespace {

using blend_fixture::Key;

// Wraps the blend fixture's helper of the same name, which takes the node first and has no
// interpolation argument.
ExtChannel Channel(int32_t path, int32_t interpolation, std::vector<ExtKeyframe> keys, int32_t node = 0) {
    ExtChannel c = blend_fixture::Channel(node, path, std::move(keys));
    c.interpolation = interpolation;
    return c;
}

// Node 0 carries mesh 0 with two targets and a hand-made base shape of one vertex; node 1 has no mesh.
ExtModel SmallModel() {
    // Both nodes are roots, and node 1 rests at x = 1 so that its world matrix shows the
    // translation. The base vertex is at the origin, target 0 moves it along y and target 1 along
    // z, so each weight can be read straight from one coordinate of the morphed position.
    ExtModel m{};
    m.nodeCount = 2;
    m.nodes.resize(2);
    for (int i = 0; i < 2; ++i) {
        ExtNode& n = m.nodes[i];
        n.parent = -1;
        n.restRotation = {0, 0, 0, 1};
        n.restScale = {1, 1, 1};
        n.restTranslation = {static_cast<float>(i), 0, 0};
        n.translation = n.restTranslation;
        n.rotation = n.restRotation;
        n.scale = n.restScale;
        // An index of -1 means the node has no mesh.
        n.meshIndex = i == 0 ? 0 : -1;
    }
    m.meshCount = 1;
    m.meshes.resize(1);
    ExtMesh& e = m.meshes[0];
    e.morphTargetCount = 2;
    e.vertexCount = 1;
    e.weights = {0.5f, 0.0f};
    e.basePositions = {0, 0, 0};
    e.morphedPositions = {0, 0, 0};
    e.targets.resize(2);
    e.targets[0].positionDeltas = {0, 1, 0};
    e.targets[1].positionDeltas = {0, 0, 1};
    return m;
}

// The duration is given by hand and need not match the last key. The count is taken before the
// move, after which the parameter's size can no longer be relied on.
ExtAnimation Clip(float duration, std::vector<ExtChannel> channels) {
    ExtAnimation a{};
    a.duration = duration;
    a.channelCount = static_cast<int32_t>(channels.size());
    a.channels = std::move(channels);
    return a;
}

}  // namespace

// Key() takes the time first, then the components. Outside the keys the nearest one holds, without
// extrapolation, and an empty channel gives zero.
TEST(ExtKeyInterpolation, VectorKeys) {
    struct Case {
        const char* what;
        ExtChannel channel;
        float time;
        float x;
    };
    // The pair for the cubic case, sampled halfway at time 1. The values give 0.5 x 0 + 0.5 x 4 =
    // 2, and the out-tangent adds 0.125 x 1 x 2, the last factor being the gap between the keys,
    // so 2.25. Without that factor the result would be 2.125.
    ExtKeyframe cubicA = Key(0, 0), cubicB = Key(2, 4);
    cubicA.outTangent[0] = 1.0f;
    cubicB.inTangent[0] = 0.0f;
    // Comparisons with a NaN are false, so a search for the surrounding keys finds none, and the
    // result has to be settled separately.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In the case of near keys, 0.5 and 0.50005, plain blending at 0.50003 would give about 5.8.
    // The earlier key's 1 is expected instead, which avoids dividing by a tiny gap.
    const Case cases[] = {
        {"linear", Channel(PATH_TRANSLATION, INTERP_LINEAR, {Key(0, 0), Key(1, 10)}), 0.25f, 2.5f},
        {"step", Channel(PATH_TRANSLATION, INTERP_STEP, {Key(0, 0), Key(1, 10)}), 0.25f, 0.0f},
        {"before the first key", Channel(PATH_TRANSLATION, INTERP_LINEAR, {Key(1, 3), Key(2, 10)}), 0.5f, 3.0f},
        {"after the last key", Channel(PATH_TRANSLATION, INTERP_LINEAR, {Key(1, 3), Key(2, 10)}), 9.0f, 10.0f},
        {"keys 0.0001 apart use the earlier", Channel(PATH_TRANSLATION, INTERP_LINEAR, {Key(0.5f, 1), Key(0.50005f, 9), Key(1, 9)}), 0.50003f, 1.0f},
        {"one key", Channel(PATH_TRANSLATION, INTERP_LINEAR, {Key(1, 7)}), 0.0f, 7.0f},
        {"no keys", Channel(PATH_TRANSLATION, INTERP_LINEAR, {}), 0.0f, 0.0f},
        {"cubic: Hermite with tangents times the gap", Channel(PATH_TRANSLATION, INTERP_CUBIC, {cubicA, cubicB}), 1.0f, 2.25f},
        {"a time that is not a number uses the first key", Channel(PATH_TRANSLATION, INTERP_LINEAR, {Key(0, 5), Key(1, 10)}), nan, 5.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(InterpolateVec3Keys(&c.channel, c.time).x, c.x, 1e-5f) << c.what;
    EXPECT_FLOAT_EQ(InterpolateVec3Keys(nullptr, 1.0f).x, 0.0f);
}

TEST(ExtKeyInterpolation, RotationKeysSlerpValuesOnly) {
    const float s = std::sqrt(0.5f);
    // The first key is no rotation, the second a half turn about z. Halfway is a quarter turn, so
    // z and w are both about 0.7071.
    ExtKeyframe a = Key(0, 0, 0, 0, 1), b = Key(1, 0, 0, 1, 0);
    // If the tangents were used, they would push x far from the zero checked below.
    a.outTangent[0] = b.inTangent[0] = 50.0f;  // ignored
    for (int32_t interpolation : {INTERP_LINEAR, INTERP_CUBIC}) {
        ExtChannel c = Channel(PATH_ROTATION, interpolation, {a, b});
        Quaternion q = InterpolateQuatKeys(&c, 0.5f);
        EXPECT_NEAR(q.x, 0.0f, 1e-5f);
        EXPECT_NEAR(q.z, s, 1e-4f);
        EXPECT_NEAR(q.w, std::cos(0.7853982f), 1e-4f);
    }
    ExtChannel step = Channel(PATH_ROTATION, INTERP_STEP, {a, b});
    // A step channel holds the earlier key right up to the next one, so at 0.9 there is still no
    // rotation.
    EXPECT_FLOAT_EQ(InterpolateQuatKeys(&step, 0.9f).w, 1.0f);
    ExtChannel none = Channel(PATH_ROTATION, INTERP_LINEAR, {});
    // An empty rotation channel gives the identity, w = 1, since a zero quaternion is not a
    // rotation.
    EXPECT_FLOAT_EQ(InterpolateQuatKeys(&none, 0.5f).w, 1.0f);
    EXPECT_FLOAT_EQ(InterpolateQuatKeys(&step, 5.0f).z, 1.0f);
}

// The clip's single channel has x equal to the time, so the posed x reads back the wrapped time
// directly.
TEST(ExtClipSampling, TimeWrapsIntoTheClip) {
    struct Case {
        float time;
        float at;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Time 5 in a clip of 2 wraps to 1, and -0.5 counts back from the end to 1.5. Positive
    // multiples of the duration, 2 and 4, show the last key instead of jumping to the start, while
    // -2 gives 0. Infinite times fall back to 0.
    const Case cases[] = {{5.0f, 1.0f}, {-0.5f, 1.5f}, {2.0f, 2.0f}, {4.0f, 2.0f}, {-2.0f, 0.0f},
                          {0.75f, 0.75f}, {inf, 0.0f}, {-inf, 0.0f}};
    ExtAnimation clip = Clip(2.0f, {Channel(PATH_TRANSLATION, INTERP_LINEAR, {Key(0, 0), Key(2, 2)})});
    for (const Case& c : cases) {
        ExtModel m = SmallModel();
        SampleExtAnimation(&m, &clip, c.time);
        EXPECT_NEAR(m.nodes[0].translation.x, c.at, 1e-5f) << "time " << c.time;
    }
    // A clip far shorter than the float spacing of the running time still ends.
    ExtAnimation tiny = Clip(1e-6f, {Channel(PATH_TRANSLATION, INTERP_LINEAR, {Key(0, 0), Key(1e-6f, 1)})});
    // Floats near 3e9 are 256 apart, so subtracting 1e-6 again and again would never change the
    // time and such a loop would not end. Only a finite result is required here.
    ExtModel m = SmallModel();
    SampleExtAnimation(&m, &tiny, 3.0e9f);
    EXPECT_TRUE(std::isfinite(m.nodes[0].translation.x));
    // A null model or a null clip must simply return.
    SampleExtAnimation(nullptr, &tiny, 1.0f);
    SampleExtAnimation(&m, nullptr, 1.0f);
}

TEST(ExtClipSampling, PosesNodesAndWeights) {
    // At 0.5 the plain blend gives 0.5. The tangent of 40 set below would add 0.125 x 40 = 5 if it
    // were used.
    ExtChannel weight1 = Channel(PATH_WEIGHTS, INTERP_CUBIC, {Key(0, 0), Key(1, 1)});
    weight1.morphTarget = 1;
    weight1.keys[0].outTangent[0] = 40.0f;  // cubic weights ignore tangents
    // This and the next three channels have nowhere valid to write: target 2 in a mesh with
    // targets 0 and 1, a node without a mesh, an unknown path, and node 7 of two. Sampling has to
    // skip them and still apply the scale channel after them.
    ExtChannel beyond = Channel(PATH_WEIGHTS, INTERP_LINEAR, {Key(0, 9)});
    beyond.morphTarget = 2;
    ExtChannel meshless = Channel(PATH_WEIGHTS, INTERP_LINEAR, {Key(0, 9)}, 1);
    ExtChannel unknown = Channel(PATH_UNKNOWN, INTERP_LINEAR, {Key(0, 9)});
    ExtChannel noNode = Channel(PATH_SCALE, INTERP_LINEAR, {Key(0, 9)}, 7);
    ExtChannel scale = Channel(PATH_SCALE, INTERP_LINEAR, {Key(0, 1, 1, 1), Key(1, 3, 3, 3)}, 1);
    ExtAnimation clip = Clip(1.0f, {weight1, beyond, meshless, unknown, noNode, scale});

    ExtModel m = SmallModel();
    // Leftovers that no channel of the clip drives. Sampling starts by putting every node back to
    // its rest pose, so they must disappear.
    m.nodes[0].translation = {5, 5, 5};  // an earlier pose
    m.nodes[1].rotation = {1, 0, 0, 0};
    SampleExtAnimation(&m, &clip, 0.5f);
    EXPECT_FLOAT_EQ(m.nodes[0].translation.x, 0.0f);  // back at rest
    EXPECT_FLOAT_EQ(m.nodes[0].scale.x, 1.0f);
    EXPECT_FLOAT_EQ(m.nodes[1].rotation.w, 1.0f);
    EXPECT_FLOAT_EQ(m.nodes[1].scale.y, 2.0f);
    // In raylib's matrix m5 is the y scale and m12 the x translation: the sampled 2 and the rest
    // position 1.
    EXPECT_FLOAT_EQ(m.nodes[1].worldMatrix.m5, 2.0f);  // matrices follow
    EXPECT_FLOAT_EQ(m.nodes[1].worldMatrix.m12, 1.0f);
    // Weight 0 is not driven and keeps its value; weight 1 is linear despite its tangents.
    EXPECT_FLOAT_EQ(m.meshes[0].weights[0], 0.5f);
    // Halfway between 0 and 1 with no tangent added.
    EXPECT_FLOAT_EQ(m.meshes[0].weights[1], 0.5f);
    // The morph is applied: 0.5 x (0, 1, 0) + 0.5 x (0, 0, 1).
    EXPECT_FLOAT_EQ(m.meshes[0].morphedPositions[1], 0.5f);
    EXPECT_FLOAT_EQ(m.meshes[0].morphedPositions[2], 0.5f);
}

// The frame follows the share of the duration: 1.5 / 2 x 120 = 90. A duration of zero falls back
// to 60 keyframes a second, so 30 frames last 0.5 s and time 0.5 is back at frame 0.
TEST(ExtModelAnimation, RaylibFrameFollowsTheClip) {
    struct Case {
        int keyframes;
        float duration;
        float time;
        int frame;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Unlike clip sampling, a time equal to the duration gives frame 0, not the last one. A
    // negative time wraps from the end, so -0.5 becomes 1.5 and frame 90. A NaN time or an
    // animation without keyframes gives 0.
    const Case cases[] = {
        {120, 2.0f, 1.5f, 90}, {120, 2.0f, 2.0f, 0},  {120, 2.0f, 0.0f, 0},   {120, 0.0f, 1.5f, 90},
        {30, 0.0f, 1.0f, 0},   {30, 0.0f, 0.5f, 0},   {120, 2.0f, -0.5f, 90}, {120, 2.0f, 1e30f, 0},
        {120, 2.0f, nan, 0},   {0, 2.0f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        const int frame = ExtAnimationFrame(c.keyframes, c.duration, c.time);
        EXPECT_EQ(frame, c.frame) << c.keyframes << " frames, " << c.duration << " s, at " << c.time;
    }
    // Frames far beyond int still land on a keyframe.
    const int frame = ExtAnimationFrame(7, 1e-30f, 1.0f);
    // Only the range is checked, because at this size rounding leaves no meaningful exact frame.
    // Converting a float beyond int's range is undefined in C++, so the frame has to be brought
    // into range before the cast.
    EXPECT_GE(frame, 0);
    EXPECT_LT(frame, 7);
}

// The clips take precedence over raylib's animations when both are given. Without clips the
// duration comes from the keyframes, 90 / 60 = 1.5, and the name from the animation. An index
// outside the model's one animation gives 0 or "unknown".
TEST(ExtModelAnimation, QueriesOnClipsAndRaylibAnimations) {
    ExtAnimation clips[1] = {Clip(2.5f, {})};
    std::snprintf(clips[0].name, sizeof clips[0].name, "flow");
    ModelAnimation anims[1] = {};
    std::snprintf(anims[0].name, sizeof anims[0].name, "sway");
    anims[0].keyframeCount = 90;
    // The model only borrows the local array, so nothing here is to be unloaded.
    ExtModel m{};
    m.animations = anims;
    m.animationCount = 1;
    EXPECT_EQ(GetExtAnimCount(&m), 1);
    EXPECT_EQ(GetExtAnimCount(nullptr), 0);
    EXPECT_FLOAT_EQ(GetExtAnimationDuration(&m, clips, 0), 2.5f);
    EXPECT_FLOAT_EQ(GetExtAnimationDuration(&m, nullptr, 0), 1.5f);
    EXPECT_FLOAT_EQ(GetExtAnimationDuration(&m, nullptr, 1), 0.0f);
    EXPECT_FLOAT_EQ(GetExtAnimationDuration(nullptr, nullptr, 0), 0.0f);
    EXPECT_STREQ(GetExtAnimationName(&m, clips, 0), "flow");
    EXPECT_STREQ(GetExtAnimationName(&m, nullptr, 0), "sway");
    EXPECT_STREQ(GetExtAnimationName(&m, nullptr, 1), "unknown");
    EXPECT_STREQ(GetExtAnimationName(nullptr, nullptr, -1), "unknown");
    EXPECT_STREQ(ExtChannelPathName(PATH_WEIGHTS), "WEIGHTS");
    EXPECT_STREQ(ExtChannelPathName(PATH_UNKNOWN), "UNKNOWN");
    EXPECT_STREQ(ExtInterpolationName(INTERP_CUBIC), "CUBIC");
    // A value outside the known modes must give a printable name as well.
    EXPECT_STREQ(ExtInterpolationName(9), "UNKNOWN");
    // A skeleton that does not match the animation is not posed.
    m.animations = anims;
    // The zeroed animation has no pose data, so these calls pass by returning without reading any.
    // They also cover missing clips, a negative index and a null model.
    UpdateExtModelAnimation(&m, clips, 0, 1.0f);
    UpdateExtModelFirstAnimation(&m, nullptr, 1.0f);
    UpdateExtModelAnimation(&m, nullptr, -1, 1.0f);
    UpdateExtModelAnimation(nullptr, clips, 0, 1.0f);
}
