// The input layer under a real window: SDL keys, mouse and a virtual pad through the frame loop.
#include "core/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/game_state.h"
#include "core/settings.h"
#include "raylib.h"
#include "support/game_harness.h"

namespace {

void Noop() {}

// Lets raylib poll what was pushed: the events are seen after this frame's present.
void Settle() { RunFrameWith(Noop); }

// A released trigger: the controller maps the full raw range onto 0..1, so the rest position
// is the raw minimum, not 0.
void ReleaseTrigger(int axis) { SetPadAxis(axis, -1.0f); }

// Opens the window and lets the pointer's first position arrive, so that later mouse use is
// only what a test pushes.
void OpenInputWindow() {
    OpenTestWindow();
    for (int i = 0; i < 3; ++i) Settle();
}

// A name that no controller mapping of SDL knows: its buttons and axes keep SDL's own order.
// (Names such as "Xbox 360 Controller" pick up a known layout and move the axes about.)
constexpr const char* kPlainPad = "Virtual Test Pad";

bool gFired;
void TestDownRepeat() { gFired = IsKeyNavDownRepeat(); }
void TestRightRepeat() { gFired = IsKeyNavRightRepeat(); }
void TestPadDownRepeat() { gFired = IsPadNavDownRepeat(); }
void TestLeftTriggerRepeat() { gFired = IsPadLeftTriggerRepeat(); }

float gVelocityX, gVelocityY;
void StepCursor() {
    UpdateVirtualCursor();
    gVelocityX = gInput.cursor.velocityX;
    gVelocityY = gInput.cursor.velocityY;
}

struct ActionSeen {
    bool down, up, pressed, released;
};
ActionSeen gAction;
int gActionButton;
void ReadAction() {
    // The screens that show the virtual pointer update it before they test the buttons.
    if (gInput.cursor.active) UpdateVirtualCursor();
    gAction.down = IsActionButtonDown(gActionButton);
    gAction.up = IsActionButtonUp(gActionButton);
    gAction.pressed = IsActionButtonPressed(gActionButton);
    gAction.released = IsActionButtonReleased(gActionButton);
}

void TurnOnVirtualPointer(InputDevice device, float x, float y) {
    gInput.device = device;
    gInput.cursor = VirtualCursor{1, x, y, 0.0f, 0.0f, 0, 0};
}

}  // namespace

TEST(InputKeys, HeldDownRepeatsEvery14FramesAndSharesItsLatchWithRight) {
    OpenInputWindow();
    PushKeyDown(KEY_DOWN);
    Settle();
    std::vector<int> fired;
    for (int frame = 1; frame <= 30; ++frame) {
        RunFrameWith(TestDownRepeat);
        if (gFired) fired.push_back(frame);
        EXPECT_TRUE(IsKeyNavDownHeld());
    }
    EXPECT_EQ(fired, (std::vector<int>{1, 15, 29}));

    // Down fires, then Right is pressed during the wait: it fires when the shared latch runs out.
    PushKeyUp(KEY_DOWN);
    Settle();
    PushKeyDown(KEY_S);
    Settle();
    RunFrameWith(TestDownRepeat);
    EXPECT_TRUE(gFired);  // let go and pressed again: at once
    PushKeyDown(KEY_RIGHT);
    Settle();  // frame 2 of the wait
    fired.clear();
    for (int frame = 3; frame <= 20; ++frame) {
        RunFrameWith(TestRightRepeat);
        if (gFired) fired.push_back(frame);
    }
    EXPECT_EQ(fired, (std::vector<int>{15}));
}

