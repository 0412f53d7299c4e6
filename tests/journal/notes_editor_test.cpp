// The notes editor's text model with a fixed-width fixture font: line ends, positions, moves, words,
// selection and the 6,000-character cap.
#include "journal/notes_editor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/game_logs.h"

namespace {

// Five pixels a character, 'i' two: k characters of five are 6k - 1 wide, so 42 fit in 256.
int FixtureWidth(char c) { return c == 'i' ? 2 : 5; }

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

class NotesEditor : public ::testing::Test {
protected:
    void SetUp() override {
        SetNotesCharMeasure(FixtureWidth);
        state = std::make_unique<LogWindowState>();
        state->lineHeight = 10;
        state->visibleLines = 16;
        state->tab = LOG_TAB_NOTES;
        gNotesEditor = NotesEditorState{0, -1, -1, -1, 0.0, 0, 0, 0, 0, 0};
        ClearNotes();
    }
    void TearDown() override {
        SetNotesCharMeasure(nullptr);
        ClearNotes();
    }
    void SetText(const std::string& text, int cursor) {
        std::snprintf(gNotesText, sizeof gNotesText, "%s", text.c_str());
        WrapNotesText(*state, gNotesText);
        gNotesEditor.cursor = cursor;
        gNotesEditor.anchor = -1;
        gNotesEditor.preferredX = -1;
    }
    bool Move(int h, int v, bool home = false, bool end = false, bool shift = false, bool ctrl = false) {
        return MoveNotesCursor(*state, h, v, home, end, shift, ctrl);
    }
    std::unique_ptr<LogWindowState> state;
};

TEST_F(NotesEditor, LineEndsStopBeforeTheWrappingSpace) {
    // Line 0 wraps after "xxx...x " (41 characters with the space), line 1 ends at a line break, line 2 last.
    SetText(Repeat('x', 40) + " yyyy\nzz", 0);
    ASSERT_EQ(state->notesLineCount, 3);
    struct Case {
        int line, end;
    };
    const Case cases[] = {{0, 40}, {1, 45}, {2, 48}, {3, 0}, {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(GetNotesLineEnd(*state, c.line), c.end) << c.line;
    SetText("", 0);
    EXPECT_EQ(GetNotesLineEnd(*state, 0), 0);
}

TEST_F(NotesEditor, PositionsFromX) {
    SetText("iiab\nq", 0);
    // Left edges of line 0: 0, 2, 5, 11, 17.
    struct Case {
        int x, position;
    };
    const Case cases[] = {{-5, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {8, 2}, {9, 3}, {14, 3}, {15, 4}, {500, 4}};
    for (const Case& c : cases) EXPECT_EQ(NotesPosFromX(*state, 0, c.x), c.position) << c.x;
    EXPECT_EQ(NotesPosFromX(*state, 1, 100), 6);
    // A line whose end lies before its start gives its start.
    state->notesLines[1] = NotesLine{6, 4};
    EXPECT_EQ(NotesPosFromX(*state, 1, 100), 6);
}

TEST_F(NotesEditor, PositionsFromPoint) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "abcd\n";
    SetText(text, 0);
    state->scroll = 5;
    struct Case {
        int x, y, position;
    };
    const Case cases[] = {
        {100 + 6, 50 + 0, 5 * 5 + 1},       // row 0 is line 5
        {100 + 6, 50 - 30, 5 * 5 + 1},      // above the area: row 0
        {100 + 100, 50 + 25, 7 * 5 + 4},    // row 2, past the end of its line
        {100 - 9, 50 + 1000, 20 * 5 + 0},   // below: the last visible row
    };
    for (const Case& c : cases) EXPECT_EQ(NotesPosFromPoint(*state, 100, 50, c.x, c.y), c.position) << c.y;
    state->scroll = 28;  // rows past the last line take the last line
    EXPECT_EQ(NotesPosFromPoint(*state, 100, 50, 100, 50 + 150), 150);
}

TEST_F(NotesEditor, VerticalMovesKeepThePreferredColumn) {
    SetText("abcdefgh\nab\n\nabcdefgh", 6);  // column 6 on line 0
    EXPECT_TRUE(Move(0, -1));  // Up on the first line: stays on it, nearest the preferred x
    EXPECT_EQ(gNotesEditor.cursor, 6);
    Move(0, 1);
    EXPECT_EQ(gNotesEditor.cursor, 11);  // "ab" is short: its end
    Move(0, 1);
    EXPECT_EQ(gNotesEditor.cursor, 12);  // the empty line
    Move(0, 1);
    EXPECT_EQ(gNotesEditor.cursor, 19);  // back to column 6
    Move(0, -3);
    EXPECT_EQ(gNotesEditor.cursor, 6);
    Move(-1, 0);  // a horizontal move forgets the column
    EXPECT_EQ(gNotesEditor.preferredX, -1);
    Move(0, 1);
    EXPECT_EQ(gNotesEditor.cursor, 11);
    EXPECT_FALSE(Move(0, 0));
}

TEST_F(NotesEditor, ShiftSelectsAndAPlainMoveCollapses) {
    SetText("hello world", 2);
    Move(1, 0, false, false, true);
    EXPECT_TRUE(HasNotesSelection());
    EXPECT_EQ(GetNotesSelectionStart(), 2);
    EXPECT_EQ(GetNotesSelectionEnd(), 3);
    Move(1, 0);
    EXPECT_EQ(gNotesEditor.cursor, 3);  // to its end, no further
    EXPECT_FALSE(HasNotesSelection());
    Move(-1, 0, false, false, true);
    Move(-1, 0, false, false, true);
    Move(-1, 0);
    EXPECT_EQ(gNotesEditor.cursor, 1);  // Left collapses to the start
    Move(1, 0);
    EXPECT_EQ(gNotesEditor.cursor, 2);
}

TEST_F(NotesEditor, HomeEndAndPageMoves) {
    std::string text = Repeat('x', 40) + " yyyy\n";
    for (int i = 0; i < 30; ++i) text += "line\n";
    SetText(text, 43);  // on the wrapped line's continuation "yyyy"
    Move(0, 0, true);
    EXPECT_EQ(gNotesEditor.cursor, 41);
    Move(0, 0, false, true);
    EXPECT_EQ(gNotesEditor.cursor, 45);
    gNotesEditor.cursor = 3;
    Move(0, 0, false, true);
    EXPECT_EQ(gNotesEditor.cursor, 40);  // before the wrapping space
    Move(0, 0, false, true, false, true);
    EXPECT_EQ(gNotesEditor.cursor, static_cast<int>(text.size()));
    Move(0, 0, true, false, false, true);
    EXPECT_EQ(gNotesEditor.cursor, 0);
    Move(0, state->visibleLines - 1);  // Page Down: 15 lines
    EXPECT_EQ(FindNotesLine(*state, gNotesEditor.cursor), 15);
}

TEST_F(NotesEditor, DoubleClickWords) {
    SetText("one two  three\nfour", 0);
    struct Case {
        int position;
        int anchor, cursor;  // -1: nothing selected
    };
    const Case cases[] = {
        {5, 4, 7},    // inside "two"
        {7, 4, 7},    // right after "two"
        {8, -1, -1},  // between two spaces
        {0, 0, 3},
        {16, 15, 19},
        {14, 9, 14},  // at the line break after "three"
    };
    for (const Case& c : cases) {
        gNotesEditor.anchor = -1;
        gNotesEditor.cursor = c.position;
        SelectNotesWord(c.position);
        if (c.anchor < 0) {
            EXPECT_FALSE(HasNotesSelection()) << c.position;
        } else {
            EXPECT_EQ(gNotesEditor.anchor, c.anchor) << c.position;
            EXPECT_EQ(gNotesEditor.cursor, c.cursor) << c.position;
        }
    }
}

TEST_F(NotesEditor, InsertionFiltersAndHoldsTheCap) {
    SetText("ab", 1);
    EXPECT_EQ(InsertNotesText("X\tY\rZ\x01\n~\x7f"), 5);
    EXPECT_STREQ(gNotesText, "aX YZ\nb");  // "~" is 126: dropped
    EXPECT_EQ(gNotesEditor.cursor, 6);

    SetText(Repeat('a', kNotesMaxLength), 10);
    EXPECT_EQ(InsertNotesText("b"), 0);
    EXPECT_EQ(GetNotesLength(), kNotesMaxLength);
    EXPECT_EQ(gNotesText[10], 'a');

    // 100 characters into 5,950: the first 50 that pass the filter.
    SetText(Repeat('a', 5950), 5950);
    std::string paste = "\r\t";
    for (int i = 0; i < 98; ++i) paste += static_cast<char>('0' + i % 10);
    EXPECT_EQ(InsertNotesText(paste.c_str()), 50);
    EXPECT_EQ(GetNotesLength(), kNotesMaxLength);
    EXPECT_EQ(std::string(gNotesText + 5950, 4), " 012");
    EXPECT_EQ(gNotesText[kNotesMaxLength - 1], '8');
}

TEST_F(NotesEditor, DeletionAndSelection) {
    SetText("abcdef", 3);
    NotesBackspace();
    EXPECT_STREQ(gNotesText, "abdef");
    EXPECT_EQ(gNotesEditor.cursor, 2);
    NotesDelete();
    EXPECT_STREQ(gNotesText, "abef");
    gNotesEditor.cursor = 0;
    NotesBackspace();
    gNotesEditor.cursor = 4;
    NotesDelete();
    EXPECT_STREQ(gNotesText, "abef");

    gNotesEditor.anchor = 3;
    gNotesEditor.cursor = 1;
    ASSERT_NE(CopyNotesSelectionToBuffer(), nullptr);
    EXPECT_STREQ(CopyNotesSelectionToBuffer(), "be");
    EXPECT_TRUE(DeleteNotesSelection());
    EXPECT_STREQ(gNotesText, "af");
    EXPECT_EQ(gNotesEditor.cursor, 1);
    EXPECT_EQ(gNotesEditor.anchor, -1);
    gNotesEditor.anchor = 1;  // an anchor on the cursor is no selection, but it is cleared too
    EXPECT_FALSE(DeleteNotesSelection());
    EXPECT_EQ(gNotesEditor.anchor, -1);
    EXPECT_EQ(CopyNotesSelectionToBuffer(), nullptr);
}

TEST(NotesCursorBlink, BrightestRightAfterAMove) {
    EXPECT_EQ(GetNotesCursorAlpha(0), 255);
    EXPECT_EQ(GetNotesCursorAlpha(36), 30);
    EXPECT_EQ(GetNotesCursorAlpha(18), 142);
    EXPECT_EQ(GetNotesCursorAlpha(1), 254);
}

}  // namespace
