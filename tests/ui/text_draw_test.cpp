/*
 * Checks the text rules that need no window: splitting text into the global word table, breaking
 * tooltip text into lines, and placing the two kinds of tooltip box. SplitWords overwrites
 * gWordTable, which TableWords and CountWords then read, so a split must come before either. Line
 * breaking fills a caller-owned TooltipLines and measures through a callback, which lets a
 * fixed-width function stand in for a font. Placement is plain arithmetic on sizes and a point.
 */
#include "ui/text_draw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Copies the table into a vector so that it can be compared in one go. An empty slot marks the end
// of the list; a full table has no such slot, so the size bound has to stop the loop.
std::vector<std::string> TableWords() {
    std::vector<std::string> words;
    for (int i = 0; i < kWordTableSize && gWordTable.words[i][0] != '\0'; ++i) {
        // Every slot must stay terminated inside its field.
        EXPECT_NE(std::memchr(gWordTable.words[i], '\0', kWordSize), nullptr);
        words.emplace_back(gWordTable.words[i]);
    }
    return words;
}

// Every character 5 pixels wide with 1 pixel between characters, like the test bitmap font.
int FixedWidth(const char* text, void*) {
    // The last character has no gap after it, hence the minus one: "aaaa" measures 23 and "aaaa
    // bbbb" 53. Empty text needs its own case, as the formula would give -1.
    int n = static_cast<int>(std::strlen(text));
    return n == 0 ? 0 : 6 * n - 1;
}

// Copies just the first count lines, as entries past count are not part of the result.
std::vector<std::string> Lines(const TooltipLines& lines) {
    std::vector<std::string> out;
    for (int i = 0; i < lines.count; ++i) out.emplace_back(lines.lines[i]);
    return out;
}

}  // namespace

// Runs of spaces yield no empty words, and tabs and newlines stay inside a word. A bar is a word
// of its own only when spaces surround it.
TEST(SplitWords, SplitsAtSpacesOnly) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"two  words", {"two", "words"}},
        {"", {}},
        {"   ", {}},
        {"  lead trail  ", {"lead", "trail"}},
        {"tab\tstays new\nline", {"tab\tstays", "new\nline"}},
        {"a | b", {"a", "|", "b"}},
        {"a|b", {"a|b"}},
    };
    for (const Case& c : cases) {
        SplitWords(c.text);
        EXPECT_EQ(TableWords(), c.words) << "text: " << c.text;
        EXPECT_EQ(CountWords(), static_cast<int>(c.words.size())) << "text: " << c.text;
    }
}

TEST(SplitWords, NullTextEmptiesTheTable) {
    SplitWords("one two three");
    SplitWords(nullptr);
    EXPECT_EQ(CountWords(), 0);
}

// Five words followed by two: if the second split left the old third slot in place, the table
// would still read as five words.
TEST(SplitWords, LastSplitWinsAndLeavesNoStaleWords) {
    SplitWords("one two three four five");
    SplitWords("six seven");
    EXPECT_EQ(TableWords(), (std::vector<std::string>{"six", "seven"}));
    EXPECT_EQ(CountWords(), 2);
}

// The remaining 21 characters are thrown away, not carried into the next slot, so "tail" is still
// the second word.
TEST(SplitWords, LongWordIsCutTo39Characters) {
    std::string word(60, 'x');
    SplitWords((word + " tail").c_str());
    EXPECT_EQ(TableWords(), (std::vector<std::string>{std::string(39, 'x'), "tail"}));
}

TEST(SplitWords, WordsPastTheHundredthAreDropped) {
    std::string text;
    for (int i = 0; i < 150; ++i) text += "w" + std::to_string(i) + " ";
    SplitWords(text.c_str());
    std::vector<std::string> words = TableWords();
    ASSERT_EQ(words.size(), 100u);
    EXPECT_EQ(words.front(), "w0");
    EXPECT_EQ(words.back(), "w99");
}

