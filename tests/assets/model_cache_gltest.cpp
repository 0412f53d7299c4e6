#include "assets/model_cache.h"
#include "view/ext_model.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "archive_fixture.h"
#include "core/paths.h"
#include "glb_fixture.h"
#include "gltf_payload_cases.h"
#include "support/log_capture.h"
#include "view/ext_anim.h"
#include "raylib.h"
#include "support/game_harness.h"

using namespace archive_fixture;
using glb_fixture::GlbOptions;
using glb_fixture::MakeGlb;
using namespace ext_fixture;

namespace {

const char* kModels = "data/mod.zkd";

void WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    std::vector<uint8_t> bytes;
    AppendHeader(bytes);
    for (const auto& [name, payload] : entries) AppendEntry(bytes, name, payload);
    ASSERT_TRUE(WriteWholeFile(path, bytes));
}

bool TempModelLeft() { return std::filesystem::exists("data/tmp/tmp.glb"); }

// The window, and the bases at the test's own working folder (with data/tmp).
void OpenModelTest() {
    OpenTestWindow();
    char cwd[kPathSize];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    InitDataDirectoriesAt(cwd);
}

GlbOptions Animated() {
    GlbOptions o;
    o.animated = true;
    return o;
}

}  // namespace

TEST(ArchiveModels, OneModelPerArchiveAndEntry) {
    OpenModelTest();
    WriteArchive(kModels, {{"pity/door.glb", MakeGlb()}, {"pity/wall1.glb", MakeGlb()}});
    std::filesystem::copy_file(kModels, "data/mod2.zkd");

    Model* door = GetArchiveModel(kModels, "pity/door.glb");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->meshCount, 1);
    EXPECT_EQ(door->meshes[0].vertexCount, 3);
    EXPECT_FALSE(TempModelLeft());
    EXPECT_EQ(GetArchiveModel(kModels, "pity/door.glb"), door);
    EXPECT_EQ(CountCachedModels(), 1);

    Model* other = GetArchiveModel("data/mod2.zkd", "pity/door.glb");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, door);
    EXPECT_NE(GetArchiveModel(kModels, "pity/wall1.glb"), door);
    EXPECT_EQ(CountCachedModels(), 3);
    EXPECT_FALSE(TempModelLeft());
    CloseWindow();
}

TEST(ArchiveModels, FailedLoadsAreAskedForAgain) {
    OpenModelTest();
    WriteArchive(kModels, {{"pity/door.glb", MakeGlb()}});
    EXPECT_EQ(GetArchiveModel(kModels, "pity/arch.glb"), nullptr);
    EXPECT_EQ(GetArchiveModel("data/none.zkd", "pity/door.glb"), nullptr);
    EXPECT_EQ(CountCachedModels(), 0);
    WriteArchive(kModels, {{"pity/door.glb", MakeGlb()}, {"pity/arch.glb", MakeGlb()}});
    EXPECT_NE(GetArchiveModel(kModels, "pity/arch.glb"), nullptr);
    EXPECT_EQ(CountCachedModels(), 1);
    EXPECT_FALSE(TempModelLeft());
    CloseWindow();
}

// Keys are compared whole: a long archive path still finds its cached model.
TEST(ArchiveModels, LongArchivePathsStayCached) {
    OpenModelTest();
    std::string folder = "data";
    while (folder.size() < 300) folder += "/a-rather-long-folder-name";
    std::filesystem::create_directories(folder);
    std::string archive = folder + "/mod.zkd";
    std::string longerName = std::string(40, 'n') + ".glb";
    WriteArchive(archive, {{longerName, MakeGlb()}});

    Model* first = GetArchiveModel(archive.c_str(), longerName.c_str());
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GetArchiveModel(archive.c_str(), longerName.c_str()), first);
    EXPECT_EQ(CountCachedModels(), 1);
    CloseWindow();
}

