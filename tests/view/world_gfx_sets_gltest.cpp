/*
 * Loads a lever set from a generated archive that lacks one picture, and checks the on and off
 * pictures and the set's code.
 */
#include "view/world_gfx_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "set_archive_fixture.h"
#include "support/game_harness.h"

using namespace set_fixture;

TEST(LeverSetLoader, LoadsBothStatesAndLeavesMissingPicturesNone) {
    OpenTestWindow();
    std::vector<std::string> n;
    AddNames(&n, "lever1-on-", ClassicViewSlots);
    for (int i = 0; i < kClassicSlotCount; ++i) {
        // Leaves out one off picture; its on counterpart exists, so the gap must stay confined to
        // one state.
        if (i != 3) n.push_back(std::string("lever1-off-") + ClassicViewSlots[i] + ".png");
    }
    const SetArchive a = WriteSetArchive("env.zkd", n);
    LeverGfxSet& set = gLeverGfxSets[0];
    set.code = 4;
    LoadLeverGfxSet(a.path.c_str(), "lever1", &set, 0);
    // Code 0 keeps the 4 set above, whereas the second load's code 1 replaces it.
    EXPECT_EQ(set.code, 4);
    EXPECT_EQ(a.NameOf(set.offPictures[2]), "lever1-off-side1-l1.png");
    EXPECT_EQ(set.offPictures[3], nullptr);
    ASSERT_NE(set.onPictures[3], nullptr);
    EXPECT_EQ(set.onPictures[3]->kind, SPRITE_SINGLE);
    EXPECT_EQ(set.onPictures[3]->frameWidth, 0);
    LoadLeverGfxSet(a.path.c_str(), "lever1", &set, 1);
    EXPECT_EQ(set.code, 1);
    CloseWindow();
}
