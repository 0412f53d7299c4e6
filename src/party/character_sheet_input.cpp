// Keyboard and pad handling of the in-game character sheet (part of its unit): focus areas, member and tab
// choice, skill rows, the backpack and equipment focus with their holds, the crafting pot, the spellbook and
// Done's pressed look. The sheet's frame acts on the holds these set.
#include "core/input.h"
#include "party/character_sheet.h"
#include "party/character_sheet_rules.h"
#include "party/creation_state.h"
#include "party/sheet_items.h"
#include "party/sheet_navigation.h"
#include "party/sheet_pad.h"
#include "party/skill_rows.h"
#include "party/spellbook.h"
#include "party/spellbook_keys.h"
#include "raylib.h"
#include "ui/ui_button.h"

namespace {

// Accepts null because the button pointers are null until the sheet's buttons are loaded.
void SetState(UiButton* b, uint8_t state) {
    if (b) b->state = state;
}

bool IsPressedLook(const UiButton* b) { return b && b->state == BUTTON_PRESSED; }

// Asked afresh on each call, so an item moved into the pot earlier in the same frame already
// counts.
bool PotFilled() { return !IsCraftingPotEmpty(&gParty); }

// --- what the two devices share ---------------------------------------------------------------------------

void RestartFocusCursor() {
    gSheetUi.cursorFrame = 0;
    gSheetUi.cursorTick = 0;
}

// Plain Tab and the pad's right trigger pass false; Shift+Tab and the left trigger pass true. The
// cursor and highlight animations start over, so the new area doesn't begin in the middle of a
// cycle.
void ChangeArea(bool forward) {
    SheetUiState& ui = gSheetUi;
    ui.focusArea = static_cast<int8_t>(NextFocusArea(ui.focusArea, forward));
    RestartFocusCursor();
    ui.highlightFrame = 0;
    ui.highlightTick = 0;
    ui.highlightDirection = 1;
    // A negative focus means no slot is chosen yet, and the slot lookups return null for it.
    // Entering the area picks slot 0; a choice made earlier is kept.
    if (ui.focusArea == 3 && ui.backpackFocus < 0) ui.backpackFocus = 0;
    if (ui.focusArea == 4 && ui.equipmentFocus < 0) ui.equipmentFocus = 0;
}

// The row goes back to 0 because row counts are taken per tab, and a row kept from a longer tab
// could lie past the end of the new one.
void SelectTab(int tab) {
    SelectSheetSkillTab(tab);
    gSheetUi.skillRow = 0;
}

void MoveRow(bool down) {
    gSheetUi.skillRow = static_cast<int8_t>(NextSkillRow(gSheetUi.skillRow, SheetSkillRowCount(gSheetUi.skillPage), down));
}

// The minus or plus step of the selected row; the keys and the pad have no 0 or 99 stop of their own.
void SpendOnRow(bool raise) {
    // Pages count from 1 and the arrays from 0, so page 2 is area 1. Rows 0 and 1 both give index
    // 0, and row 3 gives index 2.
    const int area = gSheetUi.skillPage - 1;
    const int row = gSheetUi.skillRow > 0 ? gSheetUi.skillRow - 1 : 0;
    // This check must come before the address below is taken, since area and row index pointsAdded
    // directly.
    if (!gSheetMember || area < 0 || area >= kSkillAreaCount || row >= GetSkillRowCount(area)) return;
    uint8_t* added = &gSheetUi.pointsAdded[area][row];
    if (raise) {
        // The button looks pressed only when the rule function reports a step, so a refused step
        // leaves it unchanged. The added counter goes in by pointer for the rule to work on.
        if (RaiseSheetSkill(gSheetMember, area, row, added, false)) {
            SetState(gCharacterSheetButtons.plus[area][row], BUTTON_PRESSED);
        }
    } else if (LowerSheetSkill(gSheetMember, area, row, added, false)) {
        SetState(gCharacterSheetButtons.minus[area][row], BUTTON_PRESSED);
    }
}

// Plus and minus return to their normal look once their input is let go.
void ReleaseRowButtons(bool leftHeld, bool rightHeld) {
    // Goes through every area and not just the shown tab, so a button pressed before a tab change
    // also returns to normal. IsPressedLook is false for null, which guards the writes below.
    for (int area = 0; area < kSkillAreaCount; ++area) {
        for (int row = 0; row < kSheetSkillRowsMax; ++row) {
            UiButton* minus = gCharacterSheetButtons.minus[area][row];
            UiButton* plus = gCharacterSheetButtons.plus[area][row];
            if (!leftHeld && IsPressedLook(minus)) minus->state = BUTTON_NORMAL;
            if (!rightHeld && IsPressedLook(plus)) plus->state = BUTTON_NORMAL;
        }
    }
}

void ShowMemberArrows(bool upHeld, bool downHeld) {
    SetState(gCharacterSheetButtons.previousMember, upHeld ? BUTTON_PRESSED : BUTTON_NORMAL);
    SetState(gCharacterSheetButtons.nextMember, downHeld ? BUTTON_PRESSED : BUTTON_NORMAL);
}

// Left and right are ignored here, as members change only with up and down.
void StepMember(NavDirection direction) {
    if (direction == NAV_UP) {
        ShowPreviousMemberSheet();
    } else if (direction == NAV_DOWN) {
        ShowNextMemberSheet();
    }
}

// The direction has meaning only when moved is true. The release step comes last and runs without
// a move too: a button just pressed keeps its look while its input is held, and the opposite one
// goes back to normal.
void RunSkillArea(bool moved, NavDirection direction, bool leftHeld, bool rightHeld) {
    if (moved) {
        if (direction == NAV_DOWN || direction == NAV_UP) {
            MoveRow(direction == NAV_DOWN);
        } else {
            SpendOnRow(direction == NAV_RIGHT);
        }
    }
    ReleaseRowButtons(leftHeld, rightHeld);
}

// Any area other than 3 is taken as the equipment, so call this only while area 3 or 4 has the
// focus.
void MoveItemFocus(NavDirection direction) {
    SheetUiState& ui = gSheetUi;
    if (ui.focusArea == 3) {
        ui.backpackFocus = static_cast<int8_t>(NextBackpackFocus(ui.backpackFocus, direction));
    } else {
        ui.equipmentFocus = static_cast<int8_t>(NextEquipmentFocus(ui.equipmentFocus, direction));
    }
    RestartFocusCursor();
}

// Null means that no backpack slot has the focus. A slot that is returned may still be empty, so
// callers that need an item test its item field as well. The pointer leads into the party's own
// backpack, and changes through it are lasting.
ItemSlot* FocusedBackpackSlot() {
    const int cell = gSheetUi.backpackFocus;
    if (gSheetUi.focusArea != 3 || cell < 0 || cell >= kBackpackSize) return nullptr;
    return &gParty.backpack[cell];
}

ItemSlot* FocusedItemSlot() {
    if (gSheetUi.focusArea == 3) return FocusedBackpackSlot();
    const int slot = gSheetUi.equipmentFocus;
    if (gSheetUi.focusArea != 4 || slot < 0 || slot >= kEquipSlotCount || !gSheetMember) return nullptr;
    return &gSheetMember->equipment[slot];
}

// The info flag and the equip or unequip hold of the two item areas; an empty slot keeps the hold at 0.
void RunItemHolds(bool infoDown, bool holdDown) {
    SheetUiState& ui = gSheetUi;
    const ItemSlot* slot = FocusedItemSlot();
    if (slot) ui.infoHeld = infoDown ? 1 : 0;
    // Area 3 counts toward equipping and area 4 toward unequipping. The reference lets one piece
    // of code step or clear whichever counter applies.
    uint8_t& hold = ui.focusArea == 3 ? ui.equipHold : ui.unequipHold;
    if (!slot || !slot->item) {
        hold = 0;
        return;
    }
    StepHoldCounter(hold, holdDown, true);
}

void MoveFocusedIntoPot() {
    ItemSlot* cell = FocusedBackpackSlot();
    if (cell) MoveItemIntoPot(*cell, gParty.craftingPot);
}

// The pad's right-stick drop: counts on a filled backpack slot and drops on the 80th frame.
void RunPadDropHold(bool down) {
    ItemSlot* cell = FocusedBackpackSlot();
    if (!cell || !cell->item) {
        gCharacterSheet.dropHold = 0;
        return;
    }
    if (StepDropHold(gCharacterSheet.dropHold, down)) DropSheetItem(*cell, GetPartyFloorPlace());
}

void RunLearnHold(bool down) {
    if (!gSheetMember) return;
    StepSheetLearnHold(gSheetMember, &gSheetUi.learnHold, down, gSpellbook.chosenLeft, gSpellbook.chosenRight);
}

// Only ever sets the pressed look; letting the input go changes nothing here. While an item is
// held on the cursor, Done doesn't react.
void ShowDonePressed(bool down) {
    UiButton* done = gCharacterSheetButtons.done;
    if (!done || gHeldItem.item) return;
    if (down) done->state = BUTTON_PRESSED;
}

// A close button held shows pressed; let go while pressed, the book closes. True when it closed.
bool RunBookClose(bool down, bool resetPages) {
    // The button's own state carries the press from frame to frame: held frames mark it pressed,
    // and the first frame without the input finds that mark and closes the book. Without an
    // earlier press, or with no button, nothing closes.
    UiButton* close = gSpellbookWidgets.close;
    if (down) {
        SetState(close, BUTTON_PRESSED);
        return false;
    }
    if (!IsPressedLook(close)) return false;
    CloseSheetSpellbook(resetPages);
    return true;
}

// --- keyboard ----------------------------------------------------------------------------------------------

bool KeyPair(int a, int b) { return IsKeyDown(a) || IsKeyDown(b); }

// The sheet's one keyboard latch serves the arrows, the keypad, Tab and the tab letters.
bool KeyFires(bool held) { return held && FireLatchRepeat(gInput.keyboardLatch, true); }

// Arrows and keypad 2/8/4/6 only: W, A, S and D have work of their own here.
bool KeyDirection(NavDirection& out) {
    // The row index is cast to NavDirection, so the rows must stay in the enum's order: keys in
    // row 1 yield the value 1, which has to be NAV_UP.
    constexpr int kKeys[4][2] = {{KEY_DOWN, KEY_KP_2}, {KEY_UP, KEY_KP_8}, {KEY_LEFT, KEY_KP_4}, {KEY_RIGHT, KEY_KP_6}};
    for (int d = 0; d < 4; ++d) {
        if (KeyFires(KeyPair(kKeys[d][0], kKeys[d][1]))) {
            out = static_cast<NavDirection>(d);
            return true;
        }
    }
    return false;
}

void KeyBookCommands() {
    // After closing, the rest is skipped, so no page turn or learning hold acts on a book that has
    // just shut.
    if (RunBookClose(IsKeyDown(KEY_S), false)) return;
    StepSpellbookPageButton(true, IsKeyDown(KEY_PAGE_DOWN), gSheetMember);
    StepSpellbookPageButton(false, IsKeyDown(KEY_PAGE_UP), gSheetMember);
    NavDirection direction;
    // KeyDirection writes its result only when it returns true, so direction may be read only
    // inside this condition.
    if (KeyDirection(direction)) MoveSpellbookSelection(direction);
    RunLearnHold(KeyPair(KEY_ENTER, KEY_KP_ENTER));
}

void KeyAreaCommands() {
    // Needs a starting value because area 2 passes it on to RunSkillArea even when no arrow fired.
    NavDirection direction = NAV_DOWN;
    switch (gSheetUi.focusArea) {
        case 1:
            // The arrow buttons follow the raw keys and stay pressed as long as a key is down,
            // while the member changes only when the repeat latch fires.
            ShowMemberArrows(KeyPair(KEY_UP, KEY_KP_8), KeyPair(KEY_DOWN, KEY_KP_2));
            if (KeyDirection(direction)) StepMember(direction);
            break;
        case 2: {
            constexpr int kTabKeys[kSkillAreaCount] = {KEY_F, KEY_P, KEY_K, KEY_A};
            for (int tab = 1; tab <= kSkillAreaCount; ++tab) {
                // The table position gives the tab: K is the third entry and selects tab 3.
                if (KeyFires(IsKeyDown(kTabKeys[tab - 1]))) SelectTab(tab);
            }
            const bool moved = KeyDirection(direction);
            RunSkillArea(moved, direction, KeyPair(KEY_LEFT, KEY_KP_4), KeyPair(KEY_RIGHT, KEY_KP_6));
            break;
        }
        case 3:
        case 4:
            // The focus moves first, so the info flag and the hold below apply to the slot just
            // reached.
            if (KeyDirection(direction)) MoveItemFocus(direction);
            RunItemHolds(IsKeyDown(KEY_I), IsKeyDown(KEY_SPACE));
            if (gSheetUi.focusArea == 3 && IsKeyReleased(KEY_LEFT_SHIFT) && !gCharacterSheet.shiftWithTab) {
                MoveFocusedIntoPot();
            }
            break;
        default: break;
    }
}

// --- pad ---------------------------------------------------------------------------------------------------

void PadBookCommands() {
    // B closes the book with a page reset, whereas the keyboard's S keeps the pages.
    if (RunBookClose(SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT), true)) {
        gCharacterSheet.closeBookByPad = 1;
        return;
    }
    StepSpellbookPageButton(true, SheetPadButton(GAMEPAD_BUTTON_RIGHT_TRIGGER_1), gSheetMember);
    StepSpellbookPageButton(false, SheetPadButton(GAMEPAD_BUTTON_LEFT_TRIGGER_1), gSheetMember);
    NavDirection direction;
    if (SheetPadDirection(direction)) MoveSpellbookSelection(direction);
    RunLearnHold(SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
}

void PadAreaCommands() {
    NavDirection direction = NAV_DOWN;
    switch (gSheetUi.focusArea) {
        case 1:
            ShowMemberArrows(SheetPadButton(GAMEPAD_BUTTON_LEFT_FACE_UP), SheetPadButton(GAMEPAD_BUTTON_LEFT_FACE_DOWN));
            if (SheetPadDirection(direction)) StepMember(direction);
            break;
        case 2: {
            // The else allows one tab turn a frame; with both bumpers firing, the right one wins.
            if (IsPadRightBumperRepeat()) {
                SelectTab(NextSkillPage(gSheetUi.skillPage, true));
            } else if (IsPadLeftBumperRepeat()) {
                SelectTab(NextSkillPage(gSheetUi.skillPage, false));
            }
            const bool moved = SheetPadDirection(direction);
            RunSkillArea(moved, direction, IsPadNavLeftHeld(), IsPadNavRightHeld());
            break;
        }
        case 3:
        case 4:
            if (SheetPadDirection(direction)) MoveItemFocus(direction);
            RunItemHolds(SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_UP), SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_LEFT));
            // Equipment stops here: dropping and filling the pot work only from the backpack.
            if (gSheetUi.focusArea != 3) break;
            RunPadDropHold(SheetPadButton(GAMEPAD_BUTTON_RIGHT_THUMB));
            if (IsPadLeftBumperRepeat()) MoveFocusedIntoPot();
            break;
        default: break;
    }
}

}  // namespace

