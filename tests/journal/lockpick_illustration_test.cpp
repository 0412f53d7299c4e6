// The lock-picking demonstration's frame functions and its clock with the bursts it fires.
#include "journal/lockpick_illustration.h"

#include <gtest/gtest.h>

#include <vector>

#include "journal/tutorial_flags.h"
#include "journal/tutorial_window.h"

namespace {

// Boundary frames are fed to functions that take a frame number and keep nothing between calls, so
// each table row stands alone. The clock test then steps StepLockpickDemo through two loops,
// passing the returned clock back in, and checks that the bursts land where the tiles turn. The
// last test needs a process with no assets loaded, because it expects an empty illustration area.
TEST(LockpickDemo, TilesTurnFourFramesAfterEachClickUntilTheyMatch) {
    struct Case {
        int target, frame, turns;
    };
    const Case cases[] = {
        {0, 65, 0}, {0, 66, 1},  {0, 83, 1},  {0, 84, 2}, {0, 289, 2},  // tile 0 matches stone 2 at 84
        {1, 138, 0}, {1, 139, 1}, {1, 289, 1},                          // tile 1 matches stone 1 at 139
        {2, 188, 0}, {2, 189, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(CountLockpickDemoTurns(c.target, c.frame), c.turns) << c.frame;
    // Ties the timings to the puzzle: at its matching frame a tile's turn count must equal its
    // stone's symbol, so changing a stone means changing the clicks as well.
    EXPECT_EQ(CountLockpickDemoTurns(0, 84), kLockpickDemoStone[0]);
    EXPECT_EQ(CountLockpickDemoTurns(1, 139), kLockpickDemoStone[1]);
}

TEST(LockpickDemo, PressedTargetAndLight) {
    struct Case {
        int frame, pin, light;
    };
    // A pin of -1 means no target is pressed. The light changes independently of the presses: at
    // 55 it is already 2 with nothing pressed.
    const Case cases[] = {
        {0, -1, 1},  {54, -1, 1}, {55, -1, 2}, {62, 0, 2},   {69, 0, 2},  {70, -1, 2}, {80, 0, 2},
        {99, -1, 2}, {100, -1, 1}, {124, -1, 1}, {125, -1, 2}, {135, 1, 2}, {185, 2, 2}, {192, 2, 2},
        {193, -1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetLockpickDemoPin(c.frame), c.pin) << c.frame;
        EXPECT_EQ(GetLockpickDemoLight(c.frame), c.light) << c.frame;
    }
}

TEST(LockpickDemo, CursorPathAndFade) {
    struct Case {
        int frame;
        float x, y, fade;
    };
    // Frame 30 is the midpoint of (150, 128) and (52, 15): x = 202 / 2 = 101, y = 143 / 2 = 71.5.
    const Case cases[] = {
        {0, 150, 128, 0.0f},  {15, 150, 128, 1.0f}, {30, 101, 71.5f, 1.0f},  // halfway to the first tile
        {95, 52, 15, 1.0f},   {254, 82, 70, 1.0f},  {265, 82, 70, 0.5f},
        {275, 82, 70, 0.0f},  {289, 82, 70, 0.0f},  // gone until the loop restarts
    };
    for (const Case& c : cases) {
        const Vector2 at = GetLockpickDemoCursor(c.frame);
        EXPECT_NEAR(at.x, c.x, 1e-3) << c.frame;
        EXPECT_NEAR(at.y, c.y, 1e-3) << c.frame;
        EXPECT_FLOAT_EQ(GetLockpickDemoCursorFade(c.frame), c.fade) << c.frame;
    }
}

TEST(LockpickDemo, PointInRectIsHalfOpen) {
    struct Case {
        float x, y;
        bool inside;
    };
    // The rectangle spans x 43 to 60 and y 6 to 23; the left and top edges count as inside, the
    // right and bottom edges do not.
    const Case cases[] = {{43, 6, true}, {59.9f, 22.9f, true}, {60, 10, false}, {50, 23, false}, {42.9f, 10, false}};
    for (const Case& c : cases) EXPECT_EQ(PointInRect(c.x, c.y, 43, 6, 17, 17), c.inside) << c.x << "," << c.y;
}

// Two loops of the clock: each burst fires once a loop, on its frame, and the clock wraps after 289.
TEST(LockpickDemo, ClockWrapsAndFiresEachBurstOnceALoop) {
    int32_t clock = 0;
    std::vector<int> stone0, stone1, button;
    for (int step = 0; step < 2 * 290; ++step) {
        const int32_t before = clock;
        const LockpickDemoTick tick = StepLockpickDemo(clock);
        EXPECT_EQ(tick.clock, before == 289 ? 0 : before + 1);
        clock = tick.clock;
        if (tick.stoneBurst[0]) stone0.push_back(clock);
        if (tick.stoneBurst[1]) stone1.push_back(clock);
        // Recorded by the clock before the step, unlike the stones: 188 here is the step to 189,
        // where target 2 counts its turn.
        if (tick.buttonBurst) button.push_back(before);
    }
    EXPECT_EQ(stone0, (std::vector<int>{84, 84}));
    EXPECT_EQ(stone1, (std::vector<int>{139, 139}));
    EXPECT_EQ(button, (std::vector<int>{188, 188}));
    EXPECT_EQ(CountLockpickDemoTurns(0, 0), 0) << "after the wrap both tiles are back at symbol 0";
}

TEST(LockpickDemo, PageHasNoIllustrationWithoutThePanelPicture) {
    const TutorialIllustration* row = FindTutorialIllustration(TUTORIAL_PICKING_LOCKS, 2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->clock, CLOCK_LOCKPICK);
    // Starting at -1 shows that areaSize writes both zeros itself.
    int32_t w = -1, h = -1;
    row->areaSize(&w, &h);  // no assets loaded here
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

}  // namespace
