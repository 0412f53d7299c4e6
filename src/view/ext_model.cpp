// Extended glTF models: loading through raylib and cgltf, node matrices, morph targets and lookups.
#include "view/ext_model.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "assets/gltf_check.h"
#include "assets/model_cache.h"
#include "cgltf.h"
#include "core/paths.h"
#include "raymath.h"
#include "rlgl.h"

// Builds an ExtModel from GLB bytes in two halves: raylib loads meshes, materials and animations
// from a temporary file, while cgltf data supplies the node table and morph targets.
// LoadExtModelFromMemory runs the steps in order, nodes before meshes, because each mesh record
// looks up its node through the finished table. Afterwards callers change node poses and call
// UpdateExtNodeMatrices, or call ApplyMorphTargets with new weights. The mesh records share
// raylib's arrays and buffers, so UnloadExtModel releases those once, through the raylib model.
static void CopyName(char* out, const char* name) { std::snprintf(out, EXT_NAME_SIZE, "%s", name ? name : ""); }

// Writes the bytes as the temporary model file; false when it cannot be created or written whole.
static bool WriteExtTempModel(const unsigned char* bytes, int32_t length, char* path, size_t pathSize) {
    if (!FormatPath(path, pathSize, "%s/data/tmp/ext_temp_model.glb", gSaveBase)) return false;
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes, 1, static_cast<size_t>(length), f) == static_cast<size_t>(length);
    // fclose writes out what is still buffered, so its failure also means an incomplete file. It
    // stands left of the && so that the file is closed even when the write fell short.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::remove(path);
    return ok;
}

// When the temporary file cannot be written, the raylib model keeps its zeroed state, and the
// caller still builds nodes and mesh records from the glTF data.
static void LoadRaylibHalf(ExtModel* m, const unsigned char* bytes, int32_t length) {
    char path[kPathSize];
    if (!WriteExtTempModel(bytes, length, path, sizeof path)) return;
    m->model = LoadModel(path);
    int count = 0;
    m->animations = LoadModelAnimations(path, &count);
    std::remove(path);
    // A list with no entries is released here, so a non-null animations pointer implies a count
    // above zero.
    if (m->animations && count <= 0) {
        UnloadModelAnimations(m->animations, 0);
        m->animations = nullptr;
        count = 0;
    }
    m->animationCount = m->animations ? count : 0;
}

// cgltf links nodes and meshes by pointer into its own arrays. Subtracting the start of the array
// turns each link into an index that outlives the cgltf data: a parent at data->nodes + 3 becomes
// 3.
static void BuildNodes(ExtModel* m, const cgltf_data* data) {
    m->nodeCount = static_cast<int32_t>(data->nodes_count);
    m->nodes.resize(data->nodes_count);
    for (cgltf_size i = 0; i < data->nodes_count; ++i) {
        const cgltf_node& src = data->nodes[i];
        ExtNode& n = m->nodes[i];
        CopyName(n.name, src.name);
        // cgltf refuses a node listed by two parents, so its parent pointer is the only match.
        n.parent = src.parent ? static_cast<int32_t>(src.parent - data->nodes) : -1;
        n.childCount = static_cast<int32_t>(src.children_count);
        n.children.resize(src.children_count);
        for (cgltf_size c = 0; c < src.children_count; ++c) n.children[c] = static_cast<int32_t>(src.children[c] - data->nodes);
        n.restTranslation = src.has_translation ? Vector3{src.translation[0], src.translation[1], src.translation[2]}
                                                : Vector3{0, 0, 0};
        n.restRotation = src.has_rotation ? Quaternion{src.rotation[0], src.rotation[1], src.rotation[2], src.rotation[3]}
                                          : Quaternion{0, 0, 0, 1};
        n.restScale = src.has_scale ? Vector3{src.scale[0], src.scale[1], src.scale[2]} : Vector3{1, 1, 1};
        // The current pose starts as a copy of the rest pose, so the first matrix update yields
        // the model as authored.
        n.translation = n.restTranslation;
        n.rotation = n.restRotation;
        n.scale = n.restScale;
        n.meshIndex = src.mesh ? static_cast<int32_t>(src.mesh - data->meshes) : -1;
    }
}

static const cgltf_accessor* FindAttribute(const cgltf_attribute* attributes, cgltf_size count, cgltf_attribute_type type) {
    for (cgltf_size a = 0; a < count; ++a) {
        if (attributes[a].type == type) return attributes[a].data;
    }
    return nullptr;
}

