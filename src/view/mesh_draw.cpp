// 32-bit index lists for meshes raylib narrowed to 16 bits, and drawing them.
#include "view/mesh_draw.h"

#include <cstring>
#include <unordered_map>

#include "assets/gltf_check.h"
#include "cgltf.h"
#include "raymath.h"
#include "rlgl.h"

// From the system GL library: rlgl only draws 16-bit elements.
extern "C" void glDrawElements(unsigned int mode, int count, unsigned int type, const void* indices);
// Keeps full-width index lists for large triangle meshes and draws with them. FixModelIndices32
// collects the lists from the glTF data and installs each one twice: in the mesh's GL element
// buffer and in gIndexRecords. DrawMeshAnyIndex looks up that record to choose between a 32-bit
// draw, raylib's own draw and no draw. Records are keyed by the address of the positions, so they
// must be dropped before the mesh is unloaded. Between BeginMeshDrawPass and EndMeshDrawPass,
// gPass remembers bound textures and sent uniforms so that repeats can be skipped.
static constexpr unsigned int kGlTriangles = 0x0004;
static constexpr unsigned int kGlUnsignedInt = 0x1405;
// Place of the element buffer in raylib's vboId array.
static constexpr int kIndexSlot = 6;
static constexpr int kMaterialMaps = 12;  // raylib's MAX_MATERIAL_MAPS

struct IndexRecord {
    int vertexCount;
    std::vector<uint32_t> indices;
};

// Keyed by the mesh's position array. Node storage: a list found stays where it is until its own mesh
// is dropped, whatever other meshes come and go.
static std::unordered_map<const float*, IndexRecord> gIndexRecords;

// Repeats raylib's mesh numbering by walking nodes rather than meshes. If two nodes share a mesh
// of two triangle primitives, the first node takes numbers 0 and 1 and the second takes 2 and 3.
std::vector<MeshIndexList> CollectMeshIndexLists(const cgltf_data* data, const int* vertexCounts, int meshCount) {
    std::vector<MeshIndexList> lists;
    if (!data || !vertexCounts) return lists;
    int r = 0;
    for (cgltf_size n = 0; n < data->nodes_count && r < meshCount; ++n) {
        const cgltf_mesh* mesh = data->nodes[n].mesh;
        if (!mesh) continue;
        for (cgltf_size i = 0; i < mesh->primitives_count && r < meshCount; ++i) {
            const cgltf_primitive& p = mesh->primitives[i];
            if (p.type != cgltf_primitive_type_triangles) continue;
            // The number is used up before the tests below, so a small or unindexed mesh still
            // shifts the numbers of those after it.
            const int mesh_r = r++;
            if (!p.indices || vertexCounts[mesh_r] <= MESH_MAX_16BIT_VERTICES) continue;
            const cgltf_accessor* position = nullptr;
            for (cgltf_size a = 0; a < p.attributes_count; ++a) {
                if (p.attributes[a].type == cgltf_attribute_type_position) position = p.attributes[a].data;
            }
            // A differing position count means this primitive is not the one behind that mesh
            // number, and its indices could point outside the mesh's vertices.
            if (!position || position->count != static_cast<cgltf_size>(vertexCounts[mesh_r])) continue;
            MeshIndexList list{mesh_r, std::vector<uint32_t>(p.indices->count)};
            // Shrinks the list to the number of indices really unpacked, so that unwritten zeros
            // are not drawn as vertex 0.
            list.indices.resize(cgltf_accessor_unpack_indices(p.indices, list.indices.data(), sizeof(uint32_t),
                                                              list.indices.size()));
            lists.push_back(std::move(list));
        }
    }
    return lists;
}

std::vector<MeshIndexList> ReadMeshIndexLists(const unsigned char* bytes, int32_t length, const int* vertexCounts,
                                              int meshCount) {
    std::vector<MeshIndexList> lists;
    cgltf_data* data = nullptr;
    if (length <= 0 || ReadCheckedGltf(bytes, static_cast<size_t>(length), false, &data) != GLTF_READ_OK) return lists;
    lists = CollectMeshIndexLists(data, vertexCounts, meshCount);
    // The lists hold their own copies of the indices, so they outlive the parsed data.
    cgltf_free(data);
    return lists;
}

// The mesh's record; a record left by a mesh of another size at a reused address is not it.
static IndexRecord* FindRecord(const Mesh& mesh) {
    if (!mesh.vertices) return nullptr;
    auto it = gIndexRecords.find(mesh.vertices);
    return it != gIndexRecords.end() && it->second.vertexCount == mesh.vertexCount ? &it->second : nullptr;
}

