/*
 * Loads wall pictures from a generated archive and from loose files, then checks which of a set's
 * two picture arrays is filled and which one the getter reads. One archive serves both layouts
 * because the full slot names include the classic ones. A window is opened first, since a loaded
 * picture is recognised by its texture id.
 */
#include "view/wall_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "set_archive_fixture.h"
#include "support/game_harness.h"

using namespace set_fixture;

namespace {

int CountLoaded(const SpriteImage* pictures, int count) {
    int n = 0;
    for (int i = 0; i < count; ++i) n += pictures[i].texture.id != 0;
    return n;
}

SetArchive WriteWallArchive() {
    std::vector<std::string> names;
    AddNames(&names, "w_", FullViewSlots);  // holds every classic name as well
    return WriteSetArchive("walls.zkd", names);
}

}  // namespace

TEST(WallSetLoader, CodeZeroKeepsTheCodeAndOnlyTheFlaggedArrayGetsPictures) {
    OpenTestWindow();
    const SetArchive a = WriteWallArchive();
    WallSet& set = gWallSets[0];
    // A code already in place shows that loading with code 0 leaves it alone, and lets
    // GetWallSprite find the set by 7.
    set.code = 7;
    struct Case {
        uint8_t flag;
        int classicLoaded, fullLoaded;
        bool getterReadsClassic;
    };
    // Loaders take the classic table for any flag but 0; getters read it only for exactly 1.
    const Case cases[] = {{1, 14, 0, true}, {0, 0, 38, false}, {2, 14, 0, false}};
    for (const Case& c : cases) {
        // The same set is reloaded for each flag, so a count of 0 also proves that the pictures of
        // the preceding case are gone.
        LoadWallSet(a.path.c_str(), "w_", &set, 0, c.flag);
        EXPECT_EQ(set.code, 7) << int(c.flag);
        EXPECT_EQ(set.classic, c.flag);
        EXPECT_EQ(CountLoaded(set.classicPictures.data(), kClassicSlotCount), c.classicLoaded) << int(c.flag);
        EXPECT_EQ(CountLoaded(set.fullPictures.data(), kFullSlotCount), c.fullLoaded) << int(c.flag);
        const SpriteImage* expected = c.getterReadsClassic ? &set.classicPictures[1] : &set.fullPictures[1];
        EXPECT_EQ(GetWallSprite(7, 1), expected) << int(c.flag);
    }
    CloseWindow();
}

TEST(WallSetLoader, FromFolderReplacesTheSlotsWhoseFilesExist) {
    OpenTestWindow();
    UseWorkingFolderAsArchiveBase();
    const SetArchive a = WriteWallArchive();
    WallSet& set = gWallSets[0];
    LoadWallSet(a.path.c_str(), "w_", &set, 3, 1);
    // Slot 0 has no loose file, so an unchanged id shows that its archive picture survived the
    // folder load.
    const unsigned archiveSideId = set.classicPictures[0].texture.id;
    WriteLoosePicture("loose_front1-c.png", 400);

    LoadWallSetFromFolder("loose_", &set, 0, 1);
    EXPECT_EQ(set.code, 3);
    EXPECT_EQ(set.classicPictures[1].texture.width, 400);
    EXPECT_EQ(set.classicPictures[1].kind, SPRITE_SINGLE);
    EXPECT_EQ(set.classicPictures[0].texture.id, archiveSideId);
    CloseWindow();
}
