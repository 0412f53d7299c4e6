// Cross-fades and layers work on raylib's skeleton (bind pose, bone matrices) and on the glTF nodes.
#include "view/ext_blend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "raymath.h"

namespace {

// Mixes animations in three ways: a cross-fade of two clips, one additive layer, and a stack of
// layers with optional bone masks. Bones are blended from raylib keyframe poses into the model's
// bone matrices; the cross-fade and the single layer also blend node transforms from the glTF
// channels and rebuild the node matrices. BlendExtAnimationLayer adds to the pose the model
// already holds, so the model has to be posed afresh before each round or the motion piles up.
// Masks are heap objects that scale a layer per bone and are used only by
// UpdateExtAnimationLayers.
constexpr Quaternion kIdentity = {0, 0, 0, 1};

// The integer part of t x 60, wrapped into the frame count (which is above 0).
int FrameAt(float time, int frameCount) {
    // With 40 frames, time 1.0 is frame 60 and wraps to 20; time -0.125 truncates to -7 and wraps
    // to 33.
    double frame = std::trunc(static_cast<double>(time) * 60.0);
    if (!std::isfinite(frame)) return 0;
    frame = std::fmod(frame, static_cast<double>(frameCount));
    if (frame < 0.0) frame += frameCount;
    return std::min(static_cast<int>(frame), frameCount - 1);
}

// Must hold before keyframePoses is indexed; it also ensures that frame 0 exists, which the
// additive layers use as their reference.
bool HasPoses(const ModelAnimation& anim) { return anim.keyframeCount > 0 && anim.boneCount > 0 && anim.keyframePoses; }

Matrix PoseMatrix(const Transform& t) { return ExtLocalMatrix(t.translation, t.rotation, t.scale); }

// q x r^-1, with r^-1 the conjugate over the squared length (r itself at length 0).
Quaternion RotationDelta(Quaternion q, Quaternion r) {
    // The result is the turn that leads from r to q, and the identity when both are equal.
    // Dividing by the squared length keeps it a true inverse for quaternions that are not of unit
    // length.
    const float len2 = r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w;
    const Quaternion inverse = len2 == 0.0f ? r : Quaternion{-r.x / len2, -r.y / len2, -r.z / len2, r.w / len2};
    return QuaternionMultiply(q, inverse);
}

// Weight 0 gives no rotation and 1 the full one; half of a 90 degree turn is 45 degrees.
Quaternion WeightedRotation(Quaternion d, float w) { return QuaternionSlerp(kIdentity, d, w); }

// Blends the parts separately, before a matrix is built, so that the rotation stays a rotation
// between the two poses. Factor 0 gives a, 1 gives b.
Transform BlendPoses(const Transform& a, const Transform& b, float f) {
    return Transform{Vector3Lerp(a.translation, b.translation, f), QuaternionSlerp(a.rotation, b.rotation, f),
                     Vector3Lerp(a.scale, b.scale, f)};
}

// Weights channels are rejected along with bad node indices, so the node blends in this file leave
// morph weights alone.
bool IsNodeChannel(const ExtChannel& c, const ExtModel* model) {
    return c.node >= 0 && c.node < model->nodeCount && c.path >= PATH_TRANSLATION && c.path <= PATH_SCALE;
}

void ResetNodesToRest(ExtModel* model) {
    for (ExtNode& n : model->nodes) {
        n.translation = n.restTranslation;
        n.rotation = n.restRotation;
        n.scale = n.restScale;
    }
}

int ChannelCount(const ExtAnimation& clip) {
    return std::min(clip.channelCount, static_cast<int32_t>(clip.channels.size()));
}

// Steps 2.1 and 2.3 of the cross-fade: the blend of a and b at every bone both animations have.
void WriteCrossFadeBones(Model& m, const ModelAnimation& a, int frameA, const ModelAnimation& b, int frameB, float f,
                         bool bindPose) {
    // The smallest of the three counts keeps the index valid in the skeleton and both animations;
    // bones beyond it are not written.
    const int bound = std::min({m.skeleton.boneCount, a.boneCount, b.boneCount});
    const bool matrices = m.meshCount > 0 && m.boneMatrices;
    for (int i = 0; i < bound; ++i) {
        const Transform blend = BlendPoses(a.keyframePoses[frameA][i], b.keyframePoses[frameB][i], f);
        if (bindPose && m.skeleton.bindPose) m.skeleton.bindPose[i] = blend;
        if (matrices) m.boneMatrices[i] = PoseMatrix(blend);
    }
}

}  // namespace