TEST(InputKeys, UnlistedKeysNeitherTakeTheDeviceNorHoldTheLatch) {
    OpenInputWindow();
    struct Case {
        int key;
        InputDevice device;
    };
    const Case cases[] = {
        {KEY_M, INPUT_MOUSE_KEYBOARD},
        {KEY_S, INPUT_KEYBOARD},
        {KEY_ESCAPE, INPUT_MOUSE_KEYBOARD},
        {KEY_KP_ADD, INPUT_KEYBOARD},
        {KEY_F12, INPUT_KEYBOARD},
    };
    int mouseX = 10;
    for (const Case& c : cases) {
        PushMouseMove(mouseX += 7, 20);  // back to the mouse
        Settle();
        Settle();
        ASSERT_EQ(gInput.device, INPUT_MOUSE_KEYBOARD);
        PushKeyDown(c.key);
        Settle();
        gInput.keyboardLatch = 9;
        Settle();
        EXPECT_EQ(gInput.device, c.device) << c.key;
        EXPECT_EQ(gInput.keyboardLatch, c.key == KEY_M ? 0 : 8) << c.key;
        PushKeyUp(c.key);
        Settle();
    }
}

TEST(InputDevice, PadBeatsKeyboardBeatsMouseInOneFrame) {
    OpenInputWindow();
    ASSERT_TRUE(AttachRestingPad(kPlainPad, Noop)) << "no virtual pad at rest within " << kPadWaitFrames << " frames";
    PushMouseMove(300, 200);
    PushKeyDown(KEY_ENTER);
    Settle();
    Settle();
    EXPECT_EQ(gInput.device, INPUT_KEYBOARD);

    PushMouseMove(310, 200);
    SetPadButton(GAMEPAD_BUTTON_MIDDLE_RIGHT, true);
    Settle();
    Settle();
    EXPECT_EQ(gInput.device, INPUT_GAMEPAD);

    // Releasing everything keeps the device until another is used.
    SetPadButton(GAMEPAD_BUTTON_MIDDLE_RIGHT, false);
    PushKeyUp(KEY_ENTER);
    Settle();
    Settle();
    EXPECT_EQ(gInput.device, INPUT_GAMEPAD);
    PushMouseMove(320, 200);
    Settle();
    Settle();
    EXPECT_EQ(gInput.device, INPUT_MOUSE_KEYBOARD);

    // The left stick counts as use only past 0.5.
    SetPadAxis(GAMEPAD_AXIS_LEFT_X, 0.4f);
    Settle();
    Settle();
    EXPECT_EQ(gInput.device, INPUT_MOUSE_KEYBOARD);
    SetPadAxis(GAMEPAD_AXIS_LEFT_X, -0.7f);
    Settle();
    Settle();
    EXPECT_EQ(gInput.device, INPUT_GAMEPAD);
}

struct FamilyCase {
    const char* name;
    PadFamily family;
};

class InputPadFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(InputPadFamily, DecidedOnTheFirstAvailableFrameAndKept) {
    OpenInputWindow();
    Settle();
    Settle();
    EXPECT_EQ(gInput.padFamily, PAD_UNKNOWN);  // no pad yet: keeps checking
    ASSERT_TRUE(AttachVirtualPad(GetParam().name));
    for (int waited = 0; !IsGamepadAvailable(0) && waited < kPadWaitFrames; ++waited) Settle();
    ASSERT_TRUE(IsGamepadAvailable(0)) << "the virtual pad was not available within " << kPadWaitFrames << " frames";
    Settle();  // the first frame that starts with the pad available
    EXPECT_EQ(gInput.padFamily, GetParam().family);

    // Another pad later changes nothing.
    DetachVirtualPad();
    Settle();
    ASSERT_TRUE(AttachVirtualPad(GetParam().family == PAD_XBOX_STYLE ? "PS5 Controller" : "Xbox One"));
    Settle();
    Settle();
    Settle();
    EXPECT_EQ(gInput.padFamily, GetParam().family);
}

INSTANTIATE_TEST_SUITE_P(Names, InputPadFamily,
                         ::testing::Values(FamilyCase{"PS4 Controller", PAD_PLAYSTATION_STYLE},
                                           FamilyCase{"Sony Interactive Entertainment Wireless Controller",
                                                      PAD_PLAYSTATION_STYLE},
                                           FamilyCase{"Xbox Series X Controller", PAD_XBOX_STYLE}));

