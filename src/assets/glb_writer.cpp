// GLB writer: a small JSON writer of our own and the binary container around it.
#include "assets/glb_writer.h"

#include <cstdio>
#include <cstring>

namespace {

// Turns a scene into GLB bytes by building JSON text and one binary payload side by side. While
// WriteGlb walks the meshes, materials and animations, BinBuilder appends their raw data and
// returns view and accessor indices, which the callers write straight into the JSON. The view and
// accessor lists wait as text until the end, when the payload length is final. Indices follow call
// order, so nothing appended may be reordered or dropped afterwards. AddGlbBox stands apart: it
// fills a primitive that a scene can then carry.
struct BinBuilder {
    std::vector<uint8_t> bin;
    std::string views;
    std::string accessors;
    int viewCount = 0;
    int accessorCount = 0;

    // The returned index is the view's position in the views text, so the text and viewCount must
    // grow together.
    int AddView(const void* data, size_t size) {
        while (bin.size() % 4) bin.push_back(0);
        // Taken after the padding, so each view starts on a multiple of 4: with 5 bytes stored,
        // three zeros are added and the offset is 8. glTF wants accessor data aligned to its
        // component size, and 4 covers floats and 32-bit indices.
        size_t offset = bin.size();
        const uint8_t* p = static_cast<const uint8_t*>(data);
        bin.insert(bin.end(), p, p + size);
        if (!views.empty()) views += ',';
        views += "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) + ",\"byteLength\":" +
                 std::to_string(size) + "}";
        return viewCount++;
    }

    // componentType: 5126 float, 5125 u32, 5123 u16, 5121 u8.
    int AddAccessor(const void* data, size_t size, int componentType, size_t count, const char* type,
                    const std::string& extra = "") {
        // Each accessor gets a view of its own, so the JSON needs no accessor offset or stride and
        // the elements must be tightly packed.
        int view = AddView(data, size);
        if (!accessors.empty()) accessors += ',';
        // extra is pasted in unescaped before the closing brace, so it must be empty or start with
        // a comma, as MinMax's result does.
        accessors += "{\"bufferView\":" + std::to_string(view) + ",\"componentType\":" +
                     std::to_string(componentType) + ",\"count\":" + std::to_string(count) + ",\"type\":\"" + type +
                     "\"" + extra + "}";
        return accessorCount++;
    }

    // components both picks the type name and divides the float count, so it must be 1 to 4.
    // Twelve floats with 3 components become a VEC3 accessor with count 4.
    int AddFloats(const std::vector<float>& v, int components, const std::string& extra = "") {
        static const char* kTypes[] = {"", "SCALAR", "VEC2", "VEC3", "VEC4"};
        return AddAccessor(v.data(), v.size() * 4, 5126, v.size() / components, kTypes[components], extra);
    }
};

std::string Number(float f) {
    char buf[32];
    // Nine significant digits are enough for a 32-bit float to read back as the same value. Finite
    // input is expected, since JSON has no form for infinity or NaN.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}

std::string Numbers(const float* v, size_t n) {
    std::string s = "[";
    for (size_t i = 0; i < n; ++i) s += (i ? "," : "") + Number(v[i]);
    return s + "]";
}

// Escapes quotes, backslashes and control characters, which JSON forbids inside a string. Other
// bytes pass through unchanged, so names should already be UTF-8.
std::string Quoted(const std::string& text) {
    std::string s = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            s += buf;
        } else {
            s += c;
        }
    }
    return s + "\"";
}

// Returns the bounds with their leading comma, ready to be AddAccessor's extra; glTF requires them
// on POSITION accessors. The vertices (1,2,3) and (0,5,3) give min [0,2,3] and max [1,5,3]. Fewer
// than three floats hold no vertex and give empty text.
std::string MinMax(const std::vector<float>& v) {
    if (v.size() < 3) return "";
    float lo[3] = {v[0], v[1], v[2]}, hi[3] = {v[0], v[1], v[2]};
    // The i + 2 test leaves out an incomplete last triple and, unlike size() - 2, cannot wrap
    // around.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        for (int c = 0; c < 3; ++c) {
            lo[c] = v[i + c] < lo[c] ? v[i + c] : lo[c];
            hi[c] = v[i + c] > hi[c] ? v[i + c] : hi[c];
        }
    }
    return ",\"min\":" + Numbers(lo, 3) + ",\"max\":" + Numbers(hi, 3);
}

