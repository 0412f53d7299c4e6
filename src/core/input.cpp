// The input layer: active device, pad family, repeat latches, action buttons and the virtual pointer.
#include "core/input.h"

#include <cmath>
#include <cstring>

#include "core/game_state.h"
#include "core/settings.h"
#include "raylib.h"

// Turns raylib's mouse, keyboard and pad readings into one active device, repeating navigation
// input and a pointer that keys or a stick can move. UpdateInputDevice takes a sample and steps
// every latch in gInput; the repeat queries then test those latches and reload them when they
// fire, so asking has an effect. UpdateVirtualCursor moves the pointer and steps the arming
// counters that the action button queries use up. The Resolve and Step functions work on values
// passed in, apart from the live input, and the Is functions feed them gInput and the current
// readings.
bool gActionWheelOpen = false;
InputState gInput = {INPUT_MOUSE_KEYBOARD, PAD_UNKNOWN, 0, 0, 0, 0, 0, 0, {}, {}, {}, {}};

namespace {

constexpr int kPad = 0;
// Only the pad's family is looked up across four slots; buttons and axes are read from pad 0
// alone.
constexpr int kFamilyCheckSlots = 4;
constexpr float kStickThreshold = 0.5f;
// The gap between this and kStickThreshold is deliberate slack for the stick latches: a direction
// fires at 0.5 but its latch clears only within 0.05 of the centre.
constexpr float kStickCentre = 0.05f;
constexpr float kCursorDeadZone = 0.075f;
// raylib's numbers for left bumper, left trigger, right bumper and right trigger, in the order
// ShoulderRepeat's index and shoulderLatches use.
constexpr int kShoulderButtons[4] = {9, 10, 11, 12};

// First held key wins.
constexpr int kKeyPriority[] = {
    KEY_SPACE, KEY_END, KEY_ENTER, KEY_KP_ENTER, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN,
    KEY_KP_8, KEY_KP_2, KEY_KP_7, KEY_KP_9, KEY_KP_4, KEY_KP_5, KEY_KP_6, KEY_KP_1, KEY_KP_3,
    KEY_TAB, KEY_LEFT_SHIFT, KEY_RIGHT_SHIFT,
    KEY_F, KEY_P, KEY_K, KEY_A, KEY_S, KEY_D, KEY_W, KEY_Q, KEY_E, KEY_T, KEY_DELETE,
    KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11, KEY_F12,
    KEY_ESCAPE,
    KEY_ONE, KEY_TWO, KEY_THREE, KEY_FOUR, KEY_FIVE, KEY_SIX, KEY_SEVEN, KEY_EIGHT, KEY_NINE, KEY_ZERO,
    KEY_EQUAL, KEY_MINUS, KEY_KP_ADD, KEY_KP_SUBTRACT,
};
// Adding or removing a key means changing this count. A key that is not in the list does not take
// the device for the keyboard and does not keep keyboardLatch from being cleared.
static_assert(sizeof kKeyPriority / sizeof kKeyPriority[0] == 58);

// Words in a pad's name that mean PlayStation button pictures.
constexpr const char* kPlayStationWords[] = {
    "DualShock", "DualSense", "PlayStation", "PLAYSTATION", "Sony", "PS3", "PS4", "PS5",
};

// Counts a latch down while its input is held; releasing it clears the latch.
void StepLatch(int32_t& latch, bool held) {
    // Clearing on release lets a fresh press fire at once instead of waiting out the old delay.
    if (!held) latch = 0;
    else if (latch > 0) latch--;
}

void StepStickLatch(int32_t& latch, float axis) {
    // A stick that drops from 0.6 to 0.3 keeps its latch counting, so trembling around 0.5 does
    // not fire again on each crossing.
    if (axis >= -kStickCentre && axis <= kStickCentre) latch = 0;
    else if (latch > 0) latch--;
}

bool PadDown(int button) { return IsGamepadButtonDown(kPad, button); }
float PadAxis(int axis) { return GetGamepadAxisMovement(kPad, axis); }

bool KeyPairHeld(int a, int b) { return IsKeyDown(a) || IsKeyDown(b); }

bool KeyRepeat(int a, int b) {
    // All keyboard directions share one latch, so a step up also holds back a step down until it
    // runs out. The held test comes first, so an idle pair never touches the latch.
    return KeyPairHeld(a, b) && FireLatchRepeat(gInput.keyboardLatch, true);
}

// A pad direction: its d-pad button, or the left stick axis past the threshold on one side.
struct PadDirection {
    int button;
    int axis;
    float sign;
    // Index into padLatches, which holds button latches by raylib button number and the two left
    // stick latches. Opposite directions share their axis's latch.
    int stickLatch;
};
// raylib's stick Y grows downwards, hence the negative sign for up.
constexpr PadDirection kPadUp = {GAMEPAD_BUTTON_LEFT_FACE_UP, GAMEPAD_AXIS_LEFT_Y, -1.0f, kPadStickLatchY};
constexpr PadDirection kPadDown = {GAMEPAD_BUTTON_LEFT_FACE_DOWN, GAMEPAD_AXIS_LEFT_Y, 1.0f, kPadStickLatchY};
constexpr PadDirection kPadLeft = {GAMEPAD_BUTTON_LEFT_FACE_LEFT, GAMEPAD_AXIS_LEFT_X, -1.0f, kPadStickLatchX};
constexpr PadDirection kPadRight = {GAMEPAD_BUTTON_LEFT_FACE_RIGHT, GAMEPAD_AXIS_LEFT_X, 1.0f, kPadStickLatchX};

// The sign folds both sides into one test: up at -0.7 times -1 gives 0.7, which passes 0.5, while
// down at 0.7 gives -0.7 and fails.
bool StickPast(const PadDirection& d) { return PadAxis(d.axis) * d.sign >= kStickThreshold; }

bool PadHeld(const PadDirection& d) { return PadDown(d.button) || StickPast(d); }

bool PadRepeat(const PadDirection& d) {
    return FirePadRepeat(gInput.padLatches[d.button], gInput.padLatches[d.stickLatch],
                         PadDown(d.button), StickPast(d));
}

bool ShoulderRepeat(int index) {
    return FireLatchRepeat(gInput.shoulderLatches[index], PadDown(kShoulderButtons[index]));
}

ActionControls ReadActionControls(int button) {
    // Any value other than ACTION_PRIMARY reads as the secondary button here and in ArmingCounter,
    // so callers check IsActionButtonValue first.
    int mouse = button == ACTION_PRIMARY ? MOUSE_BUTTON_LEFT : MOUSE_BUTTON_RIGHT;
    int key = button == ACTION_PRIMARY ? KEY_COMMA : KEY_PERIOD;
    int pad = button == ACTION_PRIMARY ? GAMEPAD_BUTTON_RIGHT_FACE_DOWN : GAMEPAD_BUTTON_RIGHT_FACE_UP;
    return {IsMouseButtonDown(mouse), IsMouseButtonPressed(mouse), IsMouseButtonReleased(mouse),
            IsKeyDown(key), PadDown(pad)};
}

bool IsActionButtonValue(int button) { return button == ACTION_PRIMARY || button == ACTION_SECONDARY; }

int32_t& ArmingCounter(InputState& s, int button) {
    return button == ACTION_PRIMARY ? s.cursor.primaryArming : s.cursor.secondaryArming;
}

// The control that releases the armed counter for the active device: the pad button for the
// pad, the key for the keyboard; the mouse device has none.
bool DeviceControlUp(const InputState& s, const ActionControls& c, bool* known) {
    *known = true;
    if (s.device == INPUT_GAMEPAD) return !c.padDown;
    if (s.device == INPUT_KEYBOARD) return !c.keyDown;
    *known = false;
    return false;
}

}  // namespace

