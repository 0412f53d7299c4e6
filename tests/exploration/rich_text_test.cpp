// Segments, visible characters and the rich-text layout, measured with the fixed-width glyph font.
#include "exploration/rich_text.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/message_window_fixture.h"

namespace {

// The count is the number of bars plus one, so two bars alone give three empty segments. Null and
// empty text are the exception and give 0 rather than 1.
TEST(TextSegments, CountsBarsAndNothingForEmpty) {
    EXPECT_EQ(CountTextSegments(nullptr), 0);
    EXPECT_EQ(CountTextSegments(""), 0);
    EXPECT_EQ(CountTextSegments("No bar"), 1);
    EXPECT_EQ(CountTextSegments("A|B"), 2);
    EXPECT_EQ(CountTextSegments("||"), 3);
}

// An index outside the text, negative ones included, gives an empty string, as does null text. The
// size includes the terminator: with size 4, "abcdef" becomes "abc", and size 1 leaves room for
// the terminator alone.
TEST(TextSegments, CopiesTrimmedSegmentOrEmpty) {
    struct Case {
        const char* text;
        int index;
        int size;
        const char* expected;
    };
    const Case cases[] = {
        {"Intro|Page A|Page B", 1, 64, "Page A"},
        {"Intro|Page A|Page B", 2, 64, "Page B"},
        {"Intro|  spaced words   |x", 1, 64, "spaced words"},
        {"Intro|     |x", 1, 64, ""},
        {"A|B", 2, 64, ""},
        {"A|B", -1, 64, ""},
        {nullptr, 0, 64, ""},
        {"Intro|abcdef", 1, 4, "abc"},
        {"Intro|abcdef", 1, 1, ""},
    };
    for (const Case& c : cases) {
        char buffer[64];
        // Filled with letters so that a missing terminator shows up in the comparison.
        std::memset(buffer, 'x', sizeof buffer);
        CopyTextSegment(c.text, c.index, buffer, c.size);
        EXPECT_STREQ(buffer, c.expected) << (c.text ? c.text : "(null)") << " #" << c.index;
    }
}

TEST(TextSegments, LongPageIsCutAt4095Characters) {
    std::string text = "Intro|" + std::string(5000, 'w');
    // The bytes past the page size are not zero, so the string ends at 4095 only if the copy
    // writes its terminator inside the page.
    std::vector<char> buffer(kDocumentPageSize + 8, 'x');
    CopyTextSegment(text.c_str(), 1, buffer.data(), kDocumentPageSize);
    EXPECT_EQ(std::strlen(buffer.data()), 4095u);
}

// Spaces count, tags do not, and a line break adds nothing. From a "<" that is never closed the
// rest is left out, so only the first two characters of that row count.
TEST(RichTextChars, CountsOutsideTagsAndHidesUnclosedRest) {
    EXPECT_EQ(CountRichTextChars("ab cd"), 5);
    EXPECT_EQ(CountRichTextChars("<b>ab</b><br>c"), 3);
    EXPECT_EQ(CountRichTextChars("ab<i>cd"), 4);
    EXPECT_EQ(CountRichTextChars("ab<never closed"), 2);
    EXPECT_EQ(CountRichTextChars(""), 0);
    EXPECT_EQ(CountRichTextChars(nullptr), 0);
}

class RichTextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { font_ = MakeGlyphFont(false); }
    // The arrays of the font belong to the test and are freed here after each one.
    void TearDown() override {
        delete[] font_.recs;
        delete[] font_.glyphs;
    }

    // Runs the layout and gathers the glyphs in the order they are emitted. The callback is a
    // plain function without captures, so the vector reaches it through the context pointer. Pass
    // out to get the layout's totals as well.
    std::vector<RichTextGlyph> Lay(const char* text, RichTextBox box, float progress, RichTextLayout* out = nullptr) {
        std::vector<RichTextGlyph> glyphs;
        const RichTextLayout layout = LayoutRichText(
            text, box, 7, 1, 255, progress, MeasureWithFont, &font_,
            [](void* c, const RichTextGlyph& g) { static_cast<std::vector<RichTextGlyph>*>(c)->push_back(g); },
            &glyphs);
        if (out) *out = layout;
        return glyphs;
    }

    // Spaces emit no glyph, so "ab cd" comes back as "abcd".
    static std::string Letters(const std::vector<RichTextGlyph>& glyphs) {
        std::string s;
        for (const RichTextGlyph& g : glyphs) s += g.character;
        return s;
    }

    Font font_{};
};

