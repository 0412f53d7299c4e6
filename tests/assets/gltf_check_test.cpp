#include "assets/gltf_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/paths.h"
#include "gltf_payload_cases.h"
#include "support/log_capture.h"
#include "view/ext_model.h"

using gltf_payloads::Case;
using gltf_payloads::PayloadCases;

// Payloads go to raylib's loaders only when they are self-contained, valid and safe to read.
TEST(GltfPayloadCheck, RefusesDamagedPayloadsAlikeEverywhere) {
    // No data/tmp below the save base: an accepted payload is loaded from the cgltf pass alone.
    std::filesystem::path base = std::filesystem::temp_directory_path() / ("gltf_check_" + std::to_string(getpid()));
    std::filesystem::create_directories(base);
    std::snprintf(gSaveBase, kPathSize, "%s", base.c_str());
    for (const Case& c : PayloadCases()) {
        EXPECT_EQ(IsGltfPayloadRefused(c.glb.data(), c.glb.size()), c.modelRefused) << c.what;
        EXPECT_EQ(IsGltfAnimationPayloadRefused(c.glb.data(), c.glb.size()), c.animationsRefused) << c.what;
        StartLogCapture();
        ExtModel* model = LoadExtModelFromMemory(c.glb.data(), static_cast<int32_t>(c.glb.size()));
        EXPECT_EQ(model == nullptr, c.animationsRefused) << c.what;
        EXPECT_EQ(LogContains("WARNING: GLTF_EXT: Failed to load GLTF buffers"), c.animationsRefused) << c.what;
        StopLogCapture();
        UnloadExtModel(model);
    }
    std::filesystem::remove_all(base);
    // Bytes that are no glTF at all can reach nothing either; raylib's loader fails on them by itself.
    const uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'd', 'e', 'l'};
    EXPECT_FALSE(IsGltfPayloadRefused(junk, sizeof junk));
    EXPECT_FALSE(IsGltfPayloadRefused(nullptr, 0));
}
