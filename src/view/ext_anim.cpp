// Extended glTF clips: loading channels from cgltf, key interpolation and sampling onto a model.
#include "view/ext_anim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "assets/gltf_check.h"
#include "assets/model_cache.h"
#include "cgltf.h"
#include "raymath.h"

namespace {

// Turns the animation channels of a glTF file into clips of keyframes and poses a model from them
// at a given time. Loading measures the channels with ShapeOf first, so that too many keys are
// refused before clip memory is taken, and FillChannel then copies the keys; a weights channel
// becomes one clip channel per morph target. Sampling wraps the time, returns the nodes to rest,
// writes the interpolated values, and finally rebuilds node matrices and morphs. The caller owns
// the clip array and gives it back through FreeExtAnimations. A raylib animation of the same index
// is advanced from the same time.
struct ChannelShape {
    int32_t slots;      // channels the glTF channel fills
    int32_t targets;    // T of a weights channel, else 1
    int32_t keyCount;
    int32_t components;
    int32_t path;
    int32_t interpolation;
};

int32_t MapPath(cgltf_animation_path_type path) {
    switch (path) {
        case cgltf_animation_path_type_translation: return PATH_TRANSLATION;
        case cgltf_animation_path_type_rotation: return PATH_ROTATION;
        case cgltf_animation_path_type_scale: return PATH_SCALE;
        case cgltf_animation_path_type_weights: return PATH_WEIGHTS;
        default: return PATH_UNKNOWN;
    }
}

int32_t MapInterpolation(cgltf_interpolation_type type) {
    if (type == cgltf_interpolation_type_step) return INTERP_STEP;
    if (type == cgltf_interpolation_type_cubic_spline) return INTERP_CUBIC;
    return INTERP_LINEAR;
}

// Slots, targets and keys of a glTF channel; keys never outnumber what the output holds.
ChannelShape ShapeOf(const cgltf_animation_channel& ch) {
    // Without a complete sampler these defaults are returned: zero slots, so the channel adds
    // nothing to the clip or to the key total.
    ChannelShape s{0, 1, 0, 3, MapPath(ch.target_path), INTERP_LINEAR};
    const cgltf_animation_sampler* sampler = ch.sampler;
    if (!sampler || !sampler->input || !sampler->output) return s;
    s.interpolation = MapInterpolation(sampler->interpolation);
    s.components = s.path == PATH_ROTATION ? 4 : 3;
    const long long input = static_cast<long long>(sampler->input->count);
    const long long output = static_cast<long long>(sampler->output->count);
    // A cubic key takes three output elements: in-tangent, value and out-tangent.
    const long long perKey = s.interpolation == INTERP_CUBIC ? 3 : 1;
    long long targets = 1;
    if (s.path == PATH_WEIGHTS) {
        // The output of a weights channel holds one scalar per target and key, so the target count
        // follows by division: 60 scalars over 10 cubic keys give 60 / 10 / 3 = 2. An empty input
        // is divided by 1 instead of 0.
        targets = output / std::max(input, 1LL) / perKey;
        targets = std::max(targets, 1LL);
    }
    // The cap is one above the key limit. A slot counts as at least one key, so a channel that
    // reaches the cap still makes CountClipKeys refuse the file, while the value fits 32 bits.
    s.targets = static_cast<int32_t>(std::min(targets, EXT_MAX_CLIP_KEYS + 1));
    s.slots = s.path == PATH_WEIGHTS ? s.targets : 1;
    // An output that is too short drops the trailing keys: 5 times with 12 cubic translation
    // elements leave min(5, 12 / 3) = 4 keys.
    s.keyCount = static_cast<int32_t>(std::min(input, output / (perKey * s.targets)));
    return s;
}

// Writes one glTF channel into consecutive clip channels. The slot index is carried from call to
// call by the loader, and clip.channels must already have channelCount entries.
void FillChannel(ExtAnimation& clip, int32_t& slot, const cgltf_data* data, const cgltf_animation_channel& ch,
                 const ChannelShape& s) {
    const cgltf_animation_sampler* sampler = ch.sampler;
    // The pointer difference is the node's index in the file, which is later used to index
    // model->nodes. Channels marked -1 are skipped when sampling.
    const int32_t node = ch.target_node ? static_cast<int32_t>(ch.target_node - data->nodes) : -1;
    std::vector<float> input(static_cast<size_t>(s.keyCount), 0.0f);
    std::vector<float> output;
    if (s.keyCount > 0) {
        cgltf_accessor_unpack_floats(sampler->input, input.data(), input.size());
        const size_t perElement = s.path == PATH_WEIGHTS ? 1 : static_cast<size_t>(s.components);
        // Covers the whole output accessor, not just the keys kept. The zero fill makes anything
        // the unpack leaves unwritten read as 0.
        output.assign(sampler->output->count * perElement, 0.0f);
        cgltf_accessor_unpack_floats(sampler->output, output.data(), output.size());
    }
    const bool cubic = s.interpolation == INTERP_CUBIC;
    for (int32_t t = 0; t < s.slots && slot < clip.channelCount; ++t, ++slot) {
        ExtChannel& c = clip.channels[slot];
        c.node = node;
        c.path = s.path;
        c.interpolation = s.interpolation;
        c.morphTarget = s.path == PATH_WEIGHTS ? t : 0;
        c.keyCount = s.keyCount;
        // Value-initialised keys keep unused parts at zero: the tangents of keys that are not
        // cubic and the fourth value of vectors.
        c.keys.assign(static_cast<size_t>(s.keyCount), ExtKeyframe{});
        for (int32_t k = 0; k < s.keyCount; ++k) {
            ExtKeyframe& key = c.keys[k];
            key.time = input[k];
            // The duration ends up as the latest key time of all channels in the clip; the loader
            // starts it at 0.
            if (key.time > clip.duration) clip.duration = key.time;
            if (s.path == PATH_WEIGHTS) {
                const size_t T = static_cast<size_t>(s.targets);
                if (cubic) {
                    // Each key stores T in-tangents, then T values, then T out-tangents. With T =
                    // 2, key 1 and target 0 the three reads are at 6, 8 and 10.
                    key.inTangent[0] = output[k * 3 * T + t];
                    key.value[0] = output[k * 3 * T + T + t];
                    key.outTangent[0] = output[k * 3 * T + 2 * T + t];
                } else {
                    key.value[0] = output[k * T + t];
                }
                continue;
            }
            const int32_t n = s.components;
            // The w component is read for rotation only; other paths have three.
            if (cubic) {
                // Each cubic key spans 3 x n floats. For rotations (n = 4) key 1 starts at 12,
                // with its value at 16 and its out-tangent at 20.
                const float* base = &output[static_cast<size_t>(k) * 3 * n];
                std::copy(base, base + n, key.inTangent);
                std::copy(base + n, base + 2 * n, key.value);
                std::copy(base + 2 * n, base + 3 * n, key.outTangent);
            } else {
                const float* base = &output[static_cast<size_t>(k) * n];
                std::copy(base, base + n, key.value);
            }
        }
    }
}

// Counts every slot's keys before anything is allocated; -1 above the limit.
long long CountClipKeys(const cgltf_data* data) {
    long long total = 0;
    for (cgltf_size a = 0; a < data->animations_count; ++a) {
        const cgltf_animation& anim = data->animations[a];
        for (cgltf_size c = 0; c < anim.channels_count; ++c) {
            const ChannelShape s = ShapeOf(anim.channels[c]);
            // A slot without keys counts as one because it still costs an ExtChannel. A weights
            // channel of 3 targets with 100 keys counts as 300.
            total += static_cast<long long>(s.slots) * std::max(s.keyCount, 1);
            if (total > EXT_MAX_CLIP_KEYS) return -1;
        }
    }
    return total;
}

}  // namespace