// 1990 spaces leave room for 9 more characters, so the word ends at "i" although it is well under
// the 39-character limit.
TEST(SplitWords, OnlyThe1999FirstCharactersAreRead) {
    std::string text(1990, ' ');
    text += "abcdefghijklmnop";
    SplitWords(text.c_str());
    EXPECT_EQ(TableWords(), (std::vector<std::string>{"abcdefghi"}));
}

TEST(TooltipPlacement, BoxAndTextPositions) {
    struct Case {
        int textWidth, x, y;
        TooltipBox expected;
    };
    // The box is the text plus 8, at least 26 wide, with its top 14 above the point and the text 2
    // below that. Half widths round up: for 101 at x 320 the left edge is 320 - 51 = 269. Text is
    // centred in a box held at the minimum: for 10 at x 300, the left edge is 295 and the text
    // starts at 295 + 13 - 5 = 303.
    const Case cases[] = {
        // The right clamp uses the text width: the box overhangs to x = 646.
        {100, 639, 20, {539, 6, 108, 543, 8}},
        {101, 639, 20, {538, 6, 109, 542, 8}},
        {100, 0, 20, {0, 6, 108, 4, 8}},
        {101, 320, 100, {269, 86, 109, 273, 88}},
        // Raised to y = 14: box top 0.
        {10, 300, 5, {295, 0, 26, 303, 2}},
        {18, 300, 14, {291, 0, 26, 295, 2}},
        {19, 300, 14, {290, 0, 27, 294, 2}},
        {0, 300, 30, {300, 16, 26, 313, 18}},
    };
    for (const Case& c : cases) {
        TooltipBox box = PlaceTooltip(c.textWidth, c.x, c.y);
        SCOPED_TRACE("t=" + std::to_string(c.textWidth) + " x=" + std::to_string(c.x) + " y=" + std::to_string(c.y));
        EXPECT_EQ(box.left, c.expected.left);
        EXPECT_EQ(box.top, c.expected.top);
        EXPECT_EQ(box.width, c.expected.width);
        EXPECT_EQ(box.textX, c.expected.textX);
        EXPECT_EQ(box.textY, c.expected.textY);
    }
}

TEST(TooltipLines, BreaksAtSeparatorsAndWidth) {
    struct Case {
        const char* text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    // At width 30, "aaaa" (23) fits but "aaaa bbbb" (53) does not, so each word gets its own line.
    // Runs of spaces shrink to one when words are joined. A separator closes the current line but
    // does not open a new one, so "a\n" gives one line and blank text gives none.
    const Case cases[] = {
        {"aaaa bbbb cccc", 30, {"aaaa", "bbbb", "cccc"}},
        {"aa bb cc", 100, {"aa bb cc"}},
        {"a   b", 100, {"a b"}},
        {"first|second\nthird", 200, {"first", "second", "third"}},
        // A separator with no word still closes the line: blank line.
        {"a||b", 100, {"a", "", "b"}},
        {"a\n", 100, {"a"}},
        {"|", 100, {""}},
        // A word alone is never split, whatever its width.
        {"wide-word-alone x", 10, {"wide-word-alone", "x"}},
        {"", 100, {}},
        {"   ", 100, {}},
    };
    for (const Case& c : cases) {
        TooltipLines lines;
        BreakTooltipLines(c.text, c.maxWidth, FixedWidth, nullptr, &lines);
        EXPECT_EQ(Lines(lines), c.lines) << "text: " << c.text;
    }
}

TEST(TooltipLines, NullTextGivesNoLine) {
    TooltipLines lines;
    // A stale count is planted so that the test fails if null text returns before the count is
    // reset.
    lines.count = 5;
    BreakTooltipLines(nullptr, 100, FixedWidth, nullptr, &lines);
    EXPECT_EQ(lines.count, 0);
}

TEST(TooltipLines, TwentyLinesKeepTheFirstSixteen) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += "L" + std::to_string(i) + (i < 19 ? "|" : "");
    TooltipLines lines;
    BreakTooltipLines(text.c_str(), 300, FixedWidth, nullptr, &lines);
    ASSERT_EQ(lines.count, 16);
    EXPECT_STREQ(lines.lines[0], "L0");
    EXPECT_STREQ(lines.lines[15], "L15");
}

