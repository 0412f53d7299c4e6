// The talk window's rules: the on-screen keyboard's walk, the key repeats and the keyword panel's rows.
#include "npc/talk_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "npc/conversation.h"
#include "npc/keyword_panel.h"
#include "npc/npc_encounter.h"
#include "party/party.h"

namespace {

// Checks the talk window's rules without opening it: moves on the pad keyboard, repeat timing for
// held keys, and the layout of keyword chips into rows. The panel tests fill two lists, the
// party's keywords and the suggested ones, which the panel numbers as one sequence with the
// party's first. LayoutKeywordPanel must run after the lists are filled and before any move
// between rows, since the moves rely on the rows it worked out. A fixed-width text measure makes
// the pixel sums exact.
TEST(TalkPadKeyboard, WalksRowsAndTheThreeWideKeys) {
    struct Case {
        int32_t row, column, dRow, dColumn;
        int32_t toRow, toColumn;
    };
    // The last row's keys sit at columns 1, 5 and 8. Going down from row 3, columns 0 to 2 land on
    // 1, 3 to 6 on 5, and 7 to 9 on 8. Sideways moves there jump from key to key, and moves past
    // an edge stay put.
    const Case cases[] = {
        {3, 0, 1, 0, 4, 1},  {3, 2, 1, 0, 4, 1},  {3, 3, 1, 0, 4, 5}, {3, 6, 1, 0, 4, 5},
        {3, 7, 1, 0, 4, 8},  {3, 9, 1, 0, 4, 8},  {4, 8, 1, 0, 4, 8},  // the last row stays
        {4, 1, 0, 1, 4, 5},  {4, 5, 0, 1, 4, 8},  {4, 8, 0, 1, 4, 8},  {4, 5, 0, -1, 4, 1}, {4, 1, 0, -1, 4, 1},
        {4, 5, -1, 0, 3, 5},  // up keeps the column
        {0, 4, -1, 0, 0, 4}, {1, 0, 0, -1, 1, 0}, {1, 9, 0, 1, 1, 9}, {2, 4, 0, 1, 2, 5},
    };
    for (const Case& c : cases) {
        int32_t row = c.row, column = c.column;
        MovePadKeyboard(&row, &column, c.dRow, c.dColumn);
        EXPECT_EQ(row, c.toRow) << c.row << "," << c.column << " by " << c.dRow << "," << c.dColumn;
        EXPECT_EQ(column, c.toColumn) << c.row << "," << c.column << " by " << c.dRow << "," << c.dColumn;
    }
    EXPECT_EQ(PadKeyboardChar(1, 0), 'Q');
    EXPECT_EQ(PadKeyboardChar(3, 8), '\'');
    EXPECT_EQ(PadKeyboardChar(0, 9), '0');
    // The wide keys type no character, so they give 0.
    EXPECT_EQ(PadKeyboardChar(4, 1), 0);
}

// The caller owns the counter, and setting it to 0 starts a new press. Edit keys fire on frames
// 13, 16, 19 and 22; scrolling has the same first delay but then fires every fourth frame, on 13,
// 17 and 21.
TEST(TalkKeyRepeat, EditKeysRepeatAfterThirteenFramesThenEveryThird) {
    int32_t frames = 0;
    std::string fired;
    for (int f = 1; f <= 22; ++f) fired += StepTalkEditRepeat(&frames) ? '1' : '.';
    EXPECT_EQ(fired, "............1..1..1..1");
    frames = 0;
    fired.clear();
    for (int f = 1; f <= 21; ++f) fired += StepTalkScrollRepeat(&frames) ? '1' : '.';
    EXPECT_EQ(fired, "............1...1...1");
}

constexpr int kCharWidth = 6;
// Six pixels per character whatever the font, so the expected widths can be worked out by hand.
int FixedWidth(const char* text, void*) { return static_cast<int>(std::strlen(text)) * kCharWidth; }

class KeywordPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetParty(&gParty);
        // ResetParty leaves the starting keywords in place, and they would take up chips ahead of
        // the test's own.
        gParty.keywordCount = 0;
        gTalkKeywordCount = 0;
        gTalkLog.fontSize = 7;
        SetTalkLogMeasure(&FixedWidth, nullptr);
        gKeywordPanel = KeywordPanelState{};
    }
    void TearDown() override {
        SetTalkLogMeasure(nullptr, nullptr);
        ResetParty(&gParty);
        gTalkKeywordCount = 0;
        gKeywordPanel = KeywordPanelState{};
    }
    static void Party(const char* keyword) { AddTalkKeyword(&gParty, keyword); }
    static void Suggest(const char* keyword) {
        std::snprintf(ShownKeywords[gTalkKeywordCount], kShownKeywordSize, "%s", keyword);
        ++gTalkKeywordCount;
    }
};