// Appends the primitive's data to b while writing its JSON. No expression adds more than one
// accessor, so their numbering does not depend on evaluation order.
std::string WritePrimitive(BinBuilder& b, const GlbPrimitive& p) {
    std::string s = "{\"attributes\":{\"POSITION\":" + std::to_string(b.AddFloats(p.positions, 3, MinMax(p.positions)));
    if (!p.normals.empty()) s += ",\"NORMAL\":" + std::to_string(b.AddFloats(p.normals, 3));
    if (!p.texcoords.empty()) s += ",\"TEXCOORD_0\":" + std::to_string(b.AddFloats(p.texcoords, 2));
    if (!p.joints.empty()) {
        // Joints are stored as one byte each, four to a vertex, so 8 bytes make 2 elements and a
        // joint index cannot exceed 255. Weights are written only along with joints.
        s += ",\"JOINTS_0\":" + std::to_string(b.AddAccessor(p.joints.data(), p.joints.size(), 5121, p.joints.size() / 4, "VEC4"));
        s += ",\"WEIGHTS_0\":" + std::to_string(b.AddFloats(p.weights, 4));
    }
    s += "}";
    if (!p.indices.empty()) {
        int accessor;
        if (p.indices32) {
            accessor = b.AddAccessor(p.indices.data(), p.indices.size() * 4, 5125, p.indices.size(), "SCALAR");
        } else {
            // Each index is cut to 16 bits, so a primitive that uses indices above 65535 has to
            // set indices32.
            std::vector<uint16_t> narrow(p.indices.begin(), p.indices.end());
            accessor = b.AddAccessor(narrow.data(), narrow.size() * 2, 5123, narrow.size(), "SCALAR");
        }
        s += ",\"indices\":" + std::to_string(accessor);
    }
    if (p.material >= 0) s += ",\"material\":" + std::to_string(p.material);
    if (!p.targets.empty()) {
        s += ",\"targets\":[";
        for (size_t t = 0; t < p.targets.size(); ++t) {
            const GlbMorphTarget& target = p.targets[t];
            // Either delta list may be missing, so the comma before NORMAL depends on whether
            // POSITION was written. With both missing the target becomes {}.
            std::string attrs;
            if (!target.positionDeltas.empty())
                attrs += "\"POSITION\":" + std::to_string(b.AddFloats(target.positionDeltas, 3, MinMax(target.positionDeltas)));
            if (!target.normalDeltas.empty())
                attrs += std::string(attrs.empty() ? "" : ",") + "\"NORMAL\":" + std::to_string(b.AddFloats(target.normalDeltas, 3));
            s += (t ? ",{" : "{") + attrs + "}";
        }
        s += "]";
    }
    return s + "}";
}

std::string WriteMesh(BinBuilder& b, const GlbMesh& m) {
    std::string s = "{";
    if (!m.name.empty()) s += "\"name\":" + Quoted(m.name) + ",";
    s += "\"primitives\":[";
    for (size_t i = 0; i < m.primitives.size(); ++i) s += (i ? "," : "") + WritePrimitive(b, m.primitives[i]);
    s += "]";
    if (!m.weights.empty()) s += ",\"weights\":" + Numbers(m.weights.data(), m.weights.size());
    if (!m.targetNames.empty()) {
        // glTF has no field of its own for morph target names; extras is its free-form place, and
        // targetNames is the customary key there.
        s += ",\"extras\":{\"targetNames\":[";
        for (size_t i = 0; i < m.targetNames.size(); ++i) s += (i ? "," : "") + Quoted(m.targetNames[i]);
        s += "]}";
    }
    return s + "}";
}

