// The input layer: active device, pad family, repeat latches, action buttons and the virtual pointer.
#pragma once

#include <cstdint>

enum InputDevice : uint8_t {
    INPUT_MOUSE_KEYBOARD = 1,
    INPUT_GAMEPAD = 2,
    INPUT_KEYBOARD = 3,
};

enum PadFamily : uint8_t {
    PAD_UNKNOWN = 0,
    PAD_XBOX_STYLE = 1,
    PAD_PLAYSTATION_STYLE = 2,
};

enum ActionButton : int {
    ACTION_PRIMARY = 0,    // left mouse button, comma, pad button 7
    ACTION_SECONDARY = 1,  // right mouse button, period, pad button 5
};

constexpr int kRepeatFrames = 14;
constexpr int kPadButtonCount = 18;     // raylib button codes 0..17
constexpr int kPadStickLatchX = 16;     // pad latch entries of the left stick
constexpr int kPadStickLatchY = 17;
constexpr float kVirtualCursorMaxSpeed = 5.0f;

// The keyboard- or pad-driven pointer on the 640 x 360 virtual screen. It does not move while
// the pad's action wheel is open (gActionWheelOpen).
extern bool gActionWheelOpen;

struct VirtualCursor {
    uint8_t active;
    float x, y;
    float velocityX, velocityY;  // pixels per frame, -5..5
    int32_t primaryArming;       // 2 when armed, counting down once the control is let go
    int32_t secondaryArming;
};

struct InputState {
    uint8_t device;  // InputDevice
    uint8_t padFamily;
    int32_t mouseX, mouseY;  // window pixels
    int32_t lastMouseX, lastMouseY;
    int32_t mouseButtonLatch;
    int32_t keyboardLatch;  // shared by every keyboard navigation test
    int32_t padLatches[kPadButtonCount];  // 0..15 per button, 16/17 left stick x/y
    int32_t rightStickLatches[2];
    int32_t shoulderLatches[4];  // buttons 9, 10, 11, 12
    VirtualCursor cursor;
};

extern InputState gInput;

// Raw input of one frame, gathered from raylib so the update rules can be tested without a window.
struct InputSample {
    int mouseX, mouseY;
    bool leftMouseDown;
    int firstKey;         // GetFirstKeyDown
    const char* padName;  // name of the first available pad of slots 0..3; null when none
    bool pad0Available;
    bool padButtons[kPadButtonCount];  // pad 0
    float axes[4];                     // pad 0: left x, left y, right x, right y
};

// Where the system mouse must jump when the mouse takes over from the virtual pointer.
struct MouseWarp {
    bool requested;
    int x, y;
};

void UpdateInputDevice();
InputSample ReadInputSample();
MouseWarp ApplyInputSample(InputState& s, const InputSample& in, int windowScale);
void ResetInputState(InputState& s);

int GetFirstKeyDown();
PadFamily GetPadFamilyFromName(const char* name);

bool IsKeyNavUpRepeat();
bool IsKeyNavDownRepeat();
bool IsKeyNavLeftRepeat();
bool IsKeyNavRightRepeat();
bool IsKeyNavUpHeld();
bool IsKeyNavDownHeld();
bool IsKeyNavLeftHeld();
bool IsKeyNavRightHeld();
bool IsPadNavUpRepeat();
bool IsPadNavDownRepeat();
bool IsPadNavLeftRepeat();
bool IsPadNavRightRepeat();
bool IsPadNavUpHeld();
bool IsPadNavDownHeld();
bool IsPadNavLeftHeld();
bool IsPadNavRightHeld();
bool IsPadLeftBumperRepeat();
bool IsPadLeftTriggerRepeat();
bool IsPadRightBumperRepeat();
bool IsPadRightTriggerRepeat();

// The repeat rules on their latches; true when the test fires.
bool FireLatchRepeat(int32_t& latch, bool held);
bool FirePadRepeat(int32_t& buttonLatch, int32_t& stickLatch, bool buttonHeld, bool stickPast);

// What the three controls of one action button do this frame.
struct ActionControls {
    bool mouseDown, mousePressed, mouseReleased;
    bool keyDown;
    bool padDown;
};

bool IsActionButtonDown(int button);
bool IsActionButtonUp(int button);
bool IsActionButtonPressed(int button);
bool IsActionButtonReleased(int button);
bool ResolveActionDown(const InputState& s, const ActionControls& c);
bool ResolveActionUp(const InputState& s, const ActionControls& c);
bool ResolveActionPressed(InputState& s, int button, const ActionControls& c);
bool ResolveActionReleased(InputState& s, int button, const ActionControls& c);

void UpdateVirtualCursor();
// One frame of pointer velocity from the arrow keys of an axis.
float StepKeyVelocity(float velocity, bool negativeHeld, bool positiveHeld);
// One frame of pointer velocity from a left-stick axis.
float StepStickVelocity(float velocity, float axis);
// Arms an action counter while its control is held; counts it down once let go.
void StepArmingCounter(int32_t& counter, bool held);

int GetPointerX();
int GetPointerY();
int ToVirtualCoordinate(int windowPixel, int windowScale);
void SetPointerPosition(int x, int y, bool record);

int GetStickSector(float x, float y);
int GetStickPartySlot(float x, float y);
