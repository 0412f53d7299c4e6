// Rules of the input layer that run without a window: device choice, latches, pad family,
// action buttons, pointer velocity and stick sectors.
#include "core/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "raylib.h"

namespace {

// Gives each case its own state, so no latch, device or pad family leaks from one row to the next.
// Some tests lean on what the reset leaves behind: the device is the mouse and the pad family is
// still undecided.
InputState FreshState() {
    InputState s;
    ResetInputState(s);
    return s;
}

// A sample in which nothing happens: no key, no pad, no pad name, sticks centred, mouse at 0,0.
// Mouse use is judged against the last position kept in the state, so a test that needs a still
// mouse must make the two positions agree.
InputSample Idle() {
    InputSample in = {};
    return in;
}

}  // namespace

// The word may stand anywhere in the name, as in "Wireless Sony pad", and its case does not
// matter: "PLAYSTATION" and "PlayStation" both match. Other names, and a null one, fall back to
// the Xbox style, so a lookup by name gives a definite family even for a pad nobody listed.
TEST(InputPadFamily, DecidedByWordsInTheName) {
    struct Case {
        const char* name;
        PadFamily family;
    };
    const Case cases[] = {
        {"Sony Interactive Entertainment Wireless Controller", PAD_PLAYSTATION_STYLE},
        {"Wireless Sony pad", PAD_PLAYSTATION_STYLE},
        {"DualShock 4", PAD_PLAYSTATION_STYLE},
        {"DualSense Wireless Controller", PAD_PLAYSTATION_STYLE},
        {"PLAYSTATION(R)3 Controller", PAD_PLAYSTATION_STYLE},
        {"PlayStation Classic", PAD_PLAYSTATION_STYLE},
        {"PS3 Controller", PAD_PLAYSTATION_STYLE},
        {"PS4 Controller", PAD_PLAYSTATION_STYLE},
        {"PS5 Controller", PAD_PLAYSTATION_STYLE},
        {"Xbox Series X Controller", PAD_XBOX_STYLE},
        {"Nintendo Switch Pro Controller", PAD_XBOX_STYLE},
        {"", PAD_XBOX_STYLE},
        {nullptr, PAD_XBOX_STYLE},
    };
    for (const Case& c : cases) EXPECT_EQ(GetPadFamilyFromName(c.name), c.family) << (c.name ? c.name : "null");
}

// The name is looked at only while the family is still PAD_UNKNOWN. Once "PS5 Controller" has
// settled it, neither another name nor a null one changes it. The samples never set pad0Available,
// so the name alone is enough to decide.
TEST(InputPadFamily, FirstPadSeenDecidesForTheWholeRun) {
    InputState s = FreshState();
    InputSample in = Idle();
    ApplyInputSample(s, in, 2);
    EXPECT_EQ(s.padFamily, PAD_UNKNOWN);  // no pad: checked again next frame
    in.padName = "PS5 Controller";
    ApplyInputSample(s, in, 2);
    EXPECT_EQ(s.padFamily, PAD_PLAYSTATION_STYLE);
    in.padName = "Xbox 360 Controller";
    ApplyInputSample(s, in, 2);
    in.padName = nullptr;  // the pad went away
    ApplyInputSample(s, in, 2);
    EXPECT_EQ(s.padFamily, PAD_PLAYSTATION_STYLE);
}

