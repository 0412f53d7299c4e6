// The notes page under real SDL input: typing, selecting with Shift and with a drag, the clipboard, double
// clicks, Escape on a selection, the highlight and the cursor read back, and the pad with the on-screen
// keyboard.
#include "journal/notes_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "core/render_targets.h"
#include "exploration/exploration_fixture.h"
#include "journal/log_window.h"
#include "ui/text_entry.h"

using namespace exploration_fixture;

namespace {

// The nominal window at (155, 67): the text column at (186, 102); the empty font's 7-pixel base size.
constexpr int L = 155;
constexpr int T = 67;
constexpr int kTextLeft = L + 31;
constexpr int kTextTop = T + 35;

bool SameRgb(Color a, Color b, int tolerance = 0) {
    return SameColor(Color{a.r, a.g, a.b, 255}, Color{b.r, b.g, b.b, 255}, tolerance);
}

// The highlight, (150, 104, 52) at alpha 90, over the parchment.
Color Blend(Color ink, uint8_t alpha, Color body) {
    auto mix = [alpha](int t, int b) { return static_cast<unsigned char>((t * alpha + b * (255 - alpha)) / 255); };
    return Color{mix(ink.r, body.r), mix(ink.g, body.g), mix(ink.b, body.b), 255};
}
const Color kHighlightOnPage = Blend(Color{150, 104, 52, 255}, 90, kLogParchment);

int CountRgb(int x0, int y0, int x1, int y1, Color c, int tolerance = 2) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += SameRgb(ScreenPixel(x, y), c, tolerance) ? 1 : 0;
    }
    return n;
}

void OpenNotesPage() {
    ClearNotes();
    Tap(KEY_J);
    ASSERT_TRUE(IsLogWindowOpen());
    Tap(KEY_TAB);
    Tap(KEY_TAB);
    ASSERT_EQ(gLogWindow.tab, LOG_TAB_NOTES);
}

// One text event per character: raylib takes the first character of each.
void TypeText(const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
        const char one[2] = {*p, '\0'};
        PushText(one);
    }
    RunFrames(2);
}

void Chord(int modifier, int key) {
    PushKeyDown(modifier);
    RunFrames(1);
    Tap(key);
    PushKeyUp(modifier);
    RunFrames(2);
}

double gNow = 100.0;
double TestClock() { return gNow; }

// A left click at a screen point (the window is twice the screen).
void ClickAt(int x, int y) {
    PushMouseMove(2 * x + 1, 2 * y + 1);
    RunFrames(1);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
}

TEST(NotesPage, TypingJAndEnterEditTheNotes) {
    StartOnOpenField();
    OpenNotesPage();
    TypeText("Find the key");
    EXPECT_STREQ(gNotesText, "Find the key");
    // J types a "j" and keeps the window open.
    PushKeyDown(KEY_J);
    PushText("j");
    RunFrames(2);
    PushKeyUp(KEY_J);
    RunFrames(2);
    EXPECT_TRUE(IsLogWindowOpen());
    EXPECT_STREQ(gNotesText, "Find the keyj");
    Tap(KEY_BACKSPACE);
    Tap(KEY_ENTER);
    TypeText("x");
    EXPECT_STREQ(gNotesText, "Find the key\nx");
    EXPECT_EQ(gLogWindow.notesLineCount, 2);
    Tap(KEY_HOME);
    Tap(KEY_UP);
    Tap(KEY_END);
    EXPECT_EQ(gNotesEditor.cursor, 12);
    // The cursor block, brightest just after the move, right of "Find the key" on the first row.
    const int cursorX = kTextLeft + GetNotesCursorX(gLogWindow) + 1;
    EXPECT_GT(CountRgb(cursorX, kTextTop, cursorX + 4, kTextTop + 7, kNotesTextColour, 12), 20);
    Tap(KEY_TAB);  // Tab goes to the Adventure Log, it types nothing
    EXPECT_EQ(gLogWindow.tab, LOG_TAB_ADVENTURE);
    EXPECT_STREQ(gNotesText, "Find the key\nx");
}