// Keeps the list, frees raylib's narrowed copy and replaces the element buffer inside the vertex array.
static void InstallIndices32(Mesh* mesh, std::vector<uint32_t> indices) {
    // The array was allocated by raylib, so it goes back through raylib's allocator. The null
    // pointer keeps a later unload from freeing it again.
    MemFree(mesh->indices);
    mesh->indices = nullptr;
    // The draws ask for triangleCount * 3 elements, so the count must follow the new list: 300,000
    // indices make 100,000 triangles.
    mesh->triangleCount = static_cast<int>(indices.size() / 3);
    // The element buffer binding is part of the vertex array's state. With the array bound,
    // loading the new buffer also attaches it, and unbinding the array afterwards protects that
    // attachment from later buffer binds.
    if (mesh->vboId && mesh->vaoId != 0 && rlEnableVertexArray(mesh->vaoId)) {
        if (mesh->vboId[kIndexSlot] != 0) rlUnloadVertexBuffer(mesh->vboId[kIndexSlot]);
        // The size is in bytes, four per index. The upload has to come before the list is moved
        // into the record below.
        mesh->vboId[kIndexSlot] = rlLoadVertexBufferElement(indices.data(), static_cast<int>(indices.size() * 4), false);
        rlDisableVertexArray();
    }
    gIndexRecords[mesh->vertices] = IndexRecord{mesh->vertexCount, std::move(indices)};
}

void FixModelIndices32(Model* model, const cgltf_data* data, const char* logFormat) {
    if (!model || model->meshCount <= 0 || !model->meshes) return;
    std::vector<int> counts(model->meshCount);
    // The vertex counts come from the loaded model, so the collector can check each primitive
    // against the mesh raylib actually built.
    for (int i = 0; i < model->meshCount; ++i) counts[i] = model->meshes[i].vertexCount;
    for (MeshIndexList& list : CollectMeshIndexLists(data, counts.data(), model->meshCount)) {
        Mesh& mesh = model->meshes[list.mesh];
        // A mesh without positions cannot carry a record.
        if (!mesh.vertices) continue;
        InstallIndices32(&mesh, std::move(list.indices));
        TraceLog(LOG_INFO, logFormat, list.mesh, mesh.vertexCount, mesh.triangleCount);
    }
}

void ReloadMeshIndices32(Model* model, const unsigned char* bytes, int32_t length) {
    if (!model || length <= 0) return;
    cgltf_data* data = nullptr;
    // The bytes are parsed a second time here because the loaded model no longer holds the
    // full-width indices.
    if (ReadCheckedGltf(bytes, static_cast<size_t>(length), false, &data) != GLTF_READ_OK) return;
    FixModelIndices32(model, data, "GLTF_EXT: Model mesh %d fixed to 32-bit indices (%d vertices, %d triangles)");
    cgltf_free(data);
}

const std::vector<uint32_t>* FindMeshIndices32(const Mesh& mesh) {
    const IndexRecord* record = FindRecord(mesh);
    return record ? &record->indices : nullptr;
}

// Erases by address alone, so it must run while mesh.vertices still holds the pointer the list was
// installed under.
void DropMeshIndices32(const Mesh& mesh) {
    if (mesh.vertices) gIndexRecords.erase(mesh.vertices);
}

void DropModelIndices32(const Model& model) {
    if (!model.meshes) return;
    for (int i = 0; i < model.meshCount; ++i) DropMeshIndices32(model.meshes[i]);
}

// These maps use the cube-map texture target. Binding and unbinding must agree on it, or the
// texture stays bound to the other target.
static bool IsCubeMap(int i) {
    return i == MATERIAL_MAP_IRRADIANCE || i == MATERIAL_MAP_PREFILTER || i == MATERIAL_MAP_CUBEMAP;
}

static void UnbindTextureSlot(int i) {
    rlActiveTextureSlot(i);
    if (IsCubeMap(i)) {
        rlDisableTextureCubemap();
    } else {
        rlDisableTexture();
    }
}

// What raylib's draw leaves bound afterwards: nothing.
static void UnbindMeshState() {
    rlDisableVertexArray();
    rlDisableVertexBuffer();
    rlDisableVertexBufferElement();
    rlDisableShader();
}

