// The battle screen (placeholder until it exists): Escape or pad button 6 released returns to exploration.
#include "battle/battle_screen.h"

#include "core/game_state.h"
#include "core/stub_screen.h"
#include "raylib.h"
#include "world/world_state.h"

void RunBattleScreen() {
    if (IsKeyReleased(KEY_ESCAPE) || IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        gWorld.inGameScreen = SCREEN_EXPLORATION;
    }
    RunPlaceholderScreen("Battle");
}