TEST(NotesPage, ShiftSelectsCopyAndPasteAndTheHighlightShows) {
    StartOnOpenField();
    OpenNotesPage();
    TypeText("abc def");
    PushKeyDown(KEY_LEFT_SHIFT);
    RunFrames(1);
    Tap(KEY_LEFT);
    Tap(KEY_LEFT);
    Tap(KEY_LEFT);
    PushKeyUp(KEY_LEFT_SHIFT);
    RunFrames(2);
    ASSERT_TRUE(HasNotesSelection());
    EXPECT_EQ(GetNotesSelectionStart(), 4);
    EXPECT_EQ(GetNotesSelectionEnd(), 7);
    // The highlight covers "def" and not "abc".
    const int o = kTextLeft - 1 + MeasureNotesText("abc ", 4) + 1;
    EXPECT_GT(CountRgb(o, kTextTop - 2, o + 12, kTextTop + 8, kHighlightOnPage), 10);
    EXPECT_EQ(CountRgb(kTextLeft, kTextTop - 2, kTextLeft + 12, kTextTop + 8, kHighlightOnPage), 0);
    Chord(KEY_LEFT_CONTROL, KEY_C);
    EXPECT_STREQ(GetClipboardText(), "def");
    Tap(KEY_END);
    EXPECT_FALSE(HasNotesSelection());
    Chord(KEY_LEFT_CONTROL, KEY_V);
    EXPECT_STREQ(gNotesText, "abc defdef");
    Chord(KEY_LEFT_CONTROL, KEY_A);
    EXPECT_EQ(GetNotesSelectionStart(), 0);
    EXPECT_EQ(GetNotesSelectionEnd(), 10);
    Chord(KEY_LEFT_CONTROL, KEY_X);
    EXPECT_STREQ(gNotesText, "");
    EXPECT_STREQ(GetClipboardText(), "abc defdef");
    // Escape on a selection only clears it; the next one closes.
    TypeText("one");
    Chord(KEY_LEFT_SHIFT, KEY_HOME);
    ASSERT_TRUE(HasNotesSelection());
    Tap(KEY_ESCAPE);
    EXPECT_TRUE(IsLogWindowOpen());
    EXPECT_FALSE(HasNotesSelection());
    Tap(KEY_ESCAPE);
    EXPECT_FALSE(IsLogWindowOpen());
    EXPECT_FALSE(gPauseFlag);
}

TEST(NotesPage, MouseClicksDragsAndDoubleClicks) {
    StartOnOpenField();
    SetNotesClock(TestClock);
    PushMouseMove(2 * 100, 2 * 20);
    RunFrames(2);
    OpenNotesPage();
    TypeText("alpha beta gamma");
    const int row = kTextTop + 3;
    const int xOf = kTextLeft;  // position p's left edge: kTextLeft + width of p characters + 1
    auto edge = [&](int p) { return xOf + (p == 0 ? 0 : MeasureNotesText(gNotesText, p) + 1); };
    // A click places the cursor, and no selection stays behind it.
    gNow = 100.0;
    ClickAt(edge(6), row);
    EXPECT_EQ(gNotesEditor.cursor, 6);
    EXPECT_FALSE(HasNotesSelection());
    // Shift+click extends from the old cursor.
    gNow = 101.0;
    PushKeyDown(KEY_LEFT_SHIFT);
    RunFrames(1);
    ClickAt(edge(10), row);
    PushKeyUp(KEY_LEFT_SHIFT);
    RunFrames(2);
    EXPECT_EQ(GetNotesSelectionStart(), 6);
    EXPECT_EQ(GetNotesSelectionEnd(), 10);
    // A drag from 0 to 5 selects "alpha".
    gNow = 102.0;
    PushMouseMove(2 * edge(0) + 1, 2 * row + 1);
    RunFrames(1);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseMove(2 * edge(5) + 1, 2 * row + 1);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
    EXPECT_EQ(GetNotesSelectionStart(), 0);
    EXPECT_EQ(GetNotesSelectionEnd(), 5);
    // Two clicks on one place within 0.35 s select the word; a third starts afresh.
    gNow = 110.0;
    ClickAt(edge(13), row);
    gNow = 110.2;
    ClickAt(edge(13), row);
    EXPECT_EQ(GetNotesSelectionStart(), 11);
    EXPECT_EQ(GetNotesSelectionEnd(), 16);
    gNow = 110.3;
    ClickAt(edge(13), row);
    EXPECT_FALSE(HasNotesSelection());
    EXPECT_EQ(gNotesEditor.cursor, 13);
    // Too slow for a double click.
    gNow = 111.0;
    ClickAt(edge(13), row);
    EXPECT_FALSE(HasNotesSelection());
    SetNotesClock(nullptr);
}

