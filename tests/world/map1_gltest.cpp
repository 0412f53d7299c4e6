/*
 * Builds map 1 inside a real window, with a small archive made on the spot, and checks what
 * depends on loaded pictures: the overlay's sprite sheet with its animation player, and the
 * picture on the secret buttons. Each test opens the window, writes the archive and sets the data
 * directories before it calls BuildMap1, because the build loads its sheet from there. Results are
 * read through gMaps, gSecretButtons and the records that GetMap1OverlayRecords returns.
 */
#include "world/maps/map1.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "assets/archive.h"
#include "assets/gfx_registry.h"
#include "core/paths.h"
#include "support/game_harness.h"
#include "ui/interface_pictures.h"
#include "world/maps/map_builder.h"
#include "world/secret_buttons.h"

namespace {

// data/env.zkd with the mouse sheet (five frames of 16 x 12) and the two-frame secret-button sheet.
void WriteEnvironmentArchive() {
    mkdir("data", 0755);
    // 80 pixels across make five cells of 16, so the frame count and the frame width expected in
    // the tests both follow from this size.
    Image mouse = GenImageColor(80, 12, Color{120, 90, 60, 255});
    ASSERT_TRUE(ExportImage(mouse, "mouse.png"));
    UnloadImage(mouse);
    Image button = GenImageColor(24, 10, Color{200, 200, 40, 255});
    ASSERT_TRUE(ExportImage(button, "button.png"));
    UnloadImage(button);
    ASSERT_TRUE(CreateArchive("data/env.zkd", "mouse.png", "ani-mouse-shkra.png"));
    ASSERT_TRUE(AppendArchiveEntry("data/env.zkd", "button.png", "secret1.png"));
}

}  // namespace

TEST(Map1Overlay, TheMouseSheetLoadsAsFiveFramesPlayedOnce) {
    OpenTestWindow();
    WriteEnvironmentArchive();
    InitDataDirectoriesAt(".");
    BuildMap1();

    const MapOverlayRecords& records = GetMap1OverlayRecords();
    ASSERT_NE(records.image.texture.id, 0u);
    EXPECT_EQ(records.image.frameWidth, 16);
    EXPECT_EQ(records.image.frameHeight, 12);
    const SpriteAnimPlayer& player = records.player;
    ASSERT_EQ(player.frameCount, 5);
    // The last frame starts at 120 and the length is 140, so it lasts 20, like the second and
    // third frames.
    const int32_t starts[] = {0, 50, 70, 90, 120};
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(player.frameSprite[frame], &records.image) << frame;
        EXPECT_EQ(player.frameStart[frame], starts[frame]) << frame;
        EXPECT_EQ(player.frameSheetCell[frame], frame) << frame;
        EXPECT_FLOAT_EQ(player.frameScale[frame], 1.0f) << frame;
        EXPECT_FLOAT_EQ(player.frameRotation[frame], 0.0f) << frame;
    }
    EXPECT_EQ(player.length, 140);
    EXPECT_EQ(player.loop, 0);
    EXPECT_EQ(player.randomFrameFlag, 0);
    EXPECT_EQ(player.autoStartFlag, 1);
    EXPECT_EQ(player.autoStartChance, 160);
    EXPECT_EQ(player.autoStartDelay, 120);
    EXPECT_EQ(player.running, 0);
    EXPECT_EQ(gMaps[0].overlays[0], &records.overlay);
}

TEST(Map1Overlay, ASecondGameReloadsIntoTheSameRecords) {
    OpenTestWindow();
    WriteEnvironmentArchive();
    InitDataDirectoriesAt(".");
    BuildMap1();
    const MapOverlayRecords& records = GetMap1OverlayRecords();
    const unsigned int firstTexture = records.image.texture.id;
    ASSERT_NE(firstTexture, 0u);
    // The reference taken after the first build is read again after this one, so a build that
    // moved the records elsewhere would show up here.
    BuildMap1();
    EXPECT_NE(records.image.texture.id, 0u);
    EXPECT_EQ(records.image.frameWidth, 16);
    EXPECT_EQ(records.player.frameCount, 5);  // rebuilt, not appended to
    EXPECT_EQ(gMaps[0].overlays[0], &records.overlay);
    EXPECT_EQ(gMaps[0].overlays[1], nullptr);
}

TEST(Map1Overlay, SecretButtonsShowTheInterfacePicture) {
    OpenTestWindow();
    WriteEnvironmentArchive();
    InitDataDirectoriesAt(".");
    ResetGfxRegistry();
    RegisterBuiltinGfx(gArchiveBase);
    // Must come before BuildMap1: the buttons take their picture pointer during the build and
    // would otherwise be left with null.
    LoadInterfacePictures(nullptr);
    BuildMap1();
    const SpriteImage* picture = GetInterfacePicture(564);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(gSecretButtons[0].picture, picture);
    EXPECT_EQ(gSecretButtons[1].picture, picture);
    FreeInterfacePictures();
}
