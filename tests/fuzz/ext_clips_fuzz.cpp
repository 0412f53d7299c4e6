// Feeds arbitrary bytes to the clip loader and samples every clip on a small hand-built model at
// ordinary and hostile times.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "../view/ext_blend_fixture.h"
#include "raylib.h"
#include "view/ext_anim.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceLogLevel(LOG_NONE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX) return 0;
    int32_t count = 0;
    ExtAnimation* clips = LoadExtAnimationsFromMemory(data, static_cast<int32_t>(size), &count);
    // Three nodes, node 0 carrying a mesh with a morph target and a base shape.
    static blend_fixture::SkinnedModel skinned;
    ExtModel& model = skinned.model;
    const float times[] = {0.0f, 0.5f, -3.25f, 1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (int32_t c = 0; c < count; ++c) {
        for (float t : times) SampleExtAnimation(&model, &clips[c], t);
        GetExtAnimationName(&model, clips, c);
        GetExtAnimationDuration(&model, clips, c);
    }
    FreeExtAnimations(clips, count);
    return 0;
}
