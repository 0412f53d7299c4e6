// Feeds arbitrary bytes to the clip loader and samples every clip on a small hand-built model at
// ordinary and hostile times.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "raylib.h"
#include "view/ext_anim.h"

namespace {

// Three nodes, node 0 carrying a mesh of one vertex with two morph targets.
ExtModel MakeModel() {
    ExtModel m{};
    m.nodeCount = 3;
    m.nodes.resize(3);
    for (int i = 0; i < 3; ++i) {
        ExtNode& n = m.nodes[i];
        n.parent = i - 1;
        n.restRotation = n.rotation = {0, 0, 0, 1};
        n.restScale = n.scale = {1, 1, 1};
        n.meshIndex = i == 0 ? 0 : -1;
    }
    m.meshCount = 1;
    m.meshes.resize(1);
    ExtMesh& e = m.meshes[0];
    e.vertexCount = 1;
    e.morphTargetCount = 2;
    e.weights = {0, 0};
    e.basePositions = e.morphedPositions = {0, 0, 0};
    e.baseNormals = e.morphedNormals = {0, 1, 0};
    e.targets.resize(2);
    for (ExtMorphTarget& t : e.targets) t.positionDeltas = t.normalDeltas = {1, 1, 1};
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceLogLevel(LOG_NONE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX) return 0;
    int32_t count = 0;
    ExtAnimation* clips = LoadExtAnimationsFromMemory(data, static_cast<int32_t>(size), &count);
    static ExtModel model = MakeModel();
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