std::string WriteNode(const GlbNode& n) {
    std::string s = "{";
    std::string sep;
    // Every node field is optional, so the separator is empty until the first one is written and a
    // comma from then on. A node with nothing set comes out as {}.
    auto field = [&](const std::string& text) {
        s += sep + text;
        sep = ",";
    };
    if (!n.name.empty()) field("\"name\":" + Quoted(n.name));
    if (n.mesh >= 0) field("\"mesh\":" + std::to_string(n.mesh));
    if (n.skin >= 0) field("\"skin\":" + std::to_string(n.skin));
    if (!n.children.empty()) {
        std::string list;
        for (size_t i = 0; i < n.children.size(); ++i) list += (i ? "," : "") + std::to_string(n.children[i]);
        field("\"children\":[" + list + "]");
    }
    // Each flag that is set gets written. glTF allows a node a matrix or separate transforms but
    // not both, so the caller has to pick one form.
    if (n.hasMatrix) field("\"matrix\":" + Numbers(n.matrix, 16));
    if (n.hasTranslation) field("\"translation\":" + Numbers(n.translation, 3));
    if (n.hasRotation) field("\"rotation\":" + Numbers(n.rotation, 4));
    if (n.hasScale) field("\"scale\":" + Numbers(n.scale, 3));
    return s + "}";
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Writing the low byte first gives the little-endian order GLB requires on any host:
    // 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> WriteGlb(const GlbScene& scene) {
    BinBuilder b;
    std::string json = "{\"asset\":{\"version\":\"2.0\"}";

    std::vector<bool> isChild(scene.nodes.size(), false);
    for (const GlbNode& n : scene.nodes) {
        for (int c : n.children) {
            // The range test keeps a bad child index from writing outside isChild; WriteNode still
            // writes the child lists as given.
            if (c >= 0 && static_cast<size_t>(c) < isChild.size()) isChild[c] = true;
        }
    }
    std::string roots;
    for (size_t i = 0; i < scene.nodes.size(); ++i) {
        if (!isChild[i]) roots += (roots.empty() ? "" : ",") + std::to_string(i);
    }
    json += ",\"scene\":0,\"scenes\":[{\"nodes\":[" + roots + "]}]";

    if (!scene.nodes.empty()) {
        json += ",\"nodes\":[";
        for (size_t i = 0; i < scene.nodes.size(); ++i) json += (i ? "," : "") + WriteNode(scene.nodes[i]);
        json += "]";
    }
    if (!scene.meshes.empty()) {
        json += ",\"meshes\":[";
        for (size_t i = 0; i < scene.meshes.size(); ++i) json += (i ? "," : "") + WriteMesh(b, scene.meshes[i]);
        json += "]";
    }
    if (!scene.materials.empty()) {
        // One pass over the materials fills three top-level arrays, so each is gathered in its own
        // text first.
        std::string materials, textures, images;
        int imageCount = 0;
        for (size_t i = 0; i < scene.materials.size(); ++i) {
            const GlbMaterial& m = scene.materials[i];
            std::string pbr = "\"baseColorFactor\":" + Numbers(m.baseColor, 4);
            if (!m.png.empty()) {
                int view = b.AddView(m.png.data(), m.png.size());
                // An image and its texture are added together, so one number serves as the index
                // of both. Materials without a picture take none: with pictures in materials 0 and
                // 2, the numbers are 0 and 1.
                int image = imageCount++;
                images += (images.empty() ? "" : ",") + std::string("{\"bufferView\":") + std::to_string(view) +
                          ",\"mimeType\":\"image/png\"}";
                textures += (textures.empty() ? "" : ",") + std::string("{\"source\":") + std::to_string(image) + "}";
                pbr += ",\"baseColorTexture\":{\"index\":" + std::to_string(image) + "}";
            }
            materials += (i ? "," : "") + std::string("{\"pbrMetallicRoughness\":{") + pbr + "}}";
        }
        json += ",\"materials\":[" + materials + "]";
        if (!images.empty()) json += ",\"textures\":[" + textures + "],\"images\":[" + images + "]";
    }
    if (!scene.skinJoints.empty()) {
        std::string joints;
        for (size_t i = 0; i < scene.skinJoints.size(); ++i) joints += (i ? "," : "") + std::to_string(scene.skinJoints[i]);
        // At most one skin is written, so 0 is the only skin index a node can refer to. No inverse
        // bind matrices are given, which glTF reads as identity.
        json += ",\"skins\":[{\"joints\":[" + joints + "]}]";
    }
    if (!scene.animations.empty()) {
        json += ",\"animations\":[";
        for (size_t a = 0; a < scene.animations.size(); ++a) {
            const GlbAnimation& anim = scene.animations[a];
            std::string samplers, channels;
            for (size_t s = 0; s < anim.samplers.size(); ++s) {
                const GlbSampler& sm = anim.samplers[s];
                // Two separate statements fix the order: the key times take the lower accessor
                // index and the values the next one.
                int in = b.AddFloats(sm.input, 1);
                int out = b.AddFloats(sm.output, sm.components);
                samplers += (s ? "," : "") + std::string("{\"input\":") + std::to_string(in) + ",\"output\":" +
                            std::to_string(out) + ",\"interpolation\":" + Quoted(sm.interpolation) + "}";
            }
            for (size_t c = 0; c < anim.channels.size(); ++c) {
                const GlbChannel& ch = anim.channels[c];
                std::string target = "\"path\":" + Quoted(ch.path);
                if (ch.node >= 0) target = "\"node\":" + std::to_string(ch.node) + "," + target;
                channels += (c ? "," : "") + std::string("{\"sampler\":") + std::to_string(ch.sampler) +
                            ",\"target\":{" + target + "}}";
            }
            json += (a ? "," : "") + std::string("{");
            if (!anim.name.empty()) json += "\"name\":" + Quoted(anim.name) + ",";
            json += "\"samplers\":[" + samplers + "],\"channels\":[" + channels + "]}";
        }
        json += "]";
    }
    while (b.bin.size() % 4) b.bin.push_back(0);
    // This has to follow every step that can append, as byteLength and the view list are final
    // only now. The padding just added counts in byteLength. A scene without binary data gets
    // neither a buffer nor a BIN chunk.
    if (!b.bin.empty()) {
        json += ",\"buffers\":[{\"byteLength\":" + std::to_string(b.bin.size()) + "}]";
        json += ",\"bufferViews\":[" + b.views + "]";
        if (!b.accessors.empty()) json += ",\"accessors\":[" + b.accessors + "]";
    }
    // The brace goes in before the padding. GLB chunks must end on a 4-byte boundary, and JSON is
    // padded with spaces because parsers skip them.
    json += "}";
    while (json.size() % 4) json += ' ';

    std::vector<uint8_t> glb;
    // The file header takes 12 bytes and each chunk header 8. With 100 bytes of JSON and 36 of
    // binary data the total is 12 + 8 + 100 + 8 + 36 = 164.
    const size_t total = 12 + 8 + json.size() + (b.bin.empty() ? 0 : 8 + b.bin.size());
    glb.reserve(total);
    glb.insert(glb.end(), {'g', 'l', 'T', 'F'});
    PutU32(glb, 2);
    PutU32(glb, static_cast<uint32_t>(total));
    // A chunk's length includes its padding but not its own 8-byte header.
    PutU32(glb, static_cast<uint32_t>(json.size()));
    glb.insert(glb.end(), {'J', 'S', 'O', 'N'});
    glb.insert(glb.end(), json.begin(), json.end());
    if (!b.bin.empty()) {
        PutU32(glb, static_cast<uint32_t>(b.bin.size()));
        glb.insert(glb.end(), {'B', 'I', 'N', 0});
        glb.insert(glb.end(), b.bin.begin(), b.bin.end());
    }
    return glb;
}

