// Frame functions of the exploration screens (the automap a placeholder until it exists).
#include "exploration/exploration_screens.h"

#include "core/game_state.h"
#include "core/stub_screen.h"
#include "raylib.h"
#include "world/world_state.h"

// A placeholder the player can leave: Escape or pad button 6 released returns to exploration.
static void RunLeavablePlaceholder(const char* name) {
    if (IsKeyReleased(KEY_ESCAPE) || IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        gWorld.inGameScreen = SCREEN_EXPLORATION;
    }
    RunPlaceholderScreen(name);
}

void RunAutomapScreen() { RunLeavablePlaceholder("Automap"); }