// Factor 0 stands for clip A and 1 for clip B; values outside that range are clamped.
void CrossFadeExtAnimations(ExtModel* model, const ExtAnimation* clips, int32_t clipA, float timeA, int32_t clipB,
                            float timeB, float factor) {
    if (!model) return;
    const float f = std::clamp(factor, 0.0f, 1.0f);
    int32_t a = clipA, b = clipB;
    Model& m = model->model;
    if (model->animations && model->animationCount > 0) {
        // An index out of range becomes 0, and the corrected index also selects the glTF clip
        // further down. Without raylib animations the caller's indices are used as given, so they
        // must lie inside clips.
        a = clipA >= 0 && clipA < model->animationCount ? clipA : 0;
        b = clipB >= 0 && clipB < model->animationCount ? clipB : 0;
        const ModelAnimation& animA = model->animations[a];
        const ModelAnimation& animB = model->animations[b];
        if (animA.keyframeCount > 0) {
            const int frameA = FrameAt(timeA, animA.keyframeCount);
            // When either animation lacks poses there is no bone blend, and animation A plays
            // alone.
            const bool blend = HasPoses(animA) && HasPoses(animB);
            const int frameB = animB.keyframeCount > 0 ? FrameAt(timeB, animB.keyframeCount) : 0;
            if (blend) WriteCrossFadeBones(m, animA, frameA, animB, frameB, f, true);
            // raylib reads poses for every bone of the skeleton.
            if (IsModelAnimationValid(m, animA)) UpdateModelAnimation(m, animA, static_cast<float>(frameA));
            // UpdateModelAnimation has just set the bone matrices for A's frame alone, so the
            // blend is written over them again. Without this second pass the matrices would show
            // no trace of B.
            if (blend) WriteCrossFadeBones(m, animA, frameA, animB, frameB, f, false);
        }
    }
    // A negative clip would index before the caller's array.
    if (!clips || model->nodeCount <= 0 || a < 0 || b < 0) return;
    ResetNodesToRest(model);
    const float g = 1.0f - f;
    // The first pass writes A's share into the nodes and the second adds B's to it, so the two
    // loops cannot be swapped.
    for (int i = 0; i < ChannelCount(clips[a]); ++i) {
        const ExtChannel& c = clips[a].channels[i];
        if (!IsNodeChannel(c, model)) continue;
        ExtNode& n = model->nodes[c.node];
        if (c.path == PATH_ROTATION) {
            n.rotation = WeightedRotation(InterpolateQuatKeys(&c, timeA), g);
        } else {
            const Vector3 v = InterpolateVec3Keys(&c, timeA);
            // Scale fades towards 1, not 0. With A at 2, B at 3 and f = 0.25 this gives 1.75, and
            // the second pass adds (3 - 1) x 0.25 for 2.25, the plain mix of both.
            if (c.path == PATH_SCALE) n.scale = Vector3{v.x * g + f, v.y * g + f, v.z * g + f};
            if (c.path == PATH_TRANSLATION) n.translation = Vector3Scale(v, g);
        }
    }
    for (int i = 0; i < ChannelCount(clips[b]); ++i) {
        const ExtChannel& c = clips[b].channels[i];
        if (!IsNodeChannel(c, model)) continue;
        ExtNode& n = model->nodes[c.node];
        if (c.path == PATH_ROTATION) {
            n.rotation = QuaternionSlerp(n.rotation, InterpolateQuatKeys(&c, timeB), f);
        } else {
            const Vector3 v = InterpolateVec3Keys(&c, timeB);
            if (c.path == PATH_SCALE) n.scale = Vector3Add(n.scale, Vector3Scale(Vector3SubtractValue(v, 1.0f), f));
            if (c.path == PATH_TRANSLATION) n.translation = Vector3Add(n.translation, Vector3Scale(v, f));
        }
    }
    UpdateExtNodeMatrices(model);
}