// Each face gets four vertices of its own, because faces that meet at a corner differ in normal.
// Calls add up on one primitive, provided normals and texcoords are already in step with
// positions.
void AddGlbBox(GlbPrimitive* p, const float lo[3], const float hi[3]) {
    struct Face { int axis; float sign; };
    const Face faces[6] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}, {2, 1}, {2, -1}};
    for (const Face& f : faces) {
        // The cyclic choice keeps axis, u and v right-handed, so axis 1 gives u = 2 and v = 0. The
        // winding orders below rely on this.
        const int u = (f.axis + 1) % 3;
        const int v = (f.axis + 2) % 3;
        // Counted before this face's vertices go in, so it is the index of its first corner; a
        // second box on the same primitive starts at 24.
        const uint32_t base = static_cast<uint32_t>(p->positions.size() / 3);
        const float corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& c : corner) {
            float pos[3];
            pos[f.axis] = f.sign > 0 ? hi[f.axis] : lo[f.axis];
            pos[u] = c[0] > 0 ? hi[u] : lo[u];
            pos[v] = c[1] > 0 ? hi[v] : lo[v];
            float normal[3] = {0, 0, 0};
            normal[f.axis] = f.sign;
            p->positions.insert(p->positions.end(), pos, pos + 3);
            p->normals.insert(p->normals.end(), normal, normal + 3);
            p->texcoords.push_back(c[0]);
            // glTF has the texture's top row at 0, so the corner with the higher v coordinate gets
            // 0.
            p->texcoords.push_back(1.0f - c[1]);
        }
        // Counter-clockwise seen from outside.
        const uint32_t order[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
        // The first order turns counter-clockwise about the positive axis. A face on the negative
        // side is seen from the other direction, so its order is reversed.
        const uint32_t* o = order[f.sign > 0 ? 0 : 1];
        for (int k = 0; k < 6; ++k) p->indices.push_back(base + o[k]);
    }
}