TEST_F(KeywordPanelTest, ChipsBreakRowsAt222PixelsPartyKeywordsFirst) {
    // "[ abcdefghijklm ]" is 17 characters, 102 px: two fit (102 + 8 = 110, 110 + 102 = 212 < 222), the third
    // would reach 222.
    Party("abcdefghijklm");
    // The brackets and spaces add four characters, so these 13 letters also measure 17 * 6 = 102
    // px.
    Party("nopqrstuvwxyz");
    Suggest("abcdefghijklmn");  // 18 characters, 108 px: 110 + 108 = 218, still fits
    Suggest("x");
    LayoutKeywordPanel();
    const KeywordPanelState& p = gKeywordPanel;
    ASSERT_EQ(p.chipCount, 4);
    EXPECT_EQ(p.chipRow[0], 0);
    EXPECT_EQ(p.chipRow[1], 0);
    EXPECT_EQ(p.chipRow[2], 1);  // 220 + 108 >= 222
    EXPECT_EQ(p.chipX[0], 4);
    EXPECT_EQ(p.chipX[1], 102 + 8 + 4);
    EXPECT_EQ(p.chipWidth[0], 102 + 4);
    // The short chip is 5 characters, 30 px. After the 108 px chip and the 8 px gap it ends at
    // 146, well inside the row.
    EXPECT_EQ(p.chipRow[3], 1);
    EXPECT_EQ(p.rowCount, 2);
    EXPECT_EQ(p.rowStart[0], 0);
    EXPECT_EQ(p.rowStart[1], 2);
    // The entry after the last used row holds -1, which marks the end of the rows.
    EXPECT_EQ(p.rowStart[2], -1);
    EXPECT_EQ(p.visibleRows, 124 / 11);
    EXPECT_FALSE(IsSuggestedPanelKeyword(1));
    EXPECT_TRUE(IsSuggestedPanelKeyword(2));
    EXPECT_STREQ(GetPanelKeyword(2), "abcdefghijklmn");
    EXPECT_STREQ(GetPanelKeyword(4), "");
}

TEST_F(KeywordPanelTest, A160ChipPanelOfLongChipsLaysOutEveryChipOnItsOwnRow) {
    char keyword[32];
    // Filling both lists to capacity gives the largest panel there can be. Each chip is wider than
    // half a row, so no two share one, and the rows reach their maximum too.
    for (int i = 0; i < kTalkKeywordCapacity; ++i) {
        std::snprintf(keyword, sizeof keyword, "k%03d%s", i, "aaaaaaaaaaaaaaaaaaaaaaaaaa");
        Party(keyword);
    }
    for (int i = 0; i < kShownKeywordCapacity; ++i) {
        std::snprintf(keyword, sizeof keyword, "s%03d%s", i, "aaaaaaaaaaaaaaaaaaaaaaaaaa");
        Suggest(keyword);
    }
    ASSERT_EQ(CountPanelKeywords(), 160);
    LayoutKeywordPanel();
    const KeywordPanelState& p = gKeywordPanel;
    EXPECT_EQ(p.rowCount, 160);  // a 64-row table would overflow here
    for (int i = 0; i < 160; ++i) {
        EXPECT_EQ(p.chipRow[i], i);
        EXPECT_EQ(p.rowStart[i], i);
    }
    // Down from the top walks row by row; the top row follows the selection.
    gKeywordPanel.selected = 0;
    for (int i = 0; i < 20; ++i) {
        gKeywordPanel.selected = KeywordInNeighbourRow(gKeywordPanel.selected, 1);
        FollowKeywordSelection();
    }
    EXPECT_EQ(gKeywordPanel.selected, 20);
    // 124 / 11 gives 11 visible rows, so with row 20 selected the top row is 10: the selection
    // sits on the last visible row.
    EXPECT_EQ(gKeywordPanel.topRow, 20 - p.visibleRows + 1);
    gKeywordPanel.selected = KeywordInNeighbourRow(159, 1);
    EXPECT_EQ(gKeywordPanel.selected, 159);  // no row below the last
}

// The short chips are 36 px with 8 px gaps, so they start at 4, 48 and 92 and, at 40 px wide, have
// centres at 24, 68 and 112. The long chip's centre lies past 100, nearest the third.
TEST_F(KeywordPanelTest, UpAndDownPickTheChipWithTheNearestCentre) {
    Party("aa");        // row 0: three short chips
    Party("bb");
    Party("cc");
    Party("dddddddddddddddddddddddddddddd");  // row 1 alone (36 characters, 216 px)
    Party("e");
    LayoutKeywordPanel();
    ASSERT_EQ(gKeywordPanel.chipRow[3], 1);
    ASSERT_EQ(gKeywordPanel.chipRow[4], 2);
    EXPECT_EQ(KeywordInNeighbourRow(2, 1), 3);
    EXPECT_EQ(KeywordInNeighbourRow(3, -1), 2);  // the long chip's centre is nearest the third chip
    // There is no row above the first, so the selection stays where it is.
    EXPECT_EQ(KeywordInNeighbourRow(0, -1), 0);
}

}  // namespace