// The count stays 0 whenever null is returned. A file that simply has no animations also gives
// null, but without a warning.
ExtAnimation* LoadExtAnimationsFromMemory(const unsigned char* bytes, int32_t length, int32_t* count) {
    if (count) *count = 0;
    if (!bytes || length <= 0) return nullptr;
    cgltf_data* data = nullptr;
    const GltfRead read = ReadCheckedGltf(bytes, static_cast<size_t>(length), true, &data);
    if (read == GLTF_READ_UNPARSED) {
        TraceLog(LOG_WARNING, "GLTF_EXT: Failed to parse GLTF data for animations");
        return nullptr;
    }
    // The order matters: a refused file is caught first, so its data is never walked by
    // CountClipKeys.
    if (read == GLTF_READ_REFUSED || CountClipKeys(data) < 0) {
        TraceLog(LOG_WARNING, "GLTF_EXT: Failed to load GLTF buffers for animations");
        cgltf_free(data);
        return nullptr;
    }
    if (data->animations_count == 0) {
        cgltf_free(data);
        return nullptr;
    }
    const int32_t clipCount = static_cast<int32_t>(data->animations_count);
    ExtAnimation* clips = new ExtAnimation[clipCount]{};
    for (int32_t a = 0; a < clipCount; ++a) {
        const cgltf_animation& anim = data->animations[a];
        ExtAnimation& clip = clips[a];
        if (anim.name) {
            // Names are copied because the parsed file is freed before returning; longer ones are
            // cut to fit the array with its terminator.
            std::snprintf(clip.name, sizeof clip.name, "%s", anim.name);
        } else {
            std::snprintf(clip.name, sizeof clip.name, "anim_%d", a);
        }
        int32_t slots = 0;
        // Counts clip channels, not glTF channels: one translation channel and one weights channel
        // with 3 targets give 4.
        for (cgltf_size c = 0; c < anim.channels_count; ++c) slots += ShapeOf(anim.channels[c]).slots;
        clip.channelCount = slots;
        clip.channels.resize(static_cast<size_t>(slots));
        clip.duration = 0.0f;
        int32_t slot = 0;
        for (cgltf_size c = 0; c < anim.channels_count; ++c) {
            // ShapeOf gives the same answer as in the sum above, so the slots filled match the
            // channels allocated.
            FillChannel(clip, slot, data, anim.channels[c], ShapeOf(anim.channels[c]));
        }
        TraceLog(LOG_INFO, "GLTF_EXT: Loaded animation '%s' with %d channels, duration=%.2fs", clip.name,
                 clip.channelCount, static_cast<double>(clip.duration));
    }
    cgltf_free(data);
    if (count) *count = clipCount;
    return clips;
}