TEST(InputPad, StickLatchRunsBelowTheThresholdAndClearsAtTheCentre) {
    OpenInputWindow();
    ASSERT_TRUE(AttachRestingPad(kPlainPad, Noop)) << "no virtual pad at rest within " << kPadWaitFrames << " frames";
    SetPadAxis(GAMEPAD_AXIS_LEFT_Y, 0.6f);
    Settle();
    RunFrameWith(TestPadDownRepeat);
    EXPECT_TRUE(gFired);
    EXPECT_TRUE(IsPadNavDownHeld());
    EXPECT_EQ(gInput.padLatches[GAMEPAD_BUTTON_LEFT_FACE_DOWN], kRepeatFrames);

    struct Step {
        float y;
        int frames;
        bool firesAfter;  // on the frame after the run
    };
    const Step steps[] = {
        {0.3f, 5, false},  // the wait keeps running at 0.3 but is not over
        {0.6f, 1, false},
        {0.3f, 8, true},   // it ran out at 0.3, so pushing on fires at once
        {0.0f, 1, true},   // the centre clears a fresh wait
    };
    for (const Step& s : steps) {
        SetPadAxis(GAMEPAD_AXIS_LEFT_Y, s.y);
        Settle();
        for (int i = 1; i < s.frames; ++i) RunFrameWith(TestPadDownRepeat);
        SetPadAxis(GAMEPAD_AXIS_LEFT_Y, 0.6f);
        Settle();
        RunFrameWith(TestPadDownRepeat);
        EXPECT_EQ(gFired, s.firesAfter) << s.y << " for " << s.frames;
    }
}

TEST(InputPad, DpadAndTriggersRepeatEvery14Frames) {
    OpenInputWindow();
    ASSERT_TRUE(AttachRestingPad(kPlainPad, Noop)) << "no virtual pad at rest within " << kPadWaitFrames << " frames";
    SetPadButton(GAMEPAD_BUTTON_LEFT_FACE_DOWN, true);
    SetPadButton(GAMEPAD_BUTTON_LEFT_TRIGGER_2, true);
    Settle();
    std::vector<int> down, trigger;
    for (int frame = 1; frame <= 16; ++frame) {
        RunFrameWith(TestPadDownRepeat);
        if (gFired) down.push_back(frame);
        RunFrameWith(TestLeftTriggerRepeat);
        if (gFired) trigger.push_back(frame);
    }
    // Two frames per loop turn: both fire on the first turn and again 14 frames later.
    EXPECT_EQ(down, (std::vector<int>{1, 8, 15}));
    EXPECT_EQ(trigger, (std::vector<int>{1, 8, 15}));
    EXPECT_FALSE(IsPadRightTriggerRepeat());

    SetPadButton(GAMEPAD_BUTTON_LEFT_FACE_DOWN, false);
    ReleaseTrigger(GAMEPAD_AXIS_LEFT_TRIGGER);
    Settle();
    Settle();
    EXPECT_EQ(gInput.padLatches[GAMEPAD_BUTTON_LEFT_FACE_DOWN], 0);
    EXPECT_EQ(gInput.shoulderLatches[1], 0);
    EXPECT_EQ(gInput.padLatches[kPadStickLatchY], 0);
}

TEST(InputVirtualPointer, ArrowKeysAccelerateAndBrake) {
    OpenInputWindow();
    PushKeyDown(KEY_RIGHT);
    PushKeyDown(KEY_UP);
    Settle();
    TurnOnVirtualPointer(INPUT_KEYBOARD, 100.0f, 100.0f);
    const float ramp[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.35f, 1.7f, 2.05f, 2.4f, 2.75f,
                          3.1f, 3.6f, 4.1f, 4.6f, 5.0f, 5.0f};
    float x = 100.0f;
    for (float v : ramp) {
        RunFrameWith(StepCursor);
        x += v;
        EXPECT_NEAR(gVelocityX, v, 1e-4f);
        EXPECT_NEAR(gVelocityY, -v, 1e-4f);
    }
    EXPECT_NEAR(gInput.cursor.x, x, 1e-3f);
    EXPECT_EQ(GetPointerX(), static_cast<int>(gInput.cursor.x));

    PushKeyUp(KEY_RIGHT);
    PushKeyUp(KEY_UP);
    Settle();
    for (float v : {4.0f, 3.0f, 2.0f, 1.0f, 0.0f}) {
        RunFrameWith(StepCursor);
        EXPECT_NEAR(gVelocityX, v, 1e-4f);
        EXPECT_NEAR(gVelocityY, -v, 1e-4f);
    }
}

