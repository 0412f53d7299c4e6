// The text-entry edits and the on-screen keyboard's rules, without a window.
#include "ui/text_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Shared setup for tests that edit a real character buffer through the global gTextEntry and
// gOnScreenKeyboard. Each test starts with no entry running, focus on Q and caps off.
class TextEntryRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The entry and keyboard are globals that outlive a test, so both are reset here to keep
        // one test's state out of the next.
        EndTextEntry();
        gOnScreenKeyboard = OnScreenKeyboard{1, 0, 0, 0, 0, 0, 233, 124};
        std::memset(buffer, 0, sizeof buffer);
        callbacks = 0;
    }
    // A running entry points at this fixture's buffer, which dies with the test object. Ending it
    // drops that pointer.
    void TearDown() override { EndTextEntry(); }

    // Fills the buffer before starting, because beginning an entry looks at the text and cursor.
    // It also moves the focus back to Q and clears done.
    void Begin(const char* text, int maxLength, int cursor, TextEntryCallback onDone = nullptr) {
        std::snprintf(buffer, sizeof buffer, "%s", text);
        BeginTextEntry(buffer, maxLength, cursor, onDone);
    }

    // Moves the focus to a key and presses it with the face-down button.
    void Press(int row, int column) {
        // Focus is set directly, so these tests do not depend on navigation. The input is zeroed,
        // so no direction moves the focus away before the press.
        gOnScreenKeyboard.row = row;
        gOnScreenKeyboard.column = column;
        KeyboardInput in{};
        in.faceDown = true;
        ApplyKeyboardInput(in);
    }

    static void Apply(KeyboardInput in) { ApplyKeyboardInput(in); }

    // Much larger than the 14-character limit used in the tests, which leaves room for a starting
    // text that is already over that limit.
    char buffer[64];
    // Static because the callback is a plain function pointer and cannot reach a test object.
    // SetUp must therefore zero it by hand.
    static int callbacks;
    static void CountCallback() { ++callbacks; }
};
int TextEntryRules::callbacks = 0;

// Rows count downwards from the digits at 0; row 2 starts with A and row 4 holds DEL, SPACE and OK
// at columns 1, 5 and 8.
constexpr int kRowLetters1 = 1;  // QWERTYUIOP
constexpr int kRowLetters3 = 3;  // ZXCVBNM,-'

}  // namespace

TEST_F(TextEntryRules, InsertAndDeleteAtTheCursor) {
    struct Case {
        const char* text;
        int cursor;
        bool insert;  // else delete
        const char* after;
        int cursorAfter;
    };
    // Insertion goes in at the cursor and moves it right; deletion takes the character before the
    // cursor, so at 0 it does nothing. A text of 16 with a limit of 14 is neither shortened nor
    // extended, and its cursor may stay at 16.
    const Case cases[] = {
        {"abcd", 2, true, "abXcd", 3},
        {"abcd", 0, true, "Xabcd", 1},
        {"abcd", 4, true, "abcdX", 5},
        {"", 0, true, "X", 1},
        {"abcd", 2, false, "acd", 1},  // the rest is kept
        {"abcd", 4, false, "abc", 3},
        {"abcd", 0, false, "abcd", 0},
        {"", 0, false, "", 0},
        {"abcdefghijklmn", 5, true, "abcdefghijklmn", 5},  // full at 14: refused, cursor stays
        {"abcdefghijklmnop", 16, true, "abcdefghijklmnop", 16},
    };
    for (const Case& c : cases) {
        Begin(c.text, 14, c.cursor);
        if (c.insert) {
            InsertTextEntryChar('X');
        } else {
            DeleteTextEntryChar();
        }
        EXPECT_STREQ(buffer, c.after) << c.text << " at " << c.cursor;
        EXPECT_EQ(gTextEntry.cursor, c.cursorAfter) << c.text << " at " << c.cursor;
    }
}

TEST_F(TextEntryRules, CursorBeyondTheTextIsPulledBackNotWrittenPast) {
    Begin("ab", 14, 99);
    EXPECT_EQ(gTextEntry.cursor, 2);
    // The cursor is checked again at each edit, not just at the start: 40 is pulled back to 2, so
    // "c" is appended and the cursor becomes 3. Likewise -5 becomes 0, where there is nothing to
    // delete.
    gTextEntry.cursor = 40;  // a caller moved it too far
    InsertTextEntryChar('c');
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(gTextEntry.cursor, 3);
    gTextEntry.cursor = -5;
    DeleteTextEntryChar();
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(gTextEntry.cursor, 0);
}

