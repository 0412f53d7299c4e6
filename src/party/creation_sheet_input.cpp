// The creation sheet by keyboard and pad.
#include "party/creation_sheet.h"

#include <initializer_list>

#include "core/input.h"
#include "party/creation_rules.h"
#include "party/party.h"
#include "party/sheet_items.h"
#include "party/sheet_navigation.h"
#include "party/sheet_pad.h"
#include "party/skill_rows.h"
#include "party/spellbook.h"
#include "party/spellbook_keys.h"
#include "raylib.h"
#include "ui/ui_button.h"

namespace {

// Polls held keys and pad buttons and turns them into steps on the creation sheet: focus area,
// skill page and row, item focus, points spent, the Done and Learn holds and the open spellbook.
// The two handlers at the end read their own device but share the helpers in between, which work
// on gSheetUi, gCreationRecord and gSpellbook. An open book gets the input first, an open name box
// stops the rest, and after that the focused area has its turn. The Done hold and the book's
// opening can raise a popup themselves, so the popup test is made again after them.
bool NoPopup() { return !gSpellbook.open && !gSheetUi.nameBoxOpen; }
// The Done button and the spellbook wait while an item is on the pointer.
bool NothingHeld() { return gHeldItem.item == nullptr; }

// Null buttons are passed over, because the button pointers are null while the sheet is not
// loaded.
void SetState(UiButton* b, uint8_t state) {
    if (b) b->state = state;
}

bool IsPressedLook(const UiButton* b) { return b && b->state == BUTTON_PRESSED; }

// --- what the two devices share ---------------------------------------------------------------------------

void RestartFocusCursor() {
    gSheetUi.cursorFrame = 0;
    gSheetUi.cursorTick = 0;
}

void ChangeArea(bool forward, bool pad) {
    SheetUiState& ui = gSheetUi;
    ui.focusArea = static_cast<int8_t>(NextFocusArea(ui.focusArea, forward));
    RestartFocusCursor();
    ui.highlightFrame = 0;
    ui.highlightTick = 0;
    ui.highlightDirection = 1;
    // After a reset both item focuses are -1, for which FocusedItemSlot gives null. The pad
    // therefore starts on slot 0, so that its buttons have a slot to work on at once; the keyboard
    // leaves the focus as it is.
    if (pad && ui.focusArea == 3 && ui.backpackFocus < 0) ui.backpackFocus = 0;
    if (pad && ui.focusArea == 4 && ui.equipmentFocus < 0) ui.equipmentFocus = 0;
}

void AdvanceAreaHighlight() { AdvanceHighlight(gSheetUi.highlightFrame, gSheetUi.highlightTick, gSheetUi.highlightDirection); }

// The row goes back to 0 because the pages have their own row counts, and a row kept from a longer
// page could lie past the end of a shorter one.
void ChangePage(int page) {
    SelectCreationSkillPage(page);
    gSheetUi.skillRow = 0;
}

// The row the focus works on, 0-based; row 0 (none) is shown on the first row and works there.
int FocusedRowIndex() { return gSheetUi.skillRow > 0 ? gSheetUi.skillRow - 1 : 0; }

void MoveRow(bool down) {
    gSheetUi.skillRow = static_cast<int8_t>(NextSkillRow(gSheetUi.skillRow, SheetSkillRowCount(gSheetUi.skillPage), down));
}

void SpendOnRow(bool raise) {
    // Pages and rows are counted from 1 in the state but from 0 in the arrays: page 3 with
    // skillRow 2 works on area 2, row 1.
    const int area = gSheetUi.skillPage - 1;
    const int row = FocusedRowIndex();
    // Both indices have to be checked before pointsAdded and the button arrays are used with them;
    // a page of 0 would give area -1.
    if (area < 0 || area >= kSkillAreaCount || row >= GetSkillRowCount(area)) return;
    if (!IsCreationSkillRowOpen(&gCreationRecord, area, row)) return;
    uint8_t* added = &gSheetUi.pointsAdded[area][row];
    if (raise) {
        // Raising and lowering share the row's entry in pointsAdded. The button takes its pressed
        // look only when the change is reported as done, so a refused step shows nothing.
        if (RaiseSkillRow(&gCreationRecord, area, row, added)) SetState(gCreationButtons.plus[area][row], BUTTON_PRESSED);
    } else if (LowerSkillRow(&gCreationRecord, area, row, added)) {
        SetState(gCreationButtons.minus[area][row], BUTTON_PRESSED);
    }
}

// Plus and minus return to their normal look once their input is let go.
void ReleaseRowButtons(bool leftHeld, bool rightHeld) {
    // Goes through every area and not just the shown one, since the page can change while a key is
    // still down and would leave a pressed button behind on the old page.
    for (int area = 0; area < kSkillAreaCount; ++area) {
        for (int row = 0; row < kSheetSkillRowsMax; ++row) {
            UiButton* minus = gCreationButtons.minus[area][row];
            UiButton* plus = gCreationButtons.plus[area][row];
            // Just the pressed look is undone; a button in another state keeps it.
            if (!leftHeld && IsPressedLook(minus)) minus->state = BUTTON_NORMAL;
            if (!rightHeld && IsPressedLook(plus)) plus->state = BUTTON_NORMAL;
        }
    }
}

// Any area other than 3 moves the equipment focus, so callers have to make sure that the focus is
// in area 3 or 4.
void MoveItemFocus(NavDirection direction) {
    SheetUiState& ui = gSheetUi;
    if (ui.focusArea == 3) {
        ui.backpackFocus = static_cast<int8_t>(NextBackpackFocus(ui.backpackFocus, direction));
    } else {
        ui.equipmentFocus = static_cast<int8_t>(NextEquipmentFocus(ui.equipmentFocus, direction));
    }
    RestartFocusCursor();
}

// The backpack belongs to gScratchParty, while the equipment belongs to the character being made.
// An empty slot still gives a pointer, with a null item in it; null means that no slot has the
// focus.
const ItemSlot* FocusedItemSlot() {
    const SheetUiState& ui = gSheetUi;
    if (ui.focusArea == 3 && ui.backpackFocus >= 0 && ui.backpackFocus < kBackpackSize) {
        return &gScratchParty.backpack[ui.backpackFocus];
    }
    if (ui.focusArea == 4 && ui.equipmentFocus >= 0 && ui.equipmentFocus < kEquipSlotCount) {
        return &gCreationRecord.equipment[ui.equipmentFocus];
    }
    return nullptr;
}

// The info flag and the equip or unequip hold of the item areas.
void RunItemHolds(bool infoDown, bool equipDown) {
    SheetUiState& ui = gSheetUi;
    const ItemSlot* slot = FocusedItemSlot();
    if (slot) ui.infoHeld = infoDown ? 1 : 0;
    const bool occupied = slot && slot->item;
    // The same button equips from the backpack and unequips from the equipment, each with its own
    // counter.
    uint8_t& hold = ui.focusArea == 3 ? ui.equipHold : ui.unequipHold;
    // The result is not used: this code only counts the hold in gSheetUi and moves no item itself.
    StepHoldCounter(hold, equipDown && slot, occupied);
}

void RunDoneHold(bool down) {
    UiButton* done = gCreationButtons.done;
    // An unfinished character or an item on the pointer throws the hold away, so it has to start
    // from 0 once the condition is gone.
    if (!IsCreationComplete(&gCreationRecord) || !NothingHeld()) {
        gSheetUi.doneHold = 0;
        return;
    }
    SetState(done, down ? BUTTON_PRESSED : BUTTON_NORMAL);
    if (!StepHoldCounter(gSheetUi.doneHold, down, true)) return;
    // Once the name box is open, both handlers stop before they get here, so the counter and the
    // button's look have to be put back now.
    gSheetUi.doneHold = 0;
    SetState(done, BUTTON_NORMAL);
    gSheetUi.nameBoxOpen = 1;
    gSheetUi.nameBoxFrame = 0;
}

// --- the spellbook -----------------------------------------------------------------------------------------

void CloseBook() {
    gSpellbook.open = 0;
    // The look is put back here because the commands that watch this button run only while the
    // book is open.
    SetState(gSpellbookWidgets.close, BUTTON_NORMAL);
    ResetSpellbookPages();
}

// The chosen spell still to learn: the left page's first, else the right page's; a choice of 0 or below is none.
int SpellToLearn() {
    for (int32_t chosen : {gSpellbook.chosenLeft, gSpellbook.chosenRight}) {
        // A known spell on the left page does not block the right one: with the left choice known
        // and the right one new, the right one is returned.
        if (chosen > 0 && !KnowsSpell(&gCreationRecord, chosen)) return chosen;
    }
    return -1;
}

void RunLearnHold(bool down) {
    const int spell = SpellToLearn();
    const bool possible = spell > 0 && gCreationRecord.spellPoints > 0;
    if (!possible) {
        gSheetUi.learnHold = 0;
        return;
    }
    if (!StepHoldCounter(gSheetUi.learnHold, down, true)) return;
    LearnSpell(&gCreationRecord, spell);
    // The points are kept in a byte; the test for more than 0 above keeps this from wrapping 0 to
    // 255.
    --gCreationRecord.spellPoints;
}

// --- keyboard ----------------------------------------------------------------------------------------------

bool KeyPair(int a, int b) { return IsKeyDown(a) || IsKeyDown(b); }

// The sheet's one keyboard latch: arrows, keypad, Tab, F, P, K, A and S.
bool KeyFires(bool held) { return FireLatchRepeat(gInput.keyboardLatch, held); }

bool KeyDirection(NavDirection& out) {
    // The rows have to follow the values of NavDirection, as the row index is cast to it: 0 down,
    // 1 up, 2 left, 3 right.
    constexpr int kKeys[4][2] = {{KEY_DOWN, KEY_KP_2}, {KEY_UP, KEY_KP_8}, {KEY_LEFT, KEY_KP_4}, {KEY_RIGHT, KEY_KP_6}};
    for (int d = 0; d < 4; ++d) {
        if (KeyPair(kKeys[d][0], kKeys[d][1]) && KeyFires(true)) {
            out = static_cast<NavDirection>(d);
            return true;
        }
    }
    return false;
}

void KeyBookCommands() {
    const bool closeDown = IsKeyDown(KEY_S) || IsKeyDown(KEY_ESCAPE);
    UiButton* close = gSpellbookWidgets.close;
    // Closing works on the release. While S or Escape is down the button only looks pressed; the
    // first frame with both up finds that look and turns it into a click.
    if (closeDown) {
        SetState(close, BUTTON_PRESSED);
    } else if (IsPressedLook(close)) {
        close->state = BUTTON_CLICKED;  // the book carries the click out as its own
    }
    StepSpellbookPageButton(true, IsKeyDown(KEY_PAGE_DOWN), &gCreationRecord);
    StepSpellbookPageButton(false, IsKeyDown(KEY_PAGE_UP), &gCreationRecord);
    NavDirection direction;
    if (KeyDirection(direction)) MoveSpellbookSelection(direction);
    RunLearnHold(KeyPair(KEY_ENTER, KEY_KP_ENTER));
}

void KeyAreaCommands() {
    SheetUiState& ui = gSheetUi;
    NavDirection direction = NAV_DOWN;
    switch (ui.focusArea) {
        case 1:
            // The look follows the key in every frame, while the portrait steps only when the
            // latch fires.
            SetState(gCreationButtons.portraitUp, KeyPair(KEY_UP, KEY_KP_8) ? BUTTON_PRESSED : BUTTON_NORMAL);
            SetState(gCreationButtons.portraitDown, KeyPair(KEY_DOWN, KEY_KP_2) ? BUTTON_PRESSED : BUTTON_NORMAL);
            if (KeyPair(KEY_UP, KEY_KP_8) && KeyFires(true)) {
                StepCreationPortrait(-1);
            } else if (KeyPair(KEY_DOWN, KEY_KP_2) && KeyFires(true)) {
                StepCreationPortrait(+1);
            }
            break;
        case 2: {
            constexpr int kPageKeys[4] = {KEY_F, KEY_P, KEY_K, KEY_A};
            for (int page = 1; page <= 4; ++page) {
                if (IsKeyDown(kPageKeys[page - 1]) && KeyFires(true)) ChangePage(page);
            }
            if (KeyDirection(direction)) {
                if (direction == NAV_DOWN || direction == NAV_UP) {
                    MoveRow(direction == NAV_DOWN);
                } else {
                    SpendOnRow(direction == NAV_RIGHT);
                }
            }
            // Left belongs to minus and right to plus, as in SpendOnRow, so a button pressed just
            // now keeps its look while its key is down.
            ReleaseRowButtons(KeyPair(KEY_LEFT, KEY_KP_4), KeyPair(KEY_RIGHT, KEY_KP_6));
            break;
        }
        case 3:
        case 4:
            if (KeyDirection(direction)) MoveItemFocus(direction);
            RunItemHolds(IsKeyDown(KEY_I), IsKeyDown(KEY_SPACE));
            break;
        default: break;
    }
}

// --- pad ---------------------------------------------------------------------------------------------------

void PadBookCommands() {
    UiButton* close = gSpellbookWidgets.close;
    if (SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        SetState(close, BUTTON_PRESSED);
    } else if (IsPressedLook(close)) {
        // The pad closes the book itself instead of leaving a click for it. The return keeps the
        // page buttons and the Learn hold from working on a book that was just shut.
        CloseBook();
        return;
    }
    StepSpellbookPageButton(true, SheetPadButton(GAMEPAD_BUTTON_RIGHT_TRIGGER_1), &gCreationRecord);
    StepSpellbookPageButton(false, SheetPadButton(GAMEPAD_BUTTON_LEFT_TRIGGER_1), &gCreationRecord);
    RunLearnHold(SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
}

void PadAreaCommands() {
    SheetUiState& ui = gSheetUi;
    NavDirection direction = NAV_DOWN;
    switch (ui.focusArea) {
        case 1:
            SetState(gCreationButtons.portraitUp, SheetPadButton(GAMEPAD_BUTTON_LEFT_FACE_UP) ? BUTTON_PRESSED : BUTTON_NORMAL);
            SetState(gCreationButtons.portraitDown,
                     SheetPadButton(GAMEPAD_BUTTON_LEFT_FACE_DOWN) ? BUTTON_PRESSED : BUTTON_NORMAL);
            // Left and right work here too: up and right go to the previous portrait, down and
            // left to the next.
            if (SheetPadDirection(direction)) StepCreationPortrait(direction == NAV_UP || direction == NAV_RIGHT ? -1 : +1);
            break;
        case 2:
            if (IsPadRightBumperRepeat()) {
                ChangePage(NextSkillPage(ui.skillPage, true));
            } else if (IsPadLeftBumperRepeat()) {
                ChangePage(NextSkillPage(ui.skillPage, false));
            }
            if (SheetPadDirection(direction)) {
                if (direction == NAV_DOWN || direction == NAV_UP) {
                    MoveRow(direction == NAV_DOWN);
                } else {
                    SpendOnRow(direction == NAV_RIGHT);
                }
            }
            ReleaseRowButtons(IsPadNavLeftHeld(), IsPadNavRightHeld());
            break;
        case 3:
        case 4:
            if (SheetPadDirection(direction)) MoveItemFocus(direction);
            RunItemHolds(SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_UP), SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_LEFT));
            break;
        default: break;
    }
}

}  // namespace