TEST(InputVirtualPointer, StickMovesItAndTheActionWheelFreezesIt) {
    OpenInputWindow();
    ASSERT_TRUE(AttachRestingPad(kPlainPad, Noop)) << "no virtual pad at rest within " << kPadWaitFrames << " frames";
    SetPadAxis(GAMEPAD_AXIS_LEFT_X, 1.0f);
    SetPadAxis(GAMEPAD_AXIS_LEFT_Y, 0.3f);
    Settle();
    Settle();
    ASSERT_EQ(gInput.device, INPUT_GAMEPAD);
    TurnOnVirtualPointer(INPUT_GAMEPAD, 320.0f, 180.0f);
    for (int frame = 1; frame <= 14; ++frame) {
        RunFrameWith(StepCursor);
        EXPECT_NEAR(gVelocityX, frame < 13 ? 0.4f * static_cast<float>(frame) : 5.0f, 1e-3f) << frame;
        EXPECT_NEAR(gVelocityY, 0.3f, 1e-3f);
    }
    float x = gInput.cursor.x;
    gActionWheelOpen = true;
    RunFrameWith(StepCursor);
    EXPECT_EQ(gInput.cursor.x, x);
    gActionWheelOpen = false;
    RunFrameWith(StepCursor);
    EXPECT_NEAR(gInput.cursor.x, x + 5.0f, 1e-3f);
}

TEST(InputVirtualPointer, NumberKeysJumpToPortraitsInGame) {
    OpenInputWindow();
    TurnOnVirtualPointer(INPUT_KEYBOARD, 200.0f, 200.0f);
    gGameState = STATE_IN_GAME;
    PushKeyDown(KEY_FOUR);
    Settle();
    RunFrameWith(StepCursor);
    EXPECT_EQ(GetPointerX(), 612);
    EXPECT_EQ(GetPointerY(), 180);
    PushKeyUp(KEY_FOUR);
    PushKeyDown(KEY_TWO);
    PushKeyDown(KEY_FIVE);  // both in one frame: the later pair wins
    Settle();
    RunFrameWith(StepCursor);
    EXPECT_EQ(GetPointerX(), 30);
    EXPECT_EQ(GetPointerY(), 260);

    // Outside the game the keys do nothing.
    PushKeyUp(KEY_TWO);
    PushKeyUp(KEY_FIVE);
    Settle();
    gGameState = STATE_MAIN_MENU;
    PushKeyDown(KEY_ONE);
    Settle();
    RunFrameWith(StepCursor);
    EXPECT_EQ(GetPointerX(), 30);
    EXPECT_EQ(GetPointerY(), 260);
}

TEST(InputPointer, MouseMoveHandsBackFromTheVirtualPointer) {
    OpenInputWindow();
    ASSERT_EQ(gSettings.windowScale, 2);
    PushMouseMove(101, 51);
    Settle();
    Settle();
    EXPECT_EQ(GetPointerX(), 50);
    EXPECT_EQ(GetPointerY(), 25);

    TurnOnVirtualPointer(INPUT_KEYBOARD, 200.6f, 100.2f);
    gInput.cursor.velocityX = 3.0f;
    EXPECT_EQ(GetPointerX(), 200);
    PushMouseMove(105, 51);
    Settle();
    Settle();
    EXPECT_EQ(gInput.device, INPUT_MOUSE_KEYBOARD);
    EXPECT_EQ(gInput.cursor.active, 0);
    EXPECT_EQ(gInput.cursor.velocityX, 0.0f);
    EXPECT_EQ(GetMouseX(), 401);
    EXPECT_EQ(GetMouseY(), 200);
    EXPECT_EQ(GetPointerX(), 200);
    EXPECT_EQ(GetPointerY(), 100);
}