void BlendExtAnimationLayer(ExtModel* model, const ExtAnimation* clips, int32_t clip, float time, float weight) {
    // The negated test also turns away a NaN weight. Weights this small would not show, so the
    // model is left untouched.
    if (!model || !(weight > 0.001f)) return;
    const float w = std::min(weight, 1.0f);
    Model& m = model->model;
    const bool hasClip = model->animations && clip >= 0 && clip < model->animationCount;
    if (hasClip && m.meshCount > 0 && m.boneMatrices && HasPoses(model->animations[clip])) {
        const ModelAnimation& anim = model->animations[clip];
        const int frame = FrameAt(time, anim.keyframeCount);
        const int bound = std::min(m.skeleton.boneCount, anim.boneCount);
        for (int j = 0; j < bound; ++j) {
            // Frame 0 is the reference: only the change since then is layered on, so a clip
            // standing at its first frame adds nothing.
            const Transform& rest = anim.keyframePoses[0][j];
            const Transform& cur = anim.keyframePoses[frame][j];
            const Quaternion rotation = WeightedRotation(RotationDelta(cur.rotation, rest.rotation), w);
            const Vector3 translation = Vector3Scale(Vector3Subtract(cur.translation, rest.translation), w);
            // Scale is layered as a ratio: 1.5 over a reference of 1.0 at weight 0.5 multiplies by
            // 1.25.
            const Vector3 scale = {(cur.scale.x / rest.scale.x - 1.0f) * w + 1.0f,
                                   (cur.scale.y / rest.scale.y - 1.0f) * w + 1.0f,
                                   (cur.scale.z / rest.scale.z - 1.0f) * w + 1.0f};
            // With raymath's order the left matrix acts first, so the delta is applied after the
            // pose already present.
            m.boneMatrices[j] = MatrixMultiply(m.boneMatrices[j], ExtLocalMatrix(translation, rotation, scale));
        }
    }
    if (!clips || model->nodeCount <= 0 || !hasClip) return;
    for (int i = 0; i < ChannelCount(clips[clip]); ++i) {
        const ExtChannel& c = clips[clip].channels[i];
        if (!IsNodeChannel(c, model)) continue;
        ExtNode& n = model->nodes[c.node];
        if (c.path == PATH_ROTATION) {
            // The channel's value at time 0 plays the part that frame 0 plays for the bones.
            const Quaternion start = InterpolateQuatKeys(&c, 0.0f), now = InterpolateQuatKeys(&c, time);
            n.rotation = QuaternionMultiply(n.rotation, WeightedRotation(RotationDelta(now, start), w));
            continue;
        }
        const Vector3 start = InterpolateVec3Keys(&c, 0.0f), now = InterpolateVec3Keys(&c, time);
        if (c.path == PATH_TRANSLATION) {
            n.translation = Vector3Add(n.translation, Vector3Scale(Vector3Subtract(now, start), w));
        } else {
            // Each axis is checked by itself: a start scale of 0.001 or less leaves that axis
            // unchanged instead of dividing by it.
            if (start.x > 0.001f) n.scale.x *= (now.x / start.x - 1.0f) * w + 1.0f;
            if (start.y > 0.001f) n.scale.y *= (now.y / start.y - 1.0f) * w + 1.0f;
            if (start.z > 0.001f) n.scale.z *= (now.z / start.z - 1.0f) * w + 1.0f;
        }
    }
    UpdateExtNodeMatrices(model);
}

// Layer 0 is the base: only its clip and time are read, while its weight, mode and mask have no
// effect. Later layers are applied in array order, each on the result of the ones before.
void UpdateExtAnimationLayers(ExtModel* model, const ExtAnimation* clips, const ExtAnimationLayer* layers,
                              int32_t layerCount) {
    if (!model || !layers || layerCount < 1) return;
    // The base layer plays its clip and raylib animation as one clip would.
    UpdateExtModelAnimation(model, clips, layers[0].clip, layers[0].time);
    Model& m = model->model;
    // The layers above the base change bone matrices only; the glTF nodes keep the pose of the
    // base layer.
    if (!model->animations || m.meshCount <= 0 || !m.boneMatrices) return;
    for (int32_t l = 1; l < layerCount; ++l) {
        const ExtAnimationLayer& layer = layers[l];
        if (!(layer.weight > 0.001f) || layer.clip < 0 || layer.clip >= model->animationCount) continue;
        const ModelAnimation& anim = model->animations[layer.clip];
        if (!HasPoses(anim)) continue;
        const int frame = FrameAt(layer.time, anim.keyframeCount);
        const int bound = std::min(m.skeleton.boneCount, anim.boneCount);
        const BoneMask* mask = layer.mask;
        for (int j = 0; j < bound; ++j) {
            // Without a mask, or for a bone the mask does not reach, the layer's own weight counts
            // in full. Otherwise both multiply: a mask of 0.5 and a layer of 0.8 give 0.4.
            const bool masked = mask && !mask->boneWeights.empty() && j < mask->boneCount &&
                                j < static_cast<int>(mask->boneWeights.size());
            const float bw = masked ? mask->boneWeights[j] * layer.weight : layer.weight;
            if (!(bw > 0.001f)) continue;
            const Transform& cur = anim.keyframePoses[frame][j];
            if (layer.mode == LAYER_ADDITIVE) {
                const Transform& rest = anim.keyframePoses[0][j];
                // The delta carries translation and rotation from frame 0; its scale is fixed at
                // 1, so scaling in an additive layer has no effect here.
                const Matrix delta =
                    ExtLocalMatrix(Vector3Scale(Vector3Subtract(cur.translation, rest.translation), bw),
                                   WeightedRotation(RotationDelta(cur.rotation, rest.rotation), bw), Vector3{1, 1, 1});
                m.boneMatrices[j] = MatrixMultiply(m.boneMatrices[j], delta);
            } else {
                const Matrix p = PoseMatrix(cur);
                Matrix& bone = m.boneMatrices[j];
                // Walks both matrices as 16 floats from their first member. As both have the same
                // layout, equal positions match: 2 under 4 at weight 0.25 becomes 2.5, and weight
                // 1 replaces the bone entirely.
                float* out = &bone.m0;
                const float* in = &p.m0;
                for (int e = 0; e < 16; ++e) out[e] = out[e] * (1.0f - bw) + in[e] * bw;
            }
        }
    }
}

