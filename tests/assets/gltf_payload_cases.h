// Test fixture: one table of GLB payloads, good and damaged, with what the payload check decides.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../view/ext_scene_fixture.h"
#include "archive_fixture.h"
#include "glb_fixture.h"
#include "raylib.h"

namespace gltf_payloads {

using glb_fixture::GlbOptions;
using glb_fixture::MakeGlb;
using namespace ext_fixture;


inline std::vector<uint8_t> Png(int width, int height) {
    return archive_fixture::PngOf(GenImageColor(width, height, RED));
}

// The bytes are embedded as they are, under a material that the mesh uses, so damaged images can
// be passed in as well as real ones.
inline std::vector<uint8_t> WithImage(std::vector<uint8_t> png) {
    GlbScene s;
    GlbPrimitive p = Grid(1, 1);
    p.material = 0;
    s.meshes.push_back(GlbMesh{"", {p}, {}, {}});
    s.nodes.push_back(MeshNode(0));
    GlbMaterial m;
    m.png = std::move(png);
    s.materials.push_back(m);
    return WriteGlb(s);
}

// Gives each key a zero translation of three floats, so the value count always fits the times and
// only the times can decide the verdict. Two times lead to six values.
inline std::vector<uint8_t> WithKeyTimes(std::vector<float> times) {
    GlbScene s;
    s.meshes.push_back(GlbMesh{"", {Grid(1, 1)}, {}, {}});
    s.nodes.push_back(MeshNode(0));
    std::vector<float> values(times.size() * 3, 0.0f);
    s.animations.push_back(GlbAnimation{"a", {Sampler(times, values, 3)}, {{0, 0, "translation"}}});
    return WriteGlb(s);
}

// One mesh of the given vertex count, carried by several nodes: raylib builds it once per node.
inline std::vector<uint8_t> SharedMesh(int vertices, int nodes) {
    // Only positions are filled in, all at the origin: the vertex count matters here, not the
    // shape.
    GlbPrimitive p;
    p.positions.assign(static_cast<size_t>(vertices) * 3, 0.0f);
    GlbScene s;
    s.meshes.push_back(GlbMesh{"", {p}, {}, {}});
    for (int i = 0; i < nodes; ++i) s.nodes.push_back(MeshNode(0));
    return WriteGlb(s);
}

inline std::string Base64(const std::vector<uint8_t>& bytes) { return glb_fixture::Base64(bytes); }

// One payload with the expected verdicts: modelRefused for the model check, animationsRefused for
// the animation check. The test also expects LoadExtModelFromMemory to fail exactly when
// animationsRefused is set. A payload refused as a model is refused for animations too; the
// reverse does not hold, as a bad key time spoils only the clip.
struct Case {
    const char* what;
    std::vector<uint8_t> glb;
    bool modelRefused;
    bool animationsRefused;
};

// Builds the whole table anew on each call. Good payloads stand beside damaged ones, so a check
// that refuses too much fails as well as one that refuses too little.
inline std::vector<Case> PayloadCases() {
    GlbOptions external, dataUri, outsideImage, pastBuffer, animated, parentless;
    external.externalBuffer = true;
    dataUri.dataUriBuffer = true;
    outsideImage.imageUri = "../../../etc/hostname";
    pastBuffer.accessorPastBuffer = true;
    animated.animated = true;
    parentless.parentlessJoint = true;
    GlbOptions junkImage, pngImage;
    // Four base64 characters carry three bytes, too few for the 8-byte PNG signature.
    junkImage.imageUri = "data:image/png;base64,AAAA";
    const std::string pngUri = "data:image/png;base64," + Base64(Png(2, 2));
    // Points into pngUri, which therefore has to stay alive and unchanged until MakeGlb has run in
    // the table below.
    pngImage.imageUri = pngUri.c_str();

    GlbScene badIndex;
    GlbPrimitive tri = Grid(1, 1);
    // The grid has four vertices, 0 to 3, so index 7 lies beyond them.
    tri.indices[2] = 7;
    badIndex.meshes.push_back(GlbMesh{"", {tri}, {}, {}});
    badIndex.nodes.push_back(MeshNode(0));

    std::vector<uint8_t> plain = WriteGlb(MorphScene(0));
    // Starts from a real 1x1 PNG and changes only the width. That field is big-endian and begins
    // at byte 16, after the 8-byte signature and the chunk's length and type.
    std::vector<uint8_t> bigPng = Png(1, 1);
    bigPng[16] = 0;  // IHDR width 0x00002329 = 9001
    bigPng[17] = 0;
    bigPng[18] = 0x23;
    bigPng[19] = 0x29;
    const float nan = std::numeric_limits<float>::quiet_NaN();

    // Limits are tested from both sides: 5 nodes * 800,000 vertices hit 4,000,000 exactly and
    // pass, while 800,001 give 4,000,005 and are refused. The buffer row puts a 9 in front of the
    // stated length, so 44 would become 944.
    return {
        {"binary chunk", MakeGlb(), false, false},
        {"written by the GLB writer", plain, false, false},
        {"external buffer", MakeGlb(external), true, true},
        {"inline buffer", MakeGlb(dataUri), false, false},
        {"external image", MakeGlb(outsideImage), true, true},
        {"inline image that is no PNG", MakeGlb(junkImage), true, true},
        {"inline PNG", MakeGlb(pngImage), false, false},
        {"embedded PNG", WithImage(Png(4, 4)), false, false},
        {"embedded image that is no PNG", WithImage({1, 2, 3, 4, 5, 6, 7, 8}), true, true},
        {"embedded PNG wider than 8192", WithImage(bigPng), true, true},
        {"accessor past its buffer", MakeGlb(pastBuffer), true, true},
        {"index beyond the vertices", WriteGlb(badIndex), true, true},
        {"buffer longer than the BIN chunk", PatchJson(plain, "\"buffers\":[{\"byteLength\":", "\"buffers\":[{\"byteLength\":9"), true, true},
        {"attribute without a buffer view", PatchJson(plain, "{\"bufferView\":1,", "{"), true, true},
        {"skinned and animated", MakeGlb(animated), false, false},
        {"first joint without a parent", MakeGlb(parentless), false, true},
        {"joint within the skin", WriteGlb(SkinnedScene(0)), false, false},
        {"joint beyond the skin", WriteGlb(SkinnedScene(1)), true, true},
        {"key times up to 600 s", WithKeyTimes({0, 600}), false, false},
        {"key time beyond 600 s", WithKeyTimes({0, 600.5f}), false, true},
        {"key time not a number", WithKeyTimes({0, nan}), false, true},
        {"4,000,000 vertices", SharedMesh(800000, 5), false, false},
        {"one mesh on five nodes past 4,000,000 vertices", SharedMesh(800001, 5), true, true},
    };
}

}  // namespace gltf_payloads