// The result has three floats per vertex whatever the accessor holds: it starts as zeros, and its
// size limits how much cgltf writes. A null accessor therefore gives deltas that change nothing.
static std::vector<float> UnpackVec3s(const cgltf_accessor* accessor, int32_t vertexCount) {
    std::vector<float> out(static_cast<size_t>(vertexCount) * 3, 0.0f);
    if (accessor) cgltf_accessor_unpack_floats(accessor, out.data(), out.size());
    return out;
}

// Morph targets of the mesh's first primitive. A raylib mesh of another size gets none: its arrays
// could not hold the file's vertices.
static void BuildMorphTargets(ExtModel* m, ExtMesh& rec, const cgltf_mesh& src, bool hasRaylibMesh) {
    const cgltf_primitive& p = src.primitives[0];
    const cgltf_accessor* position = FindAttribute(p.attributes, p.attributes_count, cgltf_attribute_type_position);
    const int32_t vertexCount = position ? static_cast<int32_t>(position->count) : 0;
    if (hasRaylibMesh && rec.mesh.vertexCount != vertexCount) return;
    // Reached only once the vertex counts agree. A mesh turned away above keeps a target count of
    // zero, which makes ApplyMorphTargets leave it alone.
    m->hasMorphTargets = 1;
    rec.vertexCount = vertexCount;
    rec.morphTargetCount = static_cast<int32_t>(p.targets_count < EXT_MAX_MORPH_TARGETS ? p.targets_count
                                                                                          : EXT_MAX_MORPH_TARGETS);
    rec.weights.assign(rec.morphTargetCount, 0.0f);
    // Stops at the shorter of the two lists: with three targets and two default weights, the third
    // weight stays 0.
    for (int32_t k = 0; k < rec.morphTargetCount && static_cast<cgltf_size>(k) < src.weights_count; ++k) {
        rec.weights[k] = src.weights[k];
    }
    const size_t floats = static_cast<size_t>(vertexCount) * 3;
    // The base copy is what every later morph starts from. Without raylib vertices it stays empty,
    // and ApplyMorphTargets then returns early.
    if (hasRaylibMesh && rec.mesh.vertices) {
        rec.basePositions.assign(rec.mesh.vertices, rec.mesh.vertices + floats);
        rec.morphedPositions = rec.basePositions;
    }
    if (hasRaylibMesh && rec.mesh.normals) {
        rec.baseNormals.assign(rec.mesh.normals, rec.mesh.normals + floats);
        rec.morphedNormals = rec.baseNormals;
    }
    rec.targets.resize(rec.morphTargetCount);
    for (int32_t k = 0; k < rec.morphTargetCount; ++k) {
        ExtMorphTarget& t = rec.targets[k];
        if (static_cast<cgltf_size>(k) < src.target_names_count && src.target_names[k]) {
            CopyName(t.name, src.target_names[k]);
        } else {
            // An unnamed target is named by its index, so the third one can be found as "morph_2".
            std::snprintf(t.name, sizeof t.name, "morph_%d", k);
        }
        t.vertexCount = vertexCount;
        const cgltf_morph_target& target = p.targets[k];
        for (cgltf_size a = 0; a < target.attributes_count; ++a) {
            const cgltf_attribute& attr = target.attributes[a];
            if (attr.type == cgltf_attribute_type_position) t.positionDeltas = UnpackVec3s(attr.data, vertexCount);
            if (attr.type == cgltf_attribute_type_normal) t.normalDeltas = UnpackVec3s(attr.data, vertexCount);
            if (attr.type == cgltf_attribute_type_tangent) t.tangentDeltas = UnpackVec3s(attr.data, vertexCount);
        }
    }
}