// Swapping with an empty vector gives the memory back, which clear() would not do. The clip itself
// stays usable and merely has no channels.
void FreeExtAnimationChannels(ExtAnimation* clip) {
    if (!clip) return;
    std::vector<ExtChannel>().swap(clip->channels);
    clip->channelCount = 0;
}

// The count must be the one the loader reported, since the array does not carry its own length.
void FreeExtAnimations(ExtAnimation* clips, int32_t count) {
    if (!clips) return;
    for (int32_t i = 0; i < count; ++i) FreeExtAnimationChannels(&clips[i]);
    delete[] clips;
}

namespace {

// The keys on either side of a time, the fraction u between them, and the gap in seconds that
// scales cubic tangents.
struct KeySpan {
    int32_t i, n;
    float u, gap;
    bool clamped;  // i alone gives the value
};

// Takes the smaller of the stated count and the real vector size, so a mismatch cannot index past
// the keys.
int32_t KeyCount(const ExtChannel* c) { return std::min(c->keyCount, static_cast<int32_t>(c->keys.size())); }

// Keys count >= 2. Before the first key, after the last, and at a NaN time the end key is used.
KeySpan FindSpan(const ExtChannel* c, float t) {
    const int32_t count = KeyCount(c);
    if (t <= c->keys[0].time) return {0, 0, 0.0f, 0.0f, true};
    if (t >= c->keys[count - 1].time) return {count - 1, count - 1, 0.0f, 0.0f, true};
    // The last key has just been ruled out, so the search stops at count - 2 or lower and i + 1 is
    // a valid key. Of several keys with the same time, the last is chosen.
    int32_t i = count - 1;
    while (i >= 0 && !(c->keys[i].time <= t)) --i;
    // Reached only when a NaN makes the comparisons false; the first key then gives the value.
    if (i < 0) return {0, 0, 0.0f, 0.0f, true};
    const int32_t n = i + 1;
    const float gap = c->keys[n].time - c->keys[i].time;
    // Keys at 1.0 and 3.0 with t = 1.5 give u = 0.25. Keys closer than 0.0001 s use the earlier
    // value's position, which avoids dividing by almost nothing.
    const float u = gap > 0.0001f ? (t - c->keys[i].time) / gap : 0.0f;
    return {i, n, u, gap, false};
}

}  // namespace

