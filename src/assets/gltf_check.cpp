// GLB payload check: self-contained, valid, and within what raylib's glTF loaders read safely.
#include "assets/gltf_check.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/archive.h"
#include "cgltf.h"

// Decides whether glTF bytes may go on to raylib. ReadCheckedGltf parses them, loads the buffers
// from memory and then runs the check, in that order because the check reads buffer contents. The
// check covers URIs, cgltf's validation, images, primitives and the vertex total, plus the first
// skin and the key times for animations, and stops at the first failure. The two payload functions
// reduce the result to refused or not and free the parsed data, while ReadCheckedGltf hands it to
// its caller on success.
static bool IsDataUri(const char* uri) { return std::strncmp(uri, "data:", 5) == 0; }

// The bytes a base64 data: URI decodes to at most, or -1 when it is not base64.
static long long Base64Capacity(const char* uri) {
    const char* comma = std::strchr(uri, ',');
    // The mark ";base64" is 7 characters long and must stand right before the comma, so the
    // distance is tested before the comparison looks back that far.
    if (!comma || comma - uri < 7 || std::strncmp(comma - 7, ";base64", 7) != 0) return -1;
    // Each group of four characters counts as three bytes, with padding not subtracted: 8
    // characters give 6 even when the last two are padding.
    return static_cast<long long>(std::strlen(comma + 1)) / 4 * 3;
}

bool LoadGltfBuffersFromMemory(cgltf_data* data) {
    if (!data) return false;
    for (cgltf_size i = 0; i < data->buffers_count; ++i) {
        const char* uri = data->buffers[i].uri;
        // Without a URI the buffer can only come from the GLB's BIN chunk, which cgltf attaches
        // during loading.
        if (!uri) continue;
        // cgltf allocates the declared length before decoding.
        if (!IsDataUri(uri) || Base64Capacity(uri) < static_cast<long long>(data->buffers[i].size)) return false;
    }
    cgltf_options options = {};
    // No file path is given and only data: URIs are left, so no file is opened here.
    if (cgltf_load_buffers(&options, data, nullptr) != cgltf_result_success) return false;
    for (cgltf_size i = 0; i < data->buffers_count; ++i) {
        // cgltf can report success and still leave a buffer without data when it has neither a URI
        // nor a BIN chunk behind it. Such a buffer must not reach code that reads it.
        if (!data->buffers[i].data && data->buffers[i].size > 0) return false;
    }
    return true;
}

// An embedded picture raylib would decode: a PNG of sane size only.
static bool IsImageAccepted(const cgltf_image& image) {
    if (image.uri) {
        if (!IsDataUri(image.uri)) return false;
        long long capacity = Base64Capacity(image.uri);
        if (capacity <= 0) return false;
        // Base64Capacity has already found a comma, so strchr cannot return null here.
        const char* base64 = std::strchr(image.uri, ',') + 1;
        // Only the header is needed: signature, IHDR length, type, width and height.
        size_t want = static_cast<size_t>(capacity < 24 ? capacity : 24);
        cgltf_options options = {};
        void* head = nullptr;
        if (cgltf_load_buffer_base64(&options, want, base64, &head) != cgltf_result_success) return false;
        // The header takes 8 + 4 + 4 + 4 + 4 = 24 bytes. A shorter picture cannot show its size
        // and is refused.
        bool ok = want == 24 && IsPngWithinSizeLimit(static_cast<const uint8_t*>(head), want);
        // With zeroed options cgltf allocates through malloc, so free is the matching release, and
        // it runs whatever the verdict.
        std::free(head);
        return ok;
    }
    const cgltf_buffer_view* view = image.buffer_view;
    if (!view) return true;  // raylib loads nothing for it
    const uint8_t* bytes = static_cast<const uint8_t*>(view->buffer ? view->buffer->data : nullptr);
    if (!bytes) return false;
    // The offset can be used as it stands because IsLoadedGltfRefused validates the views against
    // their buffers before it looks at images.
    return IsPngWithinSizeLimit(bytes + view->offset, view->size);
}

static bool AreJointsWithinSkin(const cgltf_data* data, const cgltf_accessor* joints) {
    // Joints are measured against the first skin only. Without a skin the count is 0, so even
    // joint index 0 is refused.
    const cgltf_size jointCount = data->skins_count > 0 ? data->skins[0].joints_count : 0;
    const cgltf_size components = cgltf_num_components(joints->type);
    // values holds four numbers, so matrix types are turned away before the read.
    if (components == 0 || components > 4) return false;
    for (cgltf_size v = 0; v < joints->count; ++v) {
        cgltf_uint values[4] = {};
        if (!cgltf_accessor_read_uint(joints, v, values, components)) return false;
        for (cgltf_size c = 0; c < components; ++c) {
            if (values[c] >= jointCount) return false;
        }
    }
    return true;
}

static bool IsPrimitiveAccepted(const cgltf_data* data, const cgltf_primitive& p) {
    if (p.indices && !p.indices->buffer_view) return false;
    for (cgltf_size a = 0; a < p.attributes_count; ++a) {
        const cgltf_accessor* accessor = p.attributes[a].data;
        // glTF allows an accessor without a view and reads it as zeros, so validation lets it
        // pass; it is refused here, as are indices without a view. The test also has to come
        // before the joints are read.
        if (!accessor || !accessor->buffer_view) return false;
        if (p.attributes[a].type == cgltf_attribute_type_joints && !AreJointsWithinSkin(data, accessor)) return false;
    }
    return true;
}