void ResetInputState(InputState& s) {
    // Zero means an expired latch, an unarmed button and an inactive pointer. The device and
    // family are set by name afterwards, so they do not depend on their enum values.
    memset(&s, 0, sizeof s);
    s.device = INPUT_MOUSE_KEYBOARD;
    s.padFamily = PAD_UNKNOWN;
}

int GetFirstKeyDown() {
    for (int key : kKeyPriority) {
        if (IsKeyDown(key)) return key;
    }
    return 0;
}

PadFamily GetPadFamilyFromName(const char* name) {
    // Xbox pictures are the default, for a missing name as for an unrecognised one.
    if (name == nullptr) return PAD_XBOX_STYLE;
    for (const char* word : kPlayStationWords) {
        // strstr respects case, which is why the table lists two spellings of one word.
        if (strstr(name, word) != nullptr) return PAD_PLAYSTATION_STYLE;
    }
    return PAD_XBOX_STYLE;
}

InputSample ReadInputSample() {
    InputSample in = {};
    in.mouseX = GetMouseX();
    in.mouseY = GetMouseY();
    in.leftMouseDown = IsMouseButtonDown(MOUSE_BUTTON_LEFT);
    in.firstKey = GetFirstKeyDown();
    // The search for a pad name ends for good once the family is known.
    if (gInput.padFamily == PAD_UNKNOWN) {
        for (int slot = 0; slot < kFamilyCheckSlots; ++slot) {
            if (IsGamepadAvailable(slot)) {
                in.padName = GetGamepadName(slot);
                break;
            }
        }
    }
    // Without a pad raylib reads every button as up and every stick axis as 0.
    in.pad0Available = IsGamepadAvailable(kPad);
    for (int b = 0; b < kPadButtonCount; ++b) in.padButtons[b] = IsGamepadButtonDown(kPad, b);
    for (int a = 0; a < 4; ++a) in.axes[a] = GetGamepadAxisMovement(kPad, a);
    return in;
}

