// Focus moves of the character sheets: the equipment table, the backpack, areas, rows and the animations.
#include "party/sheet_navigation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the focus and animation steps of the character sheets with plain numbers and compares
// each result with a fixed expectation. The Next functions map a focus value and a direction to
// the next value, with -1 or 0 standing for no focus. The animation, hold and latch steps keep
// their state in variables the caller passes by reference, so the tests call them in a loop, one
// call per frame, and the order of calls matters.
TEST(SheetNavigation, EquipmentTableEveryEntry) {
    struct Row {
        int from, down, up, left, right;
    };
    // Between 0 and 11 the opposite direction undoes each move, so an entry can't change without
    // its partner: down from 4 gives 11, and up from 11 gives 4. Entry 3 leads to itself on left
    // and right. The row for -1 holds the starting points and has no way back.
    const Row rows[] = {
        {-1, 0, 3, 5, 8}, {0, 1, 3, 5, 11}, {1, 2, 0, 9, 10}, {2, 3, 1, 7, 4},   {3, 0, 2, 3, 3},
        {4, 11, 10, 2, 7}, {5, 9, 9, 8, 0}, {6, 7, 8, 10, 9}, {7, 8, 6, 4, 2},   {8, 6, 7, 11, 5},
        {9, 5, 5, 6, 1},  {10, 4, 11, 1, 6}, {11, 10, 4, 0, 8},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(NextEquipmentFocus(r.from, NAV_DOWN), r.down) << r.from;
        EXPECT_EQ(NextEquipmentFocus(r.from, NAV_UP), r.up) << r.from;
        EXPECT_EQ(NextEquipmentFocus(r.from, NAV_LEFT), r.left) << r.from;
        EXPECT_EQ(NextEquipmentFocus(r.from, NAV_RIGHT), r.right) << r.from;
    }
    // A stray focus value starts over like none.
    EXPECT_EQ(NextEquipmentFocus(12, NAV_DOWN), 0);
    // Starting over keeps the direction: -7 with right gives 8, the same as the right entry of the
    // -1 row, not a fixed first slot.
    EXPECT_EQ(NextEquipmentFocus(-7, NAV_RIGHT), 8);
}