static void BuildMeshes(ExtModel* m, const cgltf_data* data) {
    m->meshCount = static_cast<int32_t>(data->meshes_count);
    m->meshes.resize(data->meshes_count);
    for (cgltf_size j = 0; j < data->meshes_count; ++j) {
        ExtMesh& rec = m->meshes[j];
        rec.nodeIndex = -1;
        // The first node in table order that carries the mesh becomes its node; the index stays -1
        // when none does.
        for (int32_t i = 0; i < m->nodeCount; ++i) {
            if (m->nodes[i].meshIndex == static_cast<int32_t>(j)) {
                rec.nodeIndex = i;
                break;
            }
        }
        const bool hasRaylibMesh = static_cast<int>(j) < m->model.meshCount;
        // This copies the struct, not the arrays it points to. Later changes to plain fields, such
        // as the triangle count below, must be made in both places.
        if (hasRaylibMesh) rec.mesh = m->model.meshes[j];
        const cgltf_mesh& src = data->meshes[j];
        if (src.primitives_count == 0) continue;
        const cgltf_primitive& p = src.primitives[0];
        if (p.targets_count > 0) BuildMorphTargets(m, rec, src, hasRaylibMesh);
        const cgltf_accessor* position = FindAttribute(p.attributes, p.attributes_count, cgltf_attribute_type_position);
        // Without indices, each three vertices form a triangle, so 36 positions give 12 triangles.
        // The vertex counts must match first, or the count would not describe raylib's mesh.
        if (!p.indices && hasRaylibMesh && position &&
            static_cast<cgltf_size>(m->model.meshes[j].vertexCount) == position->count) {
            m->model.meshes[j].triangleCount = static_cast<int>(position->count / 3);
            rec.mesh.triangleCount = m->model.meshes[j].triangleCount;
        }
    }
}

ExtModel* LoadExtModelFromMemory(const unsigned char* bytes, int32_t length) {
    if (!bytes || length <= 0) return nullptr;
    cgltf_data* data = nullptr;
    const GltfRead read = ReadCheckedGltf(bytes, static_cast<size_t>(length), true, &data);
    if (read == GLTF_READ_UNPARSED) {
        TraceLog(LOG_WARNING, "GLTF_EXT: Failed to parse GLTF data");
        return nullptr;
    }
    // Payloads raylib's loaders cannot take safely count as buffers that do not load.
    if (read == GLTF_READ_REFUSED) {
        TraceLog(LOG_WARNING, "GLTF_EXT: Failed to load GLTF buffers");
        return nullptr;
    }
    // Value initialisation zeroes the counts and pointers, which the later steps and
    // UnloadExtModel rely on when the raylib half stays empty.
    ExtModel* m = new ExtModel{};
    LoadRaylibHalf(m, bytes, length);
    BuildNodes(m, data);
    UpdateExtNodeMatrices(m);
    // Runs before BuildMeshes, which copies the raylib mesh structs by value, so that changes made
    // to them here reach the records as well.
    FixModelIndices32(&m->model, data, "GLTF_EXT: Mesh %d using 32-bit indices (%d vertices, %d triangles)");
    BuildMeshes(m, data);
    // Names, indices, weights and deltas have been copied into the model by now, so the node and
    // mesh records hold no pointer into this data.
    cgltf_free(data);
    TraceLog(LOG_INFO, "GLTF_EXT: Loaded extended model with %d nodes, %d meshes, morph=%s", m->nodeCount,
             m->meshCount, m->hasMorphTargets ? "yes" : "no");
    return m;
}

Matrix ExtLocalMatrix(Vector3 translation, Quaternion rotation, Vector3 scale) {
    return MatrixMultiply(MatrixMultiply(MatrixScale(scale.x, scale.y, scale.z), QuaternionToMatrix(rotation)),
                          MatrixTranslate(translation.x, translation.y, translation.z));
}

void UpdateExtNodeMatrices(ExtModel* model) {
    if (!model || model->nodes.empty()) return;
    for (int32_t i = 0; i < model->nodeCount; ++i) {
        // The local matrix is the left operand and so acts before the parent's world matrix. With
        // no rotation or scale, a child at x 2 under a parent at x 5 ends at x 7.
        ExtNode& n = model->nodes[i];
        n.localMatrix = ExtLocalMatrix(n.translation, n.rotation, n.scale);
        // A parent stored later still holds its value of the previous call.
        n.worldMatrix = (n.parent >= 0 && n.parent < model->nodeCount)
                            ? MatrixMultiply(n.localMatrix, model->nodes[n.parent].worldMatrix)
                            : n.localMatrix;
    }
}