// A new mask has weight 1 for every bone and therefore changes nothing until weights are set. The
// caller owns it and releases it with FreeBoneMask.
BoneMask* CreateBoneMask(const ExtModel* model) {
    if (!model) return nullptr;
    const int32_t count = std::max(model->model.skeleton.boneCount, 0);
    return new BoneMask{count, std::vector<float>(static_cast<size_t>(count), 1.0f)};
}

// Bones outside the mask are ignored silently, which lets the name-based setters pass on any index
// they find.
void SetBoneMaskWeight(BoneMask* mask, int32_t bone, float weight) {
    if (!mask || bone < 0 || bone >= mask->boneCount || bone >= static_cast<int32_t>(mask->boneWeights.size())) return;
    mask->boneWeights[bone] = weight;
}

// Names must match exactly, including case. Only the first bone of a name is set, unknown names
// are skipped, and other bones keep their weights.
void SetBoneMaskByNames(const ExtModel* model, BoneMask* mask, const char* const* names, int32_t nameCount,
                        float weight) {
    if (!model || !mask || !names || nameCount < 1 || !model->model.skeleton.bones) return;
    const ModelSkeleton& skeleton = model->model.skeleton;
    for (int32_t n = 0; n < nameCount; ++n) {
        if (!names[n]) continue;
        for (int i = 0; i < skeleton.boneCount; ++i) {
            if (std::strcmp(skeleton.bones[i].name, names[n]) == 0) {
                SetBoneMaskWeight(mask, i, weight);
                break;
            }
        }
    }
}

namespace {

// The spellings are listed because strstr respects case. A word counts anywhere in a bone name, so
// "arm" also finds "forearm".
const char* const kUpperBodyWords[] = {
    "spine", "chest", "shoulder", "arm", "hand", "finger", "head", "neck", "clavicle",
    "Spine", "Chest", "Shoulder", "Arm", "Hand", "Finger", "Head", "Neck", "Clavicle",
    "SPINE", "CHEST", "SHOULDER", "ARM", "HAND", "FINGER", "HEAD", "NECK", "CLAVICLE",
};

const char* const kLowerBodyWords[] = {
    "hip", "pelvis", "thigh", "leg", "knee", "shin", "calf", "foot", "toe", "ankle",
    "Hip", "Pelvis", "Thigh", "Leg", "Knee", "Shin", "Calf", "Foot", "Toe", "Ankle",
    "HIP", "PELVIS", "THIGH", "LEG", "KNEE", "SHIN", "CALF", "FOOT", "TOE", "ANKLE",
};

// The array length is deduced, so words can be added to a list without changing a count. A bone is
// set once, at its first matching word; bones that match none keep their weight.
template <size_t N>
void SetBonesNamedLike(const ExtModel* model, BoneMask* mask, float weight, const char* const (&words)[N]) {
    if (!model || !mask) return;
    const ModelSkeleton& skeleton = model->model.skeleton;
    if (skeleton.boneCount <= 0 || !skeleton.bones) return;
    const int bound = std::min(skeleton.boneCount, mask->boneCount);
    for (int i = 0; i < bound; ++i) {
        for (const char* word : words) {
            if (std::strstr(skeleton.bones[i].name, word)) {
                SetBoneMaskWeight(mask, i, weight);
                break;
            }
        }
    }
}

}  // namespace

// To keep a layer off the upper body, call this with weight 0 on a new mask: the matching bones
// drop to 0 and the rest stay at 1.
void SetUpperBodyMask(const ExtModel* model, BoneMask* mask, float weight) {
    SetBonesNamedLike(model, mask, weight, kUpperBodyWords);
}

void SetLowerBodyMask(const ExtModel* model, BoneMask* mask, float weight) {
    SetBonesNamedLike(model, mask, weight, kLowerBodyWords);
}

// Null is accepted, as delete ignores it. Layers hold plain pointers to masks, so none may be used
// with this mask afterwards.
void FreeBoneMask(BoneMask* mask) { delete mask; }
