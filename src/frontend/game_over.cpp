// The game-over screen (placeholder until it exists).
#include "frontend/game_over.h"

#include "core/game_state.h"
#include "core/stub_screen.h"
#include "exploration/pause_menu.h"
#include "raylib.h"

static bool gLoaded = false;

void LoadGameOverScreen() { gLoaded = true; }
bool IsGameOverScreenLoaded() { return gLoaded; }

// Escape or Enter released, or pad button 6, leaves the ended game for the main menu as the pause menu's
// "Back to Main Menu" does.
void RunGameOverScreen() {
    if (IsKeyReleased(KEY_ESCAPE) || IsKeyReleased(KEY_ENTER) ||
        IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        CleanUpLeftGame();
        gGameState = STATE_MAIN_MENU;
    }
    RunPlaceholderScreen("Game over");
}
