// Animation clips of extended glTF models: node and morph-weight channels, sampling and queries.
#pragma once

#include <cstdint>
#include <vector>

#include "raylib.h"
#include "view/ext_model.h"

enum ExtChannelPath : int32_t {
    PATH_TRANSLATION = 0,
    PATH_ROTATION = 1,
    PATH_SCALE = 2,
    PATH_WEIGHTS = 3,
    PATH_UNKNOWN = 255,
};

enum ExtInterpolation : int32_t {
    INTERP_STEP = 0,
    INTERP_LINEAR = 1,
    INTERP_CUBIC = 2,
};

// Keys in one file above this many make the clip loader fail.
inline constexpr long long EXT_MAX_CLIP_KEYS = 1000000;

struct ExtKeyframe {
    float time;
    float value[4];
    float inTangent[4];
    float outTangent[4];
};

struct ExtChannel {
    int32_t node;  // -1 without a target node
    int32_t path;
    int32_t interpolation;
    int32_t keyCount;
    std::vector<ExtKeyframe> keys;
    int32_t morphTarget;  // for PATH_WEIGHTS
};

struct ExtAnimation {
    char name[EXT_NAME_SIZE];
    float duration;
    int32_t channelCount;
    std::vector<ExtChannel> channels;
};

// The animation clips of a GLB file, or null; count is set to 0 first.
ExtAnimation* LoadExtAnimationsFromMemory(const unsigned char* bytes, int32_t length, int32_t* count);
// The clips of an archive entry, through the model payload check; clipCount (may be null) is set to 0
// before anything else.
ExtAnimation* LoadExtModelClipsFromArchive(const char* archivePath, const char* entryName, int* clipCount);

void FreeExtAnimationChannels(ExtAnimation* clip);
void FreeExtAnimations(ExtAnimation* clips, int32_t count);

Vector3 InterpolateVec3Keys(const ExtChannel* channel, float time);
Quaternion InterpolateQuatKeys(const ExtChannel* channel, float time);
// Poses the model's nodes and morph weights from the clip at the time (wrapped into the clip).
void SampleExtAnimation(ExtModel* model, const ExtAnimation* clip, float time);
// The raylib keyframe shown at the time: time x (keyframes / duration, else 60), wrapped into the count.
int ExtAnimationFrame(int keyframeCount, float duration, float time);
void UpdateExtModelAnimation(ExtModel* model, const ExtAnimation* clips, int32_t index, float time);
void UpdateExtModelFirstAnimation(ExtModel* model, const ExtAnimation* clips, float time);
int32_t GetExtAnimCount(const ExtModel* model);
float GetExtAnimationDuration(const ExtModel* model, const ExtAnimation* clips, int32_t index);
const char* GetExtAnimationName(const ExtModel* model, const ExtAnimation* clips, int32_t index);
// Diagnostic names of a channel path and an interpolation.
const char* ExtChannelPathName(int32_t path);
const char* ExtInterpolationName(int32_t interpolation);
