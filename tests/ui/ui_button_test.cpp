#include "ui/ui_button.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game_state.h"

namespace {

ButtonInput At(int x, int y, bool down = false, bool up = true) {
    ButtonInput in{};
    in.pointerX = x;
    in.pointerY = y;
    in.pointerLive = true;
    in.actionDown = down;
    in.actionUp = up;
    in.effectsOn = true;
    return in;
}

ButtonInput Held(int x, int y) { return At(x, y, true, false); }

struct ButtonDeleter {
    void operator()(UiButton* b) const { FreeUiButton(&b); }
};

int gHoverCalls, gPressCalls, gClickCalls, gLeaveCalls;
void CountHover() { ++gHoverCalls; }
void CountPress() { ++gPressCalls; }
void CountClick() { ++gClickCalls; }
void CountLeave() { ++gLeaveCalls; }

}  // namespace

TEST(UiButtonStep, EdgesAreInclusive) {
    struct Case {
        int x, y;
        uint8_t state;
    };
    // Button at (10, 20), 30 x 40: inside for 10..40 and 20..60.
    const Case cases[] = {
        {10, 20, BUTTON_HOVER}, {40, 60, BUTTON_HOVER}, {40, 20, BUTTON_HOVER}, {9, 20, BUTTON_NORMAL},
        {41, 30, BUTTON_NORMAL}, {20, 19, BUTTON_NORMAL}, {20, 61, BUTTON_NORMAL},
    };
    for (const Case& c : cases) {
        UiButton* b = NewUiButton(10, 20, 30, 40, nullptr, 0, 1, 2, nullptr, 0, -1);
        StepUiButton(b, At(c.x, c.y));
        EXPECT_EQ(b->state, c.state) << c.x << "," << c.y;
        FreeUiButton(&b);
    }
}

TEST(UiButtonStep, PressReleaseClicksForOneStep) {
    UiButton* b = NewUiButton(0, 0, 20, 20, nullptr, 0, 1, 2, nullptr, 0, -1);
    EXPECT_FALSE(StepUiButton(b, At(5, 5)));
    EXPECT_EQ(b->state, BUTTON_HOVER);
    EXPECT_TRUE(StepUiButton(b, Held(5, 5)));
    EXPECT_EQ(b->state, BUTTON_PRESSED);
    EXPECT_EQ(b->clickSoundLatch, 1);
    // Held still: no second click sound.
    EXPECT_FALSE(StepUiButton(b, Held(5, 5)));
    EXPECT_EQ(b->state, BUTTON_PRESSED);
    StepUiButton(b, At(5, 5));
    EXPECT_EQ(b->state, BUTTON_CLICKED);
    EXPECT_EQ(b->clickSoundLatch, 0);
    // The click becomes normal before the hit test, then hover again.
    StepUiButton(b, At(5, 5));
    EXPECT_EQ(b->state, BUTTON_HOVER);
    // Clicked and then left: normal.
    StepUiButton(b, Held(5, 5));
    StepUiButton(b, At(5, 5));
    ASSERT_EQ(b->state, BUTTON_CLICKED);
    StepUiButton(b, At(50, 50));
    EXPECT_EQ(b->state, BUTTON_NORMAL);
    FreeUiButton(&b);
}

TEST(UiButtonStep, LeavingWhileHeldCancelsAndReenteringPressesAgain) {
    UiButton* b = NewUiButton(0, 0, 20, 20, nullptr, 0, 1, 2, nullptr, 0, -1);
    StepUiButton(b, At(5, 5));
    EXPECT_TRUE(StepUiButton(b, Held(5, 5)));
    StepUiButton(b, Held(30, 5));
    EXPECT_EQ(b->state, BUTTON_NORMAL);
    EXPECT_EQ(b->clickSoundLatch, 0);
    // Re-entering while held presses at once and clicks the sound again.
    EXPECT_TRUE(StepUiButton(b, Held(6, 6)));
    EXPECT_EQ(b->state, BUTTON_PRESSED);
    // Released outside: no click.
    StepUiButton(b, At(30, 5));
    EXPECT_EQ(b->state, BUTTON_NORMAL);
    StepUiButton(b, At(30, 5));
    EXPECT_EQ(b->state, BUTTON_NORMAL);
    FreeUiButton(&b);
}

TEST(UiButtonStep, ClickSoundRules) {
    struct Case {
        bool effectsOn;
        uint8_t silent;
        bool sound;
        uint8_t latch;
    };
    const Case cases[] = {
        {true, 0, true, 1},
        {true, 1, false, 1},
        {false, 0, false, 0},
    };
    for (const Case& c : cases) {
        UiButton* b = NewUiButton(0, 0, 20, 20, nullptr, 0, 1, 2, nullptr, 0, -1);
        b->silent = c.silent;
        ButtonInput hover = At(5, 5);
        ButtonInput press = Held(5, 5);
        hover.effectsOn = press.effectsOn = c.effectsOn;
        StepUiButton(b, hover);
        EXPECT_EQ(StepUiButton(b, press), c.sound) << "effects " << c.effectsOn << " silent " << int(c.silent);
        EXPECT_EQ(b->state, BUTTON_PRESSED);
        EXPECT_EQ(b->clickSoundLatch, c.latch);
        FreeUiButton(&b);
    }
}