TEST(InputPointer, RecordedJumpIsNotTakenForMouseUse) {
    OpenInputWindow();
    PushKeyDown(KEY_SPACE);
    Settle();
    Settle();
    PushKeyUp(KEY_SPACE);
    ASSERT_EQ(gInput.device, INPUT_KEYBOARD);
    SetPointerPosition(600, 300, true);
    Settle();
    Settle();
    EXPECT_EQ(gInput.device, INPUT_KEYBOARD);
    EXPECT_EQ(GetPointerX(), 300);
    SetPointerPosition(640, 300, false);
    Settle();
    Settle();
    EXPECT_EQ(gInput.device, INPUT_MOUSE_KEYBOARD);
}

TEST(InputActions, MouseButtonsWithoutTheVirtualPointer) {
    OpenInputWindow();
    for (int button : {ACTION_PRIMARY, ACTION_SECONDARY}) {
        int mouse = button == ACTION_PRIMARY ? MOUSE_BUTTON_LEFT : MOUSE_BUTTON_RIGHT;
        gActionButton = button;
        PushKeyDown(button == ACTION_PRIMARY ? KEY_COMMA : KEY_PERIOD);  // ignored without the pointer
        Settle();
        RunFrameWith(ReadAction);
        EXPECT_FALSE(gAction.down);
        EXPECT_TRUE(gAction.up);
        EXPECT_FALSE(gAction.pressed);
        PushMouseButton(mouse, true);
        Settle();
        RunFrameWith(ReadAction);
        EXPECT_TRUE(gAction.down && gAction.pressed && !gAction.up && !gAction.released) << button;
        RunFrameWith(ReadAction);
        EXPECT_TRUE(gAction.down && !gAction.pressed) << button;
        PushMouseButton(mouse, false);
        Settle();
        RunFrameWith(ReadAction);
        EXPECT_TRUE(!gAction.down && gAction.up && gAction.released) << button;
        PushKeyUp(button == ACTION_PRIMARY ? KEY_COMMA : KEY_PERIOD);
        Settle();
    }
}

// With the virtual pointer the key or pad button arms a counter while held; the press and
// the release are reported once it is let go.
TEST(InputActions, VirtualPointerKeysAndPadButtons) {
    OpenInputWindow();
    ASSERT_TRUE(AttachRestingPad(kPlainPad, Noop)) << "no virtual pad at rest within " << kPadWaitFrames << " frames";
    struct Case {
        InputDevice device;
        int button;
        int key;        // 0: use the pad button
        int padButton;
    };
    const Case cases[] = {
        {INPUT_KEYBOARD, ACTION_PRIMARY, KEY_COMMA, 0},
        {INPUT_KEYBOARD, ACTION_SECONDARY, KEY_PERIOD, 0},
        {INPUT_GAMEPAD, ACTION_PRIMARY, 0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN},
        {INPUT_GAMEPAD, ACTION_SECONDARY, 0, GAMEPAD_BUTTON_RIGHT_FACE_UP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "device " << int(c.device) << " button " << c.button);
        gActionButton = c.button;
        if (c.key) PushKeyDown(c.key);
        else SetPadButton(c.padButton, true);
        Settle();
        TurnOnVirtualPointer(c.device, 50.0f, 50.0f);
        gInput.device = c.device;
        RunFrameWith(ReadAction);
        EXPECT_TRUE(gAction.down);
        EXPECT_FALSE(gAction.up);
        EXPECT_FALSE(gAction.pressed);
        EXPECT_FALSE(gAction.released);
        RunFrameWith(ReadAction);
        EXPECT_FALSE(gAction.pressed);  // no repeat while held

        if (c.key) PushKeyUp(c.key);
        else SetPadButton(c.padButton, false);
        Settle();
        gInput.device = c.device;
        RunFrameWith(ReadAction);
        EXPECT_FALSE(gAction.down);
        EXPECT_TRUE(gAction.up);
        EXPECT_TRUE(gAction.pressed);
        EXPECT_FALSE(gAction.released);  // the press used up the counter
        RunFrameWith(ReadAction);
        EXPECT_FALSE(gAction.pressed);
        EXPECT_FALSE(gAction.released);
        gInput.cursor.active = 0;
    }
}
