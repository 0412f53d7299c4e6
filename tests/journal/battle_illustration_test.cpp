// The battle icons page and the indented text block it wraps long names with.
#include "journal/battle_illustration.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "journal/indented_text.h"
#include "party/battle_orders.h"

namespace {

// Six pixels a character, like a narrow bitmap font.
int SixPerChar(const char* text, void*) { return 6 * static_cast<int>(std::strlen(text)); }

// Calls NextIndentedLine until it reports no more text, with the pointer it advances carrying the
// position from one call to the next. The number of lines gathered so far selects the indent,
// which is taken off that line's width; lines beyond the end of the list get the full width.
std::vector<std::string> Lines(const char* text, int width, const std::vector<int>& indents = {}) {
    std::vector<std::string> lines;
    char line[kIndentedLineSize];
    const char* at = text;
    while (NextIndentedLine(&at, width - (lines.size() < indents.size() ? indents[lines.size()] : 0), SixPerChar,
                            nullptr, line)) {
        lines.emplace_back(line);
    }
    return lines;
}

TEST(BattleIllustration, OrdersShowInDisplayOrderThreeToARow) {
    const char* expected[13] = {"Normal Attack", "Defend & Counter", "Cast Spell", "Use Item / Switch Equipment",
                                "Shoot", "Throw", "Go Berserk!", "Punch", "Kick", "Hide", "Play Instrument",
                                "Fortify", "Jester's Wardance"};
    for (int i = 0; i < 13; ++i) EXPECT_STREQ(kBattleOrderNames[kBattleIllustrationOrder[i]][0], expected[i]);
    // Index 12 falls in row 4, column 0 of a three-column layout, so its icon sits at y 33 * 4 +
    // 14 = 146.
    const BattleIllustrationCell last = GetBattleIllustrationCell(12);
    EXPECT_EQ(last.iconX, 0) << "the last row holds only the wardance, in the first column";
    EXPECT_EQ(last.iconY, 33 * 4 + 14);
    // Index 5 is row 1, column 2: y is 33 + 14 = 47, and the name starts 36 pixels right of the
    // icon.
    const BattleIllustrationCell fifth = GetBattleIllustrationCell(5);
    EXPECT_EQ(fifth.iconX, 252);
    EXPECT_EQ(fifth.nameX, 288);
    EXPECT_EQ(fifth.iconY, 47);
}

TEST(BattleIllustration, NoIconSheetMeansNoIllustration) {
    // Starting from -1 shows that the call itself writes the zeros.
    int32_t width = -1, height = -1;
    BattleIllustrationArea(&width, &height);  // the in-game pictures are not loaded here
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST(IndentedText, LinesKeepWithinTheirWidthAndTakeAtLeastOneWord) {
    // At six pixels a character, 90 pixels hold 15. "Use Item /" takes 10, but adding "Switch"
    // would make 17, and "Switch Equipment" needs 16, so each break comes one word earlier.
    EXPECT_EQ(Lines("Use Item / Switch Equipment", 90),
              (std::vector<std::string>{"Use Item /", "Switch", "Equipment"}));
    EXPECT_EQ(Lines("Kick", 90), (std::vector<std::string>{"Kick"}));
    EXPECT_EQ(Lines("  Averyveryverylongword fits", 30), (std::vector<std::string>{"Averyveryverylongword", "fits"}))
        << "a word wider than the line still takes the line";
    EXPECT_EQ(Lines("aa bb cc dd ee", 36, {0, 0, 18}), (std::vector<std::string>{"aa bb", "cc dd", "ee"}));
    // The second line has 36 - 18 = 18 pixels, room for three characters, so "cc" stands alone;
    // the third line is back to the full 36.
    EXPECT_EQ(Lines("aa bb cc dd ee ff", 36, {0, 18}), (std::vector<std::string>{"aa bb", "cc", "dd ee", "ff"}))
        << "the second line is narrower by its indent";
    EXPECT_TRUE(Lines("   ", 90).empty());
}

TEST(IndentedText, ALineHoldsAtMost255Characters) {
    // The word is 3,600 pixels wide and fits the width easily, so only the character limit splits
    // it: 255 + 255 + 90 = 600.
    const std::string word(600, 'x');
    const std::vector<std::string> lines = Lines(word.c_str(), 100000);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 255u);
    EXPECT_EQ(lines[1].size(), 255u);
    EXPECT_EQ(lines[2].size(), 90u);
}

}  // namespace
