// Keyboard and pad handling of the in-game character sheet (part of its unit): the learn hold with the book open
// and, with it closed, the Done button's pressed look while its key is held.
#include "core/input.h"
#include "party/character_sheet.h"
#include "party/creation_sheet.h"
#include "party/creation_state.h"
#include "party/sheet_items.h"
#include "party/spellbook.h"
#include "raylib.h"
#include "ui/ui_button.h"

namespace {

void RunLearnHold(bool down) {
    if (!gSheetMember) return;
    StepSheetLearnHold(gSheetMember, &gSheetUi.learnHold, down, gSpellbook.chosenLeft, gSpellbook.chosenRight);
}

void ShowDonePressed(bool down) {
    UiButton* done = gCharacterSheetButtons.done;
    if (!done || gHeldItem.item) return;
    if (down) done->state = BUTTON_PRESSED;
}

bool PadUsed() {
    if (!IsGamepadAvailable(0)) return false;
    for (int b = 0; b < kPadButtonCount; ++b) {
        if (IsGamepadButtonDown(0, b)) return true;
    }
    const float x = GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_X);
    const float y = GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_Y);
    return x > 0.5f || x < -0.5f || y > 0.5f || y < -0.5f;
}

bool PadButton(int button) { return IsGamepadAvailable(0) && IsGamepadButtonDown(0, button); }

}  // namespace

void HandleCharacterSheetKeys() {
    if (gInput.device != INPUT_KEYBOARD || gInput.cursor.active) return;
    const bool enter = IsKeyDown(KEY_ENTER) || IsKeyDown(KEY_KP_ENTER);
    if (gSpellbook.open) {
        RunLearnHold(enter);
    } else {
        ShowDonePressed(enter);
    }
}

void HandleCharacterSheetPad() {
    if (gInput.padFamily == PAD_UNKNOWN || gInput.cursor.active) return;
    if (!PadUsed()) return;
    gInput.device = INPUT_GAMEPAD;
    if (gSpellbook.open) {
        RunLearnHold(PadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
    } else {
        ShowDonePressed(PadButton(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT));
    }
}