// Each row starts from a known device and applies one sample. A row with no use of a device, or
// with Escape alone, must leave the earlier device in place, which is why Escape is tried from
// both the mouse and the pad.
TEST(InputDevice, LastDeviceUsedWinsWithPadOverKeyboardOverMouse) {
    struct Case {
        const char* what;
        InputDevice before;
        bool moveMouse;
        int key;
        // 0 cannot mean "none" here, because button index 0 counts as pad use and has its own row.
        int padButton;  // -1 none
        float stickX, stickY;
        InputDevice after;
    };
    // The stick limit is strict and applies to either direction of either axis: -0.51 is use,
    // while 0.5 and -0.5 together are not.
    const Case cases[] = {
        {"mouse moved", INPUT_KEYBOARD, true, 0, -1, 0, 0, INPUT_MOUSE_KEYBOARD},
        {"mouse still", INPUT_KEYBOARD, false, 0, -1, 0, 0, INPUT_KEYBOARD},
        {"listed key", INPUT_MOUSE_KEYBOARD, false, KEY_S, -1, 0, 0, INPUT_KEYBOARD},
        {"escape alone", INPUT_MOUSE_KEYBOARD, false, KEY_ESCAPE, -1, 0, 0, INPUT_MOUSE_KEYBOARD},
        {"escape alone from pad", INPUT_GAMEPAD, false, KEY_ESCAPE, -1, 0, 0, INPUT_GAMEPAD},
        {"key beats mouse", INPUT_GAMEPAD, true, KEY_ENTER, -1, 0, 0, INPUT_KEYBOARD},
        {"pad beats key", INPUT_MOUSE_KEYBOARD, true, KEY_SPACE, 7, 0, 0, INPUT_GAMEPAD},
        {"button 0", INPUT_KEYBOARD, false, 0, 0, 0, 0, INPUT_GAMEPAD},
        {"thumb button 17", INPUT_KEYBOARD, false, 0, 17, 0, 0, INPUT_GAMEPAD},
        {"stick left", INPUT_KEYBOARD, false, 0, -1, -0.51f, 0, INPUT_GAMEPAD},
        {"stick down", INPUT_KEYBOARD, false, 0, -1, 0, 0.6f, INPUT_GAMEPAD},
        {"stick at 0.5 is not use", INPUT_KEYBOARD, false, 0, -1, 0.5f, -0.5f, INPUT_KEYBOARD},
    };
    for (const Case& c : cases) {
        InputState s = FreshState();
        s.device = c.before;
        // Matches the sample's resting position of 100,100. Only the rows that put the mouse at
        // 101 then count as a move.
        s.lastMouseX = 100;
        s.lastMouseY = 100;
        InputSample in = Idle();
        in.mouseX = c.moveMouse ? 101 : 100;
        in.mouseY = 100;
        in.firstKey = c.key;
        // The pad is connected in every row, so the rows that keep the mouse or keyboard also show
        // that a pad merely being present does not take the device.
        in.pad0Available = true;
        if (c.padButton >= 0) in.padButtons[c.padButton] = true;
        in.axes[0] = c.stickX;
        in.axes[1] = c.stickY;
        ApplyInputSample(s, in, 2);
        EXPECT_EQ(s.device, c.after) << c.what;
    }
}

// The real mouse has to jump to where the virtual pointer stood, or the pointer would leap on
// screen. The target is in window pixels: the position is scaled first and truncated after, so at
// scale 3, 100.7 gives 302.1 and then 302, where truncating first would give 300.
TEST(InputDevice, MouseTakesOverWhereTheVirtualPointerWas) {
    InputState s = FreshState();
    s.device = INPUT_GAMEPAD;
    s.cursor = {1, 100.7f, 50.2f, 3.0f, -2.0f, 0, 0};
    InputSample in = Idle();
    in.mouseX = 7;
    MouseWarp warp = ApplyInputSample(s, in, 3);
    EXPECT_TRUE(warp.requested);
    EXPECT_EQ(warp.x, 302);
    EXPECT_EQ(warp.y, 150);
    EXPECT_EQ(s.cursor.active, 0);
    EXPECT_EQ(s.cursor.velocityX, 0.0f);
    EXPECT_EQ(s.cursor.velocityY, 0.0f);
    EXPECT_EQ(s.device, INPUT_MOUSE_KEYBOARD);
    // The sampled position is remembered here, not the jump target of 302.
    EXPECT_EQ(s.lastMouseX, 7);

    // Without the virtual pointer a mouse move asks for no jump.
    s.device = INPUT_KEYBOARD;
    // 9 differs from the remembered 7, so this is a real move; only the inactive pointer keeps the
    // jump from being requested.
    in.mouseX = 9;
    EXPECT_FALSE(ApplyInputSample(s, in, 3).requested);
}

// The handover belongs to the change of device, not to the movement. A fresh state already has the
// mouse as its device, so the pointer stays active, and the action rules must cope with that
// pairing.
TEST(InputDevice, MovingTheMouseWhileAlreadyTheMouseLeavesTheVirtualPointerOn) {
    InputState s = FreshState();
    s.cursor.active = 1;
    InputSample in = Idle();
    in.mouseX = 40;
    EXPECT_FALSE(ApplyInputSample(s, in, 2).requested);
    EXPECT_EQ(s.cursor.active, 1);
}

