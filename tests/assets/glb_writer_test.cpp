/*
 * Builds scene descriptions, turns them into GLB bytes with WriteGlb and reads these back through
 * cgltf, so the writer is judged by an independent parser. One scene combines morph targets, both
 * index widths, a material with an embedded PNG, a skin and four animation samplers, and the first
 * test checks that they survive the trip. The second test does the same for a node name full of
 * characters that JSON must escape. The GLB bytes have to outlive the parsed data, which points
 * into them.
 */
#include "assets/glb_writer.h"

#include <gtest/gtest.h>

#include "../view/ext_scene_fixture.h"
#include "assets/gltf_check.h"
#include "cgltf.h"
#include "raylib.h"

using namespace ext_fixture;

namespace {

// Owns the parsed cgltf data and frees it at the end of the test, also when an ASSERT leaves
// early. A failed parse leaves data null, which cgltf_free accepts.
struct Parsed {
    cgltf_data* data = nullptr;
    explicit Parsed(const std::vector<uint8_t>& glb) {
        cgltf_options options = {};
        if (cgltf_parse(&options, glb.data(), glb.size(), &data) != cgltf_result_success) data = nullptr;
    }
    ~Parsed() { cgltf_free(data); }
};

GlbScene EverythingScene() {
    GlbScene s;
    GlbPrimitive a = Grid(1, 1);
    a.texcoords = {0, 0, 1, 0, 0, 1, 1, 1};
    a.material = 0;
    GlbMorphTarget t;
    // Deltas need three floats per vertex: 12 for the four vertices of the first grid, 18 for the
    // six of the second.
    t.positionDeltas.assign(12, 0.5f);
    t.normalDeltas.assign(12, 0.0f);
    a.targets = {t, t};
    GlbPrimitive b = Grid(2, 1);
    b.indices32 = true;
    t.positionDeltas.assign(18, 0.5f);
    t.normalDeltas.assign(18, 0.0f);
    b.targets = {t, t};
    s.meshes.push_back(GlbMesh{"water", {a, b}, {"wave", "swell"}, {0.25f, 0.75f}});
    GlbNode root;
    root.name = "root";
    root.children = {1};
    root.hasTranslation = true;
    root.translation[1] = 2.0f;
    GlbNode child = MeshNode(0, "child");
    // The child is placed by a matrix and the root by a translation, so both ways of writing a
    // transform are covered. Element 12 is the x offset, as glTF matrices are column-major.
    child.hasMatrix = true;
    child.matrix[12] = 3.0f;
    s.nodes = {root, child};
    GlbMaterial m;
    m.baseColor[0] = 0.5f;
    Image image = GenImageColor(2, 2, BLUE);
    int size = 0;
    unsigned char* png = ExportImageToMemory(image, ".png", &size);
    // The bytes are copied before raylib's own buffer is released with MemFree.
    m.png.assign(png, png + size);
    MemFree(png);
    UnloadImage(image);
    s.materials.push_back(m);
    s.skinJoints = {0};
    GlbAnimation anim;
    anim.name = "flow";
    // Value counts follow from the keys. CUBICSPLINE stores an in-tangent, a value and an
    // out-tangent per key, so 2 keys * 3 * 3 components make 18 floats. The weights sampler needs
    // one scalar per key and morph target: 2 * 2 = 4.
    anim.samplers = {Sampler({0, 1}, {0, 0, 0, 1, 1, 1}, 3, "STEP"), Sampler({0, 1}, {0, 0, 0, 1, 0, 0, 0, 1}, 4),
                     Sampler({0, 1}, std::vector<float>(18, 1.0f), 3, "CUBICSPLINE"),
                     Sampler({0, 1}, {0, 1, 1, 0}, 1)};
    anim.channels = {{0, 0, "translation"}, {1, 0, "rotation"}, {2, 1, "scale"}, {3, 1, "weights"}};
    s.animations.push_back(anim);
    return s;
}

}  // namespace

