// The encounter screen's rules: slides, the panel rise, the typewriter, hold counters and the menu.
#include "npc/npc_screen_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(NpcScreenRules, ArrivalStepsByDistanceAndSnapsAtTheTarget) {
    struct Case {
        int32_t from, target;
        std::vector<int32_t> path;
    };
    const Case cases[] = {
        // 4 px from 61 on, 3 from 30, 2 below 30; the last step snaps.
        {100, 40, {97, 94}},   // 60: 3, then 57: 3
        {70, 40, {67}},        // 30: 3
        {69, 40, {67}},        // 29: 2
        {44, 40, {40}},        // 4 px left, step 2: 2 left after the step, at most the step: snaps
        {45, 40, {43}},
        {41, 40, {40}},
        {10, 40, {13}},        // towards the right as well
    };
    for (const Case& c : cases) {
        int32_t x = c.from;
        for (size_t i = 0; i < c.path.size(); ++i) {
            StepNpcArrival(&x, c.target);
            EXPECT_EQ(x, c.path[i]) << c.from << " step " << i;
        }
    }
    // The whole way from the right edge of the view to a 64-px figure's centre.
    int32_t x = 530;
    std::vector<int32_t> steps;
    int frames = 0;
    while (!StepNpcArrival(&x, 288) && frames < 200) {
        ++frames;
    }
    EXPECT_EQ(x, 288);
    EXPECT_LT(frames, 100);
}

TEST(NpcScreenRules, ArrivalStepTableAndLeavingNeverSnaps) {
    EXPECT_EQ(NpcSlideStep(61), 4);
    EXPECT_EQ(NpcSlideStep(60), 3);
    EXPECT_EQ(NpcSlideStep(30), 3);
    EXPECT_EQ(NpcSlideStep(29), 2);
    int32_t x = 47;
    StepNpcLeaving(&x, 46);  // 1 px away: the step still moves 2, past the target
    EXPECT_EQ(x, 45);
    int32_t y = 100;
    StepNpcLeaving(&y, 40);
    EXPECT_EQ(y, 97);
}

TEST(NpcScreenRules, PanelRisesByDistanceAndSnapsBelowTwo) {
    struct Case {
        int32_t y, rest, after;
    };
    const Case cases[] = {{361, 298, 357}, {324, 298, 320}, {323, 298, 321}, {307, 298, 305},
                          {306, 298, 305}, {300, 298, 299}, {299, 298, 298}, {298, 298, 298}};
    for (const Case& c : cases) {
        int32_t y = c.y;
        StepNpcPanelRise(&y, c.rest);
        EXPECT_EQ(y, c.after) << c.y;
    }
}

TEST(NpcScreenRules, TypewriterShowsOneMoreCharacterEachFrameAndAllAfter180) {
    EXPECT_EQ(NpcTypedLength(300, 180), 1);
    EXPECT_EQ(NpcTypedLength(300, 179), 2);
    EXPECT_EQ(NpcTypedLength(300, 2), 179);
    EXPECT_EQ(NpcTypedLength(300, 1), 300);  // below 2: whole
    EXPECT_EQ(NpcTypedLength(300, 0), 300);
    EXPECT_EQ(NpcTypedLength(5, 170), 5);  // shorter than 181 - timer: whole
    EXPECT_EQ(NpcTypedLength(0, 180), 0);
}

TEST(NpcScreenRules, HeldContinueFiresOnTheFortiethFrameAndAnEarlyReleaseStartsAgain) {
    int32_t hold = 0;
    for (int i = 1; i < 40; ++i) EXPECT_FALSE(StepNpcHold(&hold, true)) << i;
    EXPECT_TRUE(StepNpcHold(&hold, true));
    // A short press does nothing; the release resets.
    hold = 0;
    for (int i = 0; i < 10; ++i) StepNpcHold(&hold, true);
    EXPECT_FALSE(StepNpcHold(&hold, false));
    EXPECT_EQ(hold, 0);
    // A counter above 39 at the start of a frame is reset, so it cannot fire at once.
    hold = 45;
    EXPECT_FALSE(StepNpcHold(&hold, true));
    EXPECT_EQ(hold, 1);
}

