/*
 * Checks the menu's focus rules on a plain array of button states, with no window or game loop.
 * StepMenuFocus changes the array in place and returns the button to activate, or -1. The array is
 * the only memory between calls, so a press in one call and its release in a later one must use
 * the same array. The last part checks which buttons a given roster size enables.
 */
#include "frontend/menu_focus.h"

#include <gtest/gtest.h>

#include "ui/ui_button.h"

namespace {

// A focused value of -1 means that no button is lit.
struct MoveCase {
    int focused;
    bool up;
    int expected;
};

class MenuFocusMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MenuFocusMove, WrapsAtBothEnds) {
    const MoveCase& c = GetParam();
    uint8_t states[MENU_BUTTON_COUNT] = {};
    if (c.focused >= 0) states[c.focused] = BUTTON_HOVER;
    // The input fields are up, down and confirm, in that order. A move never activates a button,
    // so the result is -1.
    EXPECT_EQ(StepMenuFocus(states, {c.up, !c.up, false}), -1);
    // Checks each button, so a move that left the old one lit would fail too.
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) {
        EXPECT_EQ(states[i], i == c.expected ? BUTTON_HOVER : BUTTON_NORMAL) << "button " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MenuFocusMove,
                         ::testing::Values(MoveCase{-1, true, MENU_QUIT}, MoveCase{-1, false, MENU_QUICK_START},
                                           MoveCase{MENU_QUIT, false, MENU_QUICK_START},
                                           MoveCase{MENU_QUICK_START, true, MENU_QUIT},
                                           MoveCase{MENU_CREATE_CHARACTER, false, MENU_LOAD_GAME},
                                           MoveCase{MENU_CREATE_CHARACTER, true, MENU_PARTY_SELECTION}));

TEST(MenuFocus, FocusIsTheLastHoveredOrPressedButton) {
    uint8_t states[MENU_BUTTON_COUNT] = {BUTTON_NORMAL, BUTTON_PRESSED, BUTTON_NORMAL,
                                         BUTTON_HOVER,  BUTTON_CLICKED, BUTTON_NORMAL};
    // Buttons 1 and 3 both qualify and the higher index wins. The clicked button 4 does not count
    // as focus.
    EXPECT_EQ(FindFocusedMenuButton(states), 3);
    uint8_t none[MENU_BUTTON_COUNT] = {BUTTON_NORMAL, BUTTON_CLICKED};
    EXPECT_EQ(FindFocusedMenuButton(none), -1);
}

TEST(MenuFocus, MovingClearsEveryOtherHoveredButton) {
    // A button the mouse left hovered is not the focus when a later one is; moving leaves only one lit.
    uint8_t states[MENU_BUTTON_COUNT] = {BUTTON_HOVER, BUTTON_NORMAL, BUTTON_HOVER};
    // Button 2 is the focus because it is the last one lit, so Down goes to 3.
    StepMenuFocus(states, {false, true, false});
    EXPECT_EQ(FindFocusedMenuButton(states), 3);
    EXPECT_EQ(states[2], BUTTON_NORMAL);
}

TEST(MenuFocus, ActivatesOnTheReleaseOfConfirm) {
    uint8_t states[MENU_BUTTON_COUNT] = {};
    states[MENU_OPTIONS] = BUTTON_HOVER;
    // Confirm only marks the button as pressed. The array carries that mark to the release, which
    // returns the button once and puts it back to hover.
    EXPECT_EQ(StepMenuFocus(states, {false, false, true}), -1);
    EXPECT_EQ(states[MENU_OPTIONS], BUTTON_PRESSED);
    EXPECT_EQ(StepMenuFocus(states, {false, false, true}), -1);  // held: nothing more
    EXPECT_EQ(StepMenuFocus(states, {false, false, false}), MENU_OPTIONS);
    EXPECT_EQ(states[MENU_OPTIONS], BUTTON_HOVER);
    EXPECT_EQ(StepMenuFocus(states, {false, false, false}), -1);  // released once acts once
}

TEST(MenuFocus, ConfirmWithoutFocusDoesNothing) {
    uint8_t states[MENU_BUTTON_COUNT] = {};
    // With nothing lit there is no button to mark as pressed, so the release that follows finds
    // nothing to activate.
    EXPECT_EQ(StepMenuFocus(states, {false, false, true}), -1);
    EXPECT_EQ(StepMenuFocus(states, {false, false, false}), -1);
    EXPECT_EQ(FindFocusedMenuButton(states), -1);
}

TEST(MenuFocus, MovingWhilePressedDropsThePress) {
    uint8_t states[MENU_BUTTON_COUNT] = {};
    states[MENU_LOAD_GAME] = BUTTON_PRESSED;
    // Down and confirm are held in the same step. The press leaves Load Game, so a later release
    // cannot activate it.
    EXPECT_EQ(StepMenuFocus(states, {false, true, true}), -1);
    EXPECT_EQ(states[MENU_LOAD_GAME], BUTTON_NORMAL);
    EXPECT_EQ(states[MENU_OPTIONS], BUTTON_PRESSED);  // the held confirm presses the new focus
}

struct EnabledCase {
    int roster;
    bool quickStart;
    bool createCharacter;
};

class MenuButtonEnabled : public ::testing::TestWithParam<EnabledCase> {};

TEST_P(MenuButtonEnabled, ByRosterCount) {
    const EnabledCase& c = GetParam();
    EXPECT_EQ(IsMenuButtonEnabled(MENU_QUICK_START, c.roster), c.quickStart);
    EXPECT_EQ(IsMenuButtonEnabled(MENU_CREATE_CHARACTER, c.roster), c.createCharacter);
    // These four do not depend on the roster, not even at 0 or 99.
    for (int b : {MENU_PARTY_SELECTION, MENU_LOAD_GAME, MENU_OPTIONS, MENU_QUIT}) {
        EXPECT_TRUE(IsMenuButtonEnabled(b, c.roster));
    }
}

// The pairs 5 and 6, then 98 and 99, sit on both sides of each limit.
INSTANTIATE_TEST_SUITE_P(Table, MenuButtonEnabled,
                         ::testing::Values(EnabledCase{0, false, true}, EnabledCase{5, false, true},
                                           EnabledCase{6, true, true}, EnabledCase{98, true, true},
                                           EnabledCase{99, true, false}));

}  // namespace