TEST(ArchiveModels, PayloadsReachingOtherFilesAreRefused) {
    OpenModelTest();
    GlbOptions external;
    external.externalBuffer = true;
    GlbOptions image;
    image.imageUri = "../../secret.png";
    WriteArchive(kModels, {{"outside.glb", MakeGlb(external)}, {"image.glb", MakeGlb(image)}});
    // raylib would resolve the buffer next to the temporary model.
    WriteWholeFile("data/tmp/model.bin", std::vector<uint8_t>(44, 0));
    EXPECT_EQ(GetArchiveModel(kModels, "outside.glb"), nullptr);
    EXPECT_EQ(GetArchiveModel(kModels, "image.glb"), nullptr);
    int count = 5;
    EXPECT_EQ(GetArchiveModelAnims(kModels, "outside.glb", &count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(LoadExtModelFromArchive(kModels, "outside.glb"), nullptr);
    EXPECT_FALSE(TempModelLeft());
    CloseWindow();
}

TEST(ArchiveModels, NoTemporaryFolderMeansNoModel) {
    OpenModelTest();
    WriteArchive(kModels, {{"pity/door.glb", MakeGlb()}});
    std::filesystem::remove_all("data/tmp");
    EXPECT_EQ(LoadModelFromArchive(kModels, "pity/door.glb"), nullptr);
    EXPECT_EQ(LoadModelAnimsFromArchive(kModels, "pity/door.glb", nullptr), nullptr);
    EXPECT_FALSE(std::filesystem::exists("data/tmp"));
    CloseWindow();
}

TEST(ArchiveModelAnims, ModelsWithoutAnimationsAreAskedForAgain) {
    OpenModelTest();
    WriteArchive(kModels, {{"fountains/fountain3.glb", MakeGlb()}});
    int count = 9;
    EXPECT_EQ(GetArchiveModelAnims(kModels, "fountains/fountain3.glb", &count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(GetArchiveModelAnims(kModels, "fountains/fountain3.glb", nullptr), nullptr);
    EXPECT_EQ(CountCachedModelAnims(), 0);
    EXPECT_FALSE(TempModelLeft());

    WriteArchive(kModels, {{"fountains/fountain3.glb", MakeGlb(Animated())}});
    ModelAnimation* anims = GetArchiveModelAnims(kModels, "fountains/fountain3.glb", &count);
    ASSERT_NE(anims, nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_STREQ(anims[0].name, "move");
    EXPECT_FALSE(TempModelLeft());
    CloseWindow();
}

TEST(ArchiveModelAnims, AnimationsAreSharedAndCountIsOptional) {
    OpenModelTest();
    WriteArchive(kModels, {{"reuse/teleport1.glb", MakeGlb(Animated())}});
    ModelAnimation* first = GetArchiveModelAnims(kModels, "reuse/teleport1.glb", nullptr);
    ASSERT_NE(first, nullptr);
    int count = 0;
    EXPECT_EQ(GetArchiveModelAnims(kModels, "reuse/teleport1.glb", &count), first);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(CountCachedModelAnims(), 1);

    Model* model = GetArchiveModel(kModels, "reuse/teleport1.glb");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->skeleton.boneCount, 1);
    CloseWindow();
}

// raylib's animation loader reads the parent of the first joint without a test.
TEST(ArchiveModelAnims, SkinWithARootJointGivesNoAnimations) {
    OpenModelTest();
    GlbOptions parentless;
    parentless.parentlessJoint = true;
    WriteArchive(kModels, {{"odd.glb", MakeGlb(parentless)}});
    int count = 3;
    EXPECT_EQ(GetArchiveModelAnims(kModels, "odd.glb", &count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_NE(GetArchiveModel(kModels, "odd.glb"), nullptr);
    CloseWindow();
}

TEST(ArchiveExtModels, ModelAndClipsComeFromTheEntry) {
    OpenModelTest();
    GlbScene scene = MorphScene(3);
    scene.animations.push_back(GlbAnimation{"", {Sampler({0, 1}, std::vector<float>(6, 0.5f), 1)}, {{0, 0, "weights"}}});
    WriteArchive(kModels, {{"reuse/water.glb", WriteGlb(scene)}});
    ExtModel* water = LoadExtModelFromArchive(kModels, "reuse/water.glb");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->model.meshCount, 1);
    EXPECT_EQ(water->meshes[0].morphTargetCount, 3);
    EXPECT_FALSE(std::filesystem::exists("data/tmp/ext_temp_model.glb"));
    int clips = 7;
    ExtAnimation* waterClips = LoadExtModelClipsFromArchive(kModels, "reuse/water.glb", &clips);
    ASSERT_NE(waterClips, nullptr);
    EXPECT_EQ(clips, 1);
    EXPECT_EQ(waterClips[0].channelCount, 3);
    FreeExtAnimations(waterClips, clips);
    UnloadExtModel(water);

    EXPECT_EQ(LoadExtModelFromArchive(kModels, "missing.glb"), nullptr);
    clips = 7;
    EXPECT_EQ(LoadExtModelClipsFromArchive(kModels, "missing.glb", &clips), nullptr);
    EXPECT_EQ(clips, 0);
    clips = 7;
    EXPECT_EQ(LoadExtModelClipsFromArchive("data/none.zkd", "reuse/water.glb", &clips), nullptr);
    EXPECT_EQ(clips, 0);
    CloseWindow();
}

TEST(ArchiveModels, LargeMeshesAreFixedTo32BitIndices) {
    OpenModelTest();
    SetModelIndexFixup(ReloadMeshIndices32, DropModelIndices32);
    WriteArchive(kModels, {{"big.glb", WriteGlb(HighIndexScene(70000, 65536 + 100))},
                           {"small.glb", WriteGlb(HighIndexScene(300, 10))}});
    StartLogCapture();
    Model* big = LoadModelFromArchive(kModels, "big.glb");
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(LogContains("INFO: GLTF_EXT: Model mesh 0 fixed to 32-bit indices (70000 vertices, 2 triangles)"));
    EXPECT_EQ(big->meshes[0].indices, nullptr);
    ASSERT_NE(FindMeshIndices32(big->meshes[0]), nullptr);
    Model* small = LoadModelFromArchive(kModels, "small.glb");
    ASSERT_NE(small, nullptr);
    EXPECT_NE(small->meshes[0].indices, nullptr);
    EXPECT_EQ(FindMeshIndices32(small->meshes[0]), nullptr);
    StopLogCapture();
    // The unload releases the list with the model; only the key is read, from a copy.
    const Mesh bigMesh = big->meshes[0];
    UnloadArchiveModel(big);
    EXPECT_EQ(FindMeshIndices32(bigMesh), nullptr);
    UnloadArchiveModel(small);
    SetModelIndexFixup(nullptr, nullptr);
    CloseWindow();
}

// Damaged payloads pass through every archive loader without harm.
TEST(ArchiveModels, DamagedPayloadsThroughTheArchiveLoaders) {
    OpenModelTest();
    SetModelIndexFixup(ReloadMeshIndices32, DropModelIndices32);
    std::vector<gltf_payloads::Case> cases = gltf_payloads::PayloadCases();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    for (size_t i = 0; i < cases.size(); ++i) entries.push_back({"case" + std::to_string(i) + ".glb", cases[i].glb});
    WriteArchive(kModels, entries);
    for (size_t i = 0; i < cases.size(); ++i) {
        const gltf_payloads::Case& c = cases[i];
        const char* name = entries[i].first.c_str();
        Model* model = LoadModelFromArchive(kModels, name);
        EXPECT_EQ(model == nullptr, c.modelRefused) << c.what;
        UnloadArchiveModel(model);
        int count = 9;
        ModelAnimation* anims = LoadModelAnimsFromArchive(kModels, name, &count);
        if (c.animationsRefused) {
            EXPECT_EQ(anims, nullptr) << c.what;
        }
        if (anims) UnloadModelAnimations(anims, count);
        ExtModel* ext = LoadExtModelFromArchive(kModels, name);
        EXPECT_EQ(ext == nullptr, c.animationsRefused) << c.what;
        UnloadExtModel(ext);
        ExtAnimation* clips = LoadExtModelClipsFromArchive(kModels, name, &count);
        FreeExtAnimations(clips, count);
        EXPECT_FALSE(TempModelLeft()) << c.what;
        EXPECT_FALSE(std::filesystem::exists("data/tmp/ext_temp_model.glb")) << c.what;
    }
    SetModelIndexFixup(nullptr, nullptr);
    CloseWindow();
}
