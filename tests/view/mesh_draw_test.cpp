// The pure half of the 32-bit index re-read: which raylib mesh gets which glTF index list.
#include "view/mesh_draw.h"

#include <gtest/gtest.h>

#include "ext_scene_fixture.h"

using namespace ext_fixture;

namespace {

// raylib builds meshes per node in node order: node 0 carries glTF mesh 1 (one large primitive), node 1
// carries glTF mesh 0 (a large primitive, then a small one).
std::vector<uint8_t> OutOfOrderScene() {
    GlbScene s;
    GlbScene a = HighIndexScene(70000, 66000);
    GlbScene c = HighIndexScene(70001, 67000);
    GlbPrimitive small = Grid(1, 1);
    s.meshes.push_back(GlbMesh{"m0", {a.meshes[0].primitives[0], small}, {}, {}});
    s.meshes.push_back(GlbMesh{"m1", {c.meshes[0].primitives[0]}, {}, {}});
    s.nodes = {MeshNode(1), MeshNode(0)};
    return WriteGlb(s);
}

}  // namespace

TEST(MeshIndexLists, FollowRaylibsMeshOrderAndMatchingCounts) {
    std::vector<uint8_t> glb = OutOfOrderScene();
    const int32_t length = static_cast<int32_t>(glb.size());
    struct Case {
        const char* what;
        std::vector<int> counts;
        std::vector<int> meshes;
        std::vector<uint32_t> firstIndices;
    };
    const Case cases[] = {
        {"node order", {70001, 70000, 4}, {0, 1}, {67000, 66000}},
        {"a count that differs is left alone", {70001, 69999, 4}, {0}, {67000}},
        {"meshes past the model's count are not visited", {70001}, {0}, {67000}},
        {"small meshes keep raylib's indices", {4, 4, 4}, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<MeshIndexList> lists =
            ReadMeshIndexLists(glb.data(), length, c.counts.data(), static_cast<int>(c.counts.size()));
        ASSERT_EQ(lists.size(), c.meshes.size()) << c.what;
        for (size_t i = 0; i < lists.size(); ++i) {
            EXPECT_EQ(lists[i].mesh, c.meshes[i]) << c.what;
            ASSERT_EQ(lists[i].indices.size(), 6u) << c.what;
            EXPECT_EQ(lists[i].indices[0], c.firstIndices[i]) << c.what;
            EXPECT_EQ(lists[i].indices[5], c.firstIndices[i] + 3) << c.what;
        }
    }
}

TEST(MeshIndexLists, UnreadableBytesGiveNothing) {
    const int counts[] = {70000};
    const uint8_t junk[] = "junk";
    EXPECT_TRUE(ReadMeshIndexLists(junk, sizeof junk, counts, 1).empty());
    EXPECT_TRUE(ReadMeshIndexLists(nullptr, 10, counts, 1).empty());
    std::vector<uint8_t> glb = WriteGlb(HighIndexScene(70000, 66000));
    EXPECT_TRUE(ReadMeshIndexLists(glb.data(), 0, counts, 1).empty());
    EXPECT_TRUE(ReadMeshIndexLists(glb.data(), static_cast<int32_t>(glb.size()), nullptr, 1).empty());
    // Damaged bytes that still parse: a truncated BIN chunk.
    glb.resize(glb.size() - 100);
    EXPECT_TRUE(ReadMeshIndexLists(glb.data(), static_cast<int32_t>(glb.size()), counts, 1).empty());
}
