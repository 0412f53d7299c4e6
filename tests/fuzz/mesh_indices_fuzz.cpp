// Feeds arbitrary bytes to the pure half of the 32-bit index re-read, with the vertex counts raylib
// would build from the same bytes (and with counts that do not match).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "assets/gltf_check.h"
#include "cgltf.h"
#include "view/mesh_draw.h"

namespace {

// One count per triangle primitive of each node's mesh, in node order.
std::vector<int> RaylibVertexCounts(const uint8_t* data, size_t size) {
    std::vector<int> counts;
    cgltf_options options = {};
    cgltf_data* gltf = nullptr;
    if (cgltf_parse(&options, data, size, &gltf) != cgltf_result_success) return counts;
    if (LoadGltfBuffersFromMemory(gltf) && !IsLoadedGltfRefused(gltf, false)) {
        for (cgltf_size n = 0; n < gltf->nodes_count; ++n) {
            const cgltf_mesh* mesh = gltf->nodes[n].mesh;
            for (cgltf_size i = 0; mesh && i < mesh->primitives_count; ++i) {
                const cgltf_primitive& p = mesh->primitives[i];
                if (p.type != cgltf_primitive_type_triangles) continue;
                int count = 0;
                for (cgltf_size a = 0; a < p.attributes_count; ++a) {
                    if (p.attributes[a].type == cgltf_attribute_type_position) count = static_cast<int>(p.attributes[a].data->count);
                }
                counts.push_back(count);
            }
        }
    }
    cgltf_free(gltf);
    return counts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX) return 0;
    std::vector<int> counts = RaylibVertexCounts(data, size);
    for (const MeshIndexList& list :
         ReadMeshIndexLists(data, static_cast<int32_t>(size), counts.data(), static_cast<int>(counts.size()))) {
        if (list.mesh < 0 || list.mesh >= static_cast<int>(counts.size())) std::abort();
        for (uint32_t index : list.indices) {
            if (index >= static_cast<uint32_t>(counts[list.mesh])) std::abort();
        }
    }
    std::vector<int> large(counts.size() + 2, 70000);
    ReadMeshIndexLists(data, static_cast<int32_t>(size), large.data(), static_cast<int>(large.size()));
    return 0;
}
