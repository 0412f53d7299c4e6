/*
 * Drives the exploration screen through the real frame loop and checks what a frame does around
 * the party's movement: announcing a map, opening the pause menu, quick saving and loading, ending
 * the game and moving the 3D camera. Each test starts on the open field, queues key, pad or state
 * changes, runs a number of frames and reads the global state or single pixels. The frame counts
 * matter, because a queued key release is noticed a frame later than it is pushed, and several
 * tests stop between the two. That global state is shared, so its latch, countdown and toast are
 * set by hand to build situations that would otherwise take many steps.
 */
#include "exploration/exploration_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/render_targets.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "core/view_camera.h"
#include "exploration/exploration_fixture.h"
#include "exploration/exploration_screens.h"
#include "ui/status_toast.h"
#include "frontend/load_save_dialog.h"
#include "ui/screen_draw.h"
#include "core/game_state.h"
#include "ui/loading_box.h"
#include "party/character_sheet.h"

using namespace exploration_fixture;

namespace {

// Counts exact matches over the whole log, so a line written once per frame instead of once per
// entry would be caught.
int CountLogLines(const char* text) {
    int n = 0;
    for (int i = 0; i < gAdventureLog.count; ++i) {
        if (std::strcmp(GetAdventureLogLine(i)->text, text) == 0) ++n;
    }
    return n;
}

// The log remembers the last announced map. The first map is recorded without a line, the second
// gets its "Entered" line once although three frames run, and clearing the log forgets the map, so
// the next entry is silent again.
TEST(ExplorationFrame, EnteredIsLoggedOnlyWhenAMapWasEnteredBefore) {
    StartOnOpenField();
    EXPECT_EQ(gAdventureLog.lastAnnouncedMap, kFieldId);
    EXPECT_EQ(gAdventureLog.count, 0);  // the first map after a new game

    ASSERT_TRUE(SetCurrentMapById(kSecondFieldId));
    RunFrames(3);
    EXPECT_EQ(CountLogLines("Entered Second Field."), 1);
    EXPECT_EQ(GetAdventureLogLineFromNewest(0)->kind, 0);
    EXPECT_EQ(gAdventureLog.lastAnnouncedMap, kSecondFieldId);

    ClearAdventureLog();  // as a load or a new game does
    ASSERT_TRUE(SetCurrentMapById(kFieldId));
    RunFrames(2);
    EXPECT_EQ(gAdventureLog.count, 0);
    EXPECT_EQ(gAdventureLog.lastAnnouncedMap, kFieldId);
}

TEST(ExplorationFrame, EscapeReleaseOpensTheMenuFromTheNextFrame) {
    StartOnOpenField();
    Press(KEY_ESCAPE);
    EXPECT_FALSE(gPauseFlag);  // held, not released
    PushKeyUp(KEY_ESCAPE);
    // The release has been pushed but is not yet noticed in this frame; the menu opens in the
    // following one.
    RunFrames(1);
    EXPECT_FALSE(gPauseFlag);
    RunFrames(1);  // the release is seen here
    EXPECT_TRUE(gPauseFlag);
    EXPECT_EQ(gExploration.pauseSelection, 0);
    // The menu opens with a capture of the picture still to be made; it is done within the next
    // frames.
    EXPECT_EQ(gExploration.capturePending, 1);
    RunFrames(3);
    EXPECT_TRUE(gPauseFlag);  // the opening release does not close it
    EXPECT_EQ(gExploration.capturePending, 0);
    Tap(KEY_ESCAPE);
    EXPECT_FALSE(gPauseFlag);
}

TEST(ExplorationFrame, EscapeWithTheLatchSetDoesNotPause) {
    StartOnOpenField();
    Press(KEY_ESCAPE);
    // Set between press and release, so it is the release, which would normally open the menu,
    // that has to be swallowed.
    gEscapeLatch = true;  // as a screen closed by this press leaves it
    Release(KEY_ESCAPE);
    EXPECT_FALSE(gPauseFlag);
    RunFrames(2);
    EXPECT_FALSE(gEscapeLatch);  // cleared once Escape is neither down nor released
    Tap(KEY_ESCAPE);
    EXPECT_TRUE(gPauseFlag);
}

TEST(ExplorationFrame, NoPauseWhileAPopupIsOpen) {
    StartOnOpenField();
    ASSERT_TRUE(AttachRestingPad());
    // A search keeps running through Escape (the popups close on it).
    gExploration.searchRunning = 1;
    // A full search length keeps the popup open through the taps below. The ASSERT on
    // searchRunning proves it was still open, so the missing pause is due to the popup and not to
    // lost input.
    gExploration.searchFrames = kSearchFrames;
    Press(KEY_ESCAPE);
    EXPECT_TRUE(gEscapeLatch);  // Escape held over a popup
    Release(KEY_ESCAPE);
    TapPad(GAMEPAD_BUTTON_MIDDLE_RIGHT);
    ASSERT_EQ(gExploration.searchRunning, 1);
    EXPECT_FALSE(gPauseFlag);
    gExploration.searchRunning = 0;
    RunFrames(2);
    TapPad(GAMEPAD_BUTTON_MIDDLE_RIGHT);
    EXPECT_TRUE(gPauseFlag);
}

// The latch holds back Escape alone. The pad's menu button opens the menu in spite of it, and a
// second tap closes it.
TEST(ExplorationFrame, PadMenuButtonPausesEvenWithTheLatchSet) {
    StartOnOpenField();
    ASSERT_TRUE(AttachRestingPad());
    gEscapeLatch = true;
    TapPad(GAMEPAD_BUTTON_MIDDLE_RIGHT);
    EXPECT_TRUE(gPauseFlag);
    RunFrames(2);
    TapPad(GAMEPAD_BUTTON_MIDDLE_RIGHT);
    EXPECT_FALSE(gPauseFlag);
}

TEST(ExplorationFrame, EscapeThatClosesTheSheetDoesNotPause) {
    StartOnOpenField();
    Tap(KEY_ONE);
    ASSERT_EQ(gGameState, STATE_CHARACTER_SHEET);
    EXPECT_EQ(gSheetMember, gParty.members[0]);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(gGameState, STATE_IN_GAME);
    EXPECT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    // Leaves time for the same Escape to reach the exploration screen, where it must not open the
    // menu.
    RunFrames(3);
    EXPECT_FALSE(gPauseFlag);
    Tap(KEY_TWO);
    ASSERT_EQ(gGameState, STATE_CHARACTER_SHEET);
    Tap(KEY_ENTER);  // the sheet also closes on Enter
    EXPECT_EQ(gGameState, STATE_IN_GAME);
}

TEST(ExplorationFrame, PausedFrameKeepsTheLastPictureUpright) {
    StartOnOpenField();
    Press(KEY_ESCAPE);
    PushKeyUp(KEY_ESCAPE);
    // Stops in the frame that opens the menu, while the capture is still pending, so the marker
    // drawn below gets into the frozen picture.
    RunFrames(2);
    ASSERT_TRUE(gPauseFlag);
    ASSERT_EQ(gExploration.capturePending, 1);
    // A marker in the top-left corner of the picture the menu freezes.
    BeginTextureMode(gTargets.screen);
    DrawRectangle(2, 2, 20, 10, RED);
    EndTextureMode();
    RunFrames(1);
    EXPECT_TRUE(SameColor(ScreenPixel(8, 6), RED, 2));
    // The same spot mirrored in a picture 360 high: red at 353 instead of 6 would mean that it was
    // drawn upside down.
    EXPECT_FALSE(SameColor(ScreenPixel(8, 360 - 7), RED, 2));
    RunFrames(5);
    EXPECT_TRUE(SameColor(ScreenPixel(8, 6), RED, 2));
}

TEST(ExplorationFrame, QuickLoadCountsFromThreeAndLoadsInTheFrameFromTwo) {
    StartOnOpenField();
    // A slot other than 0, so that the quick load's switch to slot 0 can be seen.
    gSelectedSaveSlot = 4;
    // This pixel lies under the loading box: it changes while the box is shown and must be back to
    // its old colour once the countdown has ended.
    const Color before = ScreenPixel(250, 168);
    PushKeyDown(KEY_F8);
    RunFrames(2);
    EXPECT_EQ(gLoadCountdown, 3);
    EXPECT_EQ(gSelectedSaveSlot, 0);
    EXPECT_FALSE(SameColor(ScreenPixel(250, 168), before));  // the "Loading Game" box
    // A known text on the status line, so it shows in which frame the load reports: not when the
    // count reaches 2, but in the next frame, which starts at 2 and ends at 1.
    ShowStatusToast(60, "before");
    PushKeyUp(KEY_F8);
    PushKeyDown(KEY_F5);  // seen pressed in the frame that loads
    RunFrames(1);
    EXPECT_EQ(gLoadCountdown, 2);
    EXPECT_STREQ(gStatusToast.text, "before");
    RunFrames(1);
    EXPECT_EQ(gLoadCountdown, 1);
    EXPECT_STREQ(gStatusToast.text, GetText(gLanguage, "errorTXT"));  // the stand-in load fails
    EXPECT_EQ(gStatusToast.frames, 119);  // set before the clock's step: the load's, not a save's
    RunFrames(1);
    EXPECT_EQ(gLoadCountdown, 0);
    PushKeyUp(KEY_F5);
    RunFrames(2);
    EXPECT_TRUE(SameColor(ScreenPixel(250, 168), before));
}

TEST(ExplorationFrame, QuickSaveAndLoadKeysWaitForARunningCountdown) {
    StartOnOpenField();
    gLoadCountdown = 40;  // as the load/save dialog leaves it, made long
    ShowStatusToast(600, "before");
    Tap(KEY_F8);
    Tap(KEY_F5);
    // The two taps take eight frames, so 40 has simply run down to 32. A quick load that was let
    // through would have set the count back to 3.
    EXPECT_EQ(gLoadCountdown, 32);
    EXPECT_STREQ(gStatusToast.text, "before");
}

TEST(ExplorationFrame, QuickSaveReportsOnTheStatusLine) {
    StartOnOpenField();
    gSelectedSaveSlot = 5;
    Tap(KEY_F5);
    EXPECT_STREQ(gStatusToast.text, GetText(gLanguage, "saveSuccessTXT"));
    EXPECT_GT(gStatusToast.frames, 100);
    EXPECT_EQ(gSelectedSaveSlot, 0);
}

// The body is empty, so it neither steps nor draws anything; the test below calls the exploration
// screen by hand afterwards.
void RunOneExplorationFrame() { RunFrameWith([] {}); }

TEST(ExplorationFrame, AllSixDeadEndsTheGameBeforeAnythingIsDrawn) {
    StartOnOpenField();
    LoadFixtureSounds({{17, "dead.wav"}});
    for (Character* member : gParty.members) member->deadMarker = 10;
    RunOneExplorationFrame();
    // Cleared right before the direct call, so the flag tells whether that one call presented a
    // frame.
    ClearFramePresented();
    RunExplorationScreen();
    EXPECT_FALSE(WasFramePresented());
    EXPECT_EQ(gGameState, STATE_GAME_OVER);
    EXPECT_TRUE(IsSoundIdPlaying(17));
}

TEST(ExplorationFrame, APauseAskedForAsThePartyDiesIsDropped) {
    StartOnOpenField();
    Press(KEY_ESCAPE);
    PushKeyUp(KEY_ESCAPE);
    RunFrames(1);
    // Confirms that the release has not been noticed yet, so pause and death meet in the same
    // frame.
    ASSERT_FALSE(gPauseFlag);
    for (Character* member : gParty.members) member->deadMarker = 10;
    RunFrames(1);  // the release is seen in the frame that finds the party dead
    EXPECT_EQ(gGameState, STATE_GAME_OVER);
    EXPECT_FALSE(gPauseFlag);
}

TEST(ExplorationFrame, OneLivingMemberKeepsTheGameGoing) {
    StartOnOpenField();
    // Starts at 1 and leaves member 0 alive, the smallest party that may go on.
    for (int i = 1; i < kPartySize; ++i) gParty.members[i]->deadMarker = 10;
    RunFrames(2);
    EXPECT_EQ(gGameState, STATE_IN_GAME);
}

}  // namespace

namespace {

TEST(ExplorationFrame, ThreeDCameraFollowsTheParty) {
    StartOnOpenField();
    gViewCamera.is3D = true;
    RunFrames(2);
    // Two frames held and two after the release: the step has begun but the party's cell has not
    // changed. It changes by one in y, the direction of facing 0, within the six frames after
    // that.
    HoldKey(KEY_UP, 2);
    EXPECT_EQ(gWorld.y, kStartY);  // the glide is still on its way
    RunFrames(6);
    EXPECT_EQ(gWorld.y, kStartY + 1);
    // The camera takes over the new cell one frame after the party has reached it.
    RunFrames(1);
    EXPECT_EQ(gViewCamera.glideTargetCellX, kStartX);
    EXPECT_EQ(gViewCamera.glideTargetCellY, kStartY + 1);
    // A cell is two units wide and the eye sits in its middle, so column 10 gives 21.
    EXPECT_FLOAT_EQ(gViewCamera.eyeX, 2.0f * kStartX + 1.0f);
    EXPECT_EQ(gGameState, STATE_IN_GAME);
    // The camera is global, so the view is switched back for the tests that follow.
    gViewCamera.is3D = false;
}

}  // namespace