// Edits must tolerate a null buffer, both before an entry has begun and after one has ended. The
// "z" must not reach the old text.
TEST_F(TextEntryRules, NoBufferNoEdit) {
    InsertTextEntryChar('a');
    DeleteTextEntryChar();
    EXPECT_EQ(gTextEntry.buffer, nullptr);
    Begin("ab", 14, 2);
    EndTextEntry();
    InsertTextEntryChar('z');
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(gTextEntry.active, 0);
}

TEST_F(TextEntryRules, BeginSetsCapsForAnEmptyFieldAndFocusesQ) {
    // Leftovers from an earlier entry, set to values that beginning a new one has to overwrite.
    gOnScreenKeyboard.row = 4;
    gOnScreenKeyboard.column = 8;
    gTextEntry.done = 1;
    Begin("", 14, 0);
    EXPECT_EQ(gTextEntry.active, 1);
    EXPECT_EQ(gTextEntry.done, 0);
    EXPECT_EQ(gOnScreenKeyboard.caps, 1);
    EXPECT_EQ(gOnScreenKeyboard.oneShotCaps, 1);
    EXPECT_EQ(gOnScreenKeyboard.row, 1);
    EXPECT_EQ(gOnScreenKeyboard.column, 0);
    Begin("Ann", 14, 3);
    EXPECT_EQ(gOnScreenKeyboard.caps, 0);
}

// One-shot caps cover the first letter only: N is typed as a capital, then A and W come out in
// lower case.
TEST_F(TextEntryRules, EmptyNameStartsWithACapitalAndContinuesInLowerCase) {
    Begin("", 14, 0);
    Press(kRowLetters3, 5);  // N
    Press(2, 0);             // A
    Press(kRowLetters1, 1);  // W
    EXPECT_STREQ(buffer, "Naw");
    // Text already present starts in lower case.
    Begin("Kel", 14, 3);
    Press(kRowLetters1, 3);  // R
    EXPECT_STREQ(buffer, "Kelr");
}

// The trigger turns caps on without the one-shot flag, so typing does not clear them: Q and W both
// stay capital. The digit and the comma are unaffected by caps, and after the second trigger press
// E is typed as "e".
TEST_F(TextEntryRules, LeftTriggerLocksCapsUntilPressedAgain) {
    Begin("ab", 14, 2);
    KeyboardInput trigger{};
    trigger.leftTrigger = true;
    Apply(trigger);
    EXPECT_EQ(gOnScreenKeyboard.caps, 1);
    EXPECT_EQ(gOnScreenKeyboard.oneShotCaps, 0);
    Press(kRowLetters1, 0);
    Press(kRowLetters1, 1);
    Press(0, 3);  // a digit is not a letter
    Press(kRowLetters3, 7);
    Apply(trigger);
    Press(kRowLetters1, 2);
    EXPECT_STREQ(buffer, "abQW4,e");
}

TEST_F(TextEntryRules, FullNameRefusesKeysButStillDropsTheOneShotCaps) {
    // The text fills all 14 places, but the cursor at 0 is enough to switch caps on, as the next
    // check shows; an empty text is not required.
    Begin("abcdefghijklmn", 14, 0);
    ASSERT_EQ(gOnScreenKeyboard.caps, 1);
    Press(kRowLetters1, 0);
    EXPECT_STREQ(buffer, "abcdefghijklmn");
    EXPECT_EQ(gTextEntry.cursor, 0);
    // The letter was refused, yet pressing it still used up the one-shot caps. The space button
    // and the SPACE key are then refused in the same way.
    EXPECT_EQ(gOnScreenKeyboard.caps, 0);
    KeyboardInput space{};
    space.faceUp = true;
    Apply(space);
    Press(4, 5);
    EXPECT_STREQ(buffer, "abcdefghijklmn");
}

// The keys and the face buttons share the same edits: "abc" gains a space, loses two characters to
// DEL, gains a space from face up and loses two more to face left, leaving "a".
TEST_F(TextEntryRules, BottomRowAndFaceButtonsEdit) {
    Begin("abc", 14, 3);
    Press(4, 5);  // SPACE
    EXPECT_STREQ(buffer, "abc ");
    Press(4, 1);  // DEL
    Press(4, 1);
    EXPECT_STREQ(buffer, "ab");
    KeyboardInput in{};
    in.faceUp = true;  // space
    Apply(in);
    EXPECT_STREQ(buffer, "ab ");
    in = KeyboardInput{};
    in.faceLeft = true;  // backspace
    Apply(in);
    Apply(in);
    EXPECT_STREQ(buffer, "a");
    EXPECT_EQ(gTextEntry.cursor, 1);
}

