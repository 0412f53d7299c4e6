// 32-bit index lists of large meshes and the model draw path that honours them.
#pragma once

#include <cstdint>
#include <vector>

#include "raylib.h"

struct cgltf_data;

// Meshes up to this many vertices keep raylib's 16-bit indices, which are exact there.
inline constexpr int MESH_MAX_16BIT_VERTICES = 65535;

struct MeshIndexList {
    int mesh;  // raylib mesh number
    std::vector<uint32_t> indices;
};

// The 32-bit index lists of the meshes raylib builds from checked glTF data (one per triangle primitive
// of each node's mesh, in node order) that have more than 65,535 vertices, whose primitive is indexed and
// whose position count equals vertexCounts[r]; meshes from meshCount on are not visited.
std::vector<MeshIndexList> CollectMeshIndexLists(const cgltf_data* data, const int* vertexCounts, int meshCount);
// The same from GLB bytes: nothing when they do not parse, load or pass the payload check.
std::vector<MeshIndexList> ReadMeshIndexLists(const unsigned char* bytes, int32_t length, const int* vertexCounts,
                                              int meshCount);

// Re-reads every large indexed mesh of the model as 32-bit indices and logs each with logFormat
// ("%d" mesh, vertices, triangles).
void FixModelIndices32(Model* model, const cgltf_data* data, const char* logFormat);
// The index fix-up run on every archive model, from the same GLB bytes the model was loaded from.
void ReloadMeshIndices32(Model* model, const unsigned char* bytes, int32_t length);

// The 32-bit list kept for a mesh (keyed by its position array), or null. It stays valid until that
// mesh's list is dropped.
const std::vector<uint32_t>* FindMeshIndices32(const Mesh& mesh);
// Forgets the list of a mesh about to be unloaded.
void DropMeshIndices32(const Mesh& mesh);
// Forgets the lists of every mesh of a model about to be unloaded (the release paired with the fix-up).
void DropModelIndices32(const Model& model);

// Between these the mesh draws keep their GL state bound and send only changed uniforms (the same picture for
// far fewer GL state changes). Only these mesh draws may set uniforms in between: no rlgl batch drawing.
void BeginMeshDrawPass();
void EndMeshDrawPass();

// raylib's DrawMesh, or its GL 3.3 path with 32-bit indices for a mesh that has a list.
void DrawMeshAnyIndex(Mesh mesh, Material material, Matrix transform);
// raylib's DrawModelEx through DrawMeshAnyIndex.
void DrawModelExAnyIndex(Model model, Vector3 position, Vector3 rotationAxis, float rotationAngle, Vector3 scale,
                         Color tint);
