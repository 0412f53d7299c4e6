// The exploration screen's movement input: keyboard, pad and on-screen arrows, portraits and hotkeys.
#include "exploration/exploration_input.h"

#include "audio/sound.h"
#include "content/item_defs.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/auto_walk.h"
#include "exploration/exploration_popups.h"
#include "exploration/exploration_state.h"
#include "exploration/floor_pickup.h"
#include "exploration/front_square.h"
#include "exploration/game_screen_assets.h"
#include "exploration/lock_picking.h"
#include "exploration/move_with_slide.h"
#include "frontend/load_save_dialog.h"
#include "frontend/options_screen.h"
#include "party/character_sheet.h"
#include "party/give_items.h"
#include "party/party.h"
#include "party/party_portraits.h"
#include "raylib.h"
#include "ui/loading_box.h"
#include "ui/status_toast.h"
#include "view/front_lookups.h"
#include "world/doors_chests.h"
#include "world/floor_items.h"
#include "world/locks_traps.h"
#include "world/world_state.h"

namespace {

// Turns keyboard, pad and on-screen button input into party moves, floor-item selection, quick
// saves, portrait clicks and the action commands. The frame calls one movement handler per frame
// according to the device, and all three hand their moves to MovePartyWithSlide. Repeats are paced
// by latches in gInput, and what was chosen is left in gExploration, gSheetMember or
// gLoadCountdown for the frame, the popups or the sheet to act on. The handlers also set the view
// arrows' states, so the arrows show what the keys or the pad are doing.
constexpr int kSoundFountain = 36;

bool PadHeld(int button) { return IsGamepadButtonDown(0, button); }
bool PadReleased(int button) { return IsGamepadButtonReleased(0, button); }

// May be null, so callers test the button before using it.
UiButton* ViewArrow(int which) { return gGameButtons.viewArrows[which]; }

void SetArrowState(int which, bool pressed) {
    if (UiButton* b = ViewArrow(which)) b->state = pressed ? BUTTON_PRESSED : BUTTON_NORMAL;
}

// Counts up to the first negative entry, which ends the list. The bound is tested before the entry
// is read, so a full strip does not run past the array.
int CountListedFloorItems() {
    int count = 0;
    while (count < kFloorStripSize && gExploration.floorItems[count] >= 0) ++count;
    return count;
}

void SelectFloorItemBy(int delta) {
    const int count = CountListedFloorItems();
    if (gExploration.selectedFloorItem < 0 || count <= 1) return;
    // Adding count before the remainder keeps the value from going negative: with three items,
    // stepping -1 from item 0 gives (0 + 3 - 1) % 3 = 2.
    gExploration.selectedFloorItem = (gExploration.selectedFloorItem + count + delta) % count;
}

// One keyboard row: a held key fires when the shared keyboard latch is free.
bool KeyFires(bool held) { return FireLatchRepeat(gInput.keyboardLatch, held); }

void ToggleTooltips() {
    gTooltipSwitch = gTooltipSwitch ? 0 : 1;
    ShowStatusToast(kStatusDefaultFrames, "%s", GetText(gLanguage, gTooltipSwitch ? "tooltipsOnTXT" : "tooltipsOffTXT"));
}

void HandleSheetKeys() {
    for (int i = 0; i < kPartySize; ++i) {
        // Relies on raylib numbering the digit keys in sequence, so KEY_ONE + i is the key of
        // member i. If several are released at once, the lowest wins.
        if (IsKeyReleased(KEY_ONE + i)) {
            // The member has to be set first, because SwitchToCharacterSheet opens the sheet of
            // gSheetMember.
            gSheetMember = gParty.members[i];
            SwitchToCharacterSheet();
            return;
        }
    }
}

void HandleMoveKeys() {
    const bool shift = IsKeyDown(KEY_LEFT_SHIFT) || IsKeyDown(KEY_RIGHT_SHIFT);
    const bool left = IsKeyDown(KEY_LEFT);
    const bool right = IsKeyDown(KEY_RIGHT);
    // The else-if chain gives at most one move per frame, in this order of preference. Shift turns
    // the left and right arrow keys from turning into strafing; A, D, Q and E ignore it.
    if (KeyFires(left)) {
        MovePartyWithSlide(shift ? PARTY_MOVE_STRAFE_LEFT : PARTY_MOVE_TURN_LEFT);
    } else if (KeyFires(IsKeyDown(KEY_A))) {
        MovePartyWithSlide(PARTY_MOVE_TURN_LEFT);
    } else if (KeyFires(IsKeyDown(KEY_Q))) {
        MovePartyWithSlide(PARTY_MOVE_STRAFE_LEFT);
    } else if (KeyFires(right)) {
        MovePartyWithSlide(shift ? PARTY_MOVE_STRAFE_RIGHT : PARTY_MOVE_TURN_RIGHT);
    } else if (KeyFires(IsKeyDown(KEY_D))) {
        MovePartyWithSlide(PARTY_MOVE_TURN_RIGHT);
    } else if (KeyFires(IsKeyDown(KEY_E))) {
        MovePartyWithSlide(PARTY_MOVE_STRAFE_RIGHT);
    } else if (KeyFires(IsKeyDown(KEY_UP) || IsKeyDown(KEY_W))) {
        MovePartyWithSlide(PARTY_MOVE_FORWARD);
    } else if (KeyFires(IsKeyDown(KEY_DOWN) || IsKeyDown(KEY_S))) {
        MovePartyWithSlide(PARTY_MOVE_BACK);
    }
    // The arrows follow the held cursor keys and not the latch, so they stay lit between two
    // repeats. The letter keys do not light them.
    SetArrowState(VIEW_ARROW_LEFT, left && shift);
    SetArrowState(VIEW_ARROW_TURN_LEFT, left && !shift);
    SetArrowState(VIEW_ARROW_RIGHT, right && shift);
    SetArrowState(VIEW_ARROW_TURN_RIGHT, right && !shift);
    SetArrowState(VIEW_ARROW_FORWARD, IsKeyDown(KEY_UP));
    SetArrowState(VIEW_ARROW_BACK, IsKeyDown(KEY_DOWN));
    // Outside the chain but on the same shared latch, so Space is paced together with the move
    // keys.
    if (KeyFires(IsKeyDown(KEY_SPACE))) InteractWithFront();
}

void HandleFloorItemKeys() {
    if (gExploration.selectedFloorItem < 0) return;
    // Item 0 is drawn furthest right, so -1 moves the selection to the right and +1 to the left,
    // matching the side of the Shift key.
    if (IsKeyPressed(KEY_RIGHT_SHIFT)) SelectFloorItemBy(-1);
    if (IsKeyPressed(KEY_LEFT_SHIFT)) SelectFloorItemBy(1);
    if (IsKeyReleased(KEY_G)) PickUpSelectedFloorItem();
}

void HandleQuickSaveKeys() {
    // Neither saving nor a second load may start while a load is being counted down.
    if (gLoadCountdown > 0) return;
    if (IsKeyPressed(KEY_F5)) {
        QuickSaveGame(0);
    } else if (IsKeyPressed(KEY_F8)) {
        gSelectedSaveSlot = 0;
        // Only starts the countdown; AdvanceQuickLoadCountdown does the load two frames later,
        // once the loading box has been shown.
        gLoadCountdown = 3;
    }
}

}  // namespace