MouseWarp ApplyInputSample(InputState& s, const InputSample& in, int windowScale) {
    MouseWarp warp = {false, 0, 0};
    // A scale below 1 counts as 1, as in ToVirtualCoordinate.
    int scale = windowScale < 1 ? 1 : windowScale;

    // 1. Mouse movement hands the device to the mouse, which takes over at the virtual pointer.
    s.mouseX = in.mouseX;
    s.mouseY = in.mouseY;
    // Compares with the position recorded last time, so a resting mouse does not take the device
    // back from the keys or pad. The later steps can still override this one: pad use in the same
    // frame wins over both mouse and keyboard.
    if ((in.mouseX != s.lastMouseX || in.mouseY != s.lastMouseY) && s.device != INPUT_MOUSE_KEYBOARD) {
        s.device = INPUT_MOUSE_KEYBOARD;
        if (s.cursor.active) {
            s.cursor.active = 0;
            s.cursor.velocityX = 0.0f;
            s.cursor.velocityY = 0.0f;
            // The pointer lives in 640 by 360 coordinates and the mouse in window pixels: a
            // pointer at 320, 180 with scale 2 moves the mouse to 640, 360, so the visible pointer
            // does not jump.
            warp = {true, static_cast<int>(s.cursor.x * static_cast<float>(scale)),
                    static_cast<int>(s.cursor.y * static_cast<float>(scale))};
        }
    }
    s.lastMouseX = in.mouseX;
    s.lastMouseY = in.mouseY;

    // 2. Mouse-button latch.
    StepLatch(s.mouseButtonLatch, in.leftMouseDown);

    // 3. Keyboard: Escape alone does not take the device.
    if (in.firstKey != 0) {
        if (in.firstKey != KEY_ESCAPE) s.device = INPUT_KEYBOARD;
        // Any listed key keeps the latch counting, Escape included; it clears only once none is
        // down.
        if (s.keyboardLatch > 0) s.keyboardLatch--;
    } else {
        s.keyboardLatch = 0;
    }

    // 4. The family is decided by the first pad seen and never changes.
    if (s.padFamily == PAD_UNKNOWN && in.padName != nullptr) s.padFamily = GetPadFamilyFromName(in.padName);

    // 5. Pad use.
    if (in.pad0Available) {
        // Only the left stick and the buttons claim the device; moving the right stick alone does
        // not.
        bool used = std::fabs(in.axes[0]) > kStickThreshold || std::fabs(in.axes[1]) > kStickThreshold;
        for (int b = 0; b < kPadButtonCount && !used; ++b) used = in.padButtons[b];
        if (used) s.device = INPUT_GAMEPAD;
    }

    // 6. Button latches 0..15.
    for (int b = 0; b < 16; ++b) StepLatch(s.padLatches[b], in.padButtons[b]);

    // 7. Stick latches.
    StepStickLatch(s.padLatches[kPadStickLatchX], in.axes[0]);
    StepStickLatch(s.padLatches[kPadStickLatchY], in.axes[1]);
    StepStickLatch(s.rightStickLatches[0], in.axes[2]);
    StepStickLatch(s.rightStickLatches[1], in.axes[3]);

    // 8. Shoulder latches.
    for (int i = 0; i < 4; ++i) StepLatch(s.shoulderLatches[i], in.padButtons[kShoulderButtons[i]]);
    return warp;
}