TEST(UiButtonStep, DisabledNeverLeavesNormal) {
    UiButton* b = NewUiButton(0, 0, 20, 20, nullptr, 0, 1, 2, nullptr, 1, -1);
    StepUiButton(b, At(5, 5));
    EXPECT_FALSE(StepUiButton(b, Held(5, 5)));
    StepUiButton(b, At(5, 5));
    EXPECT_EQ(b->state, BUTTON_NORMAL);
    FreeUiButton(&b);
}

TEST(UiButtonStep, WithoutLivePointerOnlyTheClickEnds) {
    ButtonInput pad = At(5, 5);
    pad.pointerLive = false;
    pad.actionDown = true;
    UiButton* b = NewUiButton(100, 100, 20, 20, nullptr, 0, 1, 2, nullptr, 0, -1);
    // Focus set by a screen stays, even with the pointer far away.
    b->state = BUTTON_HOVER;
    EXPECT_FALSE(StepUiButton(b, pad));
    EXPECT_EQ(b->state, BUTTON_HOVER);
    b->state = BUTTON_PRESSED;
    StepUiButton(b, pad);
    EXPECT_EQ(b->state, BUTTON_PRESSED);
    b->state = BUTTON_CLICKED;
    StepUiButton(b, pad);
    EXPECT_EQ(b->state, BUTTON_NORMAL);
    FreeUiButton(&b);

    SpriteButton* s = NewSpriteButton(0, 0, 20, 20, nullptr, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, nullptr, nullptr, 12, 0,
                                      {0, 1, 2});
    s->state = BUTTON_HOVER;
    StepSpriteButton(s, pad);
    EXPECT_EQ(s->state, BUTTON_NORMAL);
    FreeSpriteButton(&s);
}

TEST(SpriteButtonStep, FollowsTheSameStateMachine) {
    SpriteButton* s = NewSpriteButton(0, 0, 20, 20, nullptr, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, nullptr, nullptr, 12, 0,
                                      {0, 1, 2});
    StepSpriteButton(s, At(20, 20));
    EXPECT_EQ(s->state, BUTTON_HOVER);
    EXPECT_TRUE(StepSpriteButton(s, Held(20, 20)));
    EXPECT_EQ(s->state, BUTTON_PRESSED);
    StepSpriteButton(s, At(20, 20));
    EXPECT_EQ(s->state, BUTTON_CLICKED);
    StepSpriteButton(s, At(21, 20));
    EXPECT_EQ(s->state, BUTTON_NORMAL);
    FreeSpriteButton(&s);
}

TEST(UiButtonStep, CallbacksFireOncePerEpisodeAndClickNever) {
    gHoverCalls = gPressCalls = gClickCalls = gLeaveCalls = 0;
    UiButton* b = NewUiButton(0, 0, 20, 20, nullptr, 0, 1, 2, nullptr, 0, -1);
    b->onHover.fn = CountHover;
    b->onPress.fn = CountPress;
    b->onClick.fn = CountClick;
    b->onLeave.fn = CountLeave;
    StepUiButton(b, At(5, 5));
    StepUiButton(b, At(6, 5));
    StepUiButton(b, Held(6, 5));
    StepUiButton(b, Held(6, 5));
    StepUiButton(b, At(6, 5));   // clicked
    StepUiButton(b, At(6, 5));   // hover again, same episode
    StepUiButton(b, Held(6, 5)); // press again, same episode
    StepUiButton(b, At(6, 5));
    EXPECT_EQ(gHoverCalls, 1);
    EXPECT_EQ(gPressCalls, 1);
    EXPECT_EQ(gLeaveCalls, 0);
    StepUiButton(b, At(50, 5));
    StepUiButton(b, At(51, 5));
    EXPECT_EQ(gLeaveCalls, 1);
    StepUiButton(b, At(5, 5));
    StepUiButton(b, Held(5, 5));
    EXPECT_EQ(gHoverCalls, 2);
    EXPECT_EQ(gPressCalls, 2);
    EXPECT_EQ(gClickCalls, 0);
    FreeUiButton(&b);
}

