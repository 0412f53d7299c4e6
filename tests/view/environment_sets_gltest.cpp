/*
 * Loads environment sets from small archives and loose files written by the tests, then inspects
 * the global array of sets directly. The cases cover which slot a load takes, which pictures and
 * fields it replaces and which it leaves alone. Pictures are told apart by archive name or by
 * their width in pixels. A window is opened before each load because the pictures become textures,
 * and texture ids show whether an old one was kept or released.
 */
#include "view/environment_sets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "set_archive_fixture.h"
#include "support/game_harness.h"
#include "view/gfx_set_reset.h"

using namespace set_fixture;

namespace {

// Module "m": every picture but the dawn sky and the night 3D sky. Module "n": its ceiling only.
SetArchive WriteEnvironmentArchive() {
    std::vector<std::string> n;
    for (const char* s : {"ceiling", "horizon", "floor"}) n.push_back(std::string("m-") + s + ".png");
    // Day pictures carry no phase word: "m-sky.png" beside "m-dusk-sky.png". The order here only
    // affects the list of names; the loaded arrays run day, dawn, night, dusk.
    for (const std::string phase : {"", "dawn-", "dusk-", "night-"}) {
        const std::string p = "m-" + phase;
        if (phase != "dawn-") n.push_back(p + "sky.png");
        if (phase != "night-") n.push_back(p + "sky3d.png");
        for (int k = 1; k <= 11; ++k) n.push_back(p + "cloud" + std::to_string(k) + ".png");
    }
    n.push_back("n-ceiling.png");
    return WriteSetArchive("mbasics.zkd", n);
}

// Differs from the flat 200, 100, 50 of the fixture's pictures, so a colour that was left alone
// can be told from one that was scanned.
const Color kPresetColour{12, 34, 56, 255};

}  // namespace

// The id decides, not the module name: the second call asks for module "n" under id 5, yet "m"
// stays in slot 0 and slot 1 is not taken.
TEST(EnvironmentSetLoader, AnIdLoadedTwiceChangesNothing) {
    OpenTestWindow();
    const SetArchive a = WriteEnvironmentArchive();
    LoadEnvironmentSet(a.path.c_str(), "m", 5);
    const unsigned ceilingId = gEnvironmentSets[0].ceiling->texture.id;
    LoadEnvironmentSet(a.path.c_str(), "n", 5);
    EXPECT_EQ(gEnvironmentSets[0].id, 5);
    EXPECT_EQ(a.NameOf(gEnvironmentSets[0].ceiling), "m-ceiling.png");
    EXPECT_EQ(gEnvironmentSets[0].ceiling->texture.id, ceilingId);
    EXPECT_EQ(gEnvironmentSets[1].id, 0);
    EXPECT_EQ(gEnvironmentSets[1].ceiling, nullptr);
    CloseWindow();
}

TEST(EnvironmentSetLoader, WithAllTwentyInUseANewIdOverwritesTheFirstSet) {
    OpenTestWindow();
    const SetArchive a = WriteEnvironmentArchive();
    LoadEnvironmentSet(a.path.c_str(), "m", 1);
    // Marks the other slots as used by id alone, without loading anything. With twenty sets they
    // get ids 2 to 20, which leaves 21 as a new one.
    for (int i = 1; i < kEnvironmentSetCount; ++i) gEnvironmentSets[i].id = i + 1;
    const unsigned oldHorizon = gEnvironmentSets[0].horizon->texture.id;

    LoadEnvironmentSet(a.path.c_str(), "n", 21);
    EXPECT_EQ(gEnvironmentSets[0].id, 21);
    EXPECT_EQ(a.NameOf(gEnvironmentSets[0].ceiling), "n-ceiling.png");
    // Module "n" has no horizon, so a null here shows that the old set's pictures were cleared
    // rather than mixed with the new ones.
    EXPECT_EQ(gEnvironmentSets[0].horizon, nullptr);
    // OpenGL may hand a released texture name out again. The old id may therefore still be live,
    // but only as the new ceiling.
    EXPECT_TRUE(!IsLiveTexture(oldHorizon) || gEnvironmentSets[0].ceiling->texture.id == oldHorizon);
    EXPECT_EQ(FindEnvironmentSet(1), nullptr);
    CloseWindow();
}