void HandleCharacterSheetKeys() {
    if (gInput.device != INPUT_KEYBOARD || gInput.cursor.active || !gSheetMember) return;
    // An open book takes all the keys, so the areas, Done and the pot stand still behind it.
    if (gSpellbook.open) {
        KeyBookCommands();
        return;
    }
    ShowDonePressed(KeyPair(KEY_ENTER, KEY_KP_ENTER));
    // Acts on the release because S also closes the book. If the press opened it, the key still
    // being down would mark the close button, and letting go would shut the book at once. When the
    // book cannot open, the frame carries on as usual.
    if (IsKeyReleased(KEY_S) && OpenSheetSpellbook()) return;
    if (KeyFires(IsKeyDown(KEY_TAB))) ChangeArea(KeyPair(KEY_LEFT_SHIFT, KEY_RIGHT_SHIFT));
    // The Shift keys fill and empty the pot on their release, unless they served a Shift+Tab meanwhile.
    const bool shift = KeyPair(KEY_LEFT_SHIFT, KEY_RIGHT_SHIFT);
    // Tests Tab itself and not the latch, so the pair counts even in frames where no area change
    // fires.
    if (shift && IsKeyDown(KEY_TAB)) gCharacterSheet.shiftWithTab = 1;
    AdvanceHighlight(gSheetUi.highlightFrame, gSheetUi.highlightTick, gSheetUi.highlightDirection);
    KeyAreaCommands();
    // Runs after the area commands, so an item put in by Left Shift this frame already makes the
    // pot count as filled. Right Shift empties it from any focus area, while Left Shift fills it
    // only from area 3.
    if (PotFilled()) {
        gCharacterSheet.craftByKey = IsKeyDown(KEY_C) ? 1 : 0;
        if (IsKeyReleased(KEY_RIGHT_SHIFT) && !gCharacterSheet.shiftWithTab) EmptyCraftingPot(&gParty);
    }
    // Must stay last. In the frame of the release, both pot tests above still need to see the
    // flag; it clears only when neither Shift is down, ready for the next press.
    if (!shift) gCharacterSheet.shiftWithTab = 0;
}

