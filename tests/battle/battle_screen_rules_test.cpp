/*
 * These tests pin down the battle screen's per-frame animation steps and cursor moves to exact
 * numbers. The animation helpers advance one frame per call, with position, fade or counter held
 * by the caller, so the tests loop over calls and count frames. The cursor helpers take the
 * present selection plus a direction and return the next one, which the tests check from small
 * case tables.
 */
#include "battle/battle_screen_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ResultPanelArrival, OrdersBeginFortyFourFramesAfterTheArrival) {
    int32_t y = 361;
    int32_t fade = 0;
    int frames = 0;
    int twoPixelSteps = 0;
    bool ready = false;
    // The bound of 100 ends the loop even if the panel never reports ready, so a failure shows up
    // in the checks below instead of a hang.
    while (!ready && frames < 100) {
        const int32_t before = y;
        ready = AdvanceResultPanelArrival(&y, &fade);
        twoPixelSteps += before - y == 2 ? 1 : 0;
        ++frames;
        // The fade gains 10 a frame, so frame 26 would reach 260 and is held at 255.
        if (frames == 25) {
            EXPECT_EQ(fade, 250);
        }
        if (frames == 26) {
            EXPECT_EQ(fade, 255);
        }
    }
    EXPECT_EQ(frames, 44);
    // The way from 361 to 298 is 63 pixels: 19 double steps cover 38, and the other 25 frames
    // cover the remaining 25.
    EXPECT_EQ(twoPixelSteps, 19);
    EXPECT_EQ(y, 298);
    // In place already: ready at once; with the fade still below 255 not yet.
    EXPECT_TRUE(AdvanceResultPanelArrival(&y, &fade));
    fade = 200;
    EXPECT_FALSE(AdvanceResultPanelArrival(&y, &fade));
}

TEST(OrderButtons, RowPlacesAndSlides) {
    // Rows start at 110 or 497 and close inwards by 34 a place, so place 2 is 110 + 68 or 497 -
    // 68.
    EXPECT_EQ(GetOrderRowX(true, 0), 110);
    EXPECT_EQ(GetOrderRowX(true, 2), 178);
    EXPECT_EQ(GetOrderRowX(false, 0), 497);
    EXPECT_EQ(GetOrderRowX(false, 2), 429);
    EXPECT_EQ(GetOrderHomeX(0), 76);
    EXPECT_EQ(GetOrderHomeX(3), 531);
    EXPECT_EQ(GetMemberRowY(5), 234);
    std::vector<int> xs;
    // The loop ends only on exactly 110. Six-pixel steps alone would go from 106 to 112, so the
    // last four pixels are taken singly.
    for (int x = 76; x != 110; x = SlideOrderButtonX(x, 110)) xs.push_back(x);
    EXPECT_EQ(xs, (std::vector<int>{76, 82, 88, 94, 100, 106, 107, 108, 109}));
    EXPECT_EQ(SlideOrderButtonX(531, 497), 525);
}

TEST(OrderButtons, CursorSkipsUnavailableOrdersAndTheCurrentOne) {
    uint8_t available[13] = {};
    for (int order : {0, 2, 3, 10, 11}) available[order] = 1;
    struct Case {
        int current, cursor, step, expected;
    };
    // A cursor of -1 means nothing is selected yet, and the search then starts from the current
    // order.
    const Case cases[] = {
        {11, -1, 1, 0},   // from the current order upwards, wrapping past 12
        {11, 0, 1, 2},    {11, 3, 1, 10},  {11, 10, 1, 0},  // 11 is the current order
        {0, -1, -1, 11},  {0, 2, -1, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepOrderCursor(available, c.current, c.cursor, c.step), c.expected)
            << c.current << " " << c.cursor << " " << c.step;
    }
    uint8_t lonely[13] = {};
    lonely[11] = 1;
    EXPECT_EQ(StepOrderCursor(lonely, 11, -1, 1), -1);  // 26 steps find nothing
    // A failed search returns the cursor it was given, here 4 and above -1.
    EXPECT_EQ(StepOrderCursor(lonely, 11, 4, -1), 4);
}