void HandleCreationSheetKeys() {
    if (gInput.device != INPUT_KEYBOARD) return;
    // Has to stand before the test for the virtual pointer, or the book's keys would stop working
    // while that pointer is in use.
    if (gSpellbook.open) {
        KeyBookCommands();
        return;
    }
    if (gInput.cursor.active || gSheetUi.nameBoxOpen) return;
    RunDoneHold(KeyPair(KEY_ENTER, KEY_KP_ENTER));
    // Opening waits for the release of S. Since S also closes the book, opening on the press would
    // let the same keystroke shut it again when let go.
    if (NothingHeld() && gInput.keyboardLatch == 0 && IsKeyReleased(KEY_S)) {
        gInput.keyboardLatch = kRepeatFrames;
        OpenCreationSpellbook();
    }
    if (!NoPopup()) return;
    if (IsKeyDown(KEY_TAB) && KeyFires(true)) ChangeArea(!KeyPair(KEY_LEFT_SHIFT, KEY_RIGHT_SHIFT), false);
    AdvanceAreaHighlight();
    KeyAreaCommands();
}

void HandleCreationSheetPad() {
    if (gInput.padFamily == PAD_UNKNOWN || gInput.cursor.active) return;
    if (NoPopup()) {
        AdvanceAreaHighlight();
    } else if (gSpellbook.open) {
        // Runs before the test for pad use, because closing the book depends on seeing its button
        // up after a press, and that frame may have no other pad input.
        PadBookCommands();
    }
    // Asked afresh, as PadBookCommands may just have closed the book. The holds are ended here,
    // ahead of the test for pad use, since letting go of the last button can leave the pad unused
    // in that frame.
    if (NoPopup()) {
        if (!SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_UP)) gSheetUi.infoHeld = 0;
        if (!SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_LEFT)) gSheetUi.equipHold = gSheetUi.unequipHold = 0;
        // A release that nothing else sees still ends the Done hold.
        if (!SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN)) RunDoneHold(false);
    }
    if (!SheetPadUsed()) return;
    // Taking over as the active device also silences HandleCreationSheetKeys, which returns for
    // any device but the keyboard.
    gInput.device = INPUT_GAMEPAD;
    if (gSpellbook.open) {
        NavDirection direction;
        // Moving the selection needs a direction and no release, so it can wait until the pad is
        // known to be in use.
        if (SheetPadDirection(direction)) MoveSpellbookSelection(direction);
        return;
    }
    if (gSheetUi.nameBoxOpen) return;
    RunDoneHold(SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
    if (NothingHeld() && SheetPadButton(GAMEPAD_BUTTON_RIGHT_THUMB) && gCreationRecord.manaMax > 0) OpenCreationSpellbook();
    if (!NoPopup()) return;
    if (IsPadLeftTriggerRepeat()) {
        ChangeArea(true, true);
    } else if (IsPadRightTriggerRepeat()) {
        ChangeArea(false, true);
    }
    PadAreaCommands();
}
