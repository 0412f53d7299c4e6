// The load/save dialog over exploration, driven by real keys: the chosen slot's marker, the S hold that
// saves once, and the L hold that hands the load to the host with the loading box on the same frame.
#include "frontend/load_save_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "core/game_state.h"
#include "core/paths.h"
#include "core/text_table.h"
#include "exploration/exploration_fixture.h"
#include "frontend/frontend_fixture.h"
#include "party/spellbook.h"
#include "ui/interface_pictures.h"
#include "ui/status_toast.h"

using namespace exploration_fixture;
using namespace frontend_fixture;

namespace {

constexpr Color kMarkerFill{175, 139, 85, 255};

struct Corner {
    int x0;
    int y0;
};

Corner DialogCorner() {
    const SpriteImage* book = GetInterfacePicture(158);
    const bool has = book && book->texture.id != 0;
    const int width = has ? book->texture.width : kSpellbookWidth;
    const int height = has ? book->texture.height : kSpellbookHeight;
    return {320 - width / 2, 180 - height / 2};
}

bool SlotFileExists(int slot) {
    char path[kPathSize];
    if (!FormatSaveSlotPath(slot, path, sizeof path)) return false;
    struct stat st{};
    return stat(path, &st) == 0;
}

void OpenDialogInExploration(int chosen) {
    gLoadSaveDialogOpen = 0;
    gLoadCountdown = 0;
    gSelectedSaveSlot = chosen;
    Tap(KEY_F2);
    ASSERT_EQ(gLoadSaveDialogOpen, 1);
}

TEST(LoadSaveDialog, ArrowsMoveTheMarkerAndAnSHoldSavesOnce) {
    StartOnOpenField();
    OpenDialogInExploration(-1);
    const Corner c = DialogCorner();
    Tap(KEY_DOWN);  // the first move chooses slot 0
    EXPECT_EQ(gSelectedSaveSlot, 0);
    EXPECT_TRUE(SameColor(ScreenPixel(c.x0 + 29, c.y0 + 42), kMarkerFill, 2));
    Tap(KEY_UP);
    EXPECT_EQ(gSelectedSaveSlot, 11);
    EXPECT_TRUE(SameColor(ScreenPixel(c.x0 + 286, c.y0 + 42 + 75), kMarkerFill, 2));
    EXPECT_FALSE(SameColor(ScreenPixel(c.x0 + 29, c.y0 + 42), kMarkerFill, 2));

    ASSERT_FALSE(SlotFileExists(11));
    PushKeyDown(KEY_S);
    int frames = 0;
    while (gLoadSaveDialogOpen && frames < 200) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(gLoadSaveDialogOpen, 0);
    EXPECT_GE(frames, 80);
    EXPECT_LE(frames, 83);  // the key is seen one frame late
    EXPECT_TRUE(SlotFileExists(11));
    EXPECT_FALSE(SlotFileExists(5));  // S is no move key here
    EXPECT_STREQ(gStatusToast.text, GetText(gLanguage, "saveSuccessTXT"));
    EXPECT_EQ(gSelectedSaveSlot, 0);

    // Reopened with S still held: a new hold from 0, not a save at once.
    ShowStatusToast(600, "before");
    PushKeyDown(KEY_F2);
    RunFrames(2);
    PushKeyUp(KEY_F2);
    RunFrames(2);
    ASSERT_EQ(gLoadSaveDialogOpen, 1);
    RunFrames(40);
    EXPECT_EQ(gLoadSaveDialogOpen, 1);
    EXPECT_STREQ(gStatusToast.text, "before");
    PushKeyUp(KEY_S);
    RunFrames(2);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gLoadSaveDialogOpen, 0);
    RunFrames(3);
    EXPECT_FALSE(gPauseFlag);  // the Escape that closed the dialog opens no pause menu
}

TEST(LoadSaveDialog, AnLHoldOnAUsedSlotShowsTheBoxThenLoads) {
    StartOnOpenField();
    ASSERT_TRUE(SaveGameToSlot(3));
    OpenDialogInExploration(3);
    EXPECT_EQ(GetSaveSlotSummary(3).areaId, kFieldId);
    EXPECT_STREQ(GetSaveSlotSummary(3).areaName, "Open Field");
    const Color before = ScreenPixel(250, 168);
    PushKeyDown(KEY_L);
    int frames = 0;
    while (gLoadSaveDialogOpen && frames < 200) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(gLoadCountdown, 3);  // asked for on this frame; exploration counts from the next
    EXPECT_FALSE(SameColor(ScreenPixel(250, 168), before));  // the loading box on the choice frame  // the loading box on the choice frame
    PushKeyUp(KEY_L);
    RunFrames(4);
    EXPECT_EQ(gLoadCountdown, 0);
    EXPECT_STREQ(gStatusToast.text, GetText(gLanguage, "loadSuccessTXT"));
}

TEST(LoadSaveDialog, EmptySlotOffersNoLoad) {
    StartOnOpenField();
    OpenDialogInExploration(7);
    ASSERT_FALSE(SlotFileExists(7));
    PushKeyDown(KEY_L);
    RunFrames(100);
    PushKeyUp(KEY_L);
    RunFrames(2);
    EXPECT_EQ(gLoadSaveDialogOpen, 1);
    EXPECT_EQ(gLoadCountdown, 0);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gLoadSaveDialogOpen, 0);
}

}  // namespace