void HandleCharacterSheetPad() {
    if (gInput.padFamily == PAD_UNKNOWN || gInput.cursor.active || !gSheetMember) return;
    // These three resets come before the early return for an unused pad; below it, a counter would
    // keep its value after the buttons were let go.
    if (!SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_UP)) gSheetUi.infoHeld = 0;
    if (!SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_LEFT)) gSheetUi.equipHold = gSheetUi.unequipHold = 0;
    if (!gSpellbook.open && !SheetPadButton(GAMEPAD_BUTTON_RIGHT_THUMB)) gCharacterSheet.dropHold = 0;
    // The highlight keeps moving while the pad rests.
    if (!gSpellbook.open) AdvanceHighlight(gSheetUi.highlightFrame, gSheetUi.highlightTick, gSheetUi.highlightDirection);
    if (!SheetPadUsed()) {
        // The latch is told that the bumper is up even in a frame that leaves early, so it doesn't
        // miss the release.
        StepRepeatLatch(gCharacterSheet.potLatch, false);
        return;
    }
    // From here the keyboard handler returns at once, until the device is set back to the
    // keyboard.
    gInput.device = INPUT_GAMEPAD;
    if (gSpellbook.open) {
        PadBookCommands();
        return;
    }
    ShowDonePressed(SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT));
    // In area 3 the right stick's press is the drop hold, so there it cannot open the book.
    if (gSheetUi.focusArea != 3 && IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_THUMB) && OpenSheetSpellbook()) {
        return;
    }
    if (IsPadRightTriggerRepeat()) {
        ChangeArea(false);
    } else if (IsPadLeftTriggerRepeat()) {
        ChangeArea(true);
    }
    PadAreaCommands();
    // The pot has a latch of its own, so the right bumper in area 2 turns the tab and empties the pot at once.
    const bool emptyPot = StepRepeatLatch(gCharacterSheet.potLatch, SheetPadButton(GAMEPAD_BUTTON_RIGHT_TRIGGER_1));
    // The latch is stepped before this exit so that it follows the bumper while the pot is empty
    // too.
    if (!PotFilled()) return;
    gCharacterSheet.craftByKey = SheetPadButton(GAMEPAD_BUTTON_RIGHT_FACE_DOWN) ? 1 : 0;
    if (emptyPot) EmptyCraftingPot(&gParty);
}
