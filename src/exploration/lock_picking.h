// The lock-picking screen: pins turned in time with a light, then the open button.
#pragma once

#include <cstdint>

struct LockRecord;

inline constexpr int kLockPinSlots = 6;
inline constexpr int kLockSymbolCount = 6;
inline constexpr uint8_t kNoLockTarget = 255;
inline constexpr uint8_t kNoSelectedPin = 255;
inline constexpr int kLockIndicatorFrames = 30;
inline constexpr int32_t kLockToastFrames = 60;
inline constexpr uint8_t kLockLogKind = 3;
inline constexpr int kLockOpenSound = 18;
inline constexpr int kLockFailSound = 19;
inline constexpr int kLockHiddenFrame = 6;

// The panel's places relative to its corner: each pin's 17 x 17 button and its target stone, the light and
// the 36 x 36 open button. The tutorial's demonstration draws on the same places.
struct LockPinPlace {
    int buttonX, buttonY, targetX, targetY;
};
inline constexpr LockPinPlace kLockPinPlaces[kLockPinSlots] = {
    {43, 6, 20, 8}, {104, 6, 129, 8}, {136, 61, 143, 86}, {104, 117, 129, 117}, {41, 117, 20, 117}, {11, 61, 6, 86},
};
inline constexpr int kLockLightX = 52, kLockLightY = 42;
inline constexpr int kLockOpenX = 64, kLockOpenY = 52;
inline constexpr int kLockPinSize = 17;
inline constexpr int kLockOpenSize = 36;

enum LockIndicator : uint8_t {
    LOCK_LIGHT_FAIL = 0,
    LOCK_LIGHT_NEUTRAL = 1,
    LOCK_LIGHT_SUCCESS = 2,
};

struct LockPickingState {
    LockRecord* lock;
    uint8_t target[kLockPinSlots];   // 0..5, 255 beyond the lock's pins
    uint8_t current[kLockPinSlots];
    uint8_t shown[kLockPinSlots];    // 1: the target is visible
    uint8_t indicator;               // LockIndicator
    uint8_t indicatorCounter;
    uint8_t fail, neutral, success;  // light weights
    uint8_t busy;                    // the current press has acted
    uint8_t selectedPin;             // pad and keyboard play; 255 none
    uint8_t pinCount;                // the lock's pins, cut to 0..6
};

extern LockPickingState gLockPicking;

// Sets the state up for a lock from the party's best lock picker; the caller switches to the screen.
void StartLockPicking(LockRecord* lock);

// The set-up with the party's figures given: best Locks & Traps and the lock picker's Dexterity (negative:
// no lock picker, a term of 0). Draws through RandomBelow in this order: one RandomBelow(6) per pin for its
// target, pin 0 first; then, when targets are hidden by chance, a partial shuffle of the shown pins (listed
// in pin order): for i = 0..k-1, j = i + RandomBelow(n - i), swap entries i and j, hide entry i.
void SetUpLockPicking(LockPickingState& s, LockRecord* lock, uint8_t best, int dexterity);

// One frame of the light: every 30th call draws it anew from the weights.
void RollLockIndicator(LockPickingState& s);
// A new light from the weights: fail weight 100 or a total of 0 gives fail without a draw, else
// RandomBelow(total) against fail, then neutral.
uint8_t DrawLockIndicator(const LockPickingState& s);

enum LockStepOutcome : uint8_t {
    LOCK_STEP_NONE,
    LOCK_STEP_OPEN,
    LOCK_STEP_FAIL,
};

// The rules of one pin's turn in the panel's loop: the pin's shown button and the open button (ButtonState
// values) are read and put back to normal when they act. A pressed pin turns on success, is spent on neutral
// and fails on fail; else a pressed open button opens on success with every pin right, does nothing on
// neutral with every pin right, and fails otherwise; else the busy flag clears while the left button is up.
LockStepOutcome StepLockPin(LockPickingState& s, int pin, uint8_t& pinButton, uint8_t& openButton,
                            bool leftMouseUp);
// True when every pin of the lock shows its target.
bool AreLockPinsRight(const LockPickingState& s);

// Opening and failing with their toast, log line and sound; a failure springs the lock's trap when it has
// one (the screen stays for it), else returns to exploration.
void OpenPickedLock(LockPickingState& s);
void FailLockPicking(LockPickingState& s);

// Draws the panel and handles its input; called while no trap sequence runs.
void UpdateLockPicking();
// The frame function of the lock-picking screen.
void RunLockPickingScreen();

// The panel's top-left corner on the view for a panel picture of this size.
int LockPanelX(int panelWidth);
int LockPanelY(int panelHeight);

// Test seam: the id of the last sound the lock picking asked for (0 none), and a reset.
int GetLockSoundAsked();
void ResetLockSoundAsked();