// The sample is applied before the repeat is tested, in the order of a real frame. Firing on frame
// 1 sets the latch to 14; frames 2 to 15 each take one off, so it reaches 0 and fires again on
// frame 15, then on 29. On frame 5 the latch is at 10, which blocks any other direction that
// shares it.
TEST(InputLatches, KeyboardRepeatFiresEvery14FramesAndIsShared) {
    InputState s = FreshState();
    std::vector<int> downFrames;
    bool rightFired = false;
    for (int frame = 1; frame <= 30; ++frame) {
        InputSample in = Idle();
        in.firstKey = KEY_DOWN;
        ApplyInputSample(s, in, 2);
        if (FireLatchRepeat(s.keyboardLatch, true)) downFrames.push_back(frame);
        // Right pressed during the wait: the shared latch holds it back.
        if (frame == 5 && FireLatchRepeat(s.keyboardLatch, true)) rightFired = true;
    }
    EXPECT_EQ(downFrames, (std::vector<int>{1, 15, 29}));
    EXPECT_FALSE(rightFired);

    // Letting go clears the latch, so the next press fires at once.
    ApplyInputSample(s, Idle(), 2);
    EXPECT_EQ(s.keyboardLatch, 0);
    EXPECT_TRUE(FireLatchRepeat(s.keyboardLatch, true));
    EXPECT_FALSE(FireLatchRepeat(s.keyboardLatch, false));
}

// The latch must drop from 9 straight to 0, not count down to 8: without a listed key there is no
// wait left to keep.
TEST(InputLatches, KeysOutsideTheListDoNotHoldTheLatch) {
    InputState s = FreshState();
    s.keyboardLatch = 9;
    ApplyInputSample(s, Idle(), 2);  // firstKey 0: M or no key at all
    EXPECT_EQ(s.keyboardLatch, 0);
}

// Buttons 3 and 12 are held, so their latches go from 5 to 4 while the others clear at once. The
// shoulder buttons also have a second set of latches, in which button 12 is entry 3; both sets
// have to move together.
TEST(InputLatches, PadLatchesCountDownWhileHeldAndClearOnRelease) {
    InputState s = FreshState();
    for (int i = 0; i < 16; ++i) s.padLatches[i] = 5;
    for (int i = 0; i < 4; ++i) s.shoulderLatches[i] = 5;
    InputSample in = Idle();
    in.pad0Available = true;
    in.padButtons[3] = true;
    in.padButtons[12] = true;
    ApplyInputSample(s, in, 2);
    EXPECT_EQ(s.padLatches[3], 4);
    EXPECT_EQ(s.padLatches[12], 4);
    EXPECT_EQ(s.shoulderLatches[3], 4);  // right trigger
    EXPECT_EQ(s.padLatches[2], 0);
    EXPECT_EQ(s.shoulderLatches[0], 0);

    // A pad that disappears reads as nothing held.
    ApplyInputSample(s, Idle(), 2);
    EXPECT_EQ(s.padLatches[3], 0);
    EXPECT_EQ(s.shoulderLatches[3], 0);
}

// The stick has two limits: one to fire and a much smaller one to clear its latch. Between them
// the wait goes on, so a stick wavering around the firing limit cannot restart it and repeat too
// fast. Here 14 samples at 0.3 use up the whole wait, and the next push past the limit fires
// immediately.
TEST(InputLatches, StickBelowThresholdKeepsCountingThenFiresAtOnce) {
    InputState s = FreshState();
    InputSample in = Idle();
    in.pad0Available = true;
    in.axes[1] = 0.6f;
    ApplyInputSample(s, in, 2);
    ASSERT_TRUE(FirePadRepeat(s.padLatches[3], s.padLatches[kPadStickLatchY], false, true));
    EXPECT_EQ(s.padLatches[3], kRepeatFrames);  // both latches take the wait

    in.axes[1] = 0.3f;  // not past the threshold, still away from the centre
    for (int frame = 0; frame < 14; ++frame) ApplyInputSample(s, in, 2);
    EXPECT_EQ(s.padLatches[kPadStickLatchY], 0);
    in.axes[1] = 0.6f;
    ApplyInputSample(s, in, 2);
    EXPECT_TRUE(FirePadRepeat(s.padLatches[3], s.padLatches[kPadStickLatchY], false, true));

    // Back within 0.05 of the centre clears it; 0.06 does not.
    in.axes[1] = 0.06f;
    ApplyInputSample(s, in, 2);
    EXPECT_EQ(s.padLatches[kPadStickLatchY], kRepeatFrames - 1);
    in.axes[1] = -0.05f;
    ApplyInputSample(s, in, 2);
    EXPECT_EQ(s.padLatches[kPadStickLatchY], 0);
}