// A null or empty channel gives the zero vector, for scale channels too. A single key holds at
// every time, as FindSpan needs at least two.
Vector3 InterpolateVec3Keys(const ExtChannel* channel, float time) {
    const int32_t count = channel ? KeyCount(channel) : 0;
    if (count <= 0) return Vector3{0, 0, 0};
    auto value = [&](int32_t k) { return Vector3{channel->keys[k].value[0], channel->keys[k].value[1], channel->keys[k].value[2]}; };
    if (count == 1) return value(0);
    const KeySpan s = FindSpan(channel, time);
    if (s.clamped || channel->interpolation == INTERP_STEP) return value(s.i);
    const ExtKeyframe& a = channel->keys[s.i];
    const ExtKeyframe& b = channel->keys[s.n];
    float out[3];
    if (channel->interpolation == INTERP_CUBIC) {
        const float u = s.u, u2 = u * u, u3 = u2 * u;
        // Cubic Hermite weights. At u = 0.5 both values weigh 0.5 and the tangents 0.125 and
        // -0.125. Tangents are per second, hence the factor gap below.
        const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = 3 * u2 - 2 * u3, h11 = u3 - u2;
        for (int c = 0; c < 3; ++c) {
            out[c] = h00 * a.value[c] + h10 * s.gap * a.outTangent[c] + h01 * b.value[c] + h11 * s.gap * b.inTangent[c];
        }
    } else {
        for (int c = 0; c < 3; ++c) out[c] = a.value[c] + (b.value[c] - a.value[c]) * s.u;
    }
    return Vector3{out[0], out[1], out[2]};
}

// The fallback is the identity rotation, not zeros, so an empty channel still gives a valid
// rotation.
Quaternion InterpolateQuatKeys(const ExtChannel* channel, float time) {
    const int32_t count = channel ? KeyCount(channel) : 0;
    if (count <= 0) return Quaternion{0, 0, 0, 1};
    auto value = [&](int32_t k) {
        const float* v = channel->keys[k].value;
        return Quaternion{v[0], v[1], v[2], v[3]};
    };
    if (count == 1) return value(0);
    const KeySpan s = FindSpan(channel, time);
    if (s.clamped || channel->interpolation == INTERP_STEP) return value(s.i);
    // Cubic rotation keys are slerped between their values; the tangents are not used.
    return QuaternionSlerp(value(s.i), value(s.n), s.u);
}

// A weight: like the vectors, but cubic keys interpolate linearly.
static float InterpolateWeight(const ExtChannel* channel, float time) {
    const int32_t count = KeyCount(channel);
    if (count <= 0) return 0.0f;
    if (count == 1) return channel->keys[0].value[0];
    const KeySpan s = FindSpan(channel, time);
    const float a = channel->keys[s.i].value[0];
    if (s.clamped || channel->interpolation == INTERP_STEP) return a;
    return a + (channel->keys[s.n].value[0] - a) * s.u;
}

// The time inside the clip; fmodf keeps it finite work however large the running time grows.
static float WrapClipTime(float time, float duration) {
    // Written as a negation so that a NaN duration, like zero or a negative one, leaves the time
    // unchanged and never reaches fmod.
    if (!(duration > 0.0f)) return time;
    if (time > duration) {
        time = std::fmod(time, duration);
        // An exact multiple shows the end of the clip rather than its start: with duration 2, time
        // 4 becomes 2 and time 5 becomes 1.
        if (time == 0.0f) time = duration;
    } else if (time < 0.0f) {
        time = std::fmod(time, duration);
        // Negative times count back from the end: with duration 2, -0.5 becomes 1.5.
        if (time < 0.0f) time += duration;
    }
    return time;
}

// Nodes start from rest each time, so parts without a channel do not keep an earlier clip's pose.
// Morph weights are not reset here: a target without a channel keeps its last weight.
void SampleExtAnimation(ExtModel* model, const ExtAnimation* clip, float time) {
    if (!model || !clip) return;
    time = WrapClipTime(time, clip->duration);
    for (ExtNode& n : model->nodes) {
        n.translation = n.restTranslation;
        n.rotation = n.restRotation;
        n.scale = n.restScale;
    }
    const int32_t channelCount = std::min(clip->channelCount, static_cast<int32_t>(clip->channels.size()));
    for (int32_t i = 0; i < channelCount; ++i) {
        const ExtChannel& c = clip->channels[i];
        if (c.node < 0 || c.node >= model->nodeCount || c.path < 0 || c.path > PATH_WEIGHTS) continue;
        ExtNode& node = model->nodes[c.node];
        switch (c.path) {
            case PATH_TRANSLATION: node.translation = InterpolateVec3Keys(&c, time); break;
            case PATH_ROTATION: node.rotation = InterpolateQuatKeys(&c, time); break;
            case PATH_SCALE: node.scale = InterpolateVec3Keys(&c, time); break;
            case PATH_WEIGHTS: {
                // The weight goes to the mesh of the target node, so nodes that share a mesh share
                // its weights and the last channel wins.
                const int32_t m = node.meshIndex;
                if (m < 0 || m >= model->meshCount) break;
                ExtMesh& mesh = model->meshes[m];
                if (c.morphTarget < 0 || c.morphTarget >= mesh.morphTargetCount) break;
                mesh.weights[c.morphTarget] = InterpolateWeight(&c, time);
                break;
            }
        }
    }
    // Must follow the channel loop, since the matrices are built from the local transforms written
    // there.
    UpdateExtNodeMatrices(model);
    for (int32_t m = 0; m < model->meshCount; ++m) {
        ExtMesh& mesh = model->meshes[m];
        if (mesh.morphTargetCount > 0) ApplyMorphTargets(model, m, mesh.weights.data(), mesh.morphTargetCount);
    }
}

