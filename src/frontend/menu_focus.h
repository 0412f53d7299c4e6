// Focus rules of the main menu's six buttons, apart from drawing and input reading.
#pragma once

#include <cstdint>

enum MainMenuButton : uint8_t {
    MENU_QUICK_START = 0,
    MENU_PARTY_SELECTION = 1,
    MENU_CREATE_CHARACTER = 2,
    MENU_LOAD_GAME = 3,
    MENU_OPTIONS = 4,
    MENU_QUIT = 5,
    MENU_BUTTON_COUNT = 6,
};

// A quick start takes six roster characters; the roster holds at most kRosterCapacity.
constexpr int kQuickStartMinRoster = 6;

// What one frame of keys or pad asks of the focus: a move (already past its repeat latch) and
// whether the confirm control is held.
struct MenuFocusInput {
    bool up;
    bool down;
    bool confirmHeld;
};

// The last button, in index order, whose state is hover or pressed; -1 when there is none.
int FindFocusedMenuButton(const uint8_t states[MENU_BUTTON_COUNT]);
// The focus after a move: up from the first button or from none gives the last, down from the
// last gives the first and down from none the first.
int MoveMenuFocus(int focused, bool up);
// Moves the focus and steps the focused button's press; returns the button whose activation runs
// (on the release of the confirm control), or -1.
int StepMenuFocus(uint8_t states[MENU_BUTTON_COUNT], const MenuFocusInput& input);

// Whether a button may act with this many roster characters (disabled buttons still take the focus).
bool IsMenuButtonEnabled(int button, int rosterCount);