// Axis 2 drives latch 0 and axis 3 drives latch 1. The sign does not matter: -0.9 counts 3 down to
// 2, while 0.01 is close enough to the centre to clear.
TEST(InputLatches, RightStickLatchesFollowTheirAxes) {
    InputState s = FreshState();
    s.rightStickLatches[0] = 3;
    s.rightStickLatches[1] = 3;
    InputSample in = Idle();
    in.pad0Available = true;
    in.axes[2] = -0.9f;
    in.axes[3] = 0.01f;
    ApplyInputSample(s, in, 2);
    EXPECT_EQ(s.rightStickLatches[0], 2);
    EXPECT_EQ(s.rightStickLatches[1], 0);
}

// Each input is checked against its own latch only: a held button fires if the button latch is 0,
// a pushed stick if the stick latch is 0. With latches 0 and 7, the button fires but the stick
// does not.
TEST(InputLatches, PadRepeatFiresOnEitherFreeInput) {
    struct Case {
        int32_t buttonLatch, stickLatch;
        bool buttonHeld, stickPast;
        bool fires;
    };
    const Case cases[] = {
        {0, 0, false, false, false},
        {0, 7, true, false, true},
        {7, 0, true, false, false},
        {7, 0, false, true, true},
        {0, 7, false, true, false},
        {7, 7, true, true, false},
    };
    for (const Case& c : cases) {
        // Copies, because the call writes to both latches when it fires.
        int32_t b = c.buttonLatch, k = c.stickLatch;
        EXPECT_EQ(FirePadRepeat(b, k, c.buttonHeld, c.stickPast), c.fires)
            << c.buttonLatch << " " << c.stickLatch << " " << c.buttonHeld << c.stickPast;
        // Firing starts the wait on both latches, so the other input cannot fire in the middle of
        // it. A refused call must leave both alone, or asking again every frame would stretch the
        // wait.
        if (c.fires) {
            EXPECT_EQ(b, kRepeatFrames);
            EXPECT_EQ(k, kRepeatFrames);
        } else {
            EXPECT_EQ(b, c.buttonLatch);
            EXPECT_EQ(k, c.stickLatch);
        }
    }
}

// Three held samples on a latch of 2 show that it stops at 0 rather than going negative. Letting
// go clears 8 outright.
TEST(InputLatches, MouseButtonLatchRunsOnlyWhileHeld) {
    InputState s = FreshState();
    s.mouseButtonLatch = 2;
    InputSample in = Idle();
    in.leftMouseDown = true;
    ApplyInputSample(s, in, 2);
    ApplyInputSample(s, in, 2);
    ApplyInputSample(s, in, 2);
    EXPECT_EQ(s.mouseButtonLatch, 0);
    s.mouseButtonLatch = 8;
    ApplyInputSample(s, Idle(), 2);
    EXPECT_EQ(s.mouseButtonLatch, 0);
}

