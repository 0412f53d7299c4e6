/*
 * Checks how floor and water pictures get into the global tables, from a set archive or from loose
 * files in a folder, and how they are released again. Each test opens a window because the
 * pictures hold textures, writes its own source files, loads them and then looks at table slots or
 * the sprite getters. A picture is recognised by its archive name or by its width. Slots without a
 * readable picture must stay null.
 */
#include "view/floor_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "set_archive_fixture.h"
#include "support/game_harness.h"

using namespace set_fixture;

TEST(WaterFrames, UnloadFreesEveryPictureAndASecondUnloadDoesNothing) {
    OpenTestWindow();
    std::vector<std::string> n;
    AddNames(&n, "water1-w0", FloorPositions);
    AddNames(&n, "water1-w1", FloorPositions);
    // Each frame adds 25 names, so index 46 is position 21 of frame 1. This leaves 49 of 50
    // pictures.
    n.erase(n.begin() + 25 + 21);  // water1-w1-1-c.png
    const SetArchive a = WriteSetArchive("env.zkd", n);
    LoadWaterFrames("water1", a.path.c_str());
    EXPECT_EQ(gWaterFrames[1][21], nullptr);
    EXPECT_EQ(a.NameOf(gWaterFrames[0][21]), "water1-w0-1-c.png");
    // The ids are copied first, since the pictures can't be asked once they are unloaded.
    std::vector<unsigned> ids;
    for (const auto& frame : gWaterFrames) {
        for (const SpriteImage* p : frame) {
            if (p) ids.push_back(p->texture.id);
        }
    }
    EXPECT_EQ(ids.size(), 49u);

    UnloadWaterFrames();
    for (const auto& frame : gWaterFrames) {
        for (const SpriteImage* p : frame) EXPECT_EQ(p, nullptr);
    }
    for (unsigned id : ids) EXPECT_FALSE(IsLiveTexture(id)) << id;
    UnloadWaterFrames();
    LoadWaterFrames("water1", a.path.c_str());  // the same source after an unload loads again
    EXPECT_EQ(a.NameOf(gWaterFrames[1][24]), "water1-w1-0-c.png");
    CloseWindow();
}

TEST(FloorOverlaySets, AnUnknownPrefixLeavesTheCodeAndNoPictures) {
    OpenTestWindow();
    std::vector<std::string> n;
    AddNames(&n, "grass1-floor", FloorPositions);
    const SetArchive a = WriteSetArchive("env.zkd", n);
    FloorOverlaySet& set = gFloorOverlaySetsA[2];
    LoadFloorOverlaySet("moss", a.path.c_str(), &set, 6);
    // The code is stored even when no picture matches the prefix, and unloading keeps it as well.
    EXPECT_EQ(set.code, 6);
    for (const SpriteImage* p : set.pictures) EXPECT_EQ(p, nullptr);

    LoadFloorOverlaySet("grass1", a.path.c_str(), &set, 6);
    EXPECT_EQ(a.NameOf(GetFloorOverlaySprite(6, 0)), "grass1-floor-4-l3.png");
    UnloadFloorOverlaySet(&set);
    EXPECT_EQ(set.code, 6);
    EXPECT_EQ(GetFloorOverlaySprite(6, 0), nullptr);
    CloseWindow();
}

TEST(FloorPictures, FromFolderReadLooseFilesThatExist) {
    OpenTestWindow();
    UseWorkingFolderAsArchiveBase();
    // Different widths tell the pictures apart after loading.
    WriteLoosePicture("water/w1-0-c.png", 60);
    WriteLoosePicture("water/w0-4-l3.png", 61);
    WriteLoosePicture("grass/floor-2-c.png", 62);
    // The file exists but can't be decoded, so its slot 24 stays null.
    archive_fixture::WriteWholeFile(std::string(gArchiveBase) + "/grass/floor-0-c.png", {1, 2, 3});  // no picture

    LoadWaterFramesFromFolder("water");
    ASSERT_NE(gWaterFrames[1][24], nullptr);
    EXPECT_EQ(gWaterFrames[1][24]->texture.width, 60);
    ASSERT_NE(gWaterFrames[0][0], nullptr);
    EXPECT_EQ(gWaterFrames[0][0]->texture.width, 61);
    EXPECT_EQ(gWaterFrames[0][24], nullptr);

    FloorOverlaySet& set = gFloorOverlaySetsB[0];
    LoadFloorOverlaySetFromFolder("grass", &set, 2);
    EXPECT_EQ(set.code, 2);
    ASSERT_NE(GetSecondOverlaySprite(2, 18), nullptr);
    EXPECT_EQ(GetSecondOverlaySprite(2, 18)->texture.width, 62);
    EXPECT_EQ(set.pictures[24], nullptr);
    CloseWindow();
}