// What raylib's GL 3.3 DrawMesh sets up, with a 32-bit element draw.
static void DrawMesh32(const Mesh& mesh, const Material& material, Matrix transform) {
    const int* locs = material.shader.locs;
    rlEnableShader(material.shader.id);
    if (locs[SHADER_LOC_COLOR_DIFFUSE] != -1) {
        // Colour bytes become floats from 0 to 1, so 51 is sent as 0.2.
        Color c = material.maps[MATERIAL_MAP_DIFFUSE].color;
        float values[4] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
        rlSetUniform(locs[SHADER_LOC_COLOR_DIFFUSE], values, SHADER_UNIFORM_VEC4, 1);
    }
    if (locs[SHADER_LOC_COLOR_SPECULAR] != -1) {
        Color c = material.maps[MATERIAL_MAP_SPECULAR].color;
        float values[4] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
        rlSetUniform(locs[SHADER_LOC_COLOR_SPECULAR], values, SHADER_UNIFORM_VEC4, 1);
    }
    Matrix matView = rlGetMatrixModelview();
    Matrix matProjection = rlGetMatrixProjection();
    if (locs[SHADER_LOC_MATRIX_VIEW] != -1) rlSetUniformMatrix(locs[SHADER_LOC_MATRIX_VIEW], matView);
    if (locs[SHADER_LOC_MATRIX_PROJECTION] != -1) rlSetUniformMatrix(locs[SHADER_LOC_MATRIX_PROJECTION], matProjection);
    // raymath applies the left matrix first: the mesh's own transform, then the one from rlgl's
    // matrix stack.
    Matrix matModel = MatrixMultiply(transform, rlGetMatrixTransform());
    if (locs[SHADER_LOC_MATRIX_MODEL] != -1) rlSetUniformMatrix(locs[SHADER_LOC_MATRIX_MODEL], matModel);
    Matrix matModelView = MatrixMultiply(matModel, matView);
    if (locs[SHADER_LOC_MATRIX_NORMAL] != -1) {
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
        // where the model matrix itself would tilt them.
        rlSetUniformMatrix(locs[SHADER_LOC_MATRIX_NORMAL], MatrixTranspose(MatrixInvert(matModel)));
    }
    for (int i = 0; i < kMaterialMaps; ++i) {
        if (material.maps[i].texture.id == 0) continue;
        rlActiveTextureSlot(i);
        if (IsCubeMap(i)) {
            rlEnableTextureCubemap(material.maps[i].texture.id);
        } else {
            rlEnableTexture(material.maps[i].texture.id);
        }
        // The loop index serves as both texture slot and sampler value, and the sampler locations
        // are read as one consecutive run starting at the diffuse map.
        rlSetUniform(locs[SHADER_LOC_MAP_DIFFUSE + i], &i, SHADER_UNIFORM_INT, 1);
    }
    rlEnableVertexArray(mesh.vaoId);
    rlSetUniformMatrix(locs[SHADER_LOC_MATRIX_MVP], MatrixMultiply(matModelView, matProjection));
    // The null pointer is offset 0 in the element buffer attached to the bound vertex array. An
    // unsigned short draw would read each 32-bit index as two.
    glDrawElements(kGlTriangles, mesh.triangleCount * 3, kGlUnsignedInt, nullptr);
    for (int i = 0; i < kMaterialMaps; ++i) {
        if (material.maps[i].texture.id != 0) UnbindTextureSlot(i);
    }
    UnbindMeshState();
    rlSetMatrixModelview(matView);
    rlSetMatrixProjection(matProjection);
}