TEST_F(TextEntryRules, OkEndsTheEntryOrLeavesItToTheCallback) {
    // Without a callback the entry ends.
    Begin("Ann", 14, 3);
    Press(4, 8);
    EXPECT_EQ(gTextEntry.done, 1);
    EXPECT_EQ(gTextEntry.active, 0);
    EXPECT_EQ(gTextEntry.buffer, nullptr);
    EXPECT_STREQ(buffer, "Ann");

    // With a callback it runs once and decides; the rest of the frame is not applied.
    Begin("Ann", 14, 3, CountCallback);
    // Set after Begin, which would otherwise put the focus back on Q.
    gOnScreenKeyboard.row = 4;
    gOnScreenKeyboard.column = 8;
    KeyboardInput in{};
    in.faceDown = true;
    // Face down on OK and the right trigger both ask for OK in one frame, and face up asks for a
    // space. One callback and an unchanged "Ann" show that processing stops after the first OK.
    in.rightTrigger = true;
    in.faceUp = true;
    Apply(in);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(gTextEntry.done, 1);
    // With a callback the entry stays active although done is set; ending it is left to the
    // callback, and this one only counts.
    EXPECT_EQ(gTextEntry.active, 1);
    EXPECT_STREQ(buffer, "Ann");

    // The right trigger is OK from anywhere.
    Begin("Bo", 14, 2, CountCallback);
    in = KeyboardInput{};
    // Focus is on Q after Begin, so this OK cannot come from the focused key.
    in.rightTrigger = true;
    Apply(in);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(gTextEntry.done, 1);
    Begin("Bo", 14, 2);
    Apply(in);
    EXPECT_EQ(gTextEntry.active, 0);
}

TEST_F(TextEntryRules, FocusMovesWithoutWrappingAndSnapsIntoTheBottomRow) {
    struct Case {
        int row, column;
        bool up, down, left, right;
        int rowAfter, columnAfter;
    };
    // Opposite directions are applied one after the other, left before right: at column 0 left is
    // blocked and right moves to 1, while at column 4 they cancel. Vertical moves come before
    // horizontal ones: from column 9, down snaps to OK at 8, then left reaches SPACE at 5.
    const Case cases[] = {
        {3, 6, false, true, false, false, 4, 5},   // M -> SPACE
        {3, 7, false, true, false, false, 4, 8},   // , -> OK
        {3, 2, false, true, false, false, 4, 1},   // C -> DEL
        {4, 5, true, false, false, false, 3, 5},   // SPACE -> N
        {4, 8, true, false, false, false, 3, 8},   // OK -> -
        {1, 9, false, false, false, true, 1, 9},   // no wrap at the right
        {1, 0, false, false, true, false, 1, 0},   // nor at the left
        {1, 0, false, false, true, true, 1, 1},    // both at column 0: right wins
        {1, 4, false, false, true, true, 1, 4},    // both elsewhere: cancel
        {0, 3, true, false, false, false, 0, 3},   // not above row 0
        {4, 1, false, true, false, false, 4, 1},   // not below the bottom row
        {4, 8, false, false, true, false, 4, 5},   // OK -> SPACE -> DEL
        {4, 5, false, false, true, false, 4, 1},
        {4, 1, false, false, true, false, 4, 1},
        {4, 1, false, false, false, true, 4, 5},
        {4, 5, false, false, false, true, 4, 8},
        {4, 8, false, false, false, true, 4, 8},
        {3, 9, false, true, true, false, 4, 5},    // down first, then left in the bottom row
        {2, 4, true, true, false, false, 2, 4},
    };
    for (const Case& c : cases) {
        // A local keyboard is stepped, so no running entry is needed and the global focus is
        // untouched.
        OnScreenKeyboard k{c.row, c.column, 0, 0, 0, 0, 0, 0};
        StepKeyboardFocus(k, c.up, c.down, c.left, c.right);
        EXPECT_EQ(k.row, c.rowAfter) << c.row << "," << c.column;
        EXPECT_EQ(k.column, c.columnAfter) << c.row << "," << c.column;
    }
    // Columns 0 to 2 lead to DEL, 3 to 6 to SPACE and 7 to 9 to OK. Going back up keeps the
    // snapped column, so M to SPACE and up again lands on N.
    const int snaps[10] = {1, 1, 1, 5, 5, 5, 5, 8, 8, 8};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(SnapKeyboardBottomColumn(c), snaps[c]) << c;
}

// SetUp leaves no entry running. Otherwise down would move the focus to row 3 and the trigger
// would lock caps.
TEST_F(TextEntryRules, NothingHappensWithoutARunningEntry) {
    gOnScreenKeyboard.row = 2;
    KeyboardInput in{};
    in.down = true;
    in.leftTrigger = true;
    Apply(in);
    EXPECT_EQ(gOnScreenKeyboard.row, 2);
    EXPECT_EQ(gOnScreenKeyboard.caps, 0);
}
