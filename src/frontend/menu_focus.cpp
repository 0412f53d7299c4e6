// Focus rules of the main menu's six buttons, apart from drawing and input reading.
#include "frontend/menu_focus.h"

#include "party/roster_file.h"
#include "ui/ui_button.h"

// Keeps the menu's focus in the button states themselves, a hover or pressed state marking it, so
// no separate index can fall out of step. StepMenuFocus finds the focus, moves it with wraparound
// and turns a press and release of the confirm control into one activation.
int FindFocusedMenuButton(const uint8_t states[MENU_BUTTON_COUNT]) {
    int focused = -1;
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) {
        if (states[i] == BUTTON_HOVER || states[i] == BUTTON_PRESSED) focused = i;
    }
    return focused;
}

int MoveMenuFocus(int focused, bool up) {
    if (up) return focused <= 0 ? MENU_BUTTON_COUNT - 1 : focused - 1;
    if (focused < 0 || focused >= MENU_BUTTON_COUNT - 1) return 0;
    return focused + 1;
}

int StepMenuFocus(uint8_t states[MENU_BUTTON_COUNT], const MenuFocusInput& input) {
    int focused = FindFocusedMenuButton(states);
    if (input.up || input.down) {
        // A move drops the old button's press. If confirm is still held, the new button is pressed
        // in the same call, and the release then activates that one.
        if (focused >= 0) states[focused] = BUTTON_NORMAL;
        focused = MoveMenuFocus(focused, input.up);
        states[focused] = BUTTON_HOVER;
    }
    if (focused < 0) return -1;
    if (input.confirmHeld) {
        if (states[focused] == BUTTON_HOVER) states[focused] = BUTTON_PRESSED;
    } else if (states[focused] == BUTTON_PRESSED) {
        states[focused] = BUTTON_HOVER;
        return focused;
    }
    return -1;
}

bool IsMenuButtonEnabled(int button, int rosterCount) {
    switch (button) {
        case MENU_QUICK_START: return rosterCount >= kQuickStartMinRoster;
        case MENU_CREATE_CHARACTER: return rosterCount < kRosterCapacity;
        default: return button >= 0 && button < MENU_BUTTON_COUNT;
    }
}
