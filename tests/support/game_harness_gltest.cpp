#include "support/game_harness.h"

#include <gtest/gtest.h>

#include "raylib.h"

static void Noop() {}
// Every pad name drives the same raylib controls, whatever layout SDL picks for it.
class PadNames : public ::testing::TestWithParam<const char*> {};
TEST_P(PadNames, KnownNamesKeepTheLayout) {
    OpenTestWindow();
    ASSERT_TRUE(AttachVirtualPad(GetParam()));
    for (int i = 0; i < 3; ++i) RunFrameWith(Noop);
    ASSERT_TRUE(IsGamepadAvailable(0));
    EXPECT_FALSE(IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_TRIGGER_2));
    EXPECT_FALSE(IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_2));
    SetPadButton(GAMEPAD_BUTTON_LEFT_FACE_DOWN, true);
    SetPadAxis(GAMEPAD_AXIS_LEFT_Y, 0.75f);
    SetPadButton(GAMEPAD_BUTTON_LEFT_TRIGGER_2, true);
    for (int i = 0; i < 2; ++i) RunFrameWith(Noop);
    EXPECT_TRUE(IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_FACE_DOWN));
    EXPECT_TRUE(IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_TRIGGER_2));
    EXPECT_FALSE(IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_2));
    EXPECT_NEAR(GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_Y), 0.75f, 0.01f);
    EXPECT_NEAR(GetGamepadAxisMovement(0, GAMEPAD_AXIS_RIGHT_Y), 0.0f, 0.01f);
    EXPECT_STREQ(GetGamepadName(0), GetParam());
}
INSTANTIATE_TEST_SUITE_P(Names, PadNames,
                         ::testing::Values("Virtual Test Pad", "Xbox 360 Controller", "Xbox Wireless Controller", "PS5 Controller", "Sony DualSense"));