TEST(UiButtonTooltip, ShowsOnTheSixtiethStillFrameAndVanishesOnAMove) {
    UiButton* b = NewUiButton(0, 0, 20, 20, nullptr, 0, 1, 2, nullptr, 0, -1);
    b->tooltip = "Tip";
    b->state = BUTTON_HOVER;
    int firstShown = -1;
    // Frame 0 is the arrival; frames 1.. are still.
    for (int frame = 0; frame <= 70; ++frame) {
        gTooltipRequest = TooltipRequest{nullptr, -1, -1};
        StepUiButtonTooltip(b, true, 7, 8);
        if (gTooltipRequest.text && firstShown < 0) firstShown = frame;
        if (firstShown >= 0) {
            EXPECT_STREQ(gTooltipRequest.text, "Tip") << frame;
            EXPECT_EQ(gTooltipRequest.x, 7);
            EXPECT_EQ(gTooltipRequest.y, 8);
        }
    }
    EXPECT_EQ(firstShown, 60);
    gTooltipRequest = TooltipRequest{nullptr, -1, -1};
    StepUiButtonTooltip(b, true, 8, 8);
    EXPECT_EQ(gTooltipRequest.text, nullptr);
    EXPECT_EQ(b->hoverCounter, 0);
    FreeUiButton(&b);
}

TEST(UiButtonTooltip, CounterRules) {
    struct Case {
        const char* name;
        int delay;
        bool pointerLive;
        bool moving;
        int firstShown;  // -1: never in 100 frames
        int expectX, expectY;
    };
    // Button at (40, 50), 30 x 10; pointer at (45 + frame when moving, 52).
    const Case cases[] = {
        {"delay 0 posts every frame, moving or not", 0, true, true, 0, -2, 52},
        {"negative delay posts at once", -5, true, false, 0, 45, 52},
        {"a pointer that keeps moving never shows it", 60, true, true, -1, 0, 0},
        {"pad counts without a movement test", 60, false, true, 59, 55, 50},
        {"pad with delay 0", 0, false, false, 0, 55, 50},
    };
    for (const Case& c : cases) {
        UiButton* b = NewUiButton(40, 50, 30, 10, nullptr, 0, 1, 2, nullptr, 0, -1);
        b->tooltip = "Tip";
        b->tooltipDelay = c.delay;
        b->state = BUTTON_HOVER;
        int firstShown = -1;
        for (int frame = 0; frame < 100; ++frame) {
            gTooltipRequest = TooltipRequest{nullptr, -1, -1};
            int px = 45 + (c.moving ? frame : 0);
            StepUiButtonTooltip(b, c.pointerLive, px, 52);
            if (gTooltipRequest.text && firstShown < 0) {
                firstShown = frame;
                EXPECT_EQ(gTooltipRequest.x, c.expectX == -2 ? px : c.expectX) << c.name;
                EXPECT_EQ(gTooltipRequest.y, c.expectY) << c.name;
            }
        }
        EXPECT_EQ(firstShown, c.firstShown) << c.name;
        FreeUiButton(&b);
    }
}

TEST(UiButtonTooltip, NormalStateOrNoTextResetsTheCounter) {
    UiButton* b = NewUiButton(0, 0, 20, 20, nullptr, 0, 1, 2, nullptr, 0, -1);
    b->tooltip = "Tip";
    b->state = BUTTON_HOVER;
    for (int i = 0; i < 30; ++i) StepUiButtonTooltip(b, false, 0, 0);
    EXPECT_EQ(b->hoverCounter, 30);
    b->state = BUTTON_NORMAL;
    gTooltipRequest = TooltipRequest{nullptr, -1, -1};
    StepUiButtonTooltip(b, false, 0, 0);
    EXPECT_EQ(b->hoverCounter, 0);
    EXPECT_EQ(gTooltipRequest.text, nullptr);
    b->state = BUTTON_PRESSED;
    b->tooltip = nullptr;
    b->hoverCounter = 30;
    StepUiButtonTooltip(b, false, 0, 0);
    EXPECT_EQ(b->hoverCounter, 0);
    EXPECT_EQ(gTooltipRequest.text, nullptr);
    FreeUiButton(&b);
}

TEST(UiButtonRecord, CreationDefaultsAndFree) {
    std::string caption = "Save";
    UiButton* b = NewUiButton(1, 2, 3, 4, nullptr, 0, 1, 2, caption.c_str(), 0, -1);
    caption[0] = 'X';
    EXPECT_STREQ(b->caption, "Save");
    EXPECT_EQ(b->fontSize, 12);
    EXPECT_EQ(b->tooltipDelay, 60);
    EXPECT_EQ(b->lastPointerX, -1);
    EXPECT_EQ(b->lastPointerY, -1);
    EXPECT_EQ(b->font, nullptr);
    EXPECT_EQ(b->state, BUTTON_NORMAL);
    FreeUiButton(&b);
    EXPECT_EQ(b, nullptr);
    FreeUiButton(&b);
    FreeUiButton(nullptr);
    SpriteButton* s = nullptr;
    FreeSpriteButton(&s);
    FreeSpriteButton(nullptr);
}