TEST(EnvironmentSetLoader, CloudsSkyColoursAndThe3DFieldsAfterALoad) {
    OpenTestWindow();
    const SetArchive a = WriteEnvironmentArchive();
    // The fields set below are given values before the load, to show that loading pictures keeps
    // the floor model, floor scale, ceiling offset and floor tint.
    EnvironmentSet& set = gEnvironmentSets[0];
    static Model floorModel;
    set.floorModel = &floorModel;
    set.floorScale = Vector3{0.5f, 0.5f, 0.5f};
    set.ceilingOffset = Vector3{0.0f, 0.1f, 0.0f};
    set.floorTint = Color{215, 205, 205, 255};
    set.skyColours[1] = kPresetColour;  // dawn has no 2D sky in the archive

    // The same seed is used twice, so the loader must draw the same numbers in the same order:
    // phase by phase, eleven clouds each. One extra rand() call in the loader would shift every
    // later value. The offsets run from -420 to 419; a draw of 1000, for example, gives 160 - 420
    // = -260.
    std::srand(4242);
    float expected[4][11];
    for (auto& row : expected) {
        for (float& v : row) v = static_cast<float>(std::rand() % 840 - 420);
    }
    std::srand(4242);
    LoadEnvironmentSet(a.path.c_str(), "m", 3);

    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 11; ++k) EXPECT_EQ(set.cloudOffsets[r][k], expected[r][k]) << r << " " << k;
    }
    // One speed for each cloud layer, shared by the four phases.
    const float speeds[11] = {0.0332f, 0.032f, 0.034f, 0.031f, 0.033f, 0.0325f, 0.0333f, 0.0312f, 0.0315f, 0.0341f, 0.073f};
    for (int k = 0; k < 11; ++k) EXPECT_EQ(set.cloudSpeeds[k], speeds[k]) << k;
    // The fixture's pictures are one flat colour.
    const Color picture{200, 100, 50, 255};
    EXPECT_EQ(ColorToInt(set.skyColours[0]), ColorToInt(picture));
    // With no dawn sky to scan, the earlier colour stays instead of turning black.
    EXPECT_EQ(ColorToInt(set.skyColours[1]), ColorToInt(kPresetColour));
    EXPECT_EQ(ColorToInt(set.skyColours[2]), ColorToInt(picture));
    EXPECT_EQ(ColorToInt(set.skyColours[3]), ColorToInt(picture));
    EXPECT_EQ(set.sky[1], nullptr);
    // The row has a slot beyond the eleven clouds of the archive, and it must stay empty.
    EXPECT_EQ(set.clouds[0][11], nullptr);
    EXPECT_EQ(set.floorModel, &floorModel);
    EXPECT_EQ(set.floorScale.x, 0.5f);
    EXPECT_EQ(set.ceilingOffset.y, 0.1f);
    EXPECT_EQ(ColorToInt(set.floorTint), ColorToInt(Color{215, 205, 205, 255}));
    EXPECT_EQ(ColorToInt(set.ceilingTint), ColorToInt(WHITE));
    EXPECT_EQ(set.ceilingScale.x, 1.0f);
    CloseWindow();
}