// Without the pointer, only the mouse fields count. With it, down and pressed look at the key and
// pad controls together, while up and released follow the current device's own control. The
// answers are therefore not opposites: with the pad as device and the key still held, down and up
// are both true, and a release is reported without a press.
TEST(InputActions, ButtonsWithAndWithoutTheVirtualPointer) {
    struct Case {
        const char* what;
        bool cursor;
        InputDevice device;
        ActionControls c;
        // Starting value of the arming counter of the button under test. Nonzero means a recent
        // hold that has not been reported yet.
        int32_t counter;
        bool down, up, pressed, released;
    };
    // c: mouseDown, mousePressed, mouseReleased, keyDown, padDown
    const Case cases[] = {
        {"mouse click", false, INPUT_MOUSE_KEYBOARD, {true, true, false, false, false}, 0, true, false, true, false},
        {"mouse let go", false, INPUT_MOUSE_KEYBOARD, {false, false, true, false, false}, 0, false, true, false, true},
        {"key ignored without pointer", false, INPUT_KEYBOARD, {false, false, false, true, true}, 2, false, true, false, false},
        {"key held, armed", true, INPUT_KEYBOARD, {false, false, false, true, false}, 2, true, false, false, false},
        {"key let go, armed", true, INPUT_KEYBOARD, {false, false, false, false, false}, 1, false, true, true, true},
        {"key let go, not armed", true, INPUT_KEYBOARD, {false, false, false, false, false}, 0, false, true, false, false},
        {"pad held, armed", true, INPUT_GAMEPAD, {false, false, false, false, true}, 2, true, false, false, false},
        {"pad let go, armed", true, INPUT_GAMEPAD, {false, false, false, false, false}, 1, false, true, true, true},
        {"pad device, key still held", true, INPUT_GAMEPAD, {false, false, false, true, false}, 1, true, true, false, true},
        {"mouse device with pointer", true, INPUT_MOUSE_KEYBOARD, {false, false, false, false, false}, 1, false, false, true, false},
        {"mouse click with pointer", true, INPUT_KEYBOARD, {true, true, false, false, false}, 2, true, true, true, true},
    };
    for (const Case& c : cases) {
        // Both buttons run through the same rows, which shows that they share one rule and differ
        // only in the counter they use.
        for (int button : {ACTION_PRIMARY, ACTION_SECONDARY}) {
            InputState s = FreshState();
            s.device = c.device;
            s.cursor.active = c.cursor;
            (button == ACTION_PRIMARY ? s.cursor.primaryArming : s.cursor.secondaryArming) = c.counter;
            EXPECT_EQ(ResolveActionDown(s, c.c), c.down) << c.what;
            EXPECT_EQ(ResolveActionUp(s, c.c), c.up) << c.what;
            // Pressed and released each get their own copy, because either one can use up the
            // counter. Asked in turn on a single state, a reported press would leave nothing for
            // the release.
            InputState p = s;
            EXPECT_EQ(ResolveActionPressed(p, button, c.c), c.pressed) << c.what;
            int32_t after = button == ACTION_PRIMARY ? p.cursor.primaryArming : p.cursor.secondaryArming;
            // A reported press sets the counter to 0, so the same hold cannot be reported twice.
            // Otherwise it keeps its value: a key still held leaves it at 2.
            EXPECT_EQ(after, c.pressed ? 0 : c.counter) << c.what;
            InputState r = s;
            EXPECT_EQ(ResolveActionReleased(r, button, c.c), c.released) << c.what;
            after = button == ACTION_PRIMARY ? r.cursor.primaryArming : r.cursor.secondaryArming;
            EXPECT_EQ(after, (c.released && c.cursor) ? 0 : c.counter) << c.what;
            // The other button's counter is never touched.
            EXPECT_EQ(button == ACTION_PRIMARY ? p.cursor.secondaryArming : p.cursor.primaryArming, 0);
        }
    }
}

// Everything is set up for a valid button to answer true: pointer on, counter armed, all mouse
// fields set. An unknown button value must still give false and must not use up the primary
// counter.
TEST(InputActions, OtherButtonValuesAreFalse) {
    InputState s = FreshState();
    s.cursor.active = 1;
    s.cursor.primaryArming = 1;
    ActionControls c = {true, true, true, false, false};
    EXPECT_FALSE(ResolveActionPressed(s, 2, c));
    EXPECT_FALSE(ResolveActionReleased(s, -1, c));
    EXPECT_EQ(s.cursor.primaryArming, 1);
    EXPECT_FALSE(IsActionButtonDown(5));
    EXPECT_FALSE(IsActionButtonUp(-1));
}

// Holding sets the counter to 2 however long it lasts; each frame after release takes one off,
// down to 0. It starts at 2 because the step comes before the buttons are read: on the release
// frame it is 1, still armed, whereas a start at 1 would already be 0 and the click would be lost.
TEST(InputActions, ArmingCounterArmsOnHoldAndRunsOutAfterRelease) {
    int32_t counter = 0;
    std::vector<int32_t> seen;
    for (bool held : {true, true, false, false, false, true}) {
        StepArmingCounter(counter, held);
        seen.push_back(counter);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 2, 1, 0, 0, 2}));
}