TEST(NotesPage, DraggingBelowTheAreaScrollsALineEveryFourFrames) {
    StartOnOpenField();
    std::string text;
    for (int i = 0; i < 40; ++i) text += "row\n";
    PushMouseMove(2 * 100, 2 * 20);
    RunFrames(2);
    OpenNotesPage();
    std::snprintf(gNotesText, sizeof gNotesText, "%s", text.c_str());
    Tap(KEY_TAB);  // rebuild the page through a round of the tabs
    Tap(KEY_TAB);
    Tap(KEY_TAB);
    ASSERT_EQ(gLogWindow.tab, LOG_TAB_NOTES);
    Tap(KEY_HOME);
    Chord(KEY_LEFT_CONTROL, KEY_HOME);
    ASSERT_EQ(gLogWindow.scroll, 0);
    PushMouseMove(2 * kTextLeft, 2 * (kTextTop + 3));
    RunFrames(1);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseMove(2 * (kTextLeft + 5), 2 * (kTextTop + 180));
    RunFrames(1);
    const int before = gLogWindow.scroll;
    RunFrames(8);
    EXPECT_EQ(gLogWindow.scroll - before, 2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(2);
    EXPECT_TRUE(HasNotesSelection());
    EXPECT_EQ(GetNotesSelectionStart(), 0);
}

// The notes set directly, then shown through a round of the tabs (the page rebuilds on each change).
void ShowNotes(const std::string& text) {
    std::snprintf(gNotesText, sizeof gNotesText, "%s", text.c_str());
    for (int i = 0; i < 3; ++i) Tap(KEY_TAB);
    ASSERT_EQ(gLogWindow.tab, LOG_TAB_NOTES);
    Chord(KEY_LEFT_CONTROL, KEY_END);  // a cursor inside the text stays where it was
    ASSERT_EQ(gNotesEditor.cursor, GetNotesLength());
}

std::string SixThousand() {
    std::string text;
    for (int i = 0; static_cast<int>(text.size()) < kNotesMaxLength; ++i) {
        text += (i % 9 == 8) ? '\n' : static_cast<char>(i % 5 == 4 ? ' ' : 'a' + i % 26);
    }
    text.resize(kNotesMaxLength);
    return text;
}

TEST(NotesPage, TheCapHoldsForEnterTypingAndTheClipboard) {
    StartOnOpenField();
    OpenNotesPage();
    const std::string full = SixThousand();
    ShowNotes(full);
    Tap(KEY_ENTER);  // a full text takes no line break
    TypeText("z");
    EXPECT_EQ(std::string(gNotesText), full);
    Chord(KEY_LEFT_SHIFT, KEY_LEFT);
    ASSERT_TRUE(HasNotesSelection());
    Tap(KEY_ENTER);  // with a selection: the selection becomes the line break
    EXPECT_EQ(GetNotesLength(), kNotesMaxLength);
    EXPECT_EQ(gNotesText[kNotesMaxLength - 1], '\n');
    EXPECT_EQ(std::string(gNotesText, kNotesMaxLength - 1), full.substr(0, kNotesMaxLength - 1));
    // All 6,000 characters through the system clipboard into an empty page.
    ShowNotes(full);
    Chord(KEY_LEFT_CONTROL, KEY_A);
    Chord(KEY_LEFT_CONTROL, KEY_C);
    Tap(KEY_DELETE);
    EXPECT_EQ(GetNotesLength(), 0);
    Chord(KEY_LEFT_CONTROL, KEY_V);
    EXPECT_EQ(GetNotesLength(), kNotesMaxLength);
    EXPECT_EQ(std::string(gNotesText), full);
}

TEST(NotesPage, PadOpensTheKeyboardDeletesAndBreaksLines) {
    StartOnOpenField();
    OpenNotesPage();
    TypeText("ab");
    ASSERT_TRUE(AttachRestingPad());
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_LEFT);  // face left deletes
    EXPECT_STREQ(gNotesText, "a");
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_UP);  // face up breaks the line
    EXPECT_STREQ(gNotesText, "a\n");
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);  // face down opens the on-screen keyboard
    ASSERT_TRUE(gTextEntry.active);
    EXPECT_EQ(gTextEntry.buffer, gNotesText);
    EXPECT_EQ(gOnScreenKeyboard.areaY, 240);
    // Its first key (focused at row 1, column 0) types into the notes at the cursor.
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    EXPECT_EQ(GetNotesLength(), 3);
    EXPECT_EQ(gNotesEditor.cursor, 3);
    EXPECT_EQ(gLogWindow.notesLineCount, 2);
    // A physical key closes the keyboard and types.
    TypeText("k");
    EXPECT_FALSE(gTextEntry.active);
    EXPECT_EQ(GetNotesLength(), 4);
    EXPECT_EQ(gNotesText[3], 'k');
    // Face right closes only the keyboard, a second press the window.
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    ASSERT_TRUE(gTextEntry.active);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    EXPECT_FALSE(gTextEntry.active);
    EXPECT_TRUE(IsLogWindowOpen());
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    RunFrames(1);
    EXPECT_FALSE(IsLogWindowOpen());
}

TEST(NotesPage, TheOnScreenKeyboardStopsAtTheCap) {
    StartOnOpenField();
    OpenNotesPage();
    const std::string full = SixThousand();
    ShowNotes(full);
    ASSERT_TRUE(AttachRestingPad());
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    ASSERT_TRUE(gTextEntry.active);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);  // a key
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_UP);    // a space
    EXPECT_EQ(std::string(gNotesText), full);
    TapPad(GAMEPAD_BUTTON_RIGHT_FACE_LEFT);  // deletes before the cursor
    EXPECT_EQ(GetNotesLength(), kNotesMaxLength - 1);
    EXPECT_EQ(gNotesEditor.cursor, kNotesMaxLength - 1);
}

}  // namespace
