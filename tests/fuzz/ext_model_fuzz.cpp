// Feeds arbitrary bytes to the extended model loader (cgltf half only: the save base has no data/tmp),
// then poses, morphs, looks up and unloads what it made.
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/paths.h"
#include "raylib.h"
#include "view/ext_model.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceLogLevel(LOG_NONE);
    char pattern[] = "/tmp/ext_model_fuzz_XXXXXX";
    const char* base = mkdtemp(pattern);
    if (!base) std::abort();
    std::snprintf(gSaveBase, kPathSize, "%s", base);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX) return 0;
    ExtModel* m = LoadExtModelFromMemory(data, static_cast<int32_t>(size));
    if (!m) return 0;
    if (m->model.meshCount != 0) std::abort();  // no temporary file, no raylib model
    UpdateExtNodeMatrices(m);
    UpdateExtNodeMatrices(m);
    for (int32_t j = 0; j < m->meshCount; ++j) {
        ExtMesh& mesh = m->meshes[j];
        ApplyMorphTargets(m, j, mesh.weights.data(), mesh.morphTargetCount);
        FindMorphTargetByName(m, j, "morph_1");
        if (mesh.morphTargetCount > 0) FindMorphTargetByName(m, j, mesh.targets[0].name);
    }
    FindExtNodeByName(m, "node");
    if (m->nodeCount > 0) FindExtNodeByName(m, m->nodes[m->nodeCount - 1].name);
    UnloadExtModel(m);
    return 0;
}
