// The log window over exploration with real SDL input: opening and refusing, the frozen backdrop, pages,
// scrolling by keys, wheel, stick and scroll bar, the pad-13 hold and closing.
#include "journal/log_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "exploration/exploration_fixture.h"
#include "core/render_targets.h"
#include "exploration/game_screen_assets.h"
#include "journal/notes_text.h"
#include "core/text_table.h"
#include "journal/tutorial_book.h"
#include "journal/tutorial_flags.h"
#include "journal/tutorial_window.h"
#include "ui/text_entry.h"

using namespace exploration_fixture;

namespace {

// Without "scroll1.png" the window takes its nominal 330 x 225: corner (155, 67); the empty font's base
// size 7 gives lines 10 pixels apart, 16 of them.
constexpr int L = 155;
constexpr int T = 67;
constexpr Color kParchment = kLogParchment;

void SavePicture(const char* name) {
    const char* folder = std::getenv("LOG_WINDOW_PICTURES");  // a folder to look at the pages in
    if (!folder) return;
    Image image = ReadScreenTarget();
    ExportImage(image, (std::string(folder) + "/" + name).c_str());
    UnloadImage(image);
}

// Colour channels only: text drawn at an alpha leaves the target's alpha below 255.
bool SameRgb(Color a, Color b, int tolerance = 0) { return SameColor(Color{a.r, a.g, a.b, 255}, Color{b.r, b.g, b.b, 255}, tolerance); }

void AddMessages(int n) {
    for (int i = 0; i < n; ++i) AddAdventureLogLine(0, "Message number %d of the adventure.", i);
}

// J pushed and let go; the window is open and drawn (backdrop delay over) when this returns.
void OpenWithJ() {
    Tap(KEY_J);
    ASSERT_TRUE(IsLogWindowOpen());
    ASSERT_EQ(gLogWindow.backdropDelay, 0);
}

TEST(LogWindow, JOpensTheAdventureLogOverAFrozenUprightBackdrop) {
    StartOnOpenField();
    ClearAdventureLog();
    AddMessages(3);
    HoldKey(KEY_UP, 2);  // keyboard device, no pointer over the screen
    RunFrames(2);
    Image before = ReadScreenTarget();
    // A marker on the frame that becomes the backdrop: drawn once into the screen target after the
    // exploration frame of the opening frame, so only a capture of that frame can hold it.
    PushKeyDown(KEY_J);
    for (int i = 0; i < 5 && !IsLogWindowOpen(); ++i) RunFrames(1);
    ASSERT_TRUE(IsLogWindowOpen());
    ASSERT_EQ(gLogWindow.backdropDelay, 1);  // this frame still belonged to exploration
    BeginScreenTarget();
    DrawRectangle(10, 320, 6, 4, Color{255, 0, 255, 255});
    EndScreenTarget();
    RunFrames(1);
    EXPECT_EQ(gLogWindow.backdropDelay, 0);
    PushKeyUp(KEY_J);
    RunFrames(2);
    EXPECT_TRUE(IsLogWindowOpen());  // J's release does not close it
    SavePicture("log_window_open.png");
    EXPECT_TRUE(SameColor(ScreenPixel(12, 321), Color{255, 0, 255, 255}));  // upright: still at the bottom
    EXPECT_FALSE(SameColor(ScreenPixel(12, 360 - 1 - 321), Color{255, 0, 255, 255}));
    // Outside the window the backdrop shows the screen as it was.
    Image after = ReadScreenTarget();
    int differing = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (!SameColor(GetImageColor(before, x, y), GetImageColor(after, x, y), 2)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
    UnloadImage(before);
    UnloadImage(after);
    // The window: parchment at its corner, the title row, the text of the first message in class 0.
    EXPECT_TRUE(SameColor(ScreenPixel(L + 5, T + 5), kParchment));
    EXPECT_EQ(gLogWindow.tab, LOG_TAB_ADVENTURE);
    EXPECT_EQ(gLogWindow.lineCount, 3);
    int inked = 0;
    for (int y = T + 35; y < T + 45; ++y) {
        for (int x = L + 31; x < L + 200; ++x) {
            if (SameColor(ScreenPixel(x, y), kLogClassColours[0])) ++inked;
        }
    }
    EXPECT_GT(inked, 20);
}

TEST(LogWindow, RefusedWhilePausedOrAPopupOrATutorialIsOpen) {
    StartOnOpenField();
    gExploration.resumePromptOpen = 1;
    Tap(KEY_J);
    EXPECT_FALSE(IsLogWindowOpen());
    gExploration.resumePromptOpen = 0;
    OpenTutorial(TUTORIAL_MAPPING, false);
    RunFrames(3);
    ASSERT_NE(gTutorial.currentTopic, TUTORIAL_NONE);
    Tap(KEY_J);
    EXPECT_FALSE(IsLogWindowOpen());
    for (int i = 0; i < 10 && gTutorial.currentTopic != TUTORIAL_NONE; ++i) Tap(KEY_ESCAPE);
    ASSERT_EQ(gTutorial.currentTopic, TUTORIAL_NONE);
    RunFrames(30);  // the tutorial's fade-out
    OpenTutorialBook(false);
    RunFrames(2);
    ASSERT_TRUE(gTutorialBook.open);
    Tap(KEY_J);
    EXPECT_FALSE(IsLogWindowOpen());
    Tap(KEY_ESCAPE);
    ASSERT_FALSE(gTutorialBook.open);
    RunFrames(2);
    Tap(KEY_ESCAPE);
    ASSERT_TRUE(gPauseFlag);
    Tap(KEY_J);
    EXPECT_FALSE(IsLogWindowOpen());
    Tap(KEY_ESCAPE);
    ASSERT_FALSE(gPauseFlag);
    OpenWithJ();
}

TEST(LogWindow, EscapeClosesAfterItsReleaseAndExplorationDoesNotPause) {
    StartOnOpenField();
    ClearAdventureLog();
    OpenWithJ();
    // The empty page's text in (96, 72, 44) near the page's centre.
    int inked = 0;
    for (int y = T + 105; y < T + 125; ++y) {
        for (int x = L + 60; x < L + 260; ++x) {
            if (SameColor(ScreenPixel(x, y), kLogEmptyPageColour)) ++inked;
        }
    }
    EXPECT_GT(inked, 20);
    Image backdrop = ReadScreenTarget();
    PushKeyDown(KEY_ESCAPE);
    RunFrames(3);
    EXPECT_TRUE(IsLogWindowOpen());
    EXPECT_EQ(gLogWindow.closing, 1);
    // Only the backdrop while Escape is held: the window's corner shows what lay under it.
    EXPECT_FALSE(SameColor(ScreenPixel(L + 5, T + 5), kParchment));
    PushKeyUp(KEY_ESCAPE);
    RunFrames(2);
    EXPECT_FALSE(IsLogWindowOpen());
    RunFrames(3);
    EXPECT_FALSE(gPauseFlag);
    UnloadImage(backdrop);
    // J closes a log page too.
    OpenWithJ();
    Tap(KEY_J);
    EXPECT_FALSE(IsLogWindowOpen());
    EXPECT_FALSE(gPauseFlag);
}

TEST(LogWindow, KeysScrollTheLogPage) {
    StartOnOpenField();
    ClearAdventureLog();
    AddMessages(60);  // one line each
    OpenWithJ();
    const int maxScroll = 60 - 16;
    EXPECT_EQ(gLogWindow.scroll, maxScroll);  // opens at its end
    Tap(KEY_PAGE_UP);
    EXPECT_EQ(gLogWindow.scroll, maxScroll - 15);
    Tap(KEY_HOME);
    EXPECT_EQ(gLogWindow.scroll, 0);
    Tap(KEY_PAGE_DOWN);
    EXPECT_EQ(gLogWindow.scroll, 15);
    Tap(KEY_END);
    EXPECT_EQ(gLogWindow.scroll, maxScroll);
    // Held Up: one line on the first frame, the next on the 17th.
    PushKeyDown(KEY_UP);
    RunFrames(2);  // the first of them does not see the key yet
    EXPECT_EQ(gLogWindow.scroll, maxScroll - 1);
    RunFrames(15);
    EXPECT_EQ(gLogWindow.scroll, maxScroll - 1);
    RunFrames(1);
    EXPECT_EQ(gLogWindow.scroll, maxScroll - 2);
    RunFrames(3);
    EXPECT_EQ(gLogWindow.scroll, maxScroll - 3);
    PushKeyUp(KEY_UP);
    RunFrames(2);
    Tap(KEY_S);
    EXPECT_EQ(gLogWindow.scroll, maxScroll - 2);
}

TEST(LogWindow, TabsAndArrowsSwitchPages) {
    StartOnOpenField();
    OpenWithJ();
    Tap(KEY_TAB);
    EXPECT_EQ(gLogWindow.tab, LOG_TAB_BATTLE);
    Tap(KEY_RIGHT);
    EXPECT_EQ(gLogWindow.tab, LOG_TAB_ADVENTURE);
    Tap(KEY_LEFT);
    EXPECT_EQ(gLogWindow.tab, LOG_TAB_BATTLE);
    Tap(KEY_TAB);
    EXPECT_EQ(gLogWindow.tab, LOG_TAB_NOTES);
    // The notes page takes J as text, not as a close.
    Tap(KEY_J);
    EXPECT_TRUE(IsLogWindowOpen());
    Tap(KEY_TAB);
    EXPECT_EQ(gLogWindow.tab, LOG_TAB_ADVENTURE);
}

TEST(LogWindow, NotesPageShowsThePlaceholderOrTheWrappedNotes) {
    StartOnOpenField();
    ClearNotes();
    OpenWithJ();
    Tap(KEY_TAB);
    Tap(KEY_TAB);
    ASSERT_EQ(gLogWindow.tab, LOG_TAB_NOTES);
    SavePicture("log_window_notes_empty.png");
    EXPECT_EQ(gLogWindow.notesLineCount, 1);
    // The placeholder, (96, 72, 44) at alpha 150 over the parchment, starts at the text left + 4.
    const Color dimmed{static_cast<unsigned char>((96 * 150 + 226 * 105) / 255),
                       static_cast<unsigned char>((72 * 150 + 206 * 105) / 255),
                       static_cast<unsigned char>((44 * 150 + 166 * 105) / 255), 255};
    int placeholder = 0;
    for (int y = T + 35; y < T + 45; ++y) {
        for (int x = L + 35; x < L + 120; ++x) {
            if (SameRgb(ScreenPixel(x, y), dimmed, 3)) ++placeholder;
        }
    }
    EXPECT_GT(placeholder, 20);
    Tap(KEY_ESCAPE);
    ASSERT_FALSE(IsLogWindowOpen());

    std::string notes;
    for (int i = 0; i < 30; ++i) notes += "Note line " + std::to_string(i) + "\n";
    std::snprintf(gNotesText, sizeof gNotesText, "%s", notes.c_str());
    OpenWithJ();
    Tap(KEY_TAB);
    Tap(KEY_TAB);
    SavePicture("log_window_notes.png");
    EXPECT_EQ(gLogWindow.notesLineCount, 31);
    EXPECT_EQ(gNotesEditor.cursor, static_cast<int>(notes.size()));  // the page shows the end of the notes
    EXPECT_EQ(gLogWindow.scroll, 31 - 16);
    int inked = 0;
    for (int y = T + 35; y < T + 45; ++y) {
        for (int x = L + 31; x < L + 120; ++x) {
            if (SameColor(ScreenPixel(x, y), kNotesTextColour)) ++inked;
        }
    }
    EXPECT_GT(inked, 20);
    PushMouseWheel(1.0f);  // the wheel scrolls the notes
    RunFrames(2);
    EXPECT_EQ(gLogWindow.scroll, 31 - 16 - 3);
    ClearNotes();
}

TEST(LogWindow, WheelAndScrollBarMoveThePage) {
    StartOnOpenField();
    ClearAdventureLog();
    AddMessages(100);
    PushMouseMove(2 * 100, 2 * 20);  // the mouse is the device
    RunFrames(2);
    OpenWithJ();
    const int maxScroll = 100 - 16;
    ASSERT_EQ(gLogWindow.scroll, maxScroll);
    PushMouseWheel(1.0f);
    RunFrames(2);
    EXPECT_EQ(gLogWindow.scroll, maxScroll - 3);
    PushMouseWheel(-1.0f);
    RunFrames(2);
    EXPECT_EQ(gLogWindow.scroll, maxScroll);
    // The thumb: 16 x 151 / 100 = 24 long, at the bottom of the track now. A press on the track above it
    // pages up by 15.
    const int barX = L + 296;
    PushMouseMove(2 * barX, 2 * (T + 60));
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
    EXPECT_EQ(gLogWindow.scroll, maxScroll - 15);
    // Drag the thumb to the top, then to the bottom of the track: the first and the last page exactly.
    Tap(KEY_HOME);
    ASSERT_EQ(gLogWindow.scroll, 0);
    PushMouseMove(2 * barX, 2 * (T + 41 + 10));
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    EXPECT_EQ(gLogWindow.thumbDragging, 1);
    PushMouseMove(2 * barX, 2 * (T + 41 + 127 + 10));
    RunFrames(2);
    EXPECT_EQ(gLogWindow.scroll, maxScroll);
    PushMouseMove(2 * barX, 2 * (T + 300));  // far below: clamped
    RunFrames(2);
    EXPECT_EQ(gLogWindow.scroll, maxScroll);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
    EXPECT_EQ(gLogWindow.thumbDragging, 0);
    SavePicture("log_window_scrolled.png");
    // A click on the close button at (458, 274).
    PushMouseMove(2 * (kLogCloseX + 4), 2 * (kLogCloseY + 4));
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(3);
    EXPECT_FALSE(IsLogWindowOpen());
}

TEST(LogWindow, AClickOnTheHudLogIconOpensIt) {
    StartOnOpenField();
    PushMouseMove(2 * 515, 2 * 30);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    EXPECT_TRUE(IsLogWindowOpen());
    PushMouseButton(MOUSE_BUTTON_LEFT, false);  // the release of that click keeps it open
    RunFrames(3);
    EXPECT_TRUE(IsLogWindowOpen());
}

// Holds pad button 13 for exactly `frames` frames in which raylib sees it down, then lets go; returns
// whether the window was open on the frame of the release and whether the long-hold flag was set then.
struct HoldResult {
    bool openBeforeRelease;
    bool openOnRelease;
    bool longHoldOnRelease;
    int framesHeld;
};
HoldResult HoldPad13(int frames) {
    // Between frames raylib's state is what the next frame will see; a change pushed now shows from the
    // frame after next.
    SetPadButton(GAMEPAD_BUTTON_MIDDLE_LEFT, true);
    int seen = 0;
    for (int guard = 0; seen < frames - 1 && guard < frames + 20; ++guard) {
        const bool down = IsGamepadButtonDown(0, GAMEPAD_BUTTON_MIDDLE_LEFT);
        RunFrames(1);
        if (down) ++seen;
    }
    SetPadButton(GAMEPAD_BUTTON_MIDDLE_LEFT, false);
    if (IsGamepadButtonDown(0, GAMEPAD_BUTTON_MIDDLE_LEFT)) ++seen;
    RunFrames(1);
    HoldResult r{IsLogWindowOpen(), false, false, seen};
    for (int guard = 0; guard < 20; ++guard) {
        const bool released = IsGamepadButtonReleased(0, GAMEPAD_BUTTON_MIDDLE_LEFT);
        RunFrames(1);
        if (released) break;
    }
    r.openOnRelease = IsLogWindowOpen() && !gLogWindow.closing;
    r.longHoldOnRelease = IsLogHotkeyLongHold();
    RunFrames(2);
    return r;
}

TEST(LogWindow, PadButton13HoldsAndTaps) {
    StartOnOpenField();
    ASSERT_TRUE(AttachRestingPad());
    struct Case {
        int frames;
        bool open;
    };
    const Case cases[] = {{5, false}, {29, false}, {30, true}};
    for (const Case& c : cases) {
        const HoldResult r = HoldPad13(c.frames);
        ASSERT_EQ(r.framesHeld, c.frames);
        EXPECT_EQ(r.openBeforeRelease, c.open) << c.frames;
        EXPECT_EQ(r.openOnRelease, c.open) << c.frames;  // the release that ends a long hold keeps it open
        EXPECT_EQ(r.longHoldOnRelease, c.open) << c.frames;
        EXPECT_FALSE(IsLogHotkeyLongHold()) << c.frames;  // gone after the release frame
        EXPECT_EQ(IsLogWindowOpen(), c.open) << c.frames;
        // A shorter hold is a tap: it opens the tutorial book instead.
        EXPECT_EQ(gTutorialBook.open != 0, !c.open) << c.frames;
        if (gTutorialBook.open) {
            TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
            ASSERT_FALSE(gTutorialBook.open) << c.frames;
        }
    }
    // Bumpers switch tabs; a later short tap closes.
    TapPad(GAMEPAD_BUTTON_RIGHT_TRIGGER_1);
    EXPECT_EQ(gLogWindow.tab, LOG_TAB_BATTLE);
    TapPad(GAMEPAD_BUTTON_LEFT_TRIGGER_1);
    EXPECT_EQ(gLogWindow.tab, LOG_TAB_ADVENTURE);
    const HoldResult tap = HoldPad13(3);
    EXPECT_FALSE(tap.openOnRelease);
    EXPECT_FALSE(IsLogWindowOpen());
    // Face right closes too.
    HoldPad13(30);
    ASSERT_TRUE(IsLogWindowOpen());
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    RunFrames(1);
    EXPECT_FALSE(IsLogWindowOpen());
}

TEST(LogWindow, RightStickScrolls) {
    StartOnOpenField();
    ClearAdventureLog();
    AddMessages(60);
    ASSERT_TRUE(AttachRestingPad());
    OpenWithJ();
    const int maxScroll = 60 - 16;
    ASSERT_EQ(gLogWindow.scroll, maxScroll);
    SetPadAxis(GAMEPAD_AXIS_RIGHT_Y, -1.0f);
    RunFrames(12);
    SetPadAxis(GAMEPAD_AXIS_RIGHT_Y, 0.0f);
    RunFrames(2);
    // 0.4 lines a frame: about four lines in 10 to 12 frames of full deflection.
    EXPECT_LE(gLogWindow.scroll, maxScroll - 3);
    EXPECT_GE(gLogWindow.scroll, maxScroll - 5);
    EXPECT_EQ(gLogWindow.stickAccumulator, 0.0f);
}

TEST(LogWindow, PicturesSetTheSizeAndTabsShowTheTopOfTheirFrames) {
    constexpr Color kWindow{230, 210, 170, 255};
    auto frameColour = [](int n) {
        return Color{static_cast<unsigned char>(10 * n + 20), 40, static_cast<unsigned char>(220 - 8 * n), 255};
    };
    frontend_fixture::WriteInterfaceArchive({{"scroll1.png", frontend_fixture::FlatPng(330, 200, kWindow)},
                                             {"mapui.png", frontend_fixture::SheetPng(3, 7, 21, 41, frameColour)}});
    StartOnOpenField();
    ASSERT_NE(GetGameScreenPicture(GSP_MAP_SIDE_BUTTONS), nullptr);
    OpenWithJ();
    const int left = 320 - 165, top = 179 - 100;
    EXPECT_EQ(GetLogWindowLeft(), left);
    EXPECT_EQ(GetLogWindowTop(), top);
    EXPECT_EQ(GetLogTabHeight(), kMapUiSlotHeight);
    SavePicture("log_window_pictures.png");
    EXPECT_TRUE(SameRgb(ScreenPixel(left + 2, top + 2), kWindow));
    const int tabX = left + 303 + 10;
    // The current page's tab in its pressed frame (Adventure: 20), the others normal (Battle 15, Notes 12).
    EXPECT_TRUE(SameRgb(ScreenPixel(tabX, top + 35 + 2), frameColour(20)));
    EXPECT_TRUE(SameRgb(ScreenPixel(tabX, top + 68 + 2), frameColour(15)));
    EXPECT_TRUE(SameRgb(ScreenPixel(tabX, top + 167 + 2), frameColour(12)));
    // Only the top 31 rows: the Adventure tab ends above the 2-pixel gap before the Battle tab.
    EXPECT_TRUE(SameRgb(ScreenPixel(tabX, top + 35 + 30), frameColour(20)));
    EXPECT_TRUE(SameRgb(ScreenPixel(tabX, top + 35 + 32), kWindow));
    Tap(KEY_TAB);
    EXPECT_TRUE(SameRgb(ScreenPixel(tabX, top + 35 + 2), frameColour(18)));
    EXPECT_TRUE(SameRgb(ScreenPixel(tabX, top + 68 + 2), frameColour(17)));
}

// A page whose one line is far longer than any ring message: drawn from a bounded copy.
std::string gLongLine(2000, 'x');
void DrawLongLinePage() {
    static LogWindowState page{};
    page.lineHeight = 10;
    page.visibleLines = 16;
    page.lines[0] = LogDisplayLine{gLongLine.c_str(), 2000, 0, 0, 0};
    page.lines[1] = LogDisplayLine{"after", 5, 0, 1, 1};
    page.lineCount = 2;
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawLogPage(page, L, T);
}

TEST(LogWindow, AnOverlongDisplayLineIsDrawnFromABoundedCopy) {
    StartOnOpenField();
    RunFrameWith(DrawLongLinePage);
    EXPECT_TRUE(SameRgb(ScreenPixel(L + 31 + 1, T + 35 + 3), kLogClassColours[0]) ||
                SameRgb(ScreenPixel(L + 31 + 2, T + 35 + 3), kLogClassColours[0]) ||
                SameRgb(ScreenPixel(L + 31 + 1, T + 35 + 2), kLogClassColours[0]));
    int second = 0;  // the next line still draws, in class 1
    for (int x = L + 31; x < L + 80; ++x) {
        for (int y = T + 45; y < T + 55; ++y) second += SameRgb(ScreenPixel(x, y), kLogClassColours[1]) ? 1 : 0;
    }
    EXPECT_GT(second, 5);
}

TEST(LogWindow, SlovenianShowsTheEnglishTextsWhereItsOwnAreEmpty) {
    StartOnOpenField();
    ClearAdventureLog();
    OpenWithJ();
    auto countInk = []() {
        int inked = 0;
        for (int y = T + 205; y < T + 220; ++y) {
            for (int x = L + 100; x < L + 230; ++x) inked += SameRgb(ScreenPixel(x, y), kLogTitleColour) ? 1 : 0;
        }
        for (int y = T + 105; y < T + 125; ++y) {
            for (int x = L + 60; x < L + 260; ++x) inked += SameRgb(ScreenPixel(x, y), kLogEmptyPageColour) ? 1 : 0;
        }
        return inked;
    };
    const int english = countInk();
    EXPECT_GT(english, 40);
    gLanguage = LANGUAGE_SLOVENIAN;
    RunFrames(2);
    EXPECT_EQ(countInk(), english);
    gLanguage = LANGUAGE_ENGLISH;
}

// A battle-like host: the hotkey from battle, then a blue screen of its own.
void BattleHostFrame() {
    UpdateLogWindowHotkey(1);
    if (RunLogWindowOverlay()) return;
    BeginScreenTarget();
    ClearBackground(BLUE);
}

TEST(LogWindow, FromBattleJOpensTheBattleLogOfThisFight) {
    StartOnOpenField();
    ClearBattleLog();
    AddBattleLogLine(3, "Round 1");
    AddBattleLogLine(1, "Ann hits the rat.");
    gWorld.inGameScreen = SCREEN_BATTLE;
    PushKeyDown(KEY_J);
    for (int i = 0; i < 3; ++i) RunFrameWith(BattleHostFrame);
    PushKeyUp(KEY_J);
    for (int i = 0; i < 2; ++i) RunFrameWith(BattleHostFrame);
    ASSERT_TRUE(IsLogWindowOpen());
    EXPECT_EQ(gLogWindow.tab, LOG_TAB_BATTLE);
    EXPECT_EQ(gLogWindow.lineCount, 2);
    SavePicture("log_window_battle.png");
    // The backdrop is the host's blue screen; the round header has lines on both sides in its colour.
    EXPECT_TRUE(SameColor(ScreenPixel(20, 20), BLUE));
    EXPECT_TRUE(SameColor(ScreenPixel(L + 70, T + 35 + 3), kLogClassColours[6]));
    EXPECT_TRUE(SameColor(ScreenPixel(L + 250, T + 35 + 3), kLogClassColours[6]));
    PushKeyDown(KEY_ESCAPE);
    for (int i = 0; i < 2; ++i) RunFrameWith(BattleHostFrame);
    PushKeyUp(KEY_ESCAPE);
    for (int i = 0; i < 2; ++i) RunFrameWith(BattleHostFrame);
    EXPECT_FALSE(IsLogWindowOpen());
    gWorld.inGameScreen = SCREEN_EXPLORATION;
}

}  // namespace