void HandleMovementKeys() {
    if (IsAutoWalking()) return;
    if (IsKeyDown(KEY_T) && gInput.keyboardLatch == 0) {
        // Takes the shared latch, so the move keys read below have to wait for it as well.
        gInput.keyboardLatch = kRepeatFrames;
        ToggleTooltips();
    }
    // While the virtual cursor is active the sheet, move and floor-item keys are left alone; quick
    // save and quick load still work.
    if (!gInput.cursor.active) {
        HandleSheetKeys();
        HandleMoveKeys();
        HandleFloorItemKeys();
    }
    HandleQuickSaveKeys();
}

// Reads the pad into a table of latch, push and move, then fires the rows one by one. Unlike the
// keyboard chain, several rows can fire in one frame, for example the D-pad forward and the right
// stick's strafe.
void HandlePadMovement() {
    if (IsAutoWalking() || gInput.cursor.active) return;
    const float lx = GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_X);
    const float ly = GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_Y);
    const float rx = GetGamepadAxisMovement(0, GAMEPAD_AXIS_RIGHT_X);
    int32_t* latches = gInput.padLatches;
    // Opposite pushes of a stick share one latch, as they cannot happen together; each D-pad
    // button has its own.
    int32_t& stickX = latches[kPadStickLatchX];
    int32_t& stickY = latches[kPadStickLatchY];
    int32_t& rightX = gInput.rightStickLatches[0];
    struct PadRow {
        int32_t& latch;
        bool pushed;
        PartyMove move;
    };
    // All pushes are read before the first move is made. A stick counts from half its travel: lx =
    // -0.7 turns left, 0.3 does nothing, and a negative ly is forward.
    const PadRow rows[] = {
        {latches[GAMEPAD_BUTTON_LEFT_FACE_LEFT], PadHeld(GAMEPAD_BUTTON_LEFT_FACE_LEFT), PARTY_MOVE_TURN_LEFT},
        {stickX, lx <= -kStickPush, PARTY_MOVE_TURN_LEFT},
        {rightX, rx <= -kStickPush, PARTY_MOVE_STRAFE_LEFT},
        {latches[GAMEPAD_BUTTON_LEFT_FACE_RIGHT], PadHeld(GAMEPAD_BUTTON_LEFT_FACE_RIGHT), PARTY_MOVE_TURN_RIGHT},
        {stickX, lx >= kStickPush, PARTY_MOVE_TURN_RIGHT},
        {rightX, rx >= kStickPush, PARTY_MOVE_STRAFE_RIGHT},
        {latches[GAMEPAD_BUTTON_LEFT_FACE_UP], PadHeld(GAMEPAD_BUTTON_LEFT_FACE_UP), PARTY_MOVE_FORWARD},
        {stickY, ly <= -kStickPush, PARTY_MOVE_FORWARD},
        {latches[GAMEPAD_BUTTON_LEFT_FACE_DOWN], PadHeld(GAMEPAD_BUTTON_LEFT_FACE_DOWN), PARTY_MOVE_BACK},
        {stickY, ly >= kStickPush, PARTY_MOVE_BACK},
    };
    for (const PadRow& row : rows) {
        if (FireLatchRepeat(row.latch, row.pushed)) MovePartyWithSlide(row.move);
    }
    if (PadReleased(GAMEPAD_BUTTON_RIGHT_FACE_UP)) InteractWithFront();
    if (gExploration.selectedFloorItem >= 0) {
        const bool several = CountListedFloorItems() > 1;
        // With a single item the latch is still called, but with false, so its state is kept up to
        // date without a step.
        if (FireLatchRepeat(gInput.shoulderLatches[2], several && PadHeld(GAMEPAD_BUTTON_RIGHT_TRIGGER_1))) {
            SelectFloorItemBy(-1);
        }
        if (FireLatchRepeat(gInput.shoulderLatches[0], several && PadHeld(GAMEPAD_BUTTON_LEFT_TRIGGER_1))) {
            SelectFloorItemBy(1);
        }
        if (PadReleased(GAMEPAD_BUTTON_RIGHT_FACE_DOWN)) PickUpSelectedFloorItem();
    }
    SetArrowState(VIEW_ARROW_LEFT, rx <= -kStickPush);
    SetArrowState(VIEW_ARROW_TURN_LEFT, PadHeld(GAMEPAD_BUTTON_LEFT_FACE_LEFT) || lx <= -kStickPush);
    SetArrowState(VIEW_ARROW_RIGHT, rx >= kStickPush);
    SetArrowState(VIEW_ARROW_TURN_RIGHT, PadHeld(GAMEPAD_BUTTON_LEFT_FACE_RIGHT) || lx >= kStickPush);
    SetArrowState(VIEW_ARROW_FORWARD, PadHeld(GAMEPAD_BUTTON_LEFT_FACE_UP) || ly <= -kStickPush);
    SetArrowState(VIEW_ARROW_BACK, PadHeld(GAMEPAD_BUTTON_LEFT_FACE_DOWN) || ly >= kStickPush);
}

