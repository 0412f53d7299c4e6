// Test fixture: small glTF scenes for the extended model runtime, written with the GLB writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "assets/glb_writer.h"

namespace ext_fixture {

// A flat (cols + 1) x (rows + 1) grid in the XZ plane, normals up.
inline GlbPrimitive Grid(int cols, int rows, float cell = 1.0f) {
    GlbPrimitive p;
    for (int z = 0; z <= rows; ++z) {
        for (int x = 0; x <= cols; ++x) {
            p.positions.insert(p.positions.end(), {x * cell, 0.0f, z * cell});
            p.normals.insert(p.normals.end(), {0.0f, 1.0f, 0.0f});
        }
    }
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < cols; ++x) {
            uint32_t a = z * (cols + 1) + x, c = a + cols + 1;
            p.indices.insert(p.indices.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    }
    p.indices32 = (cols + 1) * (rows + 1) > 65535;
    return p;
}

inline GlbNode MeshNode(int mesh, const std::string& name = "") {
    GlbNode n;
    n.mesh = mesh;
    n.name = name;
    return n;
}

// One unnamed mesh (a 2 x 1 grid, 6 vertices) with the given number of morph targets on one node:
// target k lifts every vertex by k + 1 and tilts the normals towards +x.
inline GlbScene MorphScene(int targets, std::vector<float> weights = {}, std::vector<std::string> names = {}) {
    GlbPrimitive p = Grid(2, 1);
    const size_t vertices = p.positions.size() / 3;
    for (int k = 0; k < targets; ++k) {
        GlbMorphTarget t;
        for (size_t v = 0; v < vertices; ++v) {
            t.positionDeltas.insert(t.positionDeltas.end(), {0.0f, static_cast<float>(k + 1), 0.0f});
            t.normalDeltas.insert(t.normalDeltas.end(), {1.0f, 0.0f, 0.0f});
        }
        p.targets.push_back(t);
    }
    GlbScene s;
    s.meshes.push_back(GlbMesh{"", {p}, names, weights});
    s.nodes.push_back(MeshNode(0));
    return s;
}

// A mesh of vertexCount vertices whose two triangles use only vertices from first on (a quad in the XY
// plane of side size around the origin); the others lie far away.
inline GlbScene HighIndexScene(int vertexCount, uint32_t first, float size = 1.0f) {
    GlbPrimitive p;
    p.positions.assign(static_cast<size_t>(vertexCount) * 3, 1000.0f);
    const float h = size / 2;
    const float quad[4][3] = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
    for (uint32_t i = 0; i < 4; ++i) std::memcpy(&p.positions[(first + i) * 3], quad[i], sizeof quad[i]);
    p.indices = {first, first + 1, first + 2, first, first + 2, first + 3};
    p.indices32 = true;
    GlbScene s;
    s.meshes.push_back(GlbMesh{"quad", {p}, {}, {}});
    s.nodes.push_back(MeshNode(0, "quad"));
    return s;
}

// A skinned grid: node 0 carries mesh 0 with skin 0, whose one joint is node 2 below node 1; every
// vertex is bound to the given joint index.
inline GlbScene SkinnedScene(uint8_t joint) {
    GlbScene s;
    GlbPrimitive p = Grid(1, 1);
    for (int v = 0; v < 4; ++v) {
        p.joints.insert(p.joints.end(), {joint, 0, 0, 0});
        p.weights.insert(p.weights.end(), {1, 0, 0, 0});
    }
    s.meshes.push_back(GlbMesh{"", {p}, {}, {}});
    GlbNode skinned = MeshNode(0);
    skinned.skin = 0;
    GlbNode armature;
    armature.children = {2};
    GlbNode bone;
    bone.name = "bone";
    s.nodes = {skinned, armature, bone};
    s.skinJoints = {2};
    return s;
}

inline GlbSampler Sampler(std::vector<float> input, std::vector<float> output, int components,
                          const char* interpolation = "LINEAR") {
    GlbSampler s;
    s.input = std::move(input);
    s.output = std::move(output);
    s.components = components;
    s.interpolation = interpolation;
    return s;
}

// Replaces text in the JSON chunk of a GLB and mends the chunk and file lengths.
inline std::vector<uint8_t> PatchJson(const std::vector<uint8_t>& glb, const std::string& from, const std::string& to) {
    uint32_t jsonLength;
    std::memcpy(&jsonLength, &glb[12], 4);
    std::string json(glb.begin() + 20, glb.begin() + 20 + jsonLength);
    size_t at = json.find(from);
    if (at != std::string::npos) json.replace(at, from.size(), to);
    while (json.size() % 4) json += ' ';
    std::vector<uint8_t> out(glb.begin(), glb.begin() + 12);
    const uint32_t newLength = static_cast<uint32_t>(json.size());
    out.insert(out.end(), reinterpret_cast<const uint8_t*>(&newLength), reinterpret_cast<const uint8_t*>(&newLength) + 4);
    out.insert(out.end(), {'J', 'S', 'O', 'N'});
    out.insert(out.end(), json.begin(), json.end());
    out.insert(out.end(), glb.begin() + 20 + jsonLength, glb.end());
    const uint32_t total = static_cast<uint32_t>(out.size());
    std::memcpy(&out[8], &total, 4);
    return out;
}

}  // namespace ext_fixture