// Inside a pass the shader, textures and vertex array stay bound from one draw to the next and a uniform is
// sent only when its value differs from the one the program holds: GL sees the same draws with the same values.
namespace {

// What one shader program is known to hold. GL keeps uniforms per program, so the values survive a
// switch to another shader and back. The set flags start false, which forces the first send
// whatever the zeroed fields contain.
struct ProgramValues {
    unsigned int id = 0;
    bool matricesSet = false;
    Matrix view{};
    Matrix projection{};
    bool diffuseSet = false;
    float diffuse[4] = {};
    bool specularSet = false;
    float specular[4] = {};
    uint32_t samplersSet = 0;  // bit i: the sampler of map i holds i
};

// State of the open pass. Textures are tracked per slot across programs, since texture bindings do
// not belong to a shader, while uniforms are tracked per program.
struct MeshDrawPass {
    bool active = false;
    unsigned int textures[kMaterialMaps] = {};  // bound per slot
    ProgramValues programs[8];
    int programCount = 0;
};

MeshDrawPass gPass;

ProgramValues* PassProgram(unsigned int id) {
    for (int i = 0; i < gPass.programCount; ++i) {
        if (gPass.programs[i].id == id) return &gPass.programs[i];
    }
    // With all eight entries taken, a further program gets null. It still draws correctly, but its
    // uniforms are sent with every draw.
    if (gPass.programCount == static_cast<int>(sizeof gPass.programs / sizeof gPass.programs[0])) return nullptr;
    ProgramValues* p = &gPass.programs[gPass.programCount++];
    *p = ProgramValues{};
    p->id = id;
    return p;
}

// The pointers set and held are either both given or both null; with null, the colour is sent
// without being remembered.
void SendColour(int loc, Color c, bool* set, float* held) {
    if (loc == -1) return;
    const float values[4] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    if (set && *set && std::memcmp(values, held, sizeof values) == 0) return;
    rlSetUniform(loc, values, SHADER_UNIFORM_VEC4, 1);
    if (set) {
        *set = true;
        std::memcpy(held, values, sizeof values);
    }
}

// raylib's GL 3.3 DrawMesh through a vertex array, without the unbinding after the draw.
void DrawMeshInPass(const Mesh& mesh, const Material& material, Matrix transform, const IndexRecord* record) {
    const int* locs = material.shader.locs;
    rlEnableShader(material.shader.id);
    ProgramValues* values = PassProgram(material.shader.id);
    SendColour(locs[SHADER_LOC_COLOR_DIFFUSE], material.maps[MATERIAL_MAP_DIFFUSE].color,
               values ? &values->diffuseSet : nullptr, values ? values->diffuse : nullptr);
    SendColour(locs[SHADER_LOC_COLOR_SPECULAR], material.maps[MATERIAL_MAP_SPECULAR].color,
               values ? &values->specularSet : nullptr, values ? values->specular : nullptr);
    const Matrix matView = rlGetMatrixModelview();
    const Matrix matProjection = rlGetMatrixProjection();
    // A bytewise comparison may resend matrices that are numerically equal, such as 0 and -0,
    // which costs a call but cannot skip a real change.
    if (!values || !values->matricesSet || std::memcmp(&values->view, &matView, sizeof matView) != 0 ||
        std::memcmp(&values->projection, &matProjection, sizeof matProjection) != 0) {
        if (locs[SHADER_LOC_MATRIX_VIEW] != -1) rlSetUniformMatrix(locs[SHADER_LOC_MATRIX_VIEW], matView);
        if (locs[SHADER_LOC_MATRIX_PROJECTION] != -1) {
            rlSetUniformMatrix(locs[SHADER_LOC_MATRIX_PROJECTION], matProjection);
        }
        if (values) {
            values->matricesSet = true;
            values->view = matView;
            values->projection = matProjection;
        }
    }
    // The model matrix usually differs from mesh to mesh, so it and the matrices derived from it
    // are sent with each draw instead of being compared.
    const Matrix matModel = MatrixMultiply(transform, rlGetMatrixTransform());
    if (locs[SHADER_LOC_MATRIX_MODEL] != -1) rlSetUniformMatrix(locs[SHADER_LOC_MATRIX_MODEL], matModel);
    const Matrix matModelView = MatrixMultiply(matModel, matView);
    if (locs[SHADER_LOC_MATRIX_NORMAL] != -1) {
        rlSetUniformMatrix(locs[SHADER_LOC_MATRIX_NORMAL], MatrixTranspose(MatrixInvert(matModel)));
    }
    for (int i = 0; i < kMaterialMaps; ++i) {
        const unsigned int id = material.maps[i].texture.id;
        // Nothing is bound here and nothing is wanted, so the slot needs no GL call.
        if (id == 0 && gPass.textures[i] == 0) continue;
        if (id == 0) {
            UnbindTextureSlot(i);  // another draw's texture is not this one's: unbound, as after raylib's draw
        } else {
            rlActiveTextureSlot(i);
            if (IsCubeMap(i)) {
                rlEnableTextureCubemap(id);
            } else {
                rlEnableTexture(id);
            }
        }
        // Also records the 0 after an unbind, so that the slot is not unbound again by the next
        // draw or at the end of the pass.
        gPass.textures[i] = id;
        // The sampler of map i always holds i, so one send per program is enough. For map 2 the
        // remembered bit is 1 << 2, which is 4.
        if (id == 0 || (values && (values->samplersSet & (1u << i)) != 0)) continue;
        rlSetUniform(locs[SHADER_LOC_MAP_DIFFUSE + i], &i, SHADER_UNIFORM_INT, 1);
        if (values) values->samplersSet |= 1u << i;
    }
    rlEnableVertexArray(mesh.vaoId);
    rlSetUniformMatrix(locs[SHADER_LOC_MATRIX_MVP], MatrixMultiply(matModelView, matProjection));
    // A record means the element buffer holds 32-bit indices. Otherwise mesh.indices means
    // raylib's 16-bit ones, and without either the vertices are drawn in order.
    if (record) {
        glDrawElements(kGlTriangles, mesh.triangleCount * 3, kGlUnsignedInt, nullptr);
    } else if (mesh.indices) {
        rlDrawVertexArrayElements(0, mesh.triangleCount * 3, nullptr);
    } else {
        rlDrawVertexArray(0, mesh.vertexCount);
    }
}

}  // namespace