TEST(FortifyCursor, MovesOverThePortraitGrid) {
    struct Case {
        int cursor, dx, dy, expected;
    };
    // Sideways moves add 1 and vertical moves add 2, both modulo 6: up from 0 gives -2, which
    // wraps to 4.
    const Case cases[] = {
        {-1, 1, 0, 0}, {0, 0, -1, 4}, {4, 0, 1, 0}, {1, 0, -1, 5}, {1, 1, 0, 2},
        {5, 1, 0, 0},  {0, -1, 0, 5}, {2, 0, 1, 4}, {3, 0, -1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveFortifyCursor(c.cursor, c.dx, c.dy), c.expected) << c.cursor << " " << c.dx << " " << c.dy;
    }
    EXPECT_EQ(GetPortraitCentreX(0), 28);
    EXPECT_EQ(GetPortraitCentreX(3), 612);
    EXPECT_EQ(GetPortraitCentreY(3), 182);
    EXPECT_EQ(GetPortraitCentreY(4), 262);
}

TEST(BackpackWalk, StepsOverTheOccupiedSlots) {
    bool occupied[40] = {};
    for (int slot : {0, 5, 9, 14, 20, 27, 39}) occupied[slot] = true;
    struct Case {
        int from;
        GridStep step;
        int expected;
    };
    // Slots form five rows of eight. Left and right follow slot numbers and wrap at the ends; up
    // and down do not wrap, and look outwards from the same column, left before right.
    const Case cases[] = {
        {0, GRID_LEFT, 39},  {39, GRID_RIGHT, 0}, {5, GRID_RIGHT, 9},  {9, GRID_LEFT, 5},
        {27, GRID_UP, 20},   // row 2 from column 3: 19 empty, then 18, then 20
        {14, GRID_UP, 5},    // row 0 from column 6: 6 empty, then 5
        {9, GRID_UP, 0},     // column 1: 1 empty, then 0
        {0, GRID_UP, 0},     // nothing above row 0
        {5, GRID_DOWN, 14},  // row 1 from column 5: 13 empty, then 12, then 14
        {27, GRID_DOWN, 39}, // row 4 from column 3: only 39
        {39, GRID_DOWN, 39},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepBackpackSelection(occupied, c.from, c.step), c.expected) << c.from << " " << int(c.step);
    }
    bool empty[40] = {};
    // With no occupied slot to land on, the selection stays where it was.
    EXPECT_EQ(StepBackpackSelection(empty, 3, GRID_RIGHT), 3);
}

TEST(HoldToConfirm, TheEightyFirstHeldFrameFires) {
    int32_t counter = 0;
    for (int frame = 1; frame <= 80; ++frame) EXPECT_FALSE(AdvanceHoldCounter(&counter, true)) << frame;
    EXPECT_EQ(counter, 80);
    EXPECT_EQ(GetHoldRingFrame(counter, 10), 9);  // 80 / 8 would be one past a ten-frame ring
    EXPECT_TRUE(AdvanceHoldCounter(&counter, true));
    EXPECT_EQ(counter, 0);

    // One frame short of the full 80, so the release has the most progress to discard.
    for (int frame = 1; frame <= 79; ++frame) AdvanceHoldCounter(&counter, true);
    EXPECT_FALSE(AdvanceHoldCounter(&counter, false));  // released early: from 0 again
    EXPECT_EQ(counter, 0);
    for (int frame = 1; frame <= 80; ++frame) EXPECT_FALSE(AdvanceHoldCounter(&counter, true));
    EXPECT_TRUE(AdvanceHoldCounter(&counter, true));
    EXPECT_EQ(GetHoldRingFrame(40, 10), 5);
    // A ring without frames yields 0, not the -1 that a plain last-frame limit would give.
    EXPECT_EQ(GetHoldRingFrame(40, 0), 0);
}

}  // namespace
