// Floor and ceiling models of the environment sets.
#include "view/floor_models.h"

#include "assets/archive.h"
#include "assets/model_cache.h"
#include "core/paths.h"
#include "view/environment_sets.h"

namespace {

// Gives environment sets their floor and ceiling models, either built here as a textured mesh or
// fetched from the model archive. Each of the four loading functions first asks AnySetHas whether
// a set with the id already has that model and then does nothing, so a repeated call does not
// replace it. The builders load the picture, fill mesh arrays and hand both to StoreBuiltModel. A
// pointer to member selects floorModel or ceilingModel, which lets both kinds share the same
// helpers.
bool AnySetHas(int32_t id, Model* EnvironmentSet::*field) {
    for (const EnvironmentSet& set : gEnvironmentSets) {
        if (set.id == id && set.*field) return true;
    }
    return false;
}

bool ModelArchivePath(char* out, size_t size) { return FormatPath(out, size, "%s/data/mod.zkd", gArchiveBase); }

// The picture's texture, or id 0 when it is missing.
Texture2D LoadModelArchivePicture(const char* picture) {
    char archive[kPathSize];
    Texture2D texture{};
    if (ModelArchivePath(archive, sizeof archive)) LoadTextureFromArchive(&texture, archive, picture);
    return texture;
}

// Uploads the mesh, makes the model, gives it the texture when there is one and stores it in the field of
// the first set with the id; a model no set takes is unloaded.
void StoreBuiltModel(Mesh mesh, Texture2D texture, int32_t id, Model* EnvironmentSet::*field) {
    // The upload has to come first: it writes the buffer ids into the mesh, and LoadModelFromMesh
    // copies the struct with those ids.
    UploadMesh(&mesh, false);
    Model built = LoadModelFromMesh(mesh);
    if (texture.id != 0 && built.materialCount > 0) built.materials[0].maps[MATERIAL_MAP_DIFFUSE].texture = texture;
    EnvironmentSet* set = GetEnvironmentSetRecord(id);
    if (!set) {
        UnloadModel(built);
        return;
    }
    set->*field = new Model(built);
}

void LoadCachedModel(const char* entry, int32_t id, Model* EnvironmentSet::*field) {
    if (AnySetHas(id, field)) return;
    char archive[kPathSize];
    if (!ModelArchivePath(archive, sizeof archive)) return;
    Model* model = GetArchiveModel(archive, entry);
    if (!model) return;
    // The set receives the very pointer the cache returned, unlike a built model, which gets its
    // own heap copy of the Model struct.
    if (EnvironmentSet* set = GetEnvironmentSetRecord(id)) set->*field = model;
}

// Mesh arrays come from raylib's allocator because unloading the model frees them with raylib's
// matching call.
template <typename T>
T* AllocArray(int count) {
    return static_cast<T*>(MemAlloc(static_cast<unsigned int>(count * sizeof(T))));
}

}  // namespace

EnvironmentSet* GetEnvironmentSetRecord(int32_t id) { return FindEnvironmentSet(id); }

// The height depends only on the grid position, so a tile comes out the same every time. Border
// vertices stay at 0, and inner ones range from -0.02 to just under 0.12. For j 1 and b 1 the sum
// is 1549107668, its remainder 7668, and the height 0.7668 * 0.14 - 0.02, about 0.087. Unsigned
// arithmetic makes the wrap of larger sums well defined.
float FloorTileHeight(int j, int b) {
    if (j <= 0 || b <= 0 || j >= kFloorTileSide - 1 || b >= kFloorTileSide - 1) return 0.0f;
    const uint32_t n = 1401181143u * static_cast<uint32_t>(j) + 147926525u * static_cast<uint32_t>(b);
    return static_cast<float>(n % 10000u) / 10000.0f * 0.14f - 0.02f;
}