void UpdateInputDevice() {
    // Call once per frame, ahead of the repeat queries: each call takes one frame off every
    // running latch, so a second call would shorten the repeat delay.
    MouseWarp warp = ApplyInputSample(gInput, ReadInputSample(), gSettings.windowScale);
    if (warp.requested) SetMousePosition(warp.x, warp.y);
}

bool FireLatchRepeat(int32_t& latch, bool held) {
    // Fires on the first frame held and then every kRepeatFrames updates. The reload makes a
    // second query in the same frame return false, so two readers of one direction compete for it.
    if (!held || latch > 0) return false;
    latch = kRepeatFrames;
    return true;
}

bool FirePadRepeat(int32_t& buttonLatch, int32_t& stickLatch, bool buttonHeld, bool stickPast) {
    if (!((buttonHeld && buttonLatch == 0) || (stickPast && stickLatch == 0))) return false;
    // Both latches are loaded whichever input fired, so d-pad and stick pushed together give one
    // step, not two. The idle one is cleared by the next update.
    buttonLatch = kRepeatFrames;
    stickLatch = kRepeatFrames;
    return true;
}

bool IsKeyNavUpRepeat() { return KeyRepeat(KEY_UP, KEY_W); }
bool IsKeyNavDownRepeat() { return KeyRepeat(KEY_DOWN, KEY_S); }
bool IsKeyNavLeftRepeat() { return KeyRepeat(KEY_LEFT, KEY_A); }
bool IsKeyNavRightRepeat() { return KeyRepeat(KEY_RIGHT, KEY_D); }
bool IsKeyNavUpHeld() { return KeyPairHeld(KEY_UP, KEY_W); }
bool IsKeyNavDownHeld() { return KeyPairHeld(KEY_DOWN, KEY_S); }
bool IsKeyNavLeftHeld() { return KeyPairHeld(KEY_LEFT, KEY_A); }
bool IsKeyNavRightHeld() { return KeyPairHeld(KEY_RIGHT, KEY_D); }

bool IsPadNavUpRepeat() { return PadRepeat(kPadUp); }
bool IsPadNavDownRepeat() { return PadRepeat(kPadDown); }
bool IsPadNavLeftRepeat() { return PadRepeat(kPadLeft); }
bool IsPadNavRightRepeat() { return PadRepeat(kPadRight); }
bool IsPadNavUpHeld() { return PadHeld(kPadUp); }
bool IsPadNavDownHeld() { return PadHeld(kPadDown); }
bool IsPadNavLeftHeld() { return PadHeld(kPadLeft); }
bool IsPadNavRightHeld() { return PadHeld(kPadRight); }

bool IsPadLeftBumperRepeat() { return ShoulderRepeat(0); }
bool IsPadLeftTriggerRepeat() { return ShoulderRepeat(1); }
bool IsPadRightBumperRepeat() { return ShoulderRepeat(2); }
bool IsPadRightTriggerRepeat() { return ShoulderRepeat(3); }

bool ResolveActionDown(const InputState& s, const ActionControls& c) {
    // The mouse button works in every mode; the key and pad button count only while the virtual
    // pointer is active.
    return c.mouseDown || (s.cursor.active && (c.keyDown || c.padDown));
}

bool ResolveActionUp(const InputState& s, const ActionControls& c) {
    // With the virtual pointer only the active device's own control decides. If the device is the
    // mouse, there is no such control and the answer is false, so this is not simply the opposite
    // of ResolveActionDown.
    if (!s.cursor.active) return !c.mouseDown;
    bool known = false;
    bool up = DeviceControlUp(s, c, &known);
    return known && up;
}

