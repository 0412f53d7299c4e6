// Display lines of the log pages, trimming, ring order, the held-key rule and the scroll bar's arithmetic,
// with a fixed-width measure in place of the font.
#include "journal/log_window_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_logs.h"

namespace {

// Six pixels a character: 43 characters fill the 258-pixel column exactly.
int SixPerCharacter(const char*, int count) { return 6 * count; }

// An owning copy of a display line, so that expected pages can be written as literals and compared
// by value.
struct Line {
    std::string text;
    int indent;
    int colourClass;
    bool separator;
    bool operator==(const Line&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in Line's namespace;
// without it a failed comparison prints raw bytes.
void PrintTo(const Line& l, std::ostream* os) {
    *os << "{\"" << l.text << "\", " << l.indent << ", " << l.colourClass << ", " << l.separator << "}";
}

class LogModel : public ::testing::Test {
protected:
    // The measure and both logs are global, so they are set before a test builds any lines. The
    // state is zeroed by make_unique and kept on the heap, since its table holds thousands of
    // lines. Line height and visible lines are set by hand because no window is opened to work
    // them out.
    void SetUp() override {
        SetLogMeasure(SixPerCharacter);
        state = std::make_unique<LogWindowState>();
        state->lineHeight = 10;
        state->visibleLines = 16;
        ClearAdventureLog();
        ClearBattleLog();
    }
    void TearDown() override {
        // Takes the fixed-width measure away again, so that it does not leak into later tests of
        // the same process.
        SetLogMeasure(nullptr);
        ClearAdventureLog();
        ClearBattleLog();
    }
    std::vector<Line> Lines() const {
        std::vector<Line> out;
        for (int i = 0; i < state->lineCount; ++i) {
            const LogDisplayLine& l = state->lines[i];
            // The text is cut by its length: a wrapped line points into the middle of a message,
            // where no terminator follows it.
            out.push_back(Line{std::string(l.text, static_cast<size_t>(l.length)), l.indent, l.colourClass,
                               l.separator != 0});
        }
        return out;
    }
    std::unique_ptr<LogWindowState> state;
};

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

TEST_F(LogModel, WrapsMessagesIntoLines) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    // Bars force a break, and pieces left empty after trimming give no line. The width limit is
    // inclusive: 20 + 1 + 22 = 43 characters measure 258 and fit, while one more makes 264 and
    // breaks at the space.
    const std::vector<Case> cases = {
        {"only spaces", "     ", {}},
        {"only bars", "|||", {}},
        {"empty", "", {}},
        {"one bar", "a|b", {"a", "b"}},
        {"two bars in a row", "a||b", {"a", "b"}},
        {"bar at the end", "a |", {"a"}},
        {"bar first", "| a", {"a"}},
        {"inner spaces kept, outer dropped", "  a   b  ", {"a   b"}},
        {"43 characters fit", Repeat('x', 20) + " " + Repeat('y', 22), {Repeat('x', 20) + " " + Repeat('y', 22)}},
        {"44 characters break", Repeat('x', 20) + " " + Repeat('y', 23), {Repeat('x', 20), Repeat('y', 23)}},
        {"a word wider than the column stands alone", Repeat('w', 50) + " z", {Repeat('w', 50), "z"}},
        {"a wide word after a short one", "a " + Repeat('w', 50) + " b", {"a", Repeat('w', 50), "b"}},
    };
    for (const Case& c : cases) {
        // WrapLogMessage appends to the table, so the count is reset or the previous case's lines
        // would show up in this one.
        state->lineCount = 0;
        WrapLogMessage(*state, c.text.c_str(), static_cast<int>(c.text.size()) + 1, 0, 0, 6, false);
        std::vector<std::string> texts;
        for (const Line& l : Lines()) texts.push_back(l.text);
        EXPECT_EQ(texts, c.lines) << c.name;
    }
}

TEST_F(LogModel, ContinuationLinesTakeTheirIndentAndNarrowerWidth) {
    // 43 characters fit at indent 0; at indent 6 only 42 do.
    const std::string text = Repeat('a', 43) + " " + Repeat('b', 21) + " " + Repeat('c', 21);
    // The length of 400 is far beyond the 87 characters, so the terminator ends the scan. The b
    // and c words with their space make 43 characters, which would fit at indent 0 but not in the
    // 252 pixels left at indent 6. The separator goes to the first line alone.
    WrapLogMessage(*state, text.c_str(), 400, 4, 0, 6, true);
    const std::vector<Line> expected = {
        {Repeat('a', 43), 0, 4, true},
        {Repeat('b', 21), 6, 4, false},
        {Repeat('c', 21), 6, 4, false},
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(LogModel, MessageLengthBoundsTheScanOfAnUnterminatedText) {
    const char text[6] = {'a', 'b', ' ', 'c', 'd', 'e'};  // no terminator
    // The length is an upper limit on the characters read, not a promise of a terminator: all four
    // characters up to 'c' are kept.
    WrapLogMessage(*state, text, 4, 0, 0, 6, false);
    ASSERT_EQ(state->lineCount, 1);
    EXPECT_EQ(Lines()[0].text, "ab c");
}

TEST(LogColourClass, KindsMapByTheirLowSevenBits) {
    struct Case {
        uint8_t kind;
        uint8_t colourClass;
    };
    // The top bit is masked off before the lookup: 0x81 maps like 1 and 0x88 like 8, while 255
    // becomes 127 and falls back to class 0.
    const Case cases[] = {{0, 0}, {1, 2}, {0x81, 2}, {2, 0}, {3, 5}, {4, 5}, {5, 4}, {6, 4}, {7, 0}, {8, 3}, {0x88, 3}, {9, 0}, {255, 0}};
    for (const Case& c : cases) EXPECT_EQ(GetLogColourClass(c.kind), c.colourClass) << int(c.kind);
    // Classes outside the table, on either side, take the colour of class 0 instead of indexing
    // past it.
    EXPECT_EQ(ColorToInt(GetLogColour(7)), ColorToInt(GetLogColour(0)));
    EXPECT_EQ(ColorToInt(GetLogColour(-1)), ColorToInt(Color{40, 28, 16, 255}));
    EXPECT_EQ(ColorToInt(GetLogColour(6)), ColorToInt(Color{110, 86, 58, 255}));
}

TEST_F(LogModel, AdventurePageSeparatesMessagesButNotContinuations) {
    AddAdventureLogLine(1, "Battle! Rats");
    AddAdventureLogLine(8, "Hello there");
    AddAdventureLogLine(8 | kLogKindContinuation, "and goodbye");
    AddAdventureLogLine(3, "%s", Repeat('k', 50).c_str());
    BuildAdventureLogLines(*state);
    // The first message has nothing above it to be separated from. The continuation keeps its
    // speaker's class but is indented by 6, and the 50-character word stays whole although it is
    // wider than the column.
    const std::vector<Line> expected = {
        {"Battle! Rats", 0, 2, false},
        {"Hello there", 0, 3, true},
        {"and goodbye", 6, 3, false},
        {Repeat('k', 50), 0, 5, true},
    };
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(state->scroll, 0);  // shorter than a page
}

TEST_F(LogModel, BattlePageHeadersBlankLinesAndSeparators) {
    AddBattleLogLine(3, "Round 1");  // first: no blank line before it
    AddBattleLogLine(0, "Rats attack");  // after a header: no separator
    AddBattleLogLine(1, "Ann hits");
    AddBattleLogLine(2, "Bob is poisoned");
    AddBattleLogLine(4, "Victory");  // after class 2: separated
    AddBattleLogLine(3, "Round 2");
    AddBattleLogLine(7, "other");
    BuildBattleLogLines(*state);
    // The battle page has its own mapping from kinds to classes: kind 3 is a header in class 6
    // here, but class 5 on the adventure page. A later header gets an empty line before it instead
    // of a separator, and kind 7 comes out like kind 1.
    const std::vector<Line> expected = {
        {"Round 1", 0, 6, false},   {"Rats attack", 0, 0, false}, {"Ann hits", 10, 1, false},
        {"Bob is poisoned", 10, 2, false}, {"Victory", 0, 0, true},  {"", 0, 0, false},
        {"Round 2", 0, 6, false},   {"other", 10, 1, false},
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(LogModel, PagesReadTheRingsOldestFirstAfterTheyWrapped) {
    // Three messages more than the ring holds push out m0 to m2, so the page must start at m3.
    for (int i = 0; i < kAdventureLogCapacity + 3; ++i) AddAdventureLogLine(0, "m%d", i);
    BuildAdventureLogLines(*state);
    ASSERT_EQ(state->lineCount, kAdventureLogCapacity);
    EXPECT_EQ(Lines().front().text, "m3");
    EXPECT_EQ(Lines().back().text, "m1002");
    EXPECT_EQ(state->scroll, kAdventureLogCapacity - 16);  // opens at its end

    for (int i = 0; i < kBattleLogCapacity + 2; ++i) AddBattleLogLine(1, "b%d", i);
    // Built into the state that still holds the adventure page, so the count also shows that a
    // build replaces the old lines.
    BuildBattleLogLines(*state);
    ASSERT_EQ(state->lineCount, kBattleLogCapacity);
    EXPECT_EQ(Lines().front().text, "b2");
    EXPECT_EQ(Lines().back().text, "b1501");
}

// A full table whose lines are "L<i>", separated where marked.
void FillTable(LogWindowState& s, std::vector<std::string>& texts, int separatedFrom) {
    // Display lines keep pointers into these strings, so the vector gets its full size before any
    // pointer is taken, and the caller must keep it alive as long as the table is read.
    texts.resize(kLogDisplayLineCapacity);
    s.lineCount = 0;
    for (int i = 0; i < kLogDisplayLineCapacity; ++i) {
        texts[i] = "L" + std::to_string(i);
        s.lines[i] = LogDisplayLine{texts[i].c_str(), static_cast<int16_t>(texts[i].size()), 0, 0,
                                    static_cast<uint8_t>(i == separatedFrom ? 1 : 0)};
    }
    s.lineCount = kLogDisplayLineCapacity;
}

TEST_F(LogModel, MakingRoomDropsWholeMessagesFromLineOneThousand) {
    struct Case {
        int separatedAt;  // -1: no separator at all from line 1,000 on
        int expectedCount;
        std::string firstLine;
    };
    const Case cases[] = {
        {1000, 7001, "L1000"},
        {1005, 6996, "L1005"},
        {999, 1, "new"},  // before 1,000 it does not count: the table empties
        {-1, 1, "new"},
    };
    std::vector<std::string> texts;
    for (const Case& c : cases) {
        FillTable(*state, texts, c.separatedAt);
        WrapLogMessage(*state, "new", 4, 0, 0, 6, false);
        EXPECT_EQ(state->lineCount, c.expectedCount) << c.separatedAt;
        EXPECT_EQ(Lines().front().text, c.firstLine) << c.separatedAt;
        EXPECT_EQ(Lines().back().text, "new") << c.separatedAt;
    }
}

TEST(LogHeldKeys, FireOnFramesOneSeventeenTwentyAndEveryThirdAfter) {
    int32_t counter = 0;
    std::vector<int> fired;
    for (int frame = 1; frame <= 30; ++frame) {
        if (HeldRepeatTick(counter, true)) fired.push_back(frame);
    }
    EXPECT_EQ(fired, (std::vector<int>{1, 17, 20, 23, 26, 29}));
    // A caller that does not zero the counter loses the first tick of the next press: it would go
    // on at 31, which does not fire.
    EXPECT_FALSE(HeldRepeatTick(counter, false));
    EXPECT_EQ(counter, 30);  // a release leaves the counter to the caller
}

TEST_F(LogModel, ScrollClampsToThePage) {
    for (int i = 0; i < 40; ++i) AddAdventureLogLine(0, "x%d", i);
    BuildAdventureLogLines(*state);
    EXPECT_EQ(GetLogMaxScroll(*state), 24);
    EXPECT_EQ(state->scroll, 24);
    ScrollLogBy(*state, 5);
    EXPECT_EQ(state->scroll, 24);
    ScrollLogBy(*state, -100);
    EXPECT_EQ(state->scroll, 0);
    state->lineCount = 10;  // shorter than a page
    ScrollLogBy(*state, 3);
    EXPECT_EQ(state->scroll, 0);
    // The notes limit is 20 - 16 = 4; the display lines, still 10, would have given 0.
    state->tab = LOG_TAB_NOTES;  // the notes page counts its own lines
    state->notesLineCount = 20;
    EXPECT_EQ(GetLogMaxScroll(*state), 4);
}

TEST(LogThumbGeometry, LengthAndTopFollowThePage) {
    struct Case {
        int lines, visible, scroll;
        int top, length;
    };
    const int T = 67;
    // The track is 151 pixels from T + 41, and the thumb travels over what its length leaves free.
    // With 100 lines that is 151 - 24 = 127, so scroll 42 of 84 gives 63.5, cut to 63.
    const Case cases[] = {
        {16, 16, 0, T + 41, 151},    // nothing to scroll
        {5, 16, 0, T + 41, 151},
        {100, 16, 0, T + 41, 24},    // 16 x 151 / 100
        {100, 16, 84, T + 41 + 127, 24},
        {100, 16, 42, T + 41 + 63, 24},
        {1000, 16, 0, T + 41, 12},   // at least 12
        {1000, 16, 984, T + 41 + 139, 12},
        {17, 16, 1, T + 41 + 9, 142},
    };
    for (const Case& c : cases) {
        const LogThumb t = GetLogThumb(c.lines, c.visible, c.scroll, T);
        EXPECT_EQ(t.top, c.top) << c.lines << " " << c.scroll;
        EXPECT_EQ(t.length, c.length) << c.lines << " " << c.scroll;
    }
}

TEST(LogThumbGeometry, DragReachesTheLastPageExactlyAndNeverDividesByZero) {
    struct Case {
        int pointerY, grab, maxScroll, length;
        int scroll;
    };
    const int T = 67;
    // The grab offset is taken off the pointer before scaling: 127 - 3 = 124, and 124 x 84 / 127
    // is about 82. A thumb of 151 or more leaves no travel to divide by, so the result is 0.
    const Case cases[] = {
        {T + 41 + 139, 0, 984, 12, 984},    // thumb at the bottom: the last page
        {T + 41 + 139 + 5, 5, 984, 12, 984},
        {T + 41, 0, 984, 12, 0},
        {T + 41 + 70, 0, 2, 12, 1},          // rounds half way
        {T + 41 + 127, 3, 84, 24, 82},
        {T + 100, 0, 1, 151, 0},             // the thumb fills the track
        {T + 100, 0, 1, 152, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetLogDragScroll(c.pointerY, c.grab, T, c.maxScroll, c.length), c.scroll)
            << c.pointerY << " " << c.length;
    }
}

TEST(LogMetrics, LineHeightAndVisibleLines) {
    // These two results are the values SetUp writes into the state, so a change here means
    // changing the fixture too.
    EXPECT_EQ(GetLogLineHeight(7), 10);
    EXPECT_EQ(GetLogVisibleLines(10), 16);
    EXPECT_EQ(GetLogVisibleLines(GetLogLineHeight(9)), 13);
}

}  // namespace