// The two flags are the negative and the positive direction, and v and w must stay mirror images.
// The speed grows by 0.2 a frame up to 1.0, by 0.35 up to 3.1, then by 0.5, so 4.6 would become
// 5.1 and is capped at 5.
TEST(InputVirtualPointer, KeyVelocityRampsUpAndBrakes) {
    const float rampUp[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.35f, 1.7f, 2.05f, 2.4f, 2.75f,
                            3.1f, 3.6f, 4.1f, 4.6f, 5.0f, 5.0f, 5.0f};
    float v = 0.0f, w = 0.0f;
    int frame = 0;
    for (float expected : rampUp) {
        v = StepKeyVelocity(v, false, true);
        w = StepKeyVelocity(w, true, false);
        EXPECT_NEAR(v, expected, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(w, -expected, 1e-4f) << "frame " << frame;
        ++frame;
    }
    // Braking takes 1.0 off each frame, whatever the speed was built up from.
    for (float expected : {4.0f, 3.0f, 2.0f, 1.0f, 0.0f, 0.0f}) {
        v = StepKeyVelocity(v, false, false);
        w = StepKeyVelocity(w, false, false);
        EXPECT_NEAR(v, expected, 1e-4f);
        EXPECT_NEAR(w, -expected, 1e-4f);
    }
    // Less than one braking step is left, so the speed lands on 0 instead of overshooting to -0.6
    // and creeping backwards.
    EXPECT_EQ(StepKeyVelocity(0.4f, false, false), 0.0f);
    EXPECT_EQ(StepKeyVelocity(-0.4f, false, false), 0.0f);
}

// A tilt up to 0.075 stops the pointer. A small tilt becomes the speed itself, even from 4.0 down
// to 0.3. A big tilt adds 0.4 times the axis and is capped at 5: 1.0 with 0.5 gives 1.2. Reversing
// uses the same step, so -2.0 with full right gives -1.6 rather than a jump.
TEST(InputVirtualPointer, StickVelocityFollowsSmallTiltsAndGrowsOnBigOnes) {
    struct Case {
        float before, axis, after;
    };
    const Case cases[] = {
        {3.0f, 0.075f, 0.0f},  {3.0f, -0.07f, 0.0f}, {4.0f, 0.3f, 0.3f},  {0.0f, -0.3f, -0.3f},
        {0.0f, 1.0f, 0.4f},    {4.8f, 1.0f, 5.0f},   {-4.9f, -1.0f, -5.0f}, {1.0f, 0.5f, 1.2f},
        {-2.0f, 1.0f, -1.6f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(StepStickVelocity(c.before, c.axis), c.after, 1e-5f) << c.before << " " << c.axis;
    }
    // Twelve frames reach 4.8, the thirteenth would give 5.2 and is capped, and the fourteenth
    // shows that the cap holds.
    float v = 0.0f;
    for (int frame = 1; frame <= 14; ++frame) v = StepStickVelocity(v, 1.0f);
    EXPECT_NEAR(v, 5.0f, 1e-5f);
}

// The division drops the remainder, so 1279 at scale 2 and 1919 at scale 3 both land on 639 and
// never on 640.
TEST(InputPointer, MouseCoordinatesAreDividedByTheWindowScale) {
    EXPECT_EQ(ToVirtualCoordinate(101, 2), 50);
    EXPECT_EQ(ToVirtualCoordinate(51, 2), 25);
    EXPECT_EQ(ToVirtualCoordinate(1279, 2), 639);
    EXPECT_EQ(ToVirtualCoordinate(1919, 3), 639);
    EXPECT_EQ(ToVirtualCoordinate(77, 0), 77);  // never divides by a bad scale
}

// Sectors are 45 degrees wide, centred on their directions and numbered clockwise from up, where y
// is negative. The right side maps to slots 1, 3, 5 from top to bottom and the left side to 0, 2,
// 4; straight up and down choose nobody.
TEST(InputStick, SectorsAndPartySlots) {
    struct Case {
        float x, y;
        int sector, slot;
    };
    // The edge between sectors 0 and 1 lies at 22.5 degrees: 0.3 across is about 17 degrees and
    // stays up, 0.5 is about 27 and moves on. The centre is judged per axis, not by length: 0.1 on
    // both axes is still no direction, though 0.11 on one alone is.
    const Case cases[] = {
        {0.0f, -1.0f, 0, -1},  {1.0f, -1.0f, 1, 1},  {1.0f, 0.0f, 2, 3},   {1.0f, 1.0f, 3, 5},
        {0.0f, 1.0f, 4, -1},   {-1.0f, 1.0f, 5, 4},  {-1.0f, 0.0f, 6, 2},  {-1.0f, -1.0f, 7, 0},
        {-0.3f, -1.0f, 0, -1},  // just left of up wraps round to sector 0
        {0.3f, -1.0f, 0, -1},   {0.5f, -1.0f, 1, 1},
        {0.05f, 0.05f, -1, -1}, {0.1f, -0.1f, -1, -1}, {0.11f, 0.0f, 2, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetStickSector(c.x, c.y), c.sector) << c.x << "," << c.y;
        EXPECT_EQ(GetStickPartySlot(c.x, c.y), c.slot) << c.x << "," << c.y;
    }
}