// With the virtual pointer a press is reported once the armed key or pad button is let go.
bool ResolveActionPressed(InputState& s, int button, const ActionControls& c) {
    if (!IsActionButtonValue(button)) return false;
    int32_t& counter = ArmingCounter(s, button);
    if (c.mousePressed) {
        // A mouse press drops any armed key or pad press, so the two are not reported as separate
        // clicks.
        counter = 0;
        return true;
    }
    if (s.cursor.active && counter != 0 && !c.keyDown && !c.padDown) {
        // Using up the counter reports the press once. ResolveActionReleased draws on the same
        // counter, so with the virtual pointer whichever of the two is asked first gets the event.
        counter = 0;
        return true;
    }
    return false;
}

bool ResolveActionReleased(InputState& s, int button, const ActionControls& c) {
    if (!IsActionButtonValue(button)) return false;
    if (!s.cursor.active) return c.mouseReleased;
    int32_t& counter = ArmingCounter(s, button);
    bool known = false;
    bool up = DeviceControlUp(s, c, &known);
    if (counter == 0 || !known || !up) return false;
    counter = 0;
    return true;
}

bool IsActionButtonDown(int button) {
    return IsActionButtonValue(button) && ResolveActionDown(gInput, ReadActionControls(button));
}

bool IsActionButtonUp(int button) {
    return IsActionButtonValue(button) && ResolveActionUp(gInput, ReadActionControls(button));
}

bool IsActionButtonPressed(int button) {
    return IsActionButtonValue(button) && ResolveActionPressed(gInput, button, ReadActionControls(button));
}

bool IsActionButtonReleased(int button) {
    return IsActionButtonValue(button) && ResolveActionReleased(gInput, button, ReadActionControls(button));
}

float StepKeyVelocity(float velocity, bool negativeHeld, bool positiveHeld) {
    const float max = kVirtualCursorMaxSpeed;
    if (negativeHeld) {
        if (velocity > -max) {
            // Speed builds in three stages: 0.2 a frame below speed 1, 0.35 below 3, then 0.5 up
            // to the maximum. From rest, three frames give -0.6. The negative direction wins when
            // both keys are held.
            velocity += velocity > -1.0f ? -0.2f : (velocity > -3.0f ? -0.35f : -0.5f);
            if (velocity < -max) velocity = -max;
        }
    } else if (positiveHeld) {
        if (velocity < max) {
            velocity += velocity < 1.0f ? 0.2f : (velocity < 3.0f ? 0.35f : 0.5f);
            if (velocity > max) velocity = max;
        }
    } else if (velocity > 0.0f) {
        // Without a key the pointer brakes by 1 a frame and stops at exactly 0 instead of swinging
        // back: 2.5, 1.5, 0.5, 0.
        velocity = velocity > 1.0f ? velocity - 1.0f : 0.0f;
    } else if (velocity < 0.0f) {
        velocity = velocity < -1.0f ? velocity + 1.0f : 0.0f;
    }
    return velocity;
}

float StepStickVelocity(float velocity, float axis) {
    if (axis >= -kCursorDeadZone && axis <= kCursorDeadZone) return 0.0f;
    // A light tilt sets the speed directly for fine aiming: 0.3 moves the pointer 0.3 a frame,
    // whatever its speed was before.
    if (std::fabs(axis) < kStickThreshold) return axis;
    // From 0.5 on the tilt accelerates instead: a full push adds 0.4 a frame until the limit.
    velocity += axis / 2.5f;
    if (velocity > kVirtualCursorMaxSpeed) velocity = kVirtualCursorMaxSpeed;
    if (velocity < -kVirtualCursorMaxSpeed) velocity = -kVirtualCursorMaxSpeed;
    return velocity;
}

void StepArmingCounter(int32_t& counter, bool held) {
    if (held) {
        // Held, the counter stays at 2. The first update after release makes it 1, which still
        // reports a press; the next makes it 0, so a press nobody asked for in between lapses.
        if (counter == 0) counter = 2;
    } else if (counter > 0) {
        counter--;
    }
}