TEST(NpcScreenRules, IntroContinueFiresOnTheReleaseAfterAnyPress) {
    int32_t hold = 0;
    EXPECT_FALSE(StepNpcIntroHold(&hold, false));  // nothing pressed yet
    EXPECT_FALSE(StepNpcIntroHold(&hold, true));
    EXPECT_TRUE(StepNpcIntroHold(&hold, false));
    hold = 0;
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(StepNpcIntroHold(&hold, true));
    EXPECT_EQ(hold, 40);
    EXPECT_TRUE(StepNpcIntroHold(&hold, false));
}

TEST(NpcScreenRules, MenuCentresTheShownButtons) {
    // Panel 173, width 294 (the small panel).
    const NpcMenuLayout all = LayoutNpcMenu(173, 294, true, true, true, false);
    EXPECT_EQ(all.x[0], 173 + (294 - 3 * 46 - 40) / 2);
    EXPECT_EQ(all.x[1], all.x[0] + 46);
    EXPECT_EQ(all.x[3], all.x[0] + 3 * 46);
    const NpcMenuLayout byeOnly = LayoutNpcMenu(173, 294, false, false, false, false);
    EXPECT_FALSE(byeOnly.shown[0]);
    EXPECT_FALSE(byeOnly.shown[1]);
    EXPECT_FALSE(byeOnly.shown[2]);
    EXPECT_EQ(byeOnly.x[3], 173 + (294 - 40) / 2);  // centred
    const NpcMenuLayout glyphs = LayoutNpcMenu(173, 294, true, false, true, true);
    EXPECT_EQ(glyphs.x[0], 173 + (294 - 2 * 54 - 40) / 2);
    EXPECT_EQ(glyphs.x[2], glyphs.x[0] + 54);
    EXPECT_EQ(glyphs.x[3], glyphs.x[0] + 108);
}

TEST(NpcScreenRules, MenuInputsActOnReleaseAndHiddenButtonsIgnoreTheirKeys) {
    const std::array<bool, kNpcMenuButtons> all = {true, true, true, true};
    struct Case {
        NpcMenuInput input;
        int action;
    };
    const Case cases[] = {{NPC_IN_KEY_T, NPC_ACTION_TALK},           {NPC_IN_KEY_Y, NPC_ACTION_TALK},
                          {NPC_IN_PAD_FACE_UP, NPC_ACTION_TALK},     {NPC_IN_KEY_R, NPC_ACTION_TRADE},
                          {NPC_IN_KEY_X, NPC_ACTION_TRADE},          {NPC_IN_PAD_FACE_LEFT, NPC_ACTION_TRADE},
                          {NPC_IN_KEY_A, NPC_ACTION_ATTACK},         {NPC_IN_PAD_LEFT_BUMPER, NPC_ACTION_ATTACK},
                          {NPC_IN_KEY_B, NPC_ACTION_BYE},            {NPC_IN_KEY_ESCAPE, NPC_ACTION_BYE},
                          {NPC_IN_PAD_FACE_RIGHT, NPC_ACTION_BYE}};
    for (const Case& c : cases) {
        NpcMenuInputs down{};
        down[c.input] = 1;
        const NpcMenuInputs up{};
        EXPECT_EQ(NpcMenuReleasedAction(up, down, all), NPC_ACTION_NONE) << int(c.input);  // the press does nothing
        EXPECT_EQ(NpcMenuReleasedAction(down, down, all), NPC_ACTION_NONE) << int(c.input);
        EXPECT_TRUE(NpcMenuActionDown(c.action, down)) << int(c.input);
        EXPECT_EQ(NpcMenuReleasedAction(down, up, all), c.action) << int(c.input);
        std::array<bool, kNpcMenuButtons> hidden = all;
        hidden[c.action] = c.action == NPC_ACTION_BYE;  // Bye is always shown
        if (c.action != NPC_ACTION_BYE) {
            EXPECT_EQ(NpcMenuReleasedAction(down, up, hidden), NPC_ACTION_NONE) << int(c.input);
        }
    }
}

}  // namespace