void BuildFloorMesh(const char* picture, int32_t id) {
    if (AnySetHas(id, &EnvironmentSet::floorModel)) return;
    const Texture2D texture = LoadModelArchivePicture(picture);
    Mesh mesh{};
    mesh.vertexCount = kFloorTileVertexCount;
    mesh.triangleCount = kFloorTileTriangleCount;
    mesh.vertices = AllocArray<float>(kFloorTileVertexCount * 3);
    mesh.texcoords = AllocArray<float>(kFloorTileVertexCount * 2);
    mesh.normals = AllocArray<float>(kFloorTileVertexCount * 3);
    mesh.indices = AllocArray<unsigned short>(kFloorTileTriangleCount * 3);
    for (int b = 0; b < kFloorTileSide; ++b) {
        for (int j = 0; j < kFloorTileSide; ++j) {
            // Vertices are stored row by row, with b as the row along z and j as the column along
            // x. Subtracting 2 centres a side of 5 on the origin, from -2 to 2, while the texture
            // coordinates run from 0 to 1.
            const int v = kFloorTileSide * b + j;
            mesh.vertices[3 * v] = static_cast<float>(j - 2);
            mesh.vertices[3 * v + 1] = FloorTileHeight(j, b);
            mesh.vertices[3 * v + 2] = static_cast<float>(b - 2);
            mesh.texcoords[2 * v] = 0.25f * static_cast<float>(j);
            mesh.texcoords[2 * v + 1] = 0.25f * static_cast<float>(b);
            mesh.normals[3 * v] = 0.0f;
            mesh.normals[3 * v + 1] = 1.0f;
            mesh.normals[3 * v + 2] = 0.0f;
        }
    }
    int k = 0;
    for (int r = 0; r < kFloorTileSide - 1; ++r) {
        for (int c = 0; c < kFloorTileSide - 1; ++c) {
            // The offsets 5 and 6 reach into the next row and so depend on a side of 5. Row 1,
            // column 2 gives v 7 and the triangles 7, 12, 8 and 8, 12, 13, wound to face upwards.
            // Sixteen cells make 96 indices, which the array must have room for.
            const auto v = static_cast<unsigned short>(kFloorTileSide * r + c);
            const unsigned short quad[6] = {v, static_cast<unsigned short>(v + 5), static_cast<unsigned short>(v + 1),
                                            static_cast<unsigned short>(v + 1), static_cast<unsigned short>(v + 5),
                                            static_cast<unsigned short>(v + 6)};
            for (unsigned short index : quad) mesh.indices[k++] = index;
        }
    }
    StoreBuiltModel(mesh, texture, id, &EnvironmentSet::floorModel);
}

void LoadFloorModel(const char* entry, int32_t id) { LoadCachedModel(entry, id, &EnvironmentSet::floorModel); }

void LoadCeilingModel(const char* entry, int32_t id) { LoadCachedModel(entry, id, &EnvironmentSet::ceilingModel); }

void BuildCeilingPlane(const char* picture, int32_t id) {
    if (AnySetHas(id, &EnvironmentSet::ceilingModel)) return;
    const Texture2D texture = LoadModelArchivePicture(picture);
    // A square of side 2 at height 0. The index order makes both triangles face down, in line with
    // the normals of -1 set below, so the plane is seen from underneath.
    static const float kPositions[12] = {-1, 0, -1, 1, 0, -1, -1, 0, 1, 1, 0, 1};
    static const float kTexcoords[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    static const unsigned short kIndices[6] = {0, 1, 2, 1, 3, 2};
    Mesh mesh{};
    mesh.vertexCount = 4;
    mesh.triangleCount = 2;
    mesh.vertices = AllocArray<float>(12);
    mesh.texcoords = AllocArray<float>(8);
    mesh.normals = AllocArray<float>(12);
    mesh.indices = AllocArray<unsigned short>(6);
    // The static tables are copied because the model will free its arrays, which must not point at
    // static data.
    for (int i = 0; i < 12; ++i) mesh.vertices[i] = kPositions[i];
    for (int i = 0; i < 8; ++i) mesh.texcoords[i] = kTexcoords[i];
    for (int v = 0; v < 4; ++v) {
        mesh.normals[3 * v] = 0.0f;
        mesh.normals[3 * v + 1] = -1.0f;
        mesh.normals[3 * v + 2] = 0.0f;
    }
    for (int i = 0; i < 6; ++i) mesh.indices[i] = kIndices[i];
    StoreBuiltModel(mesh, texture, id, &EnvironmentSet::ceilingModel);
}
