// The tutorial window and book over the exploration screen, with real SDL input.
#include "journal/tutorial_window.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "exploration/exploration_fixture.h"
#include "exploration/exploration_state.h"
#include "journal/overlay_backdrop.h"
#include "journal/tutorial_book.h"
#include "journal/tutorial_flags.h"
#include "world/world_state.h"
#include "support/config_fixture.h"
#include "support/game_harness.h"
#include "support/opening_event.h"
#include "support/roster_fixture.h"
#include "ui/message_window.h"
#include "ui/ui_button.h"

namespace {

using namespace exploration_fixture;

constexpr Color kMarker{255, 0, 255, 255};

// Frames one at a time until the condition holds; false after limit frames.
template <typename Condition>
bool RunUntil(Condition done, int limit) {
    // The condition is tested before each frame, so one that already holds runs no frames at all.
    // The test after the loop lets the last permitted frame count too.
    for (int f = 0; f < limit; ++f) {
        if (done()) return true;
        RunFrames(1);
    }
    return done();
}

// The open field with the tutorial word at 0, as a new player has it.
void StartAsNewPlayer() {
    // The field is started first, so the resets below have the last say over what the start leaves
    // in these globals.
    StartOnOpenField();
    gSettings.tutorialWord = 0;
    gTutorial = TutorialState{};
    gTutorialBook = TutorialBookState{};
}

bool WindowShown() { return gTutorialWindow.phase == WINDOW_PHASE_SHOWN; }

// The tutorial word as stored in the config file, from offset 14 to the end and lowest byte first.
// A file under 18 bytes gives an empty result, which fails the comparison with four bytes instead
// of reading out of range. Extra bytes at the end would fail it too.
std::vector<uint8_t> TutorialBytes() {
    const std::vector<uint8_t> config = frontend_fixture::ReadConfig();
    if (config.size() < 18) return {};
    return std::vector<uint8_t>(config.begin() + 14, config.end());
}

// The square covers x to x + 3 and y to y + 3, so a mark at 20, 6 is read back at 21, 7, one pixel
// inside its edge.
void MarkScreenTarget(int x, int y) {
    BeginTextureMode(gTargets.screen);
    DrawRectangle(x, y, 4, 4, kMarker);
    EndTextureMode();
}

TEST(TutorialWindow, IdleExplorationOpensExploringOverAFrozenUprightScreen) {
    StartAsNewPlayer();
    ASSERT_TRUE(RunUntil([] { return gTutorial.currentTopic != TUTORIAL_NONE; }, 80));
    EXPECT_EQ(gTutorial.currentTopic, TUTORIAL_EXPLORING);
    EXPECT_EQ(gTutorial.modalDelay, 1) << "the opening frame still belonged to the exploration screen";
    // The byte 0x80 is bit 7, the Exploring topic. The bit is already in the file when the topic
    // opens, before the player has closed anything.
    EXPECT_EQ(TutorialBytes(), (std::vector<uint8_t>{0x80, 0x00, 0x00, 0x00}));
    // The finished screen of that frame gets a marker near its top; the next frame freezes it.
    MarkScreenTarget(20, 6);
    RunFrames(1);
    EXPECT_EQ(gTutorial.modalDelay, 0);
    ASSERT_TRUE(IsOverlayBackdropMade());
    EXPECT_TRUE(SameColor(RenderTargetPixel(GetOverlayBackdrop(), 21, 7), kMarker)) << "upright in the backdrop";
    // In a picture of 360 rows, row 7 would land on row 352 if it were flipped, since 359 - 7 =
    // 352. The marker must not be found there.
    EXPECT_FALSE(SameColor(RenderTargetPixel(GetOverlayBackdrop(), 21, 352), kMarker));
    EXPECT_TRUE(SameColor(ScreenPixel(21, 7), kMarker)) << "the window draws over the frozen screen";
    const int32_t x = gWorld.x, y = gWorld.y;
    Tap(KEY_UP);
    EXPECT_EQ(gWorld.x, x);
    EXPECT_EQ(gWorld.y, y) << "nothing beneath the window moves";
}

TEST(TutorialWindow, ANewPlayersQuickStartOpensExploringOnTheSixtiethQuietFrame) {
    // The config and the roster are written before the game starts up, so that start-up finds both
    // in place.
    ASSERT_TRUE(config_fixture::WriteConfigBytes(config_fixture::DefaultConfigBytes()));
    ASSERT_TRUE(WriteSixCharacterRoster());
    ASSERT_TRUE(StartUpGameForTest());
    ASSERT_NO_FATAL_FAILURE(QuickStartFromMainMenu());
    ASSERT_TRUE(CloseOpeningEvent(CloseBy::Keys));
    ASSERT_EQ(gWorld.inGameScreen, SCREEN_EXPLORATION);
    EXPECT_EQ(gTutorial.currentTopic, TUTORIAL_NONE) << "nothing over the opening event";
    int frames = 0;
    // The cap of 120 frames ends the loop if the topic never opens; the expectations below then
    // fail instead of the test hanging.
    while (gTutorial.currentTopic == TUTORIAL_NONE && frames < 120) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(gTutorial.currentTopic, TUTORIAL_EXPLORING);
    EXPECT_LE(frames, 60);
    EXPECT_EQ(TutorialBytes(), (std::vector<uint8_t>{0x80, 0x00, 0x00, 0x00}));
}

TEST(TutorialWindow, EnterTurnsThePageEscapeEndsAndTheTipFollowsWithoutFading) {
    StartAsNewPlayer();
    // The topic is set before its window has finished opening, and Enter does nothing during the
    // opening, so the wait covers both.
    ASSERT_TRUE(RunUntil([] { return gTutorial.currentTopic == TUTORIAL_EXPLORING && WindowShown(); }, 400));
    EXPECT_STREQ(gTutorialWindow.checkboxLabel, "Skip tutorials");
    Tap(KEY_ENTER);
    ASSERT_TRUE(RunUntil([] { return gTutorial.page == 1; }, 200));
    EXPECT_TRUE(WindowShown()) << "a following page appears at once";
    // Escape on page 1 drops the remaining pages. As the tip's bit is still clear, the end of the
    // topic leads into the tip instead of back to the game.
    Tap(KEY_ESCAPE);
    ASSERT_TRUE(RunUntil([] { return gTutorial.currentTopic == TUTORIAL_TIP_BOOK; }, 200));
    EXPECT_TRUE(WindowShown()) << "the chained tip does not fade in";
    EXPECT_STREQ(gTutorialWindow.title, "Tip");
    // The second byte, 0x10, is bit 12 of the word, the tip's bit, and it joins bit 7 from
    // Exploring.
    EXPECT_EQ(TutorialBytes(), (std::vector<uint8_t>{0x80, 0x10, 0x00, 0x00}));
    EXPECT_FALSE(gPauseFlag) << "the Escape that ended the topic does not pause";
    // X ticks the skip checkbox. The flag is the top bit of the word, so it appears as 0x80 in the
    // fourth byte, and it reaches the file without the window being closed first.
    Tap(KEY_X);
    EXPECT_TRUE(IsSkipTutorials());
    EXPECT_EQ(TutorialBytes(), (std::vector<uint8_t>{0x80, 0x10, 0x00, 0x80}));
}

TEST(TutorialWindow, TheExploringIconsPageTicksItsClockAndWrapsItAtItsPeriod) {
    StartAsNewPlayer();
    ASSERT_TRUE(RunUntil([] { return gTutorial.currentTopic == TUTORIAL_EXPLORING && WindowShown(); }, 400));
    // Page 2 of Exploring is the illustration page. Each step waits for the page to change and its
    // window to be shown before the next Enter.
    for (int page = 1; page <= 2; ++page) {
        Tap(KEY_ENTER);
        ASSERT_TRUE(RunUntil([page] { return gTutorial.page == page && WindowShown(); }, 200));
    }
    EXPECT_EQ(gTutorialWindow.illustrationWidth, 338);
    EXPECT_EQ(gTutorialWindow.illustrationHeight, 128);
    // The clock may already have run while the page was being waited for, so the check compares
    // with this reading and not with 0.
    const int32_t before = gTutorialClocks[CLOCK_EXPLORING];
    RunFrames(3);
    EXPECT_EQ(gTutorialClocks[CLOCK_EXPLORING], before + 3);
    EXPECT_EQ(gTutorialClocks[CLOCK_RESTING], 0) << "only the shown page's clock runs";
    // Starting near the end avoids running a whole period. The clock goes from 478 to 479 and then
    // to 0, so its values are 0 to 479.
    gTutorialClocks[CLOCK_EXPLORING] = 478;
    RunFrames(1);
    EXPECT_EQ(gTutorialClocks[CLOCK_EXPLORING], 479);
    RunFrames(1);
    EXPECT_EQ(gTutorialClocks[CLOCK_EXPLORING], 0) << "period 480 with the keys";
    // The wrap must work for any value at or above the period. A test for exactly 480 would let
    // 700 keep counting.
    gTutorialClocks[CLOCK_EXPLORING] = 700;
    RunFrames(1);
    EXPECT_EQ(gTutorialClocks[CLOCK_EXPLORING], 0) << "a clock past its period wraps on the next tick";
}

TEST(TutorialWindow, AHeldSpaceAfterTheLastPageKeepsTheBackdrop) {
    StartAsNewPlayer();
    gSettings.tutorialWord = 0x0FFFu & ~(1u << TUTORIAL_WATER);  // only Water and the tip unseen
    MakeOpenField(kMapCount - 1, kFieldId, "Open Field");
    // The water is put straight into the cell to the right of the party, after the field is made
    // and before any frame runs, so the first frame already sees it.
    WritableCellAt(gWorld.currentMap, kStartX + 1, kStartY)->water = 1;
    RunFrames(1);
    ASSERT_EQ(gTutorial.currentTopic, TUTORIAL_WATER) << "water beside the party opens on the first frame";
    ASSERT_TRUE(RunUntil(WindowShown, 400));
    Tap(KEY_ENTER);
    ASSERT_TRUE(RunUntil([] { return gTutorial.page == 1 && WindowShown(); }, 200));
    Tap(KEY_ENTER);
    ASSERT_TRUE(RunUntil([] { return gTutorial.page == 2 && WindowShown(); }, 200));
    // The key is pushed down and not tapped, so it stays held through all the frames until the
    // matching release below. It closes the last page, yet the topic may not end while it is down.
    PushKeyDown(KEY_SPACE);
    ASSERT_TRUE(RunUntil([] { return gTutorialWindow.phase == WINDOW_PHASE_CLOSED; }, 200));
    // Thirty frames leave time for the window's own backdrop to fade out after the window has
    // closed, which the check on IsMessageWindowFadedOut confirms.
    RunFrames(30);
    EXPECT_EQ(gTutorial.currentTopic, TUTORIAL_WATER) << "held Space: the topic has not ended";
    EXPECT_TRUE(IsMessageWindowFadedOut(&gTutorialWindow));
    // The centre and two points near opposite corners are compared, so a frame that drew the live
    // screen or nothing at all would differ from the frozen picture.
    for (const auto& [px, py] : {std::pair{320, 180}, std::pair{20, 20}, std::pair{600, 340}}) {
        EXPECT_TRUE(SameColor(ScreenPixel(px, py), RenderTargetPixel(GetOverlayBackdrop(), px, py), 2))
            << "the frozen screen stays while Space is held: " << px << "," << py;
    }
    PushKeyUp(KEY_SPACE);
    ASSERT_TRUE(RunUntil([] { return gTutorial.currentTopic == TUTORIAL_NONE; }, 10));
    EXPECT_TRUE(IsTutorialBitSet(TUTORIAL_WATER));
}

TEST(TutorialBook, F1OpensAndClosesAndShowReplaysIntoTheBook) {
    StartAsNewPlayer();
    gSettings.tutorialWord = 0x0FFFu;  // every listed topic seen, the tip not
    // Press leaves F1 down, unlike Tap. The frames that follow show that one long press counts
    // once and does not open and close the book in turn.
    Press(KEY_F1);
    ASSERT_TRUE(IsTutorialBookOpen());
    EXPECT_TRUE(IsTutorialBitSet(TUTORIAL_TIP_BOOK)) << "opening the book sets the tip's bit";
    RunFrames(3);
    EXPECT_TRUE(IsTutorialBookOpen()) << "the held F1 that opened it does not close it";
    Release(KEY_F1);
    EXPECT_TRUE(IsTutorialBookOpen());
    // Bits 0 to 11 are set in 0x0FFF, which gives twelve entries. The tip's own bit, 12, adds
    // none.
    EXPECT_EQ(GetTutorialBookTopicCount(), 12) << "Waypoints seen";
    Tap(KEY_DOWN);
    EXPECT_EQ(gTutorialBook.cursor, 1);
    Tap(KEY_ENTER);
    ASSERT_EQ(gTutorial.currentTopic, TUTORIAL_BATTLES);
    EXPECT_FALSE(IsTutorialBookOpen());
    EXPECT_EQ(gTutorial.page, 0);
    EXPECT_STREQ(gTutorialWindow.checkboxLabel, "") << "no checkbox in a replay";
    ASSERT_TRUE(RunUntil(WindowShown, 400));
    Tap(KEY_ESCAPE);
    ASSERT_TRUE(RunUntil([] { return gTutorial.currentTopic == TUTORIAL_NONE; }, 200));
    // The book does not return on the frame that clears the topic, so one more frame has to run
    // before it counts as open.
    RunFrames(1);
    EXPECT_TRUE(IsTutorialBookOpen()) << "the replay ends in the book";
    // The replay leaves the cursor on the entry it was started from.
    EXPECT_EQ(gTutorialBook.cursor, 1);
    EXPECT_FALSE(gPauseFlag);
    Tap(KEY_F1);
    EXPECT_FALSE(IsTutorialBookOpen());
    EXPECT_FALSE(gPauseFlag);
}

TEST(TutorialBook, PadTapsOfTheHelpButtonOpenAndCloseIt) {
    StartAsNewPlayer();
    gSettings.tutorialWord = 0x0FFFu | (1u << TUTORIAL_TIP_BOOK);
    ASSERT_TRUE(AttachRestingPad("PS4 Controller"));
    ASSERT_EQ(gInput.padFamily, PAD_PLAYSTATION_STYLE);
    // With twelve entries the cursor may be 11. Clearing the Waypoints bit leaves eleven, 0 to 10,
    // so the kept cursor is out of range and opening the book must put it back to 0.
    gTutorialBook.cursor = 11;  // left there while the globe was held
    gSettings.tutorialWord &= ~(1u << TUTORIAL_WAYPOINTS);
    TapPad(GAMEPAD_BUTTON_MIDDLE_LEFT);
    ASSERT_TRUE(IsTutorialBookOpen());
    EXPECT_EQ(gTutorialBook.cursor, 0) << "entry 11 is not listed now";
    RunFrames(2);
    TapPad(GAMEPAD_BUTTON_MIDDLE_LEFT);
    EXPECT_FALSE(IsTutorialBookOpen());
    // The virtual pad is removed so that tests running later in the same process do not start with
    // it attached.
    DetachVirtualPad();
}

}  // namespace