// What the writer produces parses, loads from memory, validates and holds what was described.
TEST(GlbWriter, RoundTripsAScene) {
    std::vector<uint8_t> glb = WriteGlb(EverythingScene());
    Parsed p(glb);
    ASSERT_NE(p.data, nullptr);
    // Buffers must be loaded before validation and accessor reads, because cgltf checks index
    // values only when the data is there.
    ASSERT_TRUE(LoadGltfBuffersFromMemory(p.data));
    EXPECT_EQ(cgltf_validate(p.data), cgltf_result_success);
    EXPECT_FALSE(IsLoadedGltfRefused(p.data, false));

    const cgltf_data* d = p.data;
    ASSERT_EQ(d->meshes_count, 1u);
    const cgltf_mesh& mesh = d->meshes[0];
    ASSERT_EQ(mesh.primitives_count, 2u);
    EXPECT_EQ(mesh.primitives[0].targets_count, 2u);
    EXPECT_EQ(mesh.primitives[0].indices->component_type, cgltf_component_type_r_16u);
    EXPECT_EQ(mesh.primitives[1].indices->component_type, cgltf_component_type_r_32u);
    ASSERT_EQ(mesh.target_names_count, 2u);
    EXPECT_STREQ(mesh.target_names[1], "swell");
    ASSERT_EQ(mesh.weights_count, 2u);
    EXPECT_FLOAT_EQ(mesh.weights[1], 0.75f);
    float delta[3];
    // Reads vertex 3, the last one, so a delta array cut short would show.
    ASSERT_TRUE(cgltf_accessor_read_float(mesh.primitives[0].targets[0].attributes[0].data, 3, delta, 3));
    EXPECT_FLOAT_EQ(delta[1], 0.5f);

    ASSERT_EQ(d->nodes_count, 2u);
    EXPECT_STREQ(d->nodes[0].name, "root");
    EXPECT_EQ(d->nodes[1].parent, &d->nodes[0]);
    EXPECT_TRUE(d->nodes[1].has_matrix);
    EXPECT_FLOAT_EQ(d->nodes[1].matrix[12], 3.0f);
    EXPECT_FLOAT_EQ(d->nodes[0].translation[1], 2.0f);
    ASSERT_EQ(d->scenes_count, 1u);
    // Only the root may be listed in the scene; the child is reached through it.
    EXPECT_EQ(d->scenes[0].nodes_count, 1u);

    ASSERT_EQ(d->materials_count, 1u);
    EXPECT_FLOAT_EQ(d->materials[0].pbr_metallic_roughness.base_color_factor[0], 0.5f);
    ASSERT_EQ(d->images_count, 1u);
    EXPECT_NE(d->materials[0].pbr_metallic_roughness.base_color_texture.texture, nullptr);
    EXPECT_EQ(d->skins_count, 1u);

    ASSERT_EQ(d->animations_count, 1u);
    const cgltf_animation& anim = d->animations[0];
    EXPECT_STREQ(anim.name, "flow");
    ASSERT_EQ(anim.channels_count, 4u);
    EXPECT_EQ(anim.samplers[0].interpolation, cgltf_interpolation_type_step);
    EXPECT_EQ(anim.samplers[1].interpolation, cgltf_interpolation_type_linear);
    EXPECT_EQ(anim.samplers[2].interpolation, cgltf_interpolation_type_cubic_spline);
    EXPECT_EQ(anim.channels[1].target_path, cgltf_animation_path_type_rotation);
    EXPECT_EQ(anim.channels[3].target_path, cgltf_animation_path_type_weights);
    EXPECT_EQ(anim.samplers[1].output->type, cgltf_type_vec4);
    // Two keys with three VEC3 entries each.
    EXPECT_EQ(anim.samplers[2].output->count, 6u);
}

TEST(GlbWriter, EscapesNames) {
    GlbScene s = MorphScene(1);
    s.nodes[0].name = "a \"quoted\"\\ line\nbreak";
    std::vector<uint8_t> glb = WriteGlb(s);
    Parsed p(glb);
    ASSERT_NE(p.data, nullptr);
    ASSERT_EQ(p.data->nodes_count, 1u);
    std::string name = p.data->nodes[0].name;
    // cgltf keeps JSON escapes in names as they were written. Decoding happens in place and
    // shortens the text but not the std::string's size, hence the comparison through c_str.
    cgltf_decode_string(name.data());
    EXPECT_STREQ(name.c_str(), "a \"quoted\"\\ line\nbreak");
}