TEST(SheetNavigation, BackpackMovesWrap) {
    struct Case {
        int from;
        NavDirection direction;
        int to;
    };
    // Cells run from 0 to 39, eight to a row. Down from 35 is 43, which wraps to 3, and left from
    // 8 runs on to 7 in the row above. A start outside the range gives 0 in the directions tried;
    // 40 with left is 0, not 39.
    const Case cases[] = {
        {39, NAV_RIGHT, 0}, {0, NAV_LEFT, 39}, {35, NAV_DOWN, 3},  {3, NAV_UP, 35},  {39, NAV_DOWN, 7},
        {7, NAV_UP, 39},    {8, NAV_LEFT, 7},  {7, NAV_RIGHT, 8},  {12, NAV_DOWN, 20}, {20, NAV_UP, 12},
        {-1, NAV_DOWN, 0},  {-1, NAV_UP, 0},   {-1, NAV_LEFT, 0},  {-1, NAV_RIGHT, 0}, {40, NAV_LEFT, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(NextBackpackFocus(c.from, c.direction), c.to) << c.from << " " << int(c.direction);
}

TEST(SheetNavigation, AreasCycleBothWays) {
    std::vector<int> forward, backward;
    // Areas are numbered 1 to 4, and 0 means none, so the forward walk also shows that none leads
    // to area 1.
    int a = 0, b = 1;
    for (int i = 0; i < 5; ++i) {
        a = NextFocusArea(a, true);
        forward.push_back(a);
        b = NextFocusArea(b, false);
        backward.push_back(b);
    }
    EXPECT_EQ(forward, (std::vector<int>{1, 2, 3, 4, 1}));
    EXPECT_EQ(backward, (std::vector<int>{4, 3, 2, 1, 4}));
}

TEST(SheetNavigation, RowsWrapPerPageAndPagesWrap) {
    const int counts[4] = {10, 8, 10, 7};
    for (int page = 1; page <= 4; ++page) {
        const int n = counts[page - 1];
        ASSERT_EQ(SheetSkillRowCount(page), n);
        // Rows count from 1, and 0 means no row: backwards it leads to the last row, forwards to
        // the first.
        EXPECT_EQ(NextSkillRow(1, n, false), n) << page;
        EXPECT_EQ(NextSkillRow(0, n, false), n) << page;
        EXPECT_EQ(NextSkillRow(n, n, true), 1) << page;
        EXPECT_EQ(NextSkillRow(0, n, true), 1) << page;
        EXPECT_EQ(NextSkillRow(3, n, true), 4) << page;
        EXPECT_EQ(NextSkillRow(3, n, false), 2) << page;
    }
    // A row left over from a longer page is brought back inside.
    EXPECT_EQ(NextSkillRow(10, 7, true), 1);
    // Stepping back from 10 on a page of 7 lands on 7, not on 9, which that page doesn't have.
    EXPECT_EQ(NextSkillRow(10, 7, false), 7);
    EXPECT_EQ(SheetSkillRowCount(0), 0);
    EXPECT_EQ(SheetSkillRowCount(5), 0);
    EXPECT_EQ(NextSkillPage(4, true), 1);
    EXPECT_EQ(NextSkillPage(1, false), 4);
    EXPECT_EQ(NextSkillPage(2, true), 3);
}

TEST(SheetNavigation, HighlightPingPongSixFramesAStep) {
    int8_t frame = 0, tick = 0, direction = 1;
    std::vector<int> frames;
    for (int i = 0; i < 6 * 10; ++i) {
        AdvanceHighlight(frame, tick, direction);
        // The tick returns to 0 on each sixth call, so 60 calls must record exactly ten frames.
        // The frame turns round at 4 and at 0 without showing either twice.
        if (tick == 0) frames.push_back(frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 0, 1, 2}));
}

TEST(SheetNavigation, FocusCursorClimbsEveryOtherFrameAndStaysAtFive) {
    int32_t frame = 0, tick = 0;
    std::vector<int> frames;
    for (int i = 0; i < 14; ++i) {
        AdvanceFocusCursor(frame, tick);
        frames.push_back(frame);
    }
    // After call n the frame is n / 2 rounded down, up to 5: call 9 gives 4, call 10 gives 5, and
    // the last four calls leave it there.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5, 5}));
}

TEST(SheetNavigation, HoldCounterFiresAtFortyAndClears) {
    uint8_t hold = 0;
    int fired = 0;
    for (int i = 0; i < 39; ++i) fired += StepHoldCounter(hold, true, true);
    EXPECT_EQ(hold, 39);
    EXPECT_EQ(fired, 0);
    // Over an empty cell it keeps its value.
    EXPECT_FALSE(StepHoldCounter(hold, true, false));
    EXPECT_EQ(hold, 39);
    // The call over the empty cell didn't count, so this is the fortieth counted one and the first
    // to fire.
    EXPECT_TRUE(StepHoldCounter(hold, true, true));
    EXPECT_EQ(hold, 40);
    // The frame after it passed 39 it starts again, even while still held.
    EXPECT_FALSE(StepHoldCounter(hold, true, true));
    EXPECT_EQ(hold, 0);
    // Let go at 39: back to 0, and the next press needs 40 frames again.
    for (int i = 0; i < 39; ++i) StepHoldCounter(hold, true, true);
    EXPECT_FALSE(StepHoldCounter(hold, false, true));
    EXPECT_EQ(hold, 0);
    for (int i = 0; i < 39; ++i) EXPECT_FALSE(StepHoldCounter(hold, true, true));
    EXPECT_TRUE(StepHoldCounter(hold, true, true));
}

}  // namespace

namespace {

// The pad's pot latch: once per press, again every 14 frames held, afresh after a release.
TEST(SheetNavigation, OwnRepeatLatchFiresOnThePressAndEveryFourteenFrames) {
    int32_t latch = 0;
    std::vector<int> fired;
    for (int frame = 1; frame <= 30; ++frame) {
        if (StepRepeatLatch(latch, true)) fired.push_back(frame);
    }
    // Presses fire 14 frames apart, at 1, 1 + 14 and 1 + 28. Thirty frames are enough to see two
    // repeats.
    EXPECT_EQ(fired, (std::vector<int>{1, 15, 29}));
    // The release comes in the middle of a wait whose next firing would be frame 43. Clearing the
    // latch is what lets the new press fire at once.
    EXPECT_FALSE(StepRepeatLatch(latch, false));
    EXPECT_EQ(latch, 0);
    EXPECT_TRUE(StepRepeatLatch(latch, true)) << "a new press fires at once";
}

}  // namespace
