// Writes small glTF scenes as GLB bytes (the data kit's models, tests and fuzz seeds).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GlbMorphTarget {
    std::vector<float> positionDeltas;  // 3 per vertex, or empty
    std::vector<float> normalDeltas;    // 3 per vertex, or empty
};

struct GlbPrimitive {
    std::vector<float> positions;  // 3 per vertex
    std::vector<float> normals;    // 3 per vertex, or empty
    std::vector<float> texcoords;  // 2 per vertex, or empty
    std::vector<uint32_t> indices; // empty: not indexed
    bool indices32 = false;        // stored as 32-bit, else 16-bit
    int material = -1;
    std::vector<GlbMorphTarget> targets;
    std::vector<uint8_t> joints;   // 4 per vertex, or empty
    std::vector<float> weights;    // 4 per vertex, with joints
};

struct GlbMesh {
    std::string name;
    std::vector<GlbPrimitive> primitives;
    std::vector<std::string> targetNames;  // the "targetNames" extra, when not empty
    std::vector<float> weights;            // default morph weights, when not empty
};

struct GlbNode {
    std::string name;
    int mesh = -1;
    int skin = -1;
    std::vector<int> children;
    bool hasTranslation = false, hasRotation = false, hasScale = false, hasMatrix = false;
    float translation[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1};
    float scale[3] = {1, 1, 1};
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

struct GlbMaterial {
    float baseColor[4] = {1, 1, 1, 1};
    std::vector<uint8_t> png;  // embedded base colour texture, when not empty
};

struct GlbSampler {
    std::vector<float> input;
    std::vector<float> output;
    int components = 3;                   // per output element: 1, 3 or 4
    std::string interpolation = "LINEAR"; // written as given
};

struct GlbChannel {
    int sampler = 0;
    int node = -1;  // -1: no target node
    std::string path;
};

struct GlbAnimation {
    std::string name;
    std::vector<GlbSampler> samplers;
    std::vector<GlbChannel> channels;
};

struct GlbScene {
    std::vector<GlbMesh> meshes;
    std::vector<GlbNode> nodes;
    std::vector<GlbMaterial> materials;
    std::vector<GlbAnimation> animations;
    std::vector<int> skinJoints;  // one skin when not empty
};

// The scene as a GLB file; the scene's roots are the nodes no other node lists as a child.
std::vector<uint8_t> WriteGlb(const GlbScene& scene);


// Appends an axis-aligned box from lo to hi to the primitive: 24 vertices with outward normals and texture
// coordinates, 12 triangles.
void AddGlbBox(GlbPrimitive* primitive, const float lo[3], const float hi[3]);