void ApplyMorphTargets(ExtModel* model, int32_t mesh, const float* weights, int32_t weightCount) {
    if (!model || mesh < 0 || mesh >= model->meshCount) return;
    ExtMesh& rec = model->meshes[mesh];
    if (rec.morphTargetCount <= 0 || rec.basePositions.empty()) return;
    // Each call starts again from the base shape, so weights are absolute and do not add up over
    // calls.
    std::copy(rec.basePositions.begin(), rec.basePositions.end(), rec.morphedPositions.begin());
    std::copy(rec.baseNormals.begin(), rec.baseNormals.end(), rec.morphedNormals.begin());
    const bool normals = !rec.morphedNormals.empty();
    // Null weights give a count of zero, which restores the base shape; the record's own weights
    // are not read here.
    const int32_t count = weights ? std::min(weightCount, rec.morphTargetCount) : 0;
    for (int32_t i = 0; i < count; ++i) {
        const float w = weights[i];
        const ExtMorphTarget& t = rec.targets[i];
        // A NaN weight is skipped like a small one.
        if (!(w >= 0.001f) || t.positionDeltas.empty()) continue;
        // Targets add up: a base value of 1.0 with a delta of 0.4 at weight 0.5 becomes 1.2. The
        // deltas have three floats per vertex, as the morphed array does, so one index serves
        // both.
        for (size_t f = 0; f < rec.morphedPositions.size(); ++f) rec.morphedPositions[f] += w * t.positionDeltas[f];
        if (normals && !t.normalDeltas.empty()) {
            for (size_t f = 0; f < rec.morphedNormals.size(); ++f) rec.morphedNormals[f] += w * t.normalDeltas[f];
        }
    }
    // Adding deltas changes the length of the normals, so they are scaled back to 1: (0, 3, 4)
    // becomes (0, 0.6, 0.8). One of almost no length is left as it is to avoid dividing by nearly
    // zero.
    for (size_t f = 0; f + 2 < rec.morphedNormals.size(); f += 3) {
        float* v = &rec.morphedNormals[f];
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (length > 0.0001f) {
            v[0] /= length;
            v[1] /= length;
            v[2] /= length;
        }
    }
    // Without GPU buffers the result stays in the morphed arrays.
    if (!rec.mesh.vboId) return;
    // Twelve bytes are three floats, so 100 vertices upload 1200 bytes. In raylib's buffer list,
    // slot 0 holds positions and slot 2 normals.
    rlUpdateVertexBuffer(rec.mesh.vboId[0], rec.morphedPositions.data(), 12 * rec.vertexCount, 0);
    if (normals && rec.mesh.vboId[2] != 0) {
        rlUpdateVertexBuffer(rec.mesh.vboId[2], rec.morphedNormals.data(), 12 * rec.vertexCount, 0);
    }
}

// The mesh structs in the records are plain copies, so deleting the ExtModel frees its vectors but
// not the arrays shared with raylib. Those go with the raylib model, which must therefore be
// unloaded before the delete.
void UnloadExtModel(ExtModel* model) {
    if (!model) return;
    DropModelIndices32(model->model);
    if (model->animations) UnloadModelAnimations(model->animations, model->animationCount);
    UnloadModelAndPose(model->model);
    delete model;
}

// The match is exact, and the first of several equal names wins. Stored names are cut to 63
// characters, so searching for a longer one finds nothing, while an empty name finds the first
// unnamed node.
int32_t FindExtNodeByName(const ExtModel* model, const char* name) {
    if (!model || !name) return -1;
    for (int32_t i = 0; i < model->nodeCount; ++i) {
        if (std::strcmp(model->nodes[i].name, name) == 0) return i;
    }
    return -1;
}

int32_t FindMorphTargetByName(const ExtModel* model, int32_t mesh, const char* name) {
    if (!model || !name || mesh < 0 || mesh >= model->meshCount) return -1;
    const ExtMesh& rec = model->meshes[mesh];
    for (int32_t k = 0; k < rec.morphTargetCount; ++k) {
        if (std::strcmp(rec.targets[k].name, name) == 0) return k;
    }
    return -1;
}

// Works in place on the caller's buffer, which must be writable and end in a zero; the length does
// not change.
void ConvertToBackslashes(char* path) {
    if (!path) return;
    for (; *path; ++path) {
        if (*path == '/') *path = '\\';
    }
}

ExtModel* LoadExtModelFromArchive(const char* archivePath, const char* entryName) {
    std::vector<uint8_t> payload;
    // The loader takes a 32-bit signed length, so a larger payload is turned away before the cast
    // could change its value.
    if (!ReadModelPayload(archivePath, entryName, &payload, true) || payload.size() > INT32_MAX) return nullptr;
    return LoadExtModelFromMemory(payload.data(), static_cast<int32_t>(payload.size()));
}
