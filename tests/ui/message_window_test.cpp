// Message window texts: bold measuring, wrapping and the layout of the box, without a window.
#include "ui/message_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "assets/fonts.h"
#include "core/settings.h"
#include "message_window_fixture.h"

namespace {

// Lays out message window texts with the fixture's fonts and no real window. A test either calls
// Wrap, which runs only the line breaking, or Open, which runs the whole layout, and then reads
// the results from the window's fields. Both overwrite the earlier lines, so Line must be called
// before the next one. Fonts and settings are global and are put back around each test.
class MessageWindowText : public ::testing::Test {
protected:
    void SetUp() override {
        InstallGlyphFonts(false);
        gSettings = Settings{};
        window = std::make_unique<MessageWindow>();
        InitMessageWindow(window.get());
    }
    void TearDown() override {
        FreeMessageWindow(window.get());
        ClearGlyphFonts();
        gSettings = Settings{};
    }

    // The body alone, wrapped at width with the 5x7 slot as body font.
    int Wrap(const std::string& body, int width) {
        std::snprintf(window->body, sizeof window->body, "%s", body.c_str());
        window->bodyFont = &gFonts[FONT_5X7];
        return WrapMessageWindowBody(window.get(), width);
    }

    // Lines are not stored as strings but as byte offsets and lengths into body, so a line may
    // still contain its bold markers.
    std::string Line(int j) const {
        return std::string(window->body + window->lineStarts[j], static_cast<size_t>(window->lineLengths[j]));
    }

    // A maximum of 0 means that the caller sets no limit. Empty title and caption by default leave
    // the size of the box to the body.
    void Open(const std::string& body, int centreX = 320, int centreY = 180, int maxWidth = 0, int maxHeight = 0,
              const char* title = "", const char* caption = "") {
        OpenMessageWindow(window.get(), title, caption, body.c_str(), 7, centreX, centreY, maxWidth, maxHeight);
    }

    std::unique_ptr<MessageWindow> window;
};

// Puts the separator between words only, so 45 words joined by "|" contain 44 breaks and no empty
// last line.
std::string Repeat(const std::string& word, int n, const std::string& separator = " ") {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? separator : "") + word;
    return out;
}

}  // namespace

TEST_F(MessageWindowText, StyledWidthAddsOnePixelPerBoldGlyphAndHidesMarkers) {
    const Font& font = gFonts[FONT_5X7];
    struct Case {
        const char* text;
        int length;  // -1: whole text
        // The bold state carried over from the text before. In "ab**cd" it makes a and b bold and
        // the marker switches it off, so only 2 pixels are added.
        bool startsBold;
        int width;
    };
    const Case cases[] = {
        {"abc", -1, false, FixtureWidth(3, 0)},
        {"**abc**", -1, false, FixtureWidth(3, 0) + 3},
        {"a **bc** d", -1, false, FixtureWidth(4, 2) + 2},
        {"ab", -1, true, FixtureWidth(2, 0) + 2},
        {"ab**cd", -1, true, FixtureWidth(4, 0) + 2},
        {"abc**", -1, false, FixtureWidth(3, 0)},   // a closing marker at the end leaves no trace
        {"** **", -1, false, 3},                     // a bold space is not widened
        {"abcdef", 3, false, FixtureWidth(3, 0)},
        {"**abcdef", 4, false, FixtureWidth(2, 0) + 2},
        {"~", -1, false, 7},                         // advance 0: the rectangle width
        {"**~~**", -1, false, 7 + 1 + 7 + 2},
        {"", -1, false, 0},
    };
    // Lengths are bytes and include the markers: 4 bytes of "**abcdef" are the marker and "ab", 11
    // + 2 = 13 pixels. The pair of "~" gives 7 + 1 + 7, plus one for each bold glyph, 17.
    for (const Case& c : cases) {
        const int length = c.length < 0 ? static_cast<int>(std::strlen(c.text)) : c.length;
        EXPECT_EQ(MeasureStyledText(font, c.text, length, c.startsBold), c.width) << c.text;
    }
}