// One missing phase is enough to replace the whole group. Module "full" has all four 3D skies and
// keeps them although a loose file exists. Module "m" lacks only the night one, so all four are
// dropped and refilled from the folder, which supplies just day and dusk.
TEST(EnvironmentSetLoader, Sky3dFromFolderFillsOnlyASetMissingA3DSky) {
    OpenTestWindow();
    UseWorkingFolderAsArchiveBase();
    // Indexed by day phase: day, dawn, night, dusk.
    const std::vector<std::string> complete = {"full-sky3d.png", "full-dawn-sky3d.png", "full-night-sky3d.png",
                                               "full-dusk-sky3d.png"};
    // The returned handle is not needed, since this archive is opened further down by its bare
    // file name, relative to the working folder.
    WriteEnvironmentArchive();
    const SetArchive a = WriteSetArchive("complete.zkd", complete, 100);
    // The widths 300, 301 and 302 serve as labels: reading a texture's width tells which loose
    // file it came from.
    WriteLoosePicture("resource/modules/full/sky/sky3d.png", 300);
    WriteLoosePicture("resource/modules/m/sky/sky3d.png", 301);
    WriteLoosePicture("resource/modules/m/sky/dusk/sky3d.png", 302);

    LoadEnvironmentSet(a.path.c_str(), "full", 1);
    LoadEnvironmentSky3dFromFolder("full", 1);
    for (int phase = 0; phase < 4; ++phase) EXPECT_EQ(a.NameOf(FindEnvironmentSet(1)->sky3d[phase]), complete[phase]);

    LoadEnvironmentSet("mbasics.zkd", "m", 2);
    EnvironmentSet* set = FindEnvironmentSet(2);
    const unsigned archiveDay = set->sky3d[0]->texture.id;
    LoadEnvironmentSky3dFromFolder("m", 2);
    ASSERT_NE(set->sky3d[0], nullptr);
    EXPECT_EQ(set->sky3d[0]->texture.width, 301);
    EXPECT_EQ(set->sky3d[1], nullptr);  // no loose dawn sky: the archive's is gone too
    ASSERT_NE(set->sky3d[3], nullptr);
    EXPECT_EQ(set->sky3d[3]->texture.width, 302);
    EXPECT_EQ(set->sky3d[2], nullptr);
    // The archive's day sky must be released, unless its id has already been reused for the loose
    // picture.
    EXPECT_TRUE(set->sky3d[0]->texture.id == archiveDay || !IsLiveTexture(archiveDay));
    CloseWindow();
}

TEST(EnvironmentSetLoader, FromFolderTakesAFreeSetAndReadsLooseFiles) {
    OpenTestWindow();
    UseWorkingFolderAsArchiveBase();
    // Makes slot 0 look taken, so the folder load has to pick slot 1.
    gEnvironmentSets[0].id = 1;
    WriteLoosePicture("mod/ceiling.png", 40);
    WriteLoosePicture("mod/sky/sky.png", 41);
    WriteLoosePicture("mod/sky/dawn/cloud3.png", 42);
    WriteLoosePicture("mod/sky/night/sky3d.png", 43);

    LoadEnvironmentSetFromFolder("mod", 1);  // no id test: a second set with id 1
    const EnvironmentSet& set = gEnvironmentSets[1];
    // Phase folders and cloud numbers map to indices: dawn/cloud3.png lands in clouds[1][2] and
    // night/sky3d.png in sky3d[2], while files directly under sky belong to phase 0.
    EXPECT_EQ(set.id, 1);
    ASSERT_NE(set.ceiling, nullptr);
    EXPECT_EQ(set.ceiling->texture.width, 40);
    ASSERT_NE(set.clouds[1][2], nullptr);
    EXPECT_EQ(set.clouds[1][2]->texture.width, 42);
    ASSERT_NE(set.sky3d[2], nullptr);
    EXPECT_EQ(set.sky3d[2]->texture.width, 43);
    EXPECT_EQ(set.horizon, nullptr);
    EXPECT_EQ(set.sky[1], nullptr);
    EXPECT_EQ(ColorToInt(set.skyColours[0]), ColorToInt(Color{200, 100, 50, 255}));
    EXPECT_EQ(set.cloudSpeeds[10], 0.073f);
    CloseWindow();
}
