// The saved game's pictures with a real GL context: the thumbnail is the upright view, and waypoint
// pictures come back from a saved slot as textures with their pixels.
#include "frontend/save_pictures.h"

#include <gtest/gtest.h>

#include <vector>

#include "assets/archive_fixture.h"
#include "core/paths.h"
#include "core/render_targets.h"
#include "frontend/load_save_dialog.h"
#include "frontend/save_journal_sections.h"
#include "fuzz/save_world_fixture.h"
#include "support/game_harness.h"

namespace {

class SavePicturesWindow : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestWindow();
        InitDataDirectoriesAt(".");
        BuildSaveFixtureWorld();
    }
    void TearDown() override {
        ClearSaveFixtureWorld();
        CloseWindow();
    }
};

bool IsRed(Color c) { return c.r > 200 && c.g < 60 && c.b < 60 && c.a == 255; }

TEST_F(SavePicturesWindow, ThumbnailIsTheUprightView) {
    // The fixture's maps are open everywhere and no picture is loaded: the view draws nothing over this.
    BeginTextureMode(gTargets.viewport1);
    ClearBackground(BLACK);
    DrawRectangle(0, 0, 420, 130, RED);
    EndTextureMode();
    ASSERT_TRUE(SaveGameToSlot(0));
    const std::vector<uint8_t> bytes = archive_fixture::ReadWholeFile("data/0.zks");
    ParsedSaveFile file;
    ASSERT_TRUE(ParseSaveFile(bytes.data(), bytes.size(), &file));
    const SaveSectionView* thumbnail = FindSaveSection(file, "thumbnail");
    ASSERT_NE(thumbnail, nullptr);
    ByteReader r = MakeByteReader(thumbnail->data, thumbnail->available);
    uint32_t size = 0;
    ASSERT_TRUE(ReadU32(r, &size));
    ASSERT_GT(size, 0u);
    EXPECT_EQ(thumbnail->size, 4 + size);
    Image image = DecodeSavedPicture(thumbnail->data + 4, size);
    ASSERT_NE(image.data, nullptr);
    EXPECT_EQ(image.width, 84);
    EXPECT_EQ(image.height, 54);
    EXPECT_TRUE(IsRed(GetImageColor(image, 42, 0)));
    EXPECT_FALSE(IsRed(GetImageColor(image, 42, 53)));
    UnloadImage(image);
}

TEST_F(SavePicturesWindow, WaypointPicturesComeBackFromTheSlot) {
    Image picture = GenImageColor(84, 54, BLUE);
    ImageDrawPixel(&picture, 0, 0, GREEN);
    gWaypoints[4].mapId = kFixtureMapA;
    gWaypoints[4].x = 7;
    gWaypoints[4].picture = LoadTextureFromImage(picture);
    UnloadImage(picture);
    // A picture on an unset slot is not saved.
    Image red = GenImageColor(84, 54, RED);
    gWaypoints[6].picture = LoadTextureFromImage(red);
    UnloadImage(red);
    ASSERT_TRUE(SaveGameToSlot(0));
    ClearWaypoints();
    ASSERT_TRUE(LoadGameFromSlot(0));
    EXPECT_EQ(gWaypoints[4].x, 7);
    ASSERT_NE(gWaypoints[4].picture.id, 0u);
    EXPECT_EQ(gWaypoints[6].picture.id, 0u);
    Image back = LoadImageFromTexture(gWaypoints[4].picture);
    const Color green = GREEN, blue = BLUE;
    EXPECT_TRUE(SameColor(GetImageColor(back, 0, 0), green));
    EXPECT_TRUE(SameColor(GetImageColor(back, 1, 0), blue));
    EXPECT_TRUE(SameColor(GetImageColor(back, 0, 53), blue));
    UnloadImage(back);
    ClearWaypoints();
}

}  // namespace
