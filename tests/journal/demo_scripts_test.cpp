// The scripted demonstrations as functions of their clock: fades, the gliding pointer and each page's state.
#include "journal/demo_scripts.h"

#include <gtest/gtest.h>

namespace {

// Content rises over 20 frames and the pointer over 15. Both fall between 60 and 30 frames before
// the end of the period and stay at 0 from there on. The table runs for 330 and 480 because the
// fall is tied to the period: case -45 is frame 285 of 330 and frame 435 of 480, and both give (30
// - 15) / 30 = 0.5.
TEST(DemoEnvelopes, RiseHoldFallAndRestBlank) {
    struct Case {
        int32_t f;  // negative: counted back from the period
        float content, pointer;
    };
    const Case cases[] = {
        {0, 0.0f, 0.0f},    {14, 0.7f, 14.0f / 15.0f}, {15, 0.75f, 1.0f}, {19, 0.95f, 1.0f}, {20, 1.0f, 1.0f},
        {-61, 1.0f, 1.0f},  {-45, 0.5f, 0.5f},         {-30, 0.0f, 0.0f},  {-1, 0.0f, 0.0f},
    };
    for (int32_t period : {330, 480}) {
        for (const Case& c : cases) {
            const int32_t f = c.f < 0 ? period + c.f : c.f;
            EXPECT_NEAR(DemoContentEnvelope(f, period), c.content, 1e-5f) << "E at " << f << " of " << period;
            EXPECT_NEAR(DemoPointerEnvelope(f, period), c.pointer, 1e-5f) << "P at " << f << " of " << period;
        }
    }
    EXPECT_EQ(DemoAlpha(0.5f, 255), 127) << "truncated to a byte";
    // 0.95f lies just below 0.95, so the exact product is about 189.999998. Float arithmetic
    // rounds that to 190 before the cut to a byte, while double arithmetic would leave 189.
    EXPECT_EQ(DemoAlpha(0.95f, 200), 190);
    EXPECT_EQ(DemoContentEnvelope(500, 330), 0.0f) << "a clock past a shorter period shows nothing";
}

// Smoothstep is s = u * u * (3 - 2 * u), with u the share of time gone between two rows.
// Coordinates are cut, not rounded: at u 0.8, s is 0.64 * 1.4 = 0.896, and 89.6 of 100 becomes 89.
TEST(DemoPointer, GlidesBySmoothstepAndPressesForEightFrames) {
    const DemoWaypoint rows[] = {{0, 0, 0}, {10, 100, 40}, {20, 100, 40}, {30, 0, 0}};
    EXPECT_EQ(DemoPointerAt(rows, 4, 0).x, 0);
    EXPECT_EQ(DemoPointerAt(rows, 4, 5).x, 50) << "half way in time is half way in place";
    EXPECT_EQ(DemoPointerAt(rows, 4, 2).x, 10) << "u 0.2: s = 0.104, slow at the start";
    EXPECT_EQ(DemoPointerAt(rows, 4, 8).x, 89) << "u 0.8: s = 0.896, slow at the end";
    EXPECT_EQ(DemoPointerAt(rows, 4, 10).y, 40);
    EXPECT_EQ(DemoPointerAt(rows, 4, 15).x, 100) << "a resting row holds the pointer";
    EXPECT_EQ(DemoPointerAt(rows, 4, 30).x, 0);
    EXPECT_EQ(DemoPointerAt(rows, 4, 99).x, 0) << "past the table: its last row";

    // A click at 60 holds for frames 60 to 67 and is released at 68. Frame 127 belongs to the
    // second click, so the search has to go past the first entry.
    const int32_t clicks[] = {60, 120};
    EXPECT_FALSE(DemoClickPressed(clicks, 2, 59));
    EXPECT_TRUE(DemoClickPressed(clicks, 2, 60));
    EXPECT_TRUE(DemoClickPressed(clicks, 2, 67));
    EXPECT_FALSE(DemoClickPressed(clicks, 2, 68));
    EXPECT_TRUE(DemoClickPressed(clicks, 2, 127));

    EXPECT_EQ(DemoFocusFrame(20, 20), 0);
    EXPECT_EQ(DemoFocusFrame(29, 20), 4);
    EXPECT_EQ(DemoFocusFrame(32, 20), 5) << "grown in after 12 frames";
    EXPECT_EQ(DemoFocusFrame(100, 20), 5);
}

// The last row's time has to equal the period, so that the pointer finishes its path just as the
// clock wraps. The indices name the last rows by hand: adding or removing a waypoint means
// changing them here too. The periods are also checked through the page table in
// illustration_rows_test.cpp.
TEST(DemoPointer, EveryWaypointTableEndsAtItsMousePeriod) {
    EXPECT_EQ(kInventoryDemoWaypoints[13].time, InventoryDemoPeriod(false));
    EXPECT_EQ(kCraftingDemoWaypoints[13].time, CraftingDemoPeriod(false));
    EXPECT_EQ(kLevelUpDemoWaypoints[11].time, LevelUpDemoPeriod(false));
    EXPECT_EQ(InventoryDemoPeriod(true), 330);
    EXPECT_EQ(CraftingDemoPeriod(true), 360);
    EXPECT_EQ(ExploringDemoPeriod(true), 400);
    EXPECT_EQ(ExploringDemoPeriod(false), 480);
    EXPECT_EQ(LevelUpDemoPeriod(true), 330);
}

// The state is built from the frame number alone. One record is reused for frames 0, 120, 124 and
// then 63, so each call has to rebuild what an earlier call changed and may not rely on frames
// arriving in order.
TEST(InventoryDemo, MouseScriptSwapsTheWeaponThroughThePointer) {
    InventoryDemoState s;
    InitInventoryDemoState(&s, 0, false);
    EXPECT_EQ(s.item[0], 2);
    EXPECT_EQ(s.item[2], 41);
    EXPECT_EQ(s.count[2], 3);
    EXPECT_EQ(s.count[3], 2);
    EXPECT_EQ(s.item[4], 0);
    // Slots are numbered row by row, so row 1 column 0 being index 5 means five slots to a row.
    EXPECT_EQ(s.item[5], 45) << "row 1 column 0";
    EXPECT_EQ(s.weapon, 1);
    EXPECT_EQ(s.head, 0);
    EXPECT_EQ(s.carried, 0);

    InitInventoryDemoState(&s, 120, false);
    // The pointer already rests on its target at 120 while the item is still carried; the swap
    // shows by 124.
    const DemoPoint p = DemoPointerAt(kInventoryDemoWaypoints, 14, 120);
    EXPECT_EQ(p.x, 43);
    EXPECT_EQ(p.y, 84) << "resting on W";
    EXPECT_EQ(s.carried, 2);
    EXPECT_EQ(s.item[0], 0);
    EXPECT_EQ(s.weapon, 1);

    InitInventoryDemoState(&s, 124, false);
    EXPECT_EQ(s.weapon, 2);
    EXPECT_EQ(s.carried, 1);

    struct Step {
        int32_t f, slot0, slot1, weapon, head, carried;
    };
    // Item 2 leaves slot 0 at 64, trades places with weapon 1 by 124, and the old weapon lies in
    // slot 0 by 184. Item 19 is in the hand at 244 and lands on the head at exactly 304. The pairs
    // 63/64 and 303/304 pin those changes to one frame, and 479 is the last frame of the period.
    const Step steps[] = {{63, 2, 19, 1, 0, 0},     {64, 0, 19, 1, 0, 2},   {184, 1, 19, 2, 0, 0},
                          {244, 1, 0, 2, 0, 19},    {303, 1, 0, 2, 0, 19},  {304, 1, 0, 2, 19, 0},
                          {479, 1, 0, 2, 19, 0}};
    for (const Step& step : steps) {
        InitInventoryDemoState(&s, step.f, false);
        EXPECT_EQ(s.item[0], step.slot0) << step.f;
        EXPECT_EQ(s.item[1], step.slot1) << step.f;
        EXPECT_EQ(s.weapon, step.weapon) << step.f;
        EXPECT_EQ(s.head, step.head) << step.f;
        EXPECT_EQ(s.carried, step.carried) << step.f;
        EXPECT_EQ(s.count[2], 3) << "item 41 keeps its tag";
        EXPECT_EQ(s.count[3], 2);
    }
}

// With a pad, items change places directly: between frames 89 and 90 the weapon goes from 1 to 2
// and slot 0 takes the 1. Every frame of the period is checked, as a carried item could show up
// for a few frames only.
TEST(InventoryDemo, PadScriptNeverCarries) {
    InventoryDemoState s;
    for (int32_t f = 0; f < InventoryDemoPeriod(true); ++f) {
        InitInventoryDemoState(&s, f, true);
        ASSERT_EQ(s.carried, 0) << f;
    }
    InitInventoryDemoState(&s, 89, true);
    EXPECT_EQ(s.weapon, 1);
    InitInventoryDemoState(&s, 90, true);
    EXPECT_EQ(s.weapon, 2);
    EXPECT_EQ(s.item[0], 1);
    EXPECT_EQ(s.head, 0);
    InitInventoryDemoState(&s, 210, true);
    EXPECT_EQ(s.head, 19);
    EXPECT_EQ(s.item[1], 0);
}

// Item 64 is picked up, put in the pot as a stack of 3, and item 65 follows. Brewing runs for 60
// frames from 250, so frame 309 is brew frame 59 and the result appears at 310.
TEST(CraftingDemo, MouseScriptFillsThePotAndBrews) {
    CraftingDemoState s;
    InitCraftingDemoState(&s, 120, false);
    EXPECT_EQ(s.potItem[0], 64);
    EXPECT_EQ(s.potCount[0], 3);
    EXPECT_EQ(s.item[0], 0);
    EXPECT_EQ(s.carried, 0);
    EXPECT_GT(s.pointer.x, 36) << "on the way from pot slot 0 to backpack slot 1";
    EXPECT_LT(s.pointer.x, 132);

    InitCraftingDemoState(&s, 54, false);
    EXPECT_EQ(s.carried, 64);
    EXPECT_EQ(s.potItem[0], 0);
    InitCraftingDemoState(&s, 160, false);
    EXPECT_EQ(s.carried, 65);
    EXPECT_EQ(s.item[1], 0);

    InitCraftingDemoState(&s, 309, false);
    EXPECT_TRUE(s.brewing);
    EXPECT_EQ(s.brewFrame, 59);
    EXPECT_EQ(s.potItem[2], 0);
    // The first frame after the brew and the last of the period must agree: the result stays in
    // the pot until the clock wraps. The brew takes one of item 64, from 3 down to 2.
    for (int32_t f : {310, 449}) {
        InitCraftingDemoState(&s, f, false);
        EXPECT_FALSE(s.brewing);
        EXPECT_EQ(s.potCount[0], 2) << f;
        EXPECT_EQ(s.potCount[1], 1) << f;
        EXPECT_EQ(s.potItem[2], 43) << f;
        EXPECT_EQ(s.potCount[2], 1) << f;
        EXPECT_EQ(s.item[2], 67);
        EXPECT_EQ(s.count[3], 1);
    }
    InitCraftingDemoState(&s, 250, false);
    EXPECT_TRUE(s.brewing);
    EXPECT_TRUE(s.pressed) << "the brew button is held from 250 to 319";
    InitCraftingDemoState(&s, 319, false);
    EXPECT_TRUE(s.pressed);
    // The button is let go 10 frames after the result appears, so the press and the brewing end
    // separately.
    InitCraftingDemoState(&s, 320, false);
    EXPECT_FALSE(s.pressed);
}

TEST(CraftingDemo, LitPotFollowsThePointerOnTheBrewButton) {
    CraftingDemoState s;
    int32_t firstLit = -1;
    for (int32_t f = 0; f < 450; ++f) {
        InitCraftingDemoState(&s, f, false);
        // The button covers x 20 to 51 and y 141 to 170, upper bounds excluded. The mouse script
        // lights the pot by where the pointer is, so moving the button or a waypoint shifts the
        // lit frames.
        const bool on = s.pointer.x >= 20 && s.pointer.x < 52 && s.pointer.y >= 141 && s.pointer.y < 171;
        ASSERT_EQ(s.potLit, on) << f;
        if (on && firstLit < 0) firstLit = f;
    }
    EXPECT_GT(firstLit, 208);
    EXPECT_LT(firstLit, 240) << "lit as the glide reaches the button, before the press at 250";
    InitCraftingDemoState(&s, 400, false);
    EXPECT_FALSE(s.potLit);

    for (int32_t f = 0; f < 360; ++f) {
        InitCraftingDemoState(&s, f, true);
        // The pad script lights the pot by time instead, for frames 200 to 269, which is 10 frames
        // beyond the end of the brew at 260.
        ASSERT_EQ(s.potLit, f >= 200 && f < 270) << f;
        ASSERT_EQ(s.carried, 0);
    }
    InitCraftingDemoState(&s, 64, true);
    EXPECT_EQ(s.potItem[0], 64);
    EXPECT_EQ(s.item[0], 0);
    InitCraftingDemoState(&s, 259, true);
    EXPECT_TRUE(s.brewing);
    InitCraftingDemoState(&s, 260, true);
    EXPECT_EQ(s.potItem[2], 43);
}

// Each point added to a row comes off the unspent ones, and a minus gives it back. The mouse
// script goes from 4 unspent to 1 with three additions, then 214 shows 2 again after row 0 drops
// from 8 to 7, and the last addition leaves 1.
TEST(LevelUpDemo, ScriptsSpendAndTakeBackPoints) {
    struct Case {
        bool gamepad;
        int32_t f, row, value, unspent;
    };
    const Case cases[] = {
        {false, 63, 0, 6, 4},  {false, 64, 0, 7, 3},  {false, 99, 0, 8, 2},  {false, 154, 9, 5, 1},
        {false, 214, 0, 7, 2}, {false, 274, 1, 3, 1}, {false, 419, 1, 3, 1}, {true, 99, 0, 8, 2},
        {true, 184, 1, 3, 1},  {true, 228, 1, 3, 1},  {true, 229, 1, 2, 2},  {true, 329, 0, 8, 2},
    };
    LevelUpDemoState s;
    for (const Case& c : cases) {
        InitLevelUpDemoState(&s, c.f, c.gamepad);
        EXPECT_EQ(s.value[c.row], c.value) << (c.gamepad ? "pad " : "mouse ") << c.f;
        EXPECT_EQ(s.unspent, c.unspent) << (c.gamepad ? "pad " : "mouse ") << c.f;
    }
    InitLevelUpDemoState(&s, 143, true);
    EXPECT_EQ(s.focusRow, 0);
    InitLevelUpDemoState(&s, 144, true);
    EXPECT_EQ(s.focusRow, 1);
    InitLevelUpDemoState(&s, 419, false);
    EXPECT_EQ(s.focusRow, 0) << "the mouse script moves no focus";
    EXPECT_EQ(s.added[0], 1) << "the minus took back one of the two Sword points";
}

TEST(LevelUpDemo, FighterRowsAndPadHints) {
    const bool available[10] = {true, true, true, true, true, false, false, false, false, true};
    for (int r = 0; r < 10; ++r) EXPECT_EQ(IsLevelUpDemoRowAvailable(r), available[r]) << r;
    EXPECT_FALSE(IsLevelUpDemoRowAvailable(10));

    struct Glyph {
        int32_t f, cell;
    };
    // A hint shows for 12 frames, such as 60 to 71, and cell 99 shows in between. It leads its
    // effect by 4 frames: cell 101 comes at 140 and the focus moves at 144, cell 102 at 225 and
    // the point returns at 229.
    const Glyph glyphs[] = {{59, 99}, {60, 100}, {71, 100}, {72, 99}, {140, 101}, {151, 101},
                            {180, 100}, {225, 102}, {236, 102}, {237, 99}};
    for (const Glyph& g : glyphs) EXPECT_EQ(LevelUpDemoGlyphCell(g.f), g.cell) << g.f;

    EXPECT_EQ(LevelUpDemoPulse(0, 255), 0);
    // A step lasts 4 frames, so frame 40 is step 10 and frame 44 starts over. Both results fit a
    // tenth of the maximum, cut to a whole number, times the step: 25 * 10 = 250 and 10 * 10 =
    // 100.
    EXPECT_EQ(LevelUpDemoPulse(40, 255), 250) << "step 10 of the eleven";
    EXPECT_EQ(LevelUpDemoPulse(44, 255), 0) << "and round again";
    EXPECT_EQ(LevelUpDemoPulse(40, 102), 100);
}

TEST(ExploringDemo, EntriesAndSegmentsTakeTurns) {
    struct Case {
        int32_t f, entry, segment;
    };
    // Entries last 60 frames, eight in 480. Segments last 50, eight in 400, and stay dark for
    // their first 8: frame 57 is 7 into the second one and gives -1, frame 58 lights it.
    const Case cases[] = {{0, 0, -1},  {7, 0, -1},   {8, 0, 0},     {49, 0, 0},    {50, 0, -1},
                          {57, 0, -1}, {58, 0, 1},   {60, 1, 1},    {399, 6, 7},   {420, 7, -1},
                          {479, 7, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ExploringDemoEntry(c.f), c.entry) << c.f;
        if (c.f < 400) {
            EXPECT_EQ(ExploringDemoSegment(c.f), c.segment) << c.f;
        }
    }
    EXPECT_EQ(ExploringDemoSegment(420), -1) << "past the wheel's period nothing lights";
    EXPECT_EQ(ExploringDemoEntry(480), -1);
    EXPECT_EQ(ExploringDemoFirstLabelY(1), 22);
    EXPECT_EQ(ExploringDemoFirstLabelY(2), 32);
}

TEST(RestingDemo, BarsRefillInStepsAndCap) {
    struct Case {
        int row;
        int32_t f, value, last;
    };
    // The last column is the frame of the latest rise, or -1 before the first. Row 1 reaches 52 at
    // 130 and both numbers then stand still to the end.
    const Case cases[] = {
        {1, 39, 12, -1}, {1, 40, 25, 40},  {1, 130, 52, 130}, {1, 479, 52, 130}, {2, 310, 30, 310},
        {2, 309, 29, 250}, {0, 479, 34, 420}, {0, 0, 14, -1},   {0, 99, 14, -1},   {0, 100, 18, 100},
    };
    for (const Case& c : cases) {
        // 99 is no expected answer, so a call that leaves the output unwritten fails, even where
        // -1 is due.
        int32_t last = 99;
        EXPECT_EQ(GetRestingDemoValue(c.row, c.f, &last), c.value) << c.row << " at " << c.f;
        EXPECT_EQ(last, c.last) << c.row << " at " << c.f;
    }
    EXPECT_EQ(GetRestingDemoValue(1, 40, nullptr), 25);
    EXPECT_EQ(GetRestingDemoValue(3, 40, nullptr), 0);

    EXPECT_EQ(RestingBarEnvelope(10), 0.5f);
    // The bars hold longer than DemoContentEnvelope would: with a period of 480 that one starts to
    // fall at 420, this one at 440.
    EXPECT_EQ(RestingBarEnvelope(440), 1.0f);
    EXPECT_EQ(RestingBarEnvelope(455), 0.5f);
    EXPECT_EQ(RestingBarEnvelope(470), 0.0f);

    const RestingLetter first = RestingDemoLetter(0, 0);
    EXPECT_EQ(first.x, 38);
    EXPECT_EQ(first.y, 30);
    EXPECT_EQ(first.alpha, 0.0f);
    // Letters run 40 frames apart, so u is the frame plus 40 times the index: 20 + 80 = 100. The
    // drift 100 * 43 / 256 is cut to 16, giving x 54.
    const RestingLetter high = RestingDemoLetter(2, 20);  // u = 100
    EXPECT_EQ(high.x, 38 + 100 * 43 / 256);
    EXPECT_EQ(high.y, 5);
    EXPECT_NEAR(high.alpha, 20.0f / 30.0f, 1e-6f);
    EXPECT_EQ(RestingDemoLetter(1, 0).alpha, 1.0f);  // u = 40
}

}  // namespace
