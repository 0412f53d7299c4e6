// The character sheets' reads of pad 0.
#include "party/sheet_pad.h"

#include "core/input.h"
#include "raylib.h"

// Reads the buttons, left stick and repeated directions of pad 0 and keeps no state; in the direct
// reads a missing pad counts as unused.
bool SheetPadButton(int button) { return IsGamepadAvailable(0) && IsGamepadButtonDown(0, button); }

bool SheetPadUsed() {
    if (!IsGamepadAvailable(0)) return false;
    for (int b = 0; b < kPadButtonCount; ++b) {
        if (IsGamepadButtonDown(0, b)) return true;
    }
    const float x = GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_X);
    const float y = GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_Y);
    return x > 0.5f || x < -0.5f || y > 0.5f || y < -0.5f;
}

bool SheetPadDirection(NavDirection& out) {
    // The first match wins, so down goes before up, left and right; out stays untouched when none
    // repeats.
    if (IsPadNavDownRepeat()) {
        out = NAV_DOWN;
    } else if (IsPadNavUpRepeat()) {
        out = NAV_UP;
    } else if (IsPadNavLeftRepeat()) {
        out = NAV_LEFT;
    } else if (IsPadNavRightRepeat()) {
        out = NAV_RIGHT;
    } else {
        return false;
    }
    return true;
}
