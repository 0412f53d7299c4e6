// Extended glTF models: raylib's model plus the glTF node table and per-mesh morph targets.
#pragma once

#include <cstdint>
#include <vector>

#include "raylib.h"
#include "view/mesh_draw.h"

inline constexpr int EXT_NAME_SIZE = 64;
inline constexpr int EXT_MAX_MORPH_TARGETS = 16;

struct ExtNode {
    char name[EXT_NAME_SIZE];
    int32_t parent;  // -1 for a root
    std::vector<int32_t> children;
    int32_t childCount;
    Vector3 restTranslation;
    Quaternion restRotation;
    Vector3 restScale;
    Vector3 translation;
    Quaternion rotation;
    Vector3 scale;
    Matrix localMatrix;
    Matrix worldMatrix;
    int32_t meshIndex;  // -1 when the node carries no mesh
};

struct ExtMorphTarget {
    char name[EXT_NAME_SIZE];
    int32_t vertexCount;
    std::vector<float> positionDeltas;  // 3 x vertexCount, or empty
    std::vector<float> normalDeltas;
    std::vector<float> tangentDeltas;   // loaded, never applied
};

// Record j pairs glTF mesh j (its first primitive) with raylib mesh j.
struct ExtMesh {
    Mesh mesh;  // shares every array and buffer of the model's mesh; all zero without one
    int32_t morphTargetCount;
    std::vector<ExtMorphTarget> targets;
    std::vector<float> weights;
    std::vector<float> morphedPositions;
    std::vector<float> morphedNormals;
    int32_t vertexCount;
    std::vector<float> basePositions;
    std::vector<float> baseNormals;
    int32_t nodeIndex;
};

struct ExtModel {
    Model model;
    ModelAnimation* animations;
    int32_t animationCount;
    int32_t nodeCount;
    std::vector<ExtNode> nodes;
    int32_t meshCount;  // glTF meshes
    std::vector<ExtMesh> meshes;
    uint8_t hasMorphTargets;
};

// A model made from the bytes of a GLB file, or null. The bytes stay the caller's.
ExtModel* LoadExtModelFromMemory(const unsigned char* bytes, int32_t length);

// A node's local matrix: scale, then rotation, then translation.
Matrix ExtLocalMatrix(Vector3 translation, Quaternion rotation, Vector3 scale);
// Local and world matrices of every node from its current pose, in one pass in node order.
void UpdateExtNodeMatrices(ExtModel* model);
// Base shape plus the weighted targets into the morphed arrays, uploaded when the mesh has buffers.
void ApplyMorphTargets(ExtModel* model, int32_t mesh, const float* weights, int32_t weightCount);
void UnloadExtModel(ExtModel* model);
int32_t FindExtNodeByName(const ExtModel* model, const char* name);
int32_t FindMorphTargetByName(const ExtModel* model, int32_t mesh, const char* name);
// Every "/" of the path becomes "\".
void ConvertToBackslashes(char* path);

// An extended model from an archive entry, through the model payload check.
ExtModel* LoadExtModelFromArchive(const char* archivePath, const char* entryName);
