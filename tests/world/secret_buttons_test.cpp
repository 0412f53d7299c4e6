/*
 * Checks that initialising a slot of the shared button table overwrites stale state, and that a
 * lookup by id walks from the front and gives up at the first free slot.
 */
#include "world/secret_buttons.h"

#include <gtest/gtest.h>

namespace {

TEST(SecretButtons, InitSetsTheFieldsAndLookupsStopAtTheFirstFreeSlot) {
    gSecretButtons.fill(SecretButton{});
    SecretButton& button = gSecretButtons[0];
    // Stale values, so the zeros expected below can only come from InitSecretButton.
    button.pressed = 1;
    button.screenX = 40;
    InitSecretButton(&button, 3, 11, 5, 6, 2, 1, -1, 11, 5, 7, nullptr, 26);
    EXPECT_EQ(button.id, 3);
    EXPECT_EQ(button.side, 2);
    EXPECT_EQ(button.action, 1);
    EXPECT_EQ(button.lock, -1);
    EXPECT_EQ(button.targetY, 7);
    EXPECT_EQ(button.sound, 26);
    EXPECT_EQ(button.screenX, 0);
    EXPECT_EQ(button.pressed, 0);  // a new game's button starts unpressed
    gSecretButtons[2].id = 9;      // behind the free slot 1
    EXPECT_EQ(FindSecretButtonById(3), &gSecretButtons[0]);
    EXPECT_EQ(FindSecretButtonById(9), nullptr);
    EXPECT_EQ(FindSecretButtonById(-1), nullptr);
    gSecretButtons.fill(SecretButton{});
}

}  // namespace
