// The in-game character sheet: opening it and its frame function (stand-ins until the sheet exists).
#include "party/character_sheet.h"

#include "core/game_state.h"
#include "core/stub_screen.h"
#include "raylib.h"
#include "ui/status_toast.h"

Character* gSheetMember = nullptr;

void OpenCharacterSheet() {}

void UpdateCharacterSheet() { RunCharacterSheetPlaceholder(); }

void RunCharacterSheetPlaceholder() {
    if (gStatusToast.frames > 0) --gStatusToast.frames;
    if (IsKeyReleased(KEY_ESCAPE) || IsKeyReleased(KEY_ENTER) || IsKeyReleased(KEY_KP_ENTER) ||
        IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        gSheetMember = nullptr;
        gGameState = STATE_IN_GAME;
    }
    RunPlaceholderScreen("Character sheet");
}