// Moves by the first arrow found pressed while the mouse latch is free. The latch is taken before
// the move and the loop ends there, so a held button moves once and then waits until the latch is
// back at 0.
void HandleArrowButtons() {
    if (IsAutoWalking()) return;
    struct ArrowRow {
        int arrow;
        PartyMove move;
    };
    static constexpr ArrowRow kArrows[] = {
        {VIEW_ARROW_LEFT, PARTY_MOVE_STRAFE_LEFT},      {VIEW_ARROW_RIGHT, PARTY_MOVE_STRAFE_RIGHT},
        {VIEW_ARROW_FORWARD, PARTY_MOVE_FORWARD},       {VIEW_ARROW_BACK, PARTY_MOVE_BACK},
        {VIEW_ARROW_TURN_LEFT, PARTY_MOVE_TURN_LEFT},   {VIEW_ARROW_TURN_RIGHT, PARTY_MOVE_TURN_RIGHT},
    };
    for (const ArrowRow& row : kArrows) {
        const UiButton* button = ViewArrow(row.arrow);
        if (!button || button->state != BUTTON_PRESSED || gInput.mouseButtonLatch != 0) continue;
        gInput.mouseButtonLatch = kRepeatFrames;
        MovePartyWithSlide(row.move);
        return;
    }
}