void UpdateVirtualCursor() {
    VirtualCursor& c = gInput.cursor;
    // An open action wheel freezes the pointer and the arming counters together.
    if (gActionWheelOpen) return;

    if (gInput.device == INPUT_KEYBOARD) {
        c.velocityX = StepKeyVelocity(c.velocityX, IsKeyDown(KEY_LEFT), IsKeyDown(KEY_RIGHT));
        c.velocityY = StepKeyVelocity(c.velocityY, IsKeyDown(KEY_UP), IsKeyDown(KEY_DOWN));
    } else if (gInput.device == INPUT_GAMEPAD) {
        c.velocityX = StepStickVelocity(c.velocityX, PadAxis(GAMEPAD_AXIS_LEFT_X));
        c.velocityY = StepStickVelocity(c.velocityY, PadAxis(GAMEPAD_AXIS_LEFT_Y));
    }
    c.x += c.velocityX;
    c.y += c.velocityY;

    // Number keys put the pointer on a party portrait; a later key wins.
    if (gGameState == STATE_IN_GAME) {
        // Coordinates are in the 640 by 360 screen: odd number keys go to the left column, even
        // ones to the right.
        static constexpr struct { int key; float x, y; } kPortraitSpots[6] = {
            {KEY_ONE, 30, 100}, {KEY_TWO, 612, 100}, {KEY_THREE, 30, 180},
            {KEY_FOUR, 612, 180}, {KEY_FIVE, 30, 260}, {KEY_SIX, 612, 260},
        };
        for (const auto& spot : kPortraitSpots) {
            if (IsKeyPressed(spot.key)) {
                c.x = spot.x;
                c.y = spot.y;
            }
        }
    }

    if (c.active) {
        StepArmingCounter(c.primaryArming, IsKeyDown(KEY_COMMA) || PadDown(GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
        StepArmingCounter(c.secondaryArming, IsKeyDown(KEY_PERIOD) || PadDown(GAMEPAD_BUTTON_RIGHT_FACE_UP));
    }
}

int ToVirtualCoordinate(int windowPixel, int windowScale) {
    // Integer division: window pixel 641 at scale 2 becomes 320.
    return windowPixel / (windowScale < 1 ? 1 : windowScale);
}

int GetPointerX() {
    if (gInput.cursor.active) return static_cast<int>(gInput.cursor.x);
    return ToVirtualCoordinate(GetMouseX(), gSettings.windowScale);
}

int GetPointerY() {
    if (gInput.cursor.active) return static_cast<int>(gInput.cursor.y);
    return ToVirtualCoordinate(GetMouseY(), gSettings.windowScale);
}

void SetPointerPosition(int x, int y, bool record) {
    // Takes window pixels, unlike GetPointerX and GetPointerY, which return screen coordinates.
    SetMousePosition(x, y);
    if (record) {
        // Recording the position keeps the next sample from taking this move for a hand on the
        // mouse and switching the device.
        gInput.lastMouseX = x;
        gInput.lastMouseY = y;
    }
}

int GetStickSector(float x, float y) {
    // NaN would pass the centre test below as if the stick were tilted, and converting it to an
    // int is undefined.
    if (std::isnan(x) || std::isnan(y)) return -1;
    if (x >= -0.1f && x <= 0.1f && y >= -0.1f && y <= 0.1f) return -1;
    const float pi = 3.14159265358979f;
    float a = std::atan2(x, -y);  // 0 up, growing clockwise
    if (a < 0.0f) a += 2.0f * pi;
    // Half a sector of shift centres each sector on its direction. Full right is pi/2, plus pi/8
    // makes 5pi/8, and divided by pi/4 gives 2.5, so sector 2; an angle just left of up wraps
    // round to sector 0.
    a += pi / 8.0f;
    if (a >= 2.0f * pi) a -= 2.0f * pi;
    int sector = static_cast<int>(a / (pi / 4.0f));
    // Guards against float rounding pushing the quotient up to 8, past the end of an eight-entry
    // table.
    return sector > 7 ? 7 : sector;
}

int GetStickPartySlot(float x, float y) {
    // Slots follow the portrait columns: right-hand sectors give 1, 3, 5 from top to bottom and
    // left-hand ones 0, 2, 4. Straight up and straight down pick nobody, the same -1 as a centred
    // stick; full right is sector 2, slot 3.
    static constexpr int kSlotOfSector[8] = {-1, 1, 3, 5, -1, 4, 2, 0};
    int sector = GetStickSector(x, y);
    return sector < 0 ? -1 : kSlotOfSector[sector];
}