// Letters advance 5 + 1, a space 3 + 1; line height 9.
TEST_F(RichTextLayoutTest, WrapsWordsBreaksLinesAndKeepsLongFirstWord) {
    const auto glyphs = Lay("ab cd<br>e", RichTextBox{10, 20, 26, 100}, 1.0f);
    ASSERT_EQ(Letters(glyphs), "abcde");
    // "cd" starts at 10 + 12 + 4 = 26 and would end past 36: it goes to the next line.
    EXPECT_EQ(glyphs[0].x, 10);
    EXPECT_EQ(glyphs[1].x, 16);
    EXPECT_EQ(glyphs[2].x, 10);
    // One line below the top: 20 + 9. After the break, "e" is on the third line at 20 + 18 = 38.
    EXPECT_EQ(glyphs[2].y, 29);
    EXPECT_EQ(glyphs[4].x, 10);
    EXPECT_EQ(glyphs[4].y, 38);
    // A word wider than the box at a line's start stays whole on its line.
    const auto wide = Lay("abcdefgh", RichTextBox{0, 0, 12, 100}, 1.0f);
    ASSERT_EQ(wide.size(), 8u);
    EXPECT_EQ(wide[7].y, 0);
    // Seven letters of 6 come before it, 42 in all, far past the box width of 12.
    EXPECT_EQ(wide[7].x, 42);
    // Two breaks in a row leave an empty line.
    const auto twice = Lay("a<br><br>b", RichTextBox{0, 0, 100, 100}, 1.0f);
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[1].y, 18);
}

TEST_F(RichTextLayoutTest, StopsAtTheBoxBottom) {
    RichTextLayout layout{};
    // "aa" takes 12, exactly the box width, so each word gets its own line, at y 0, 9 and 18. The
    // fourth would run from 27 to 36.
    const auto glyphs = Lay("aa bb cc dd ee", RichTextBox{0, 0, 12, 27}, 1.0f, &layout);
    // Three lines of 9 fit in 27; the fourth would pass the bottom.
    EXPECT_EQ(Letters(glyphs), "aabbcc");
    EXPECT_EQ(layout.stopped, 1);
    for (const RichTextGlyph& g : glyphs) EXPECT_LE(g.y + 9, 27);
}

// Bold adds 1 to each letter's advance, so "ab" ends at 14. The unclosed italic and underline tags
// change no advance: "d" follows "c" by the usual 6.
TEST_F(RichTextLayoutTest, BoldWidensAndTagsAreHidden) {
    const auto glyphs = Lay("<b>ab</b> <i>c<u>d", RichTextBox{0, 0, 200, 50}, 1.0f);
    ASSERT_EQ(Letters(glyphs), "abcd");
    EXPECT_EQ(glyphs[0].bold, 1);
    EXPECT_EQ(glyphs[1].x, 7);  // 5 + spacing 1 + bold 1
    EXPECT_EQ(glyphs[2].bold, 0);
    EXPECT_EQ(glyphs[2].x, 18);  // 14 + the space's 4
    EXPECT_EQ(glyphs[3].x, 24);
    EXPECT_EQ(Letters(Lay("ab<cd", RichTextBox{0, 0, 200, 50}, 1.0f)), "ab");
}

TEST_F(RichTextLayoutTest, RevealAtProgressZeroFadesTheFirstThirtyPercent) {
    RichTextLayout layout{};
    const auto glyphs = Lay("abcdefghij", RichTextBox{0, 0, 200, 50}, 0.0f, &layout);
    EXPECT_EQ(layout.visibleCount, 10);
    // Positions 0, 1, 2 show with falling alpha: 255, 170, 85; the rest are hidden.
    ASSERT_EQ(glyphs.size(), 3u);
    // Thirty percent of ten characters is three, and each step takes a third of 255 off the alpha.
    EXPECT_EQ(glyphs[0].alpha, 255);
    EXPECT_GT(glyphs[0].alpha, glyphs[1].alpha);
    EXPECT_GT(glyphs[1].alpha, glyphs[2].alpha);
    EXPECT_EQ(glyphs[2].character, 'c');
    // The hidden characters still advance the pen and the count.
    EXPECT_EQ(layout.drawnCount, 10);
    // At full progress nothing is hidden and the fade is gone.
    const auto all = Lay("abcdefghij", RichTextBox{0, 0, 200, 50}, 1.0f);
    ASSERT_EQ(all.size(), 10u);
    for (const RichTextGlyph& g : all) EXPECT_EQ(g.alpha, 255);
}

// The 256th letter must follow the 255th by a normal advance of 6, with no space or line break
// where the word is split. The box is far wider than the 1800 needed, so wrapping cannot
// interfere.
TEST_F(RichTextLayoutTest, WordOver255CharactersGoesOnWithoutSpace) {
    const std::string text(300, 'w');
    const auto glyphs = Lay(text.c_str(), RichTextBox{0, 0, 20000, 50}, 1.0f);
    ASSERT_EQ(glyphs.size(), 300u);
    EXPECT_EQ(glyphs[255].x - glyphs[254].x, 6);
    EXPECT_EQ(glyphs[255].y, 0);
}

TEST_F(RichTextLayoutTest, NothingForEmptyOrTagOnlyText) {
    EXPECT_TRUE(Lay("", RichTextBox{0, 0, 100, 100}, 1.0f).empty());
    EXPECT_TRUE(Lay("<b></b>", RichTextBox{0, 0, 100, 100}, 1.0f).empty());
}

}  // namespace
