// Test fixture: tiny hand-made GLB models (a triangle, optionally skinned and animated) and their faults.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace glb_fixture {

// Each option adds or bends one thing in an otherwise valid triangle, so a payload differs from
// the plain one only where the test wants it. With the defaults, MakeGlb gives a static mesh with
// its data in the BIN chunk. If both buffer options are set, the inline one wins because its URI
// is assigned last.
struct GlbOptions {
    bool animated = false;         // one bone, one translation clip
    bool parentlessJoint = false;  // animated, but the bone sits at the scene root
    bool externalBuffer = false;   // the buffer is a file next to the model
    bool dataUriBuffer = false;    // the buffer is inline base64
    // Null leaves out the images array. The text is borrowed, must live until MakeGlb returns, and
    // goes into the JSON unescaped, so it must not contain quotes or backslashes.
    const char* imageUri = nullptr;
    // Claims 30 positions instead of 3: 360 bytes wanted from a 36-byte view.
    bool accessorPastBuffer = false;
};

// Packs three bytes into 24 bits and cuts them into four 6-bit indices. A short last group is
// padded with '=': the single byte 1 becomes "AQ==". Empty input gives an empty string.
inline std::string Base64(const std::vector<uint8_t>& in) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t v = uint32_t{in[i]} << 16;
        if (i + 1 < in.size()) v |= uint32_t{in[i + 1]} << 8;
        if (i + 2 < in.size()) v |= in[i + 2];
        out += k[(v >> 18) & 63];
        out += k[(v >> 12) & 63];
        out += i + 1 < in.size() ? k[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? k[v & 63] : '=';
    }
    return out;
}

// GLB integers are little-endian, so the bytes are shifted out lowest first, whatever the host's
// order.
inline void PutU32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Copies the bit pattern with memcpy, since reading a float through an integer pointer is
// undefined, then stores it little-endian.
inline void PutFloats(std::vector<uint8_t>& b, std::initializer_list<float> values) {
    for (float f : values) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        PutU32(b, bits);
    }
}

// The binary data is built first because the JSON quotes its offsets, its length and, for an
// inline buffer, its base64 text.
inline std::vector<uint8_t> MakeGlb(const GlbOptions& o = {}) {
    const bool animated = o.animated || o.parentlessJoint;
    std::vector<uint8_t> bin;
    PutFloats(bin, {0, 0, 0, 1, 0, 0, 0, 1, 0});  // 0: positions, 36 bytes
    for (uint16_t i : {0, 1, 2}) {                 // 36: indices, 6 bytes
        bin.push_back(static_cast<uint8_t>(i));
        bin.push_back(0);
    }
    // The indices end at byte 42. Two zero bytes bring the data to 44, which keeps the following
    // block and the BIN chunk length on a multiple of 4.
    bin.resize(44, 0);
    if (animated) {
        // All three vertices follow joint 0 of the skin, the only one, with full weight.
        for (int v = 0; v < 3; ++v) bin.insert(bin.end(), {0, 0, 0, 0});  // 44: joints
        for (int v = 0; v < 3; ++v) PutFloats(bin, {1, 0, 0, 0});         // 56: weights
        PutFloats(bin, {0, 1});                                             // 104: times
        PutFloats(bin, {0, 0, 0, 0, 1, 0});                                 // 112: translations
    }

    std::string json = R"({"asset":{"version":"2.0"},"scene":0,)";
    // Accessor n reads buffer view n, so both lists must grow in the same order, and the offsets
    // in the views must match the layout of bin above.
    std::string accessors =
        std::string(R"({"bufferView":0,"componentType":5126,"count":)") + (o.accessorPastBuffer ? "30" : "3") +
        R"(,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},{"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"})";
    std::string views = R"({"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6})";
    if (animated) {
        json += R"("scenes":[{"nodes":[0,1]}],)";
        json += o.parentlessJoint ? R"("nodes":[{"mesh":0,"skin":0},{"name":"bone"}],"skins":[{"joints":[1]}],)"
                                  : R"("nodes":[{"mesh":0,"skin":0},{"name":"armature","children":[2]},{"name":"bone"}],"skins":[{"joints":[2]}],)";
        json += R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"JOINTS_0":2,"WEIGHTS_0":3},"indices":1}]}],)";
        accessors += R"(,{"bufferView":2,"componentType":5121,"count":3,"type":"VEC4"})"
                     R"(,{"bufferView":3,"componentType":5126,"count":3,"type":"VEC4"})"
                     R"(,{"bufferView":4,"componentType":5126,"count":2,"type":"SCALAR","min":[0],"max":[1]})"
                     R"(,{"bufferView":5,"componentType":5126,"count":2,"type":"VEC3"})";
        views += R"(,{"buffer":0,"byteOffset":44,"byteLength":12},{"buffer":0,"byteOffset":56,"byteLength":48})"
                 R"(,{"buffer":0,"byteOffset":104,"byteLength":8},{"buffer":0,"byteOffset":112,"byteLength":24})";
        // The clip must move the bone, which is node 1 without the armature and node 2 below it.
        json += std::string(R"("animations":[{"name":"move","samplers":[{"input":4,"output":5}],)") +
                R"("channels":[{"sampler":0,"target":{"node":)" + (o.parentlessJoint ? "1" : "2") +
                R"(,"path":"translation"}}]}],)";
    } else {
        json += R"("scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)";
        json += R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],)";
    }
    json += R"("accessors":[)" + accessors + R"(],"bufferViews":[)" + views + "],";
    std::string uri;
    if (o.externalBuffer) uri = R"(,"uri":"model.bin")";
    if (o.dataUriBuffer) uri = R"(,"uri":"data:application/octet-stream;base64,)" + Base64(bin) + "\"";
    json += R"("buffers":[{"byteLength":)" + std::to_string(bin.size()) + uri + "}]";
    if (o.imageUri) json += std::string(R"(,"images":[{"uri":")") + o.imageUri + "\"}]";
    json += "}";
    while (json.size() % 4) json += ' ';

    // A buffer with a URI gets its bytes from there, so the BIN chunk is written only when no URI
    // was set.
    const bool withBin = uri.empty();
    std::vector<uint8_t> glb;
    glb.insert(glb.end(), {'g', 'l', 'T', 'F'});
    PutU32(glb, 2);
    // The total counts the 12-byte header, 8 bytes of header per chunk and the padded JSON: 72
    // bytes plus the JSON for the static triangle with its 44-byte BIN chunk.
    PutU32(glb, static_cast<uint32_t>(12 + 8 + json.size() + (withBin ? 8 + bin.size() : 0)));
    PutU32(glb, static_cast<uint32_t>(json.size()));
    glb.insert(glb.end(), {'J', 'S', 'O', 'N'});
    glb.insert(glb.end(), json.begin(), json.end());
    if (withBin) {
        PutU32(glb, static_cast<uint32_t>(bin.size()));
        glb.insert(glb.end(), {'B', 'I', 'N', 0});
        glb.insert(glb.end(), bin.begin(), bin.end());
    }
    return glb;
}

}  // namespace glb_fixture
