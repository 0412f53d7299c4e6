/*
 * Builds maps 3 and 4 against a small archive of generated sheets and checks the pictures of their
 * overlays. The window has to be open first because textures need a GL context, and the archive
 * must be written before the maps are built, since building loads the pictures.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "assets/archive.h"
#include "core/paths.h"
#include "support/game_harness.h"
#include "world/maps/map3.h"
#include "world/maps/map4.h"
#include "world/maps/map_builder.h"

namespace {

void WriteSheet(const char* file, int width, int height) {
    Image image = GenImageColor(width, height, Color{200, 90, 30, 255});
    ASSERT_TRUE(ExportImage(image, file));
    UnloadImage(image);
}

// data/env.zkd with the first camp-fire view 256 wide, the second 258 wide, and one hut sheet.
void WriteEnvironmentArchive() {
    mkdir("data", 0755);
    WriteSheet("fire256.png", 256, 64);
    WriteSheet("fire258.png", 258, 64);
    WriteSheet("flower.png", 70, 20);
    // The last argument is the entry name inside the archive, which differs from the name of the
    // sheet on disk.
    ASSERT_TRUE(CreateArchive("data/env.zkd", "fire256.png", "campani_c1.png"));
    ASSERT_TRUE(AppendArchiveEntry("data/env.zkd", "fire258.png", "campani_c2.png"));
    ASSERT_TRUE(AppendArchiveEntry("data/env.zkd", "flower.png", "hut-front1-c_flowerA.png"));
}

}  // namespace

TEST(BuiltinMapOverlays, FrameWidthIsTheTextureWidthOverTheFrames) {
    OpenTestWindow();
    WriteEnvironmentArchive();
    InitDataDirectoriesAt(".");
    BuildMap4();
    BuildMap3();

    const MapOverlayRecords* fire = GetMap4OverlayRecords();
    // Four frames each: 256 / 4 is 64, and 258 / 4 is also 64 because the division drops the
    // remainder of 2.
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(fire[i].image.texture.id, 0u) << i;
        EXPECT_EQ(fire[i].image.frameWidth, 64) << i;
        EXPECT_EQ(fire[i].image.frameHeight, 64) << i;
    }
    for (int i = 2; i < kMap4Overlays; ++i) {  // not in the archive: empty, the rest still built
        EXPECT_EQ(fire[i].image.texture.id, 0u) << i;
        EXPECT_EQ(fire[i].image.frameWidth, 0) << i;
        EXPECT_EQ(fire[i].player.frameCount, 4) << i;
    }
    const MapOverlayRecords* hut = GetMap3OverlayRecords();
    ASSERT_NE(hut[1].image.texture.id, 0u);
    // This overlay has seven frames, so a sheet 70 wide gives 10 per frame.
    EXPECT_EQ(hut[1].image.frameWidth, 10);
    EXPECT_EQ(hut[1].image.frameHeight, 20);
    EXPECT_EQ(hut[0].image.texture.id, 0u);
    EXPECT_EQ(gMaps[2].overlays[11], &hut[11].overlay);
}

TEST(BuiltinMapOverlays, ASecondGameReloadsIntoTheSamePictures) {
    OpenTestWindow();
    WriteEnvironmentArchive();
    InitDataDirectoriesAt(".");
    BuildMap4();
    const MapOverlayRecords* fire = GetMap4OverlayRecords();
    ASSERT_NE(fire[0].image.texture.id, 0u);
    // The second build fills the same records, so the pointer taken before it stays valid and must
    // show a loaded picture again.
    BuildMap4();
    EXPECT_NE(fire[0].image.texture.id, 0u);
    EXPECT_EQ(fire[0].image.frameWidth, 64);
    EXPECT_EQ(fire[0].player.frameCount, 4);
    EXPECT_EQ(gMaps[3].overlays[0], &fire[0].overlay);
    EXPECT_EQ(gMaps[3].overlays[kMap4Overlays], nullptr);
}