static const cgltf_accessor* PositionAccessor(const cgltf_primitive& p) {
    for (cgltf_size a = 0; a < p.attributes_count; ++a) {
        if (p.attributes[a].type == cgltf_attribute_type_position) return p.attributes[a].data;
    }
    return nullptr;
}

// raylib builds one mesh per triangle primitive of every node's mesh.
static long long CountRaylibVertices(const cgltf_data* data) {
    long long total = 0;
    // Walks nodes rather than meshes, so a shared mesh counts once per use: 1000 vertices under
    // three nodes make 3000.
    for (cgltf_size n = 0; n < data->nodes_count; ++n) {
        const cgltf_mesh* mesh = data->nodes[n].mesh;
        if (!mesh) continue;
        for (cgltf_size i = 0; i < mesh->primitives_count; ++i) {
            const cgltf_primitive& p = mesh->primitives[i];
            const cgltf_accessor* position = PositionAccessor(p);
            if (p.type != cgltf_primitive_type_triangles || !position) continue;
            total += static_cast<long long>(position->count);
            // Stopping at the first excess is enough, as the caller only compares the result with
            // the same limit.
            if (total > GLTF_MAX_VERTICES) return total;
        }
    }
    return total;
}

static bool AreKeyTimesAccepted(const cgltf_data* data) {
    for (cgltf_size a = 0; a < data->animations_count; ++a) {
        const cgltf_animation& anim = data->animations[a];
        for (cgltf_size s = 0; s < anim.samplers_count; ++s) {
            const cgltf_accessor* input = anim.samplers[s].input;
            if (!input) continue;
            for (cgltf_size k = 0; k < input->count; ++k) {
                float t = 0.0f;
                if (!cgltf_accessor_read_float(input, k, &t, 1)) return false;
                // NaN compares false with every limit, so the finite test is what refuses it. A
                // time of exactly GLTF_MAX_KEY_TIME is accepted.
                if (!std::isfinite(t) || t > GLTF_MAX_KEY_TIME) return false;
            }
        }
    }
    return true;
}

bool IsLoadedGltfRefused(cgltf_data* data, bool forAnimations) {
    if (!data) return true;
    // Tested here as well because this function can be called on data that did not go through
    // LoadGltfBuffersFromMemory.
    for (cgltf_size i = 0; i < data->buffers_count; ++i) {
        const char* uri = data->buffers[i].uri;
        if (uri && !IsDataUri(uri)) return true;
    }
    // With the buffers loaded this also checks index bounds and the BIN chunk's length.
    if (cgltf_validate(data) != cgltf_result_success) return true;
    for (cgltf_size i = 0; i < data->images_count; ++i) {
        if (!IsImageAccepted(data->images[i])) return true;
    }
    for (cgltf_size m = 0; m < data->meshes_count; ++m) {
        for (cgltf_size i = 0; i < data->meshes[m].primitives_count; ++i) {
            if (!IsPrimitiveAccepted(data, data->meshes[m].primitives[i])) return true;
        }
    }
    if (CountRaylibVertices(data) > GLTF_MAX_VERTICES) return true;
    if (forAnimations) {
        if (data->skins_count > 0) {
            const cgltf_skin& skin = data->skins[0];
            // The count is tested before joints[0] is touched. A file without skins skips this
            // test but still has its key times checked.
            if (skin.joints_count == 0 || !skin.joints[0] || !skin.joints[0]->parent) return true;
        }
        if (!AreKeyTimesAccepted(data)) return true;
    }
    return false;
}

GltfRead ReadCheckedGltf(const uint8_t* bytes, size_t size, bool forAnimations, cgltf_data** data) {
    *data = nullptr;
    if (!bytes || size == 0) return GLTF_READ_UNPARSED;
    cgltf_options options = {};
    cgltf_data* parsed = nullptr;
    if (cgltf_parse(&options, bytes, size, &parsed) != cgltf_result_success) return GLTF_READ_UNPARSED;
    // The order matters: the check runs only once the buffers are loaded. Either failure frees
    // everything parsed, and *data stays null.
    if (!LoadGltfBuffersFromMemory(parsed) || IsLoadedGltfRefused(parsed, forAnimations)) {
        cgltf_free(parsed);
        return GLTF_READ_REFUSED;
    }
    *data = parsed;
    return GLTF_READ_OK;
}

static bool CheckGltfPayload(const uint8_t* bytes, size_t size, bool forAnimations) {
    cgltf_data* data = nullptr;
    const GltfRead read = ReadCheckedGltf(bytes, size, forAnimations, &data);
    // data is null unless the read succeeded, and cgltf_free accepts null, so one call serves
    // every outcome.
    cgltf_free(data);
    // Only GLTF_READ_REFUSED counts, so bytes that do not parse give false here.
    return read == GLTF_READ_REFUSED;
}

bool IsGltfPayloadRefused(const uint8_t* bytes, size_t size) { return CheckGltfPayload(bytes, size, false); }

bool IsGltfAnimationPayloadRefused(const uint8_t* bytes, size_t size) { return CheckGltfPayload(bytes, size, true); }