// A click is a press followed by a release over a portrait. The press arms wherever the pointer
// is; while the button is up, a member under the pointer opens the sheet if armed, and no member
// disarms it. The popups clear portraitArmed after choosing a member, so that same click does not
// open a sheet too.
void HandlePortraitClick() {
    const bool virtualPointer = gInput.cursor.active != 0;
    if (IsMouseButtonDown(MOUSE_BUTTON_LEFT) ||
        (virtualPointer && (IsKeyDown(KEY_COMMA) || PadHeld(GAMEPAD_BUTTON_RIGHT_FACE_DOWN)))) {
        gExploration.portraitArmed = 1;
    }
    Character* member = GetPortraitMemberUnderCursor();
    // Written every frame, so it is null whenever the pointer is over no portrait.
    gSheetMember = member;
    bool released = false;
    if (!virtualPointer) {
        // This tests that the button is up, not the moment of release, which is why portraitArmed
        // is needed to tell a click from a pointer merely resting on a portrait.
        released = IsMouseButtonUp(MOUSE_BUTTON_LEFT);
    } else if (gInput.device == INPUT_GAMEPAD) {
        released = IsGamepadButtonUp(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    } else if (gInput.device == INPUT_KEYBOARD) {
        released = IsKeyUp(KEY_COMMA);
    }
    if (member && gExploration.portraitArmed && released) {
        SwitchToCharacterSheet();
    } else if (released) {
        gExploration.portraitArmed = 0;
    }
}

// Leaves for the sheet of the member already in gSheetMember. The fountain is stopped here because
// its volume is looked after only by the exploration frame, and the state is changed last, once
// the sheet has been set up.
void SwitchToCharacterSheet() {
    if (IsSoundIdPlaying(kSoundFountain)) StopSoundId(kSoundFountain);
    gExploration.portraitArmed = 0;
    OpenCharacterSheet();
    LendSpellbookButtons();
    gGameState = STATE_CHARACTER_SHEET;
}

// Anywhere but on the exploration screen it returns without saving or reporting. The selected slot
// goes back to 0 whether or not the save worked.
void QuickSaveGame(int32_t slot) {
    if (gWorld.inGameScreen != SCREEN_EXPLORATION) return;
    const bool saved = SaveGameToSlot(slot);
    ShowStatusToast(kToastLongFrames, "%s", GetText(gLanguage, saved ? "saveSuccessTXT" : "errorTXT"));
    gSelectedSaveSlot = 0;
}

void PickUpSelectedFloorItem() {
    const int32_t selected = gExploration.selectedFloorItem;
    // The selection can be older than the list, so it is checked against the current count, and
    // the index found there against the floor table.
    if (selected < 0 || selected >= CountListedFloorItems()) return;
    const int32_t index = gExploration.floorItems[selected];
    if (index < 0 || index >= kFloorItemSlots) return;
    PickUpFloorItem(gFloorItems[index]);
}

bool PickLockAhead() {
    const DoorRecord* door = FindDoorInFront();
    LockRecord* lock = door ? FindClosedLock(door->lock) : nullptr;
    // The chest is looked up even when a door lock was found, so cellChest is right for this cell
    // either way; the door still has precedence.
    gExploration.cellChest = FindChestAt(CurrentMapId(), gWorld.x, gWorld.y);
    if (!lock && gExploration.cellChest) lock = FindClosedLock(gExploration.cellChest->lock);
    if (!lock) return false;
    UiButton* button = gGameButtons.sideButtons[SIDE_PICK_LOCK];
    // Shows the side button as pressed also when the P key started it.
    if (button) button->state = BUTTON_PRESSED;
    StartLockPicking(lock);
    gWorld.inGameScreen = SCREEN_LOCKPICK;
    return true;
}

void StartSearch() {
    gExploration.searchRunning = 1;
    gExploration.searchFrames = kSearchFrames;
    // Sets the text without a duration; the frame draws the status line for as long as
    // searchRunning is set.
    SetStatusToastText("%s", GetText(gLanguage, "searchingTXT"));
}

void OpenExplorationOptions() {
    OpenOptionsScreen();
    SetOptionsScreenOpen(true);
    ClearHoverFields();
}

// Starts at most one action per frame, in the order of the chain. Pick lock answers to the key's
// release, the others to its press. A side button that does not exist counts as not pressed.
void HandleExplorationActionKeys() {
    const ExplorationState& s = gExploration;
    if (gParty.resting || s.searchRunning || s.useItemPopupOpen || s.globeOpen || s.teleportPromptOpen) return;
    UiButton* const* side = gGameButtons.sideButtons;
    auto sidePressed = [side](int which) { return side[which] && side[which]->state == BUTTON_PRESSED; };
    if (IsKeyReleased(KEY_P) || sidePressed(SIDE_PICK_LOCK)) {
        PickLockAhead();
    } else if (IsKeyPressed(KEY_L) || sidePressed(SIDE_SEARCH)) {
        StartSearch();
    } else if (IsKeyPressed(KEY_U) || sidePressed(SIDE_USE_ITEM)) {
        OpenUseItemPopup();
    } else if (IsKeyPressed(KEY_C) || sidePressed(SIDE_CAST_SPELL)) {
        OpenCastPopup();
    } else if (IsKeyPressed(KEY_O) || sidePressed(SIDE_SETTINGS)) {
        OpenExplorationOptions();
    }
}
