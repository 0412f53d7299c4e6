// The notes page's width cache, wrapping and rebuild, with a fixed-width measure in place of the font.
#include "journal/notes_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game_logs.h"

namespace {

// A measure with known widths replaces the font, so every wrap position can be worked out by hand.
// The tests go from the width cache and the wrapping that fills the line table to the lookup of a
// position's line and the rebuild that also places cursor and scroll. The lookup reads the table,
// so text must be wrapped first. The measure and gNotesEditor are globals that outlive a test,
// which is why the fixture sets them anew each time.
int gMeasureCalls = 0;

// Five pixels a character: k characters are 6k - 1 wide, so 42 fit in 256.
int FivePixels(char) {
    // Counting the calls lets a test tell a cached width from a fresh measurement.
    ++gMeasureCalls;
    return 5;
}
// Wider than the 256-pixel line by itself, so no two characters can share a line.
int TooWide(char) { return 300; }
int Zero(char) { return 0; }

class NotesText : public ::testing::Test {
protected:
    void SetUp() override {
        // Setting a measure has to drop the widths cached so far: other tests measure 'a' too, yet
        // the cache test expects exactly one call for it.
        SetNotesCharMeasure(FivePixels);
        gMeasureCalls = 0;
        state = std::make_unique<LogWindowState>();
        state->lineHeight = 10;
        state->visibleLines = 16;
        state->tab = LOG_TAB_NOTES;
        // The cursor starts at -1, outside any text, and the rebuild test depends on that.
        gNotesEditor = NotesEditorState{-1, -1, -1, -1, 0.0, 0, 0, 0, 0, 0};
    }
    void TearDown() override { SetNotesCharMeasure(nullptr); }
    // Pairs let one comparison check the line count and all bounds together.
    std::vector<std::pair<int, int>> Lines() const {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < state->notesLineCount; ++i) out.emplace_back(state->notesLines[i].start, state->notesLines[i].end);
        return out;
    }
    std::unique_ptr<LogWindowState> state;
};

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

TEST_F(NotesText, WrapsIntoLines) {
    using L = std::vector<std::pair<int, int>>;
    struct Case {
        const char* name;
        std::string text;
        L lines;
    };
    // The end is exclusive and leaves out the line break, but a space at a wrap stays on its line.
    // 42 characters take 6 * 42 - 1 = 251 pixels and a 43rd would make 257, so fifty x's are cut
    // at 42. After a leading space the long word moves to a line of its own and is cut at 1 + 42 =
    // 43.
    const std::vector<Case> cases = {
        {"empty text: one empty line", "", {{0, 0}}},
        {"trailing line break: a last empty line", "abc\n", {{0, 3}, {4, 4}}},
        {"line breaks", "a\n\nb", {{0, 1}, {2, 2}, {3, 4}}},
        {"only a line break", "\n", {{0, 0}, {1, 1}}},
        {"42 characters fit", Repeat('x', 42), {{0, 42}}},
        {"an over-long word is cut where it overflows", Repeat('x', 50), {{0, 42}, {42, 50}}},
        {"a wrap keeps the space on its line", Repeat('x', 40) + " yyyy", {{0, 41}, {41, 45}}},
        {"spaces hang past the edge", Repeat('x', 42) + Repeat(' ', 30) + "y", {{0, 72}, {72, 73}}},
        {"only spaces never wrap", Repeat(' ', 300), {{0, 300}}},
        {"a space first", " " + Repeat('x', 50), {{0, 1}, {1, 43}, {43, 51}}},
    };
    for (const Case& c : cases) {
        // One state serves all cases, so each wrap must replace the previous lines completely.
        WrapNotesText(*state, c.text.c_str());
        EXPECT_EQ(Lines(), c.lines) << c.name;
        EXPECT_EQ(gNotesEditor.wrappedLength, static_cast<int>(c.text.size())) << c.name;
    }
}