void BeginMeshDrawPass() {
    // Closes a pass that is still open, so the new one starts with nothing bound and nothing
    // remembered.
    EndMeshDrawPass();
    gPass.active = true;
}

void EndMeshDrawPass() {
    if (!gPass.active) return;
    // Slots are released from last to first, so slot 0, if it was used, is the one left active.
    for (int i = kMaterialMaps - 1; i >= 0; --i) {
        if (gPass.textures[i] != 0) UnbindTextureSlot(i);
    }
    UnbindMeshState();
    // Forgets the remembered uniforms as well, because draws outside the pass may change them
    // before the next one begins.
    gPass = MeshDrawPass{};
}

void DrawMeshAnyIndex(Mesh mesh, Material material, Matrix transform) {
    // The pass path needs a vertex array and shader locations, and it draws a single view, so
    // stereo rendering goes to the code below.
    if (gPass.active && mesh.vaoId != 0 && material.shader.locs && !rlIsStereoRenderEnabled()) {
        const IndexRecord* record = FindRecord(mesh);
        const bool indexed = mesh.indices || (mesh.vboId && mesh.vboId[kIndexSlot] != 0);
        // Applies the same rule as outside a pass: a large indexed mesh without its list is left
        // out.
        if (record || mesh.vertexCount <= MESH_MAX_16BIT_VERTICES || !indexed) {
            DrawMeshInPass(mesh, material, transform, record);
        }
        return;
    }
    // A mesh with a record must not reach raylib's DrawMesh, which would read its 32-bit element
    // buffer as 16-bit indices. If the 32-bit path cannot run, nothing is drawn.
    if (FindRecord(mesh)) {
        if (mesh.vaoId != 0 && material.shader.locs) DrawMesh32(mesh, material, transform);
        return;
    }
    // A large indexed mesh without its list would draw raylib's narrowed indices.
    const bool indexed = mesh.indices || (mesh.vboId && mesh.vboId[kIndexSlot] != 0);
    // The limit itself still passes: 65,535 vertices are drawn, 65,536 with indices are not.
    if (mesh.vertexCount > MESH_MAX_16BIT_VERTICES && indexed) return;
    DrawMesh(mesh, material, transform);
}

void DrawModelExAnyIndex(Model model, Vector3 position, Vector3 rotationAxis, float rotationAngle, Vector3 scale,
                         Color tint) {
    Matrix matScale = MatrixScale(scale.x, scale.y, scale.z);
    Matrix matRotation = MatrixRotate(rotationAxis, rotationAngle * DEG2RAD);
    Matrix matTranslation = MatrixTranslate(position.x, position.y, position.z);
    // Scale comes first, then rotation, then translation, so the position is neither scaled nor
    // turned. The model's own transform is applied before all three.
    Matrix matTransform = MatrixMultiply(MatrixMultiply(matScale, matRotation), matTranslation);
    model.transform = MatrixMultiply(model.transform, matTransform);
    for (int i = 0; i < model.meshCount; ++i) {
        // The model is passed by value, but its materials and their maps are shared with the
        // caller's copy, so the tint below is written into shared data.
        Material& material = model.materials[model.meshMaterial[i]];
        Color color = material.maps[MATERIAL_MAP_DIFFUSE].color;
        // The products are computed as int, so they do not overflow a byte: 200 tinted by 128
        // gives 25,600 / 255, cut to 100.
        Color colorTint = {static_cast<unsigned char>(color.r * tint.r / 255),
                           static_cast<unsigned char>(color.g * tint.g / 255),
                           static_cast<unsigned char>(color.b * tint.b / 255),
                           static_cast<unsigned char>(color.a * tint.a / 255)};
        material.maps[MATERIAL_MAP_DIFFUSE].color = colorTint;
        DrawMeshAnyIndex(model.meshes[i], material, model.transform);
        // Puts the untinted colour back. Otherwise the next mesh with this material, or the next
        // frame, would be tinted a second time.
        material.maps[MATERIAL_MAP_DIFFUSE].color = color;
    }
}