TEST(TooltipLines, WrapClosingTheSixteenthLineDropsTheRest) {
    std::string text;
    for (int i = 0; i < 15; ++i) text += "x|";
    text += "a b c";
    TooltipLines lines;
    BreakTooltipLines(text.c_str(), 5, FixedWidth, nullptr, &lines);
    ASSERT_EQ(lines.count, 16);
    EXPECT_STREQ(lines.lines[15], "a");
}

// A line holds 159 characters plus its terminator, and a single word has the same limit. The huge
// width keeps wrapping out of the way, so only the cuts act: 150 + 1 + 8 = 159 in the second case.
TEST(TooltipLines, LongWordsAndLinesAreCut) {
    std::string word(200, 'w');
    TooltipLines lines;
    BreakTooltipLines(word.c_str(), 100000, FixedWidth, nullptr, &lines);
    ASSERT_EQ(lines.count, 1);
    EXPECT_EQ(std::string(lines.lines[0]), std::string(159, 'w'));

    // A line of 150 characters and a fitting word of 20: the joined line keeps 159 characters.
    std::string text = std::string(150, 'a') + " " + std::string(20, 'b');
    BreakTooltipLines(text.c_str(), 100000, FixedWidth, nullptr, &lines);
    ASSERT_EQ(lines.count, 1);
    EXPECT_EQ(std::string(lines.lines[0]), std::string(150, 'a') + " " + std::string(8, 'b'));

    // The largest candidate (159 + 1 + 159) is measured whole.
    text = std::string(170, 'a') + " " + std::string(170, 'b');
    BreakTooltipLines(text.c_str(), 100000, FixedWidth, nullptr, &lines);
    ASSERT_EQ(lines.count, 1);
    EXPECT_EQ(std::strlen(lines.lines[0]), 159u);
}

TEST(MultilineTooltipPlacement, BoxPositions) {
    struct Case {
        int widest, lines, lineHeight, x, y, caps;
        MultilineTooltipBox expected;
    };
    // The width is the widest line plus 10, or the caps if larger, and the height is lines *
    // lineHeight + 4. For two lines of 9 at y 200 the top is 200 - 18 - 5 = 177. The left edge is
    // x minus half the width rounded down (101 gives 50), then kept within 0 and 640 - width: at x
    // 630 a box of 100 starts at 540.
    const Case cases[] = {
        {50, 2, 9, 300, 200, 10, {270, 177, 60, 22}},
        // Near the top: below the point by 22 pixels.
        {50, 2, 9, 300, 10, 10, {270, 32, 60, 22}},
        // Past the bottom: pushed up so that the last row is 359.
        {50, 2, 9, 300, 400, 10, {270, 338, 60, 22}},
        // The caps set the least width.
        {5, 1, 9, 300, 200, 40, {280, 186, 40, 13}},
        {90, 1, 9, 2, 200, 10, {0, 186, 100, 13}},
        {90, 1, 9, 630, 200, 10, {540, 186, 100, 13}},
        {91, 1, 9, 100, 200, 10, {50, 186, 101, 13}},
    };
    for (const Case& c : cases) {
        MultilineTooltipBox box = PlaceMultilineTooltip(c.widest, c.lines, c.lineHeight, c.x, c.y, c.caps);
        SCOPED_TRACE("x=" + std::to_string(c.x) + " y=" + std::to_string(c.y));
        EXPECT_EQ(box.left, c.expected.left);
        EXPECT_EQ(box.top, c.expected.top);
        EXPECT_EQ(box.width, c.expected.width);
        EXPECT_EQ(box.height, c.expected.height);
    }
}