int ExtAnimationFrame(int keyframeCount, float duration, float time) {
    if (keyframeCount <= 0) return 0;
    const double fps = duration > 0.0f ? keyframeCount / static_cast<double>(duration) : 60.0;
    double frame = std::trunc(static_cast<double>(time) * fps);
    // An infinite or NaN time, or a duration small enough to overflow the product, falls back to
    // frame 0.
    if (!std::isfinite(frame)) return 0;
    frame = std::fmod(frame, static_cast<double>(keyframeCount));
    if (frame < 0.0) frame += keyframeCount;
    return std::min(static_cast<int>(frame), keyframeCount - 1);
}

// One index selects both the clip and the raylib animation. The length of clips is not known here,
// so the caller must keep the index inside it.
void UpdateExtModelAnimation(ExtModel* model, const ExtAnimation* clips, int32_t index, float time) {
    if (!model || index < 0) return;
    if (clips) SampleExtAnimation(model, &clips[index], time);
    if (!model->animations || index >= model->animationCount) return;
    const ModelAnimation& anim = model->animations[index];
    if (anim.keyframeCount <= 0) return;
    // Using the clip's duration keeps the bones in step with the nodes; without clips the rate is
    // 60 keyframes per second.
    const int frame = ExtAnimationFrame(anim.keyframeCount, clips ? clips[index].duration : 0.0f, time);
    // raylib reads poses for every bone of the skeleton.
    if (IsModelAnimationValid(model->model, anim)) UpdateModelAnimation(model->model, anim, static_cast<float>(frame));
}

void UpdateExtModelFirstAnimation(ExtModel* model, const ExtAnimation* clips, float time) {
    UpdateExtModelAnimation(model, clips, 0, time);
}

// Counts the model's raylib animations, not the entries of a clip array.
int32_t GetExtAnimCount(const ExtModel* model) { return model ? model->animationCount : 0; }

// Clips take precedence, and their index is only checked for being negative. Otherwise the length
// assumes 60 keyframes per second: 90 keyframes last 1.5 s.
float GetExtAnimationDuration(const ExtModel* model, const ExtAnimation* clips, int32_t index) {
    if (clips && index >= 0) return clips[index].duration;
    if (model && model->animations && index >= 0 && index < model->animationCount) {
        return model->animations[index].keyframeCount / 60.0f;
    }
    return 0.0f;
}

// The pointer leads into the clip or the model and is valid only as long as that owner lives.
const char* GetExtAnimationName(const ExtModel* model, const ExtAnimation* clips, int32_t index) {
    if (clips && index >= 0) return clips[index].name;
    if (model && model->animations && index >= 0 && index < model->animationCount) {
        return model->animations[index].name;
    }
    return "unknown";
}

const char* ExtChannelPathName(int32_t path) {
    switch (path) {
        case PATH_TRANSLATION: return "TRANSLATION";
        case PATH_ROTATION: return "ROTATION";
        case PATH_SCALE: return "SCALE";
        case PATH_WEIGHTS: return "WEIGHTS";
        default: return "UNKNOWN";
    }
}

const char* ExtInterpolationName(int32_t interpolation) {
    switch (interpolation) {
        case INTERP_STEP: return "STEP";
        case INTERP_LINEAR: return "LINEAR";
        case INTERP_CUBIC: return "CUBIC";
        default: return "UNKNOWN";
    }
}

ExtAnimation* LoadExtModelClipsFromArchive(const char* archivePath, const char* entryName, int* clipCount) {
    int32_t count = 0;
    if (clipCount) *clipCount = 0;
    std::vector<uint8_t> payload;
    // The size test must come before the cast to int32_t below. The payload can go at return
    // because the clips hold copies of their keys and names.
    if (!ReadModelPayload(archivePath, entryName, &payload, true) || payload.size() > INT32_MAX) return nullptr;
    ExtAnimation* clips = LoadExtAnimationsFromMemory(payload.data(), static_cast<int32_t>(payload.size()), &count);
    if (clipCount) *clipCount = count;
    return clips;
}
