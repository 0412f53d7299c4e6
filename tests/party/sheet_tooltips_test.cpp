// Sheet tooltips: what lies under the pointer, the hover delay and the texts.
#include "party/sheet_tooltips.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "party/creation_sheet.h"
#include "party/party.h"
#include "ui/message_window_fixture.h"
#include "ui/text_draw.h"

namespace {

// Follows a sheet tooltip from the pointer to the finished lines. A pointer position and a page
// map to a key and a drawing point, the key must stay the same for 60 calls before the tooltip
// shows, and the same key then selects the text that is broken into lines. Keys 0 to 4 are
// resistances, 10 to 17 attributes and 100 * page + row the skills, with -1 for nothing. The
// mapping, the delay and the texts share this numbering, so a change to it touches them all.
TEST(SheetTooltips, MappingBandsAndEdges) {
    struct Case {
        int px, py, page, key, x, y;
    };
    // Skill rows are 14 pixels high from py 201. For py 340, (340 - 201) / 14 is 9, so page 1
    // gives key 109 at y 201 + 9 * 14 = 327. Page 4 has 7 rows and so ends at py 298. Attribute
    // bands are 12 pixels high but 14 apart, which leaves py 61 and 62 without a hit.
    const Case cases[] = {
        // Resistances: py 112..131, 20-pixel columns from px 107, 157, ...
        {107, 112, 1, 0, 117, 112}, {126, 131, 1, 0, 117, 112}, {106, 120, 1, -1, 0, 0},
        {127, 120, 1, -1, 0, 0},    {110, 111, 1, -1, 0, 0},     {110, 132, 1, -1, 0, 0},
        {157, 120, 1, 1, 167, 112}, {226, 120, 1, 2, 217, 112},  {257, 120, 1, 3, 267, 112},
        {326, 120, 1, 4, 317, 112}, {327, 120, 1, -1, 0, 0},
        // Attributes: 12-pixel text bands of rows 51, 65, 79.
        {125, 49, 1, 10 + ATTR_STRENGTH, 160, 51},   {190, 60, 1, 10 + ATTR_STRENGTH, 160, 51},
        {150, 61, 1, -1, 0, 0},                      {150, 62, 1, -1, 0, 0},
        {150, 63, 1, 10 + ATTR_ACCURACY, 160, 65},   {207, 50, 1, 10 + ATTR_DEXTERITY, 242, 51},
        {272, 70, 1, 10 + ATTR_VITALITY, 242, 65},   {289, 50, 1, 10 + ATTR_SPEED, 324, 51},
        {354, 66, 1, 10 + ATTR_CHARISMA, 324, 65},   {300, 80, 1, -1, 0, 0},
        {124, 50, 1, -1, 0, 0},                      {191, 50, 1, -1, 0, 0},
        {130, 80, 1, 10 + ATTR_INTELLIGENCE, 160, 79}, {210, 88, 1, 10 + ATTR_STUDY_DEVOTION, 242, 79},
        {210, 89, 1, -1, 0, 0},
        // Skills: py above 200, px 22..223, rows below the page's count.
        {22, 201, 1, 100, 26, 201},  {223, 214, 1, 100, 26, 201}, {100, 215, 1, 101, 26, 215},
        {21, 210, 1, -1, 0, 0},      {224, 210, 1, -1, 0, 0},     {100, 200, 1, -1, 0, 0},
        {100, 340, 1, 109, 26, 327}, {100, 299, 4, -1, 0, 0},     {100, 298, 4, 406, 26, 285},
        {100, 313, 2, -1, 0, 0},     {100, 312, 2, 207, 26, 299}, {100, 330, 3, 309, 26, 327},
        {100, 250, 0, -1, 0, 0},     {400, 250, 1, -1, 0, 0},     {50, 150, 1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        const SheetTooltipHit hit = MapSheetTooltip(c.px, c.py, c.page);
        EXPECT_EQ(hit.key, c.key) << c.px << "," << c.py << " page " << c.page;
        // The zeros beside a key of -1 are only fillers, so the drawing point is compared on hits
        // alone.
        if (c.key >= 0 && hit.key == c.key) {
            EXPECT_EQ(hit.x, c.x) << c.px << "," << c.py;
            EXPECT_EQ(hit.y, c.y) << c.px << "," << c.py;
        }
    }
}

TEST(SheetTooltips, HoverDelayFromTheSixtiethCall) {
    int32_t key = -1, counter = 0;
    // The first call already counts for the new key, so calls 1 to 59 say no and the sixtieth says
    // yes.
    for (int i = 1; i <= 59; ++i) ASSERT_FALSE(StepHoverDelay(key, counter, 3)) << i;
    EXPECT_TRUE(StepHoverDelay(key, counter, 3));
    EXPECT_EQ(counter, 60);
    // Stays true without counting further.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(StepHoverDelay(key, counter, 3));
    EXPECT_EQ(counter, 60);
    // Another key starts over.
    EXPECT_FALSE(StepHoverDelay(key, counter, 12));
    EXPECT_EQ(key, 12);
    EXPECT_EQ(counter, 1);
    // The sheet's own counter is the same rule.
    ResetSheetUiState();
    // This counter lives in the sheet's own state, hence the reset before it, and the one after it
    // so that no later test starts with a half-counted key.
    for (int i = 1; i <= 59; ++i) ASSERT_FALSE(UpdateHoldCounter(101));
    EXPECT_TRUE(UpdateHoldCounter(101));
    EXPECT_FALSE(UpdateHoldCounter(102));
    ResetSheetUiState();
}

TEST(SheetTooltips, EveryKeyHasATextAndSlovenianFallsBack) {
    const int counts[4] = {10, 8, 10, 7};
    int total = 0;
    auto check = [&total](int key) {
        const char* english = GetSheetTooltipText(key, LANGUAGE_ENGLISH);
        // An ASSERT inside the lambda leaves only the lambda. The loops go on with the next key,
        // and the total below comes out short.
        ASSERT_NE(english, nullptr) << key;
        EXPECT_STREQ(GetSheetTooltipText(key, LANGUAGE_SLOVENIAN), english) << key;
        ++total;
    };
    for (int e = 0; e < 5; ++e) check(e);
    for (int a = 0; a < 8; ++a) check(10 + a);
    for (int page = 1; page <= 4; ++page) {
        for (int row = 0; row < counts[page - 1]; ++row) check(100 * page + row);
    }
    // 5 resistances, 8 attributes and 10 + 8 + 10 + 7 = 35 skill rows.
    EXPECT_EQ(total, 48);
    // These sit just outside the valid ranges: 18 follows the last attribute, 208 the last row of
    // page 2, and 500 would need a fifth page.
    for (int key : {-1, 5, 9, 18, 99, 110, 208, 310, 407, 500}) EXPECT_EQ(GetSheetTooltipText(key, 0), nullptr) << key;
    EXPECT_NE(std::strstr(GetSheetTooltipText(0, 0), "poison.|It also"), nullptr);
    EXPECT_NE(std::strstr(GetSheetTooltipText(109, 0), "Chance to Block"), nullptr);
    EXPECT_NE(std::strstr(GetSheetTooltipText(406, 0), "Higher Magic allows"), nullptr);
}

// Measures for BreakTooltipLines, which hands the font back as an untyped pointer. The cast drops
// the fraction, so a width of 90.9 counts as 90.
int MeasureWithFont(const char* text, void* font) {
    return static_cast<int>(MeasureTextEx(*static_cast<Font*>(font), text, 7.0f, 1.0f).x);
}

// Counts runs of characters between blanks and bars, so "poison.|It also" has three words.
// Treating the bar as a gap makes the raw text comparable with the joined lines.
int CountWords(const std::string& text) {
    int words = 0;
    bool inWord = false;
    for (char c : text) {
        const bool letter = c != ' ' && c != '|';
        if (letter && !inWord) ++words;
        inWord = letter;
    }
    return words;
}

TEST(SheetTooltips, EveryTextFitsTheTooltipLines) {
    Font font = MakeGlyphFont(false);
    const int counts[4] = {10, 8, 10, 7};
    std::vector<int> keys = {0, 1, 2, 3, 4};
    for (int a = 0; a < 8; ++a) keys.push_back(10 + a);
    for (int page = 1; page <= 4; ++page) {
        for (int row = 0; row < counts[page - 1]; ++row) keys.push_back(100 * page + row);
    }
    for (int key : keys) {
        const char* text = GetSheetTooltipText(key, LANGUAGE_ENGLISH);
        ASSERT_NE(text, nullptr);
        TooltipLines lines;
        BreakTooltipLines(text, kSheetTooltipWidth, MeasureWithFont, &font, &lines);
        std::string joined;
        for (int i = 0; i < lines.count; ++i) {
            joined += lines.lines[i];
            // Without this blank the last word of one line and the first of the next would merge,
            // and the count would be too low.
            joined += ' ';
            EXPECT_LE(MeasureWithFont(lines.lines[i], &font), kSheetTooltipWidth) << key;
        }
        EXPECT_LE(lines.count, kTooltipMaxLines) << key;
        // The line limit alone would also pass if the end of a long text were cut off; equal word
        // counts show that nothing was dropped.
        EXPECT_EQ(CountWords(joined), CountWords(text)) << key << ": words lost";
    }
    // The arrays are released here with delete[] and not through raylib's UnloadFont, which uses
    // raylib's own allocator.
    delete[] font.recs;
    delete[] font.glyphs;
}

}  // namespace