TEST_F(MessageWindowText, BoldStateCountsWholeMarkersLeftToRight) {
    struct Case {
        const char* text;
        int length;
        bool bold;
    };
    // Stars are taken in pairs from the left, and each pair flips the state. In "***a" the first
    // two switch bold on and the third is an ordinary character; "****" flips twice and ends
    // plain.
    const Case cases[] = {
        {"**a", 2, true},  {"**a**", 5, false}, {"***a", 4, true},  // a marker's second star starts nothing
        {"****", 4, false}, {"a*", 2, false},    {"**", 1, false},    // half a marker is not one
        {"**ab", 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsBoldAt(c.text, c.length), c.bold) << c.text << " " << c.length;
}

TEST_F(MessageWindowText, PrefixWidthTakesBytesAndCapsAt1023) {
    const Font& font = gFonts[FONT_5X7];
    // A length of -1 takes the whole text, and one past the end stops at the end of the string.
    EXPECT_EQ(MeasureTextPrefix(font, "abcdef", 2), FixtureWidth(2, 0));
    EXPECT_EQ(MeasureTextPrefix(font, "abc", -1), FixtureWidth(3, 0));
    EXPECT_EQ(MeasureTextPrefix(font, "abc", 99), FixtureWidth(3, 0));
    const std::string huge(3000, 'a');
    EXPECT_EQ(MeasureTextPrefix(font, huge.c_str(), -1), FixtureWidth(1023, 0));
}

TEST_F(MessageWindowText, WrapsWordsAtTheWidthAndCountsVisibleGlyphs) {
    // Ten words of four letters: n words take 28n - 5 pixels.
    const int widest = Wrap(Repeat("abcd", 10), 28 * 4 - 5);
    ASSERT_EQ(window->lineCount, 3);
    EXPECT_EQ(Line(0), "abcd abcd abcd abcd");
    EXPECT_EQ(Line(1), "abcd abcd abcd abcd");
    EXPECT_EQ(Line(2), "abcd abcd");
    EXPECT_EQ(widest, 28 * 4 - 5);
    // A full line has 16 letters and 3 spaces, the last one 8 letters and 1 space. The two spaces
    // at which the text was broken belong to no line and are not counted.
    EXPECT_EQ(window->glyphCount, 19 + 19 + 9);

    // Stray continuation bytes are drawn as one glyph each, so they count as one each.
    Wrap("ab" "\x80\x80\x80\x80\x80\x80\x80\x80" "cd", 600);
    EXPECT_EQ(window->glyphCount, 12);

    // One pixel less and the fourth word goes.
    Wrap(Repeat("abcd", 10), 28 * 4 - 6);
    EXPECT_EQ(window->lineCount, 4);
    EXPECT_EQ(Line(0), "abcd abcd abcd");
}

TEST_F(MessageWindowText, WordWiderThanTheWidthStandsAloneUnsplit) {
    // 30 letters take 179 pixels against a limit of 60. The word gets a line to itself, and normal
    // wrapping goes on after it.
    const std::string longWord(30, 'w');
    Wrap("ab " + longWord + " cd ef", 60);
    ASSERT_EQ(window->lineCount, 3);
    EXPECT_EQ(Line(0), "ab");
    EXPECT_EQ(Line(1), longWord);
    EXPECT_EQ(Line(2), "cd ef");
}

TEST_F(MessageWindowText, ForcedBreaksSpacesAndTheFortyLineCap) {
    struct Case {
        std::string body;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ab\ncd|ef", {"ab", "cd", "ef"}},
        {"ab||cd", {"ab", "", "cd"}},
        {"   ab cd", {"ab cd"}},
        {"     ", {}},
        {"", {}},
        // The word before a "|" is still tested for fit.
        {"aaaa bbbb|cc", {"aaaa", "bbbb", "cc"}},
    };
    for (const Case& c : cases) {
        // 28 pixels: enough for "ab cd" at 27 or one word of four letters at 23, but not for "aaaa
        // bbbb" at 51.
        Wrap(c.body, FixtureWidth(4, 0) + 5);
        ASSERT_EQ(window->lineCount, static_cast<int>(c.lines.size())) << c.body;
        for (size_t j = 0; j < c.lines.size(); ++j) EXPECT_EQ(Line(static_cast<int>(j)), c.lines[j]) << c.body;
    }

    // 45 forced lines against the cap: the last five are dropped, and their glyphs are left out of
    // the count as well.
    Wrap(Repeat("ab", 45, "|"), 200);
    EXPECT_EQ(window->lineCount, 40);
    EXPECT_EQ(window->glyphCount, 80);
    EXPECT_EQ(Line(39), "ab");
}

TEST_F(MessageWindowText, BoldCarriesAcrossLinesAndMarkersAreNotGlyphs) {
    // Each line holds one word; only a bold start makes the later lines wider.
    const int widest = Wrap("**abcd efgh ijkl** mnop", FixtureWidth(4, 0) + 2);
    ASSERT_EQ(window->lineCount, 4);
    EXPECT_EQ(Line(1), "efgh");
    EXPECT_EQ(widest, FixtureWidth(4, 0) + 4);
    EXPECT_EQ(window->glyphCount, 16);

    // UTF-8 continuation bytes are not glyphs of their own.
    Wrap("**\xC3\xA9t\xC3\xA9** x", 500);
    // Two accented letters of two bytes each, the t, the space and the x.
    EXPECT_EQ(window->glyphCount, 5);
}

TEST_F(MessageWindowText, LimitOfEachFontSetting) {
    struct Case {
        uint8_t setting;
        int wordsPerLine;  // largest n with 28n - 5 inside 160, 210 or 290
    };
    const Case cases[] = {{0, 5}, {1, 7}, {2, 10}};
    for (const Case& c : cases) {
        gSettings.infoWindowFont = c.setting;
        Open(Repeat("abcd", 30));
        // Division rounded up: 30 words at 5, 7 or 10 a line give 6, 5 or 3 lines.
        EXPECT_EQ(window->lineCount, (30 + c.wordsPerLine - 1) / c.wordsPerLine) << int(c.setting);
        // The box follows the widest line and not the limit: for setting 0 five words take 135
        // pixels, and the box is 175 wide although 160 were allowed for the text.
        EXPECT_EQ(window->width, 28 * c.wordsPerLine - 5 + 40) << int(c.setting);
        EXPECT_EQ(window->lineHeight, 9);
    }
}

TEST_F(MessageWindowText, MaximumHeightWidensInTenPixelSteps) {
    gSettings.infoWindowFont = 2;
    // 100 words: five lines (content height 7 + 43 + 62 = 112) need 20 words a line, 555 pixels.
    // Steps from 290 reach 560 first; a jump to the available 600 would fit 21 words a line.
    Open(Repeat("abcd", 100), 320, 180, 640, 120);
    EXPECT_EQ(window->lineCount, 5);
    // The wrap limit ends at 560, but the box is fitted to the 555 that the lines really take.
    EXPECT_EQ(window->width, 555 + 40);
    EXPECT_EQ(window->height, 112);
    EXPECT_LE(GetMessageWindowContentHeight(window.get()), 120);

    // Without a maximum height the limit stays.
    Open(Repeat("abcd", 100), 320, 180, 640, 0);
    EXPECT_EQ(window->lineCount, 10);
    // A maximum width below the limit narrows the wrap.
    Open(Repeat("abcd", 10), 320, 180, 40 + 28 * 3 - 5, 0);
    EXPECT_EQ(window->lineCount, 4);
}

TEST_F(MessageWindowText, BoxIsKeptFourPixelsInsideTheScreen) {
    struct Case {
        int centreX, centreY;
        int x, y;
    };
    // An empty window is 120 x 70.
    const Case cases[] = {
        {10, 10, 4, 4}, {630, 350, 636 - 120, 356 - 70}, {320, 180, 260, 145}, {-500, 900, 4, 356 - 70},
    };
    for (const Case& c : cases) {
        Open("", c.centreX, c.centreY);
        EXPECT_EQ(window->width, 120);
        EXPECT_EQ(window->height, 70);
        EXPECT_EQ(window->x, c.x) << c.centreX;
        EXPECT_EQ(window->y, c.y) << c.centreY;
    }
}

TEST_F(MessageWindowText, WidthAndHeightRules) {
    gSettings.infoWindowFont = 1;
    // The title needs its width + 52.
    Open("ab", 320, 180, 0, 0, std::string(40, 't').c_str());
    EXPECT_EQ(window->width, FixtureWidth(40, 0) + 52);
    // The caption counts like the text block.
    Open("ab", 320, 180, 0, 0, "", std::string(30, 'c').c_str());
    EXPECT_EQ(window->width, FixtureWidth(30, 0) + 40);
    // At most 632 x 352, and only the lines that fit stay: 352 - 7 - 62 = 283 pixels hold 31 lines of 9.
    Open(std::string(300, 'w') + " " + Repeat("ab", 60, "|"));
    EXPECT_EQ(window->width, 632);
    EXPECT_EQ(window->height, 352);
    // 31 lines take 31 * 9 - 2 = 277 pixels, and one more would need 286. The cut comes after the
    // wrapping, so the glyph count must be taken again for the lines that stay: the long word and
    // 30 lines of two.
    EXPECT_EQ(window->lineCount, 31);
    EXPECT_LE(window->textTop + GetMessageWindowBodyHeight(window.get()), window->y + window->height - 36);
    EXPECT_EQ(window->glyphCount, 300 + 30 * 2);
    // Caption 7 + body 3 lines of 9 - 2 + 62.
    Open("ab|cd|ef");
    // The 62 splits into 26 above the body and 36 below it, which is why textTop adds 26 here and
    // the check above keeps 36 free at the foot.
    EXPECT_EQ(window->height, 7 + 25 + 62);
    EXPECT_EQ(window->textTop, window->y + 7 + 26);
    EXPECT_EQ(window->textLeft, window->x + (window->width - FixtureWidth(2, 0)) / 2);
}

TEST_F(MessageWindowText, CheckboxWidensTheBoxAndSitsAtTheFoot) {
    std::snprintf(window->checkboxLabel, sizeof window->checkboxLabel, "%s", "Skip tutorials");
    // 13 letters and one space, 81 pixels, so the box becomes 81 + 101 + 40 = 222 wide and the
    // body plays no part in it.
    const int label = FixtureWidth(13, 1);
    Open("ab");
    EXPECT_EQ(window->width, label + 101 + 40);
    EXPECT_EQ(window->checkboxHitWidth, label + 39);
    EXPECT_EQ(window->checkboxX, window->x + 20);
    EXPECT_EQ(window->checkboxY, window->y + window->height - 19);
}

TEST_F(MessageWindowText, IllustrationSitsBesideTheBodyBothCentredVertically) {
    // Set before opening, since the layout reserves the room: 60 pixels plus a gap of 8 beside the
    // text.
    window->illustrationWidth = 60;
    window->illustrationHeight = 80;
    Open("abcd|abcd");  // body 2 lines: 16 pixels
    const int block = FixtureWidth(4, 0) + 68;
    EXPECT_EQ(window->width, block + 40);
    // The taller of the two sets the height, here the illustration with 80 against 16. The body is
    // then moved down by half the difference, 32.
    EXPECT_EQ(window->height, 7 + 80 + 62);
    EXPECT_EQ(window->textLeft, window->x + (window->width - block) / 2);
    EXPECT_EQ(window->textTop, window->y + 7 + 26 + (80 - 16) / 2);
    EXPECT_EQ(window->illustrationX, window->textLeft + FixtureWidth(4, 0) + 8);
    EXPECT_EQ(window->illustrationY, window->y + 7 + 26);

    // Without a body the illustration takes no gap.
    Open("");
    // 60 + 40 would give 100, so the smallest width of 120 applies.
    EXPECT_EQ(window->width, 120);
    EXPECT_EQ(window->illustrationX, window->textLeft);
}

TEST_F(MessageWindowText, LongAndNullTextsAreCutOrEmpty) {
    const std::string long2000(2000, 'x');
    OpenMessageWindow(window.get(), long2000.c_str(), long2000.c_str(), long2000.c_str(), 3, 320, 180, 0, 0);
    // One less than the size of each buffer, 96, 64 and 1024, because the terminating zero needs a
    // byte.
    EXPECT_EQ(std::strlen(window->title), 95u);
    EXPECT_EQ(std::strlen(window->caption), 63u);
    EXPECT_EQ(std::strlen(window->body), 1023u);
    EXPECT_EQ(window->value, 3);
    // Null is taken as an empty text: the window still opens, at its smallest width.
    OpenMessageWindow(window.get(), nullptr, nullptr, nullptr, 0, 320, 180, 0, 0);
    EXPECT_EQ(window->lineCount, 0);
    EXPECT_EQ(window->width, 120);
    EXPECT_EQ(window->phase, WINDOW_PHASE_OPENING);
}

TEST_F(MessageWindowText, EmptyFontsNeitherCrashNorMeasure) {
    // Fonts that never loaded: the measuring falls back instead of reading missing glyphs.
    ClearGlyphFonts();
    Open("**bold** text that wraps|and breaks **again");
    // Only a lower bound, because the fallback does not have the fixture's widths and the number
    // of lines depends on them.
    EXPECT_GE(window->lineCount, 1);
    EXPECT_EQ(window->phase, WINDOW_PHASE_OPENING);
    // TearDown clears the fonts itself, so they are put back to the state in which it normally
    // finds them.
    InstallGlyphFonts(false);
}

TEST_F(MessageWindowText, HostileBodiesKeepEveryLineInsideTheText) {
    // Chosen for the edges: UTF-8 sequences cut off before their last byte, runs of stars and
    // breaks, and texts longer than the buffer. Of the 1023 spaces and an "a", only the spaces
    // fit.
    std::vector<std::string> bodies = {
        "abc \xF0",  std::string(600, '*'), std::string(1023, ' ') + "a", std::string(1100, '|'),
        std::string(900, '\xC3'), "**\xE2\x82", "a\n\n\n|*|**|***", std::string(1200, 'w'),
    };
    // A fixed seed makes each run build the same bodies, so a failure can be repeated.
    SetRandomSeed(17);
    for (int i = 0; i < 200; ++i) {
        std::string body(static_cast<size_t>(GetRandomValue(0, 1100)), ' ');
        const char alphabet[] = {'a', ' ', '*', '|', '\n', '\xC3', '\xA9', '\xF0', '~', 'Z'};
        // GetRandomValue includes both ends, so 0 to 9 covers the ten characters. The last index
        // must follow if the alphabet changes.
        for (char& c : body) c = alphabet[GetRandomValue(0, 9)];
        bodies.push_back(body);
    }
    for (const std::string& body : bodies) {
        for (uint8_t setting = 0; setting < 3; ++setting) {
            gSettings.infoWindowFont = setting;
            // Leaves 260 pixels for the text: setting 2 is narrowed from 290, while settings 0 and
            // 1 can be widened up to it when the height is exceeded.
            Open(body, 320, 180, 300, 200);
            // Measured on the window's own copy, because that one may have been cut and the
            // offsets refer to it.
            const int length = static_cast<int>(std::strlen(window->body));
            ASSERT_LE(window->lineCount, kMessageMaxLines);
            int glyphs = 0;
            for (int j = 0; j < window->lineCount; ++j) {
                ASSERT_GE(window->lineStarts[j], 0);
                ASSERT_GE(window->lineLengths[j], 0);
                ASSERT_LE(window->lineStarts[j] + window->lineLengths[j], length);
                if (j > 0) {
                    // Lines must be in order and not overlap. Gaps are allowed, since the spaces
                    // and breaks between lines belong to none.
                    ASSERT_GE(window->lineStarts[j], window->lineStarts[j - 1] + window->lineLengths[j - 1]);
                }
                glyphs += window->lineLengths[j];
            }
            // The sum is in bytes, and a glyph takes at least one, so the count can never be
            // larger; markers and continuation bytes make it smaller.
            EXPECT_LE(window->glyphCount, glyphs);
            EXPECT_LE(window->textTop + GetMessageWindowBodyHeight(window.get()), window->y + window->height);
            EXPECT_GE(window->x, 4);
            EXPECT_LE(window->x + window->width, 636);
            EXPECT_GE(window->y, 4);
            EXPECT_LE(window->y + window->height, 356);
        }
    }
}