// A line keeps its first character even when that alone overflows, so each character gets a line.
// The table stops at its capacity, while wrappedLength still counts everything read.
TEST_F(NotesText, TableHoldsAtMost6002Lines) {
    SetNotesCharMeasure(TooWide);  // every character after a line's first overflows
    static char text[kNotesBufferSize];
    std::memset(text, 'x', sizeof text);  // not even terminated: the read stops at 6,015
    WrapNotesText(*state, text);
    EXPECT_EQ(state->notesLineCount, kNotesLineCapacity);
    EXPECT_EQ(state->notesLines[kNotesLineCapacity - 1].start, kNotesLineCapacity - 1);
    EXPECT_EQ(gNotesEditor.wrappedLength, kNotesBufferSize - 1);

    // The most lines a text within the cap can need: 6,000 breaks make 6,001 lines, one fewer than
    // the table holds.
    const std::string breaks = Repeat('\n', kNotesMaxLength);
    SetNotesCharMeasure(FivePixels);
    WrapNotesText(*state, breaks.c_str());
    EXPECT_EQ(state->notesLineCount, kNotesMaxLength + 1);
}

TEST_F(NotesText, WidthCacheMeasuresEachCodeOnceAndIgnoresHighBytes) {
    EXPECT_EQ(GetCharWidthCached('a'), 5);
    EXPECT_EQ(GetCharWidthCached('a'), 5);
    EXPECT_EQ(gMeasureCalls, 1);
    // Codes 128 and up: no width and no measuring, whatever the sign of char.
    for (int code = 128; code < 256; ++code) EXPECT_EQ(GetCharWidthCached(static_cast<char>(code)), 0) << code;
    EXPECT_EQ(gMeasureCalls, 1);
    EXPECT_EQ(MeasureNotesText("abc", 3), 17);
    EXPECT_EQ(MeasureNotesText("abc", 0), 0);
    // The high byte adds no width but still counts as a position, so the wrapped line ends at 3.
    const char high[] = {'a', static_cast<char>(0xE9), 'b', '\0'};
    EXPECT_EQ(MeasureNotesText(high, 3), 12);  // 5 + 0 + 5 and two spacings
    WrapNotesText(*state, high);
    EXPECT_EQ(Lines(), (std::vector<std::pair<int, int>>{{0, 3}}));

    SetNotesCharMeasure(Zero);  // a width below 1 counts as 1
    EXPECT_EQ(GetCharWidthCached('q'), 1);
}

TEST_F(NotesText, FindsTheLineOfAPosition) {
    // Nothing has been wrapped yet, so there is no line to return.
    EXPECT_EQ(FindNotesLine(*state, 0), -1);
    WrapNotesText(*state, "ab\ncd\n\nef");
    struct Case {
        int position, line;
    };
    const Case cases[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {7, 3}, {9, 3}, {-4, 0}};
    for (const Case& c : cases) EXPECT_EQ(FindNotesLine(*state, c.position), c.line) << c.position;
}

TEST_F(NotesText, RebuildPutsAnOutsideCursorAtTheEndAndShowsIt) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "line\n";
    // Leftover values, set so that the checks below can see the rebuild clear them.
    gNotesEditor.preferredX = 30;
    gNotesEditor.blink = 50;
    RebuildNotesPage(*state, text.c_str());
    EXPECT_EQ(gNotesEditor.cursor, static_cast<int>(text.size()));
    EXPECT_EQ(gNotesEditor.preferredX, -1);
    EXPECT_EQ(gNotesEditor.blink, 0);
    EXPECT_EQ(state->notesLineCount, 41);
    EXPECT_EQ(state->scroll, 41 - 16);  // the cursor's line is the last visible row

    gNotesEditor.cursor = 7;  // inside the text: kept, and the page shows it from the top
    RebuildNotesPage(*state, text.c_str());
    EXPECT_EQ(gNotesEditor.cursor, 7);
    EXPECT_EQ(state->scroll, 0);
}

}  // namespace
