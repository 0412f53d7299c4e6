// The exploration popups: the use-item popup with its member choice, the cast flow and the fountain choice.
#include "exploration/exploration_popups.h"

#include "battle/cast_spell_popup.h"
#include "battle/spell_casting.h"
#include "battle/use_item_popup.h"
#include "content/game_types.h"
#include "content/item_defs.h"
#include "core/input.h"
#include "core/settings.h"
#include "exploration/exploration_state.h"
#include "exploration/front_square.h"
#include "exploration/game_screen_assets.h"
#include "exploration/held_item.h"
#include "party/item_info_panel.h"
#include "party/party.h"
#include "party/party_portraits.h"
#include "party/spellbook.h"
#include "raylib.h"
#include "ui/ui_button.h"

namespace {

// Runs the exploration popups as small state machines that advance once per frame. Using an item
// goes from choosing a backpack slot to choosing a member for potions; casting moves between
// caster, spell and target stages. Each stage has one path for keys or pad, which steps a choice
// and parks the pointer on it, and one for a pointer, which reads what lies under it. The open
// flags, stages and choices live in gExploration, where the frame reads them to hold back movement
// and other windows. Opening, closing and cancelling therefore reset these fields together.
constexpr int kGridColumns = 8;
constexpr int kGridRows = 5;
// Even members sit in the left column and odd ones in the right, two to a row. StepPortraitChoice
// counts on the same layout.
constexpr int32_t kParkX[kPartySize] = {28, 612, 28, 612, 28, 612};
constexpr int32_t kParkY[kPartySize] = {102, 102, 182, 182, 262, 262};

// Pad button 6 seen held over the use-item popup: its release closes the popup.
bool gPadCloseHeld = false;

bool ValidMember(int32_t m) { return m >= 0 && m < kPartySize; }
bool ValidSlot(int32_t s) { return s >= 0 && s < kBackpackSize; }

// Picks which path a stage runs. A pad or keyboard steering the virtual cursor counts as a pointer
// here.
bool KeysOrPad() {
    return (gInput.device == INPUT_GAMEPAD || gInput.device == INPUT_KEYBOARD) && !gInput.cursor.active;
}

bool ChooseReleased() {
    return IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) || IsKeyReleased(KEY_COMMA) ||
           IsKeyReleased(KEY_ENTER);
}

// This frame's navigation, one test of each direction; -1 for none.
int ReadChoiceMove() {
    const bool left = IsKeyNavLeftRepeat() || IsPadNavLeftRepeat();
    const bool right = IsKeyNavRightRepeat() || IsPadNavRightRepeat();
    const bool up = IsKeyNavUpRepeat() || IsPadNavUpRepeat();
    const bool down = IsKeyNavDownRepeat() || IsPadNavDownRepeat();
    // Only one direction is taken per frame; a diagonal such as right and up counts as right.
    if (right) return CHOICE_RIGHT;
    if (left) return CHOICE_LEFT;
    if (up) return CHOICE_UP;
    if (down) return CHOICE_DOWN;
    return -1;
}

void ParkPointerOn(int32_t member) {
    const int scale = gSettings.windowScale > 0 ? gSettings.windowScale : 1;
    // Park positions are in unscaled pixels: at window scale 2, member 1 goes to 1224, 204. A
    // scale of 0 or less counts as 1.
    SetPointerPosition(PortraitParkX(member) * scale, PortraitParkY(member) * scale, true);
}

// Tests the maximum, not what is left, so a member who has spent all mana can still be chosen. An
// invalid index or an empty place gives false.
bool HasMana(int32_t member) {
    const Character* c = ValidMember(member) ? gParty.members[member] : nullptr;
    return c && c->manaMax > 0;
}

// The range is tested before the slot is read, so callers may pass -1 or a computed grid position.
bool Filled(const Party& party, int32_t s) { return ValidSlot(s) && HasItem(party.backpack[s]); }

// Leaves chosenBackpackSlot alone, so the next opening can start on the same slot.
void CloseUseItemPopup() {
    ExplorationState& s = gExploration;
    s.useItemPopupOpen = 0;
    s.usedItemSlot = -1;
    s.itemMember = -1;
    s.itemMemberChoice = 0;
    gPadCloseHeld = false;
}

// The item of the slot is taken: a potion asks for the member, anything else is used at once.
void TakeBackpackItem(int32_t slot) {
    ExplorationState& s = gExploration;
    s.usedItemSlot = slot;
    // The slot must hold an item, as its definition is read without a test. A potion keeps the
    // popup open and waits for a member; usedItemSlot remembers which one it was.
    if (gParty.backpack[slot].item->category == ITEM_POTION) {
        s.itemMemberChoice = 1;
        return;
    }
    // No member is involved, hence -1. The item is used before closing, which clears the slot
    // fields.
    UseItemOnMember(slot, -1, nullptr);
    CloseUseItemPopup();
}

void UseOnMemberAndClose(int32_t member) {
    UseItemOnMember(gExploration.usedItemSlot, member, nullptr);
    CloseUseItemPopup();
    // Disarms the portraits, otherwise the click that chose the member would also open that
    // member's sheet.
    gExploration.portraitArmed = 0;
}

// The first backpack slot holding an identified copy of the definition; -1 for none.
int32_t FirstIdentifiedCopy(const ItemDef* def) {
    // A hovered item does not say which slot it came from, so the slot is found again by
    // definition id. With duplicates this is the first identified copy, not necessarily the one
    // pointed at.
    for (int32_t k = 0; k < kBackpackSize; ++k) {
        const ItemSlot& slot = gParty.backpack[k];
        if (HasItem(slot) && slot.identified && slot.item->id == def->id) return k;
    }
    return -1;
}

// Keys and pad over the popup; true when they closed it or took an item.
bool RunUseItemKeys() {
    ExplorationState& s = gExploration;
    UiButton* close = gUseItemPopup.closeButton;
    // Closing takes two steps: the button has to be seen held while the popup is open, and only
    // its later release closes. A release on its own does nothing.
    if (IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        gPadCloseHeld = true;
        if (close) close->state = BUTTON_PRESSED;
    } else if (IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT) && gPadCloseHeld) {
        if (close) close->state = BUTTON_NORMAL;
        CloseUseItemPopup();
        return true;
    }
    const int move = ReadChoiceMove();
    if (s.itemMemberChoice) {
        // With false as the last argument, only left or right can start the choice while no member
        // is chosen yet.
        if (move >= 0) s.itemMember = StepPortraitChoice(s.itemMember, static_cast<ChoiceMove>(move), false);
        if (ChooseReleased()) {
            // The member comes from the pointer, not from itemMember. The pointer was parked on
            // the choice in an earlier frame, so a step and a confirmation in the same frame use
            // the previous position.
            const int member = GetPortraitIndexUnderCursor();
            if (ValidMember(member)) {
                UseOnMemberAndClose(member);
                return true;
            }
        }
        if (ValidMember(s.itemMember)) ParkPointerOn(s.itemMember);
        return false;
    }
    if (move >= 0 && ValidSlot(s.chosenBackpackSlot)) {
        s.chosenBackpackSlot = StepBackpackChoice(gParty, s.chosenBackpackSlot, static_cast<ChoiceMove>(move));
    }
    // An unidentified item can be stepped onto but not taken.
    if (ChooseReleased() && Filled(gParty, s.chosenBackpackSlot) && gParty.backpack[s.chosenBackpackSlot].identified) {
        TakeBackpackItem(s.chosenBackpackSlot);
        // Also true for a potion whose popup stays open: it ends the frame's handling, so the same
        // input is not read again as the member choice.
        return true;
    }
    return false;
}

void RunUseItemPopupFlow() {
    ExplorationState& s = gExploration;
    RunExplorationUseItemPopup();
    // The popup itself has already run; if keys or pad closed it or took an item, the close and
    // pointer tests below no longer apply.
    if (KeysOrPad() && RunUseItemKeys()) return;
    UiButton* close = gUseItemPopup.closeButton;
    if (IsKeyPressed(KEY_ESCAPE) || (close && close->state == BUTTON_CLICKED)) {
        if (close) close->state = BUTTON_NORMAL;
        CloseUseItemPopup();
        return;
    }
    // Items are taken on the press and members on the release. The release that ends the item
    // click finds no portrait under it and is ignored, so the member choice stays open.
    if (!s.itemMemberChoice && IsActionButtonPressed(ACTION_PRIMARY)) {
        UpdateBackpackHover(gUseItemPopup.originX, gUseItemPopup.originY);
        if (!HasItem(gHoveredItem) || !gHoveredItem.identified) return;
        const int32_t slot = FirstIdentifiedCopy(gHoveredItem.item);
        if (slot >= 0) TakeBackpackItem(slot);
        return;
    }
    if (s.itemMemberChoice && IsActionButtonReleased(ACTION_PRIMARY)) {
        const int member = GetPortraitIndexUnderCursor();
        if (ValidMember(member)) UseOnMemberAndClose(member);
    }
}

// Escape cancels on every device. Beside it, keys and pad use the pad's right face button, and a
// pointer uses the secondary button.
bool CancelReleased() {
    return IsKeyReleased(KEY_ESCAPE) ||
           (KeysOrPad() ? IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)
                        : IsActionButtonReleased(ACTION_SECONDARY));
}

// Callers have passed the member through HasMana, so the place is filled. castMember goes back to
// -1 so that a later target choice does not begin on the caster.
void ChooseCaster(int32_t member) {
    ExplorationState& s = gExploration;
    s.casterIndex = member;
    FillSpellbookPages(gParty.members[member]);
    s.castStage = CAST_STAGE_SPELL;
    s.castMember = -1;
    s.itemMemberChoice = 0;
    s.portraitArmed = 0;
}

void CastOnTarget(int32_t target) {
    ExplorationState& s = gExploration;
    // Spell and caster are copied and the flow is closed before CastSpell runs, so nothing the
    // cast changes is overwritten by this clean-up. A missing caster casts with power level 0.
    const SpellDef* spell = s.chosenSpell;
    const int32_t caster = s.casterIndex;
    s.castPopupOpen = 0;
    s.castStage = CAST_STAGE_SPELL;
    s.itemMemberChoice = 0;
    s.portraitArmed = 0;
    const Character* c = ValidMember(caster) ? gParty.members[caster] : nullptr;
    CastSpell(caster, target, spell, c ? c->powerLevel : 0);
}

void RunCasterStage() {
    ExplorationState& s = gExploration;
    // A pointer needs no stepping or parking, so this path ends here whether or not something was
    // clicked.
    if (!KeysOrPad()) {
        if (IsActionButtonReleased(ACTION_PRIMARY)) {
            const int member = GetPortraitIndexUnderCursor();
            if (HasMana(member)) {
                ChooseCaster(member);
                return;
            }
        }
        if (CancelReleased()) CancelCastFlow();
        return;
    }
    const int move = ReadChoiceMove();
    if (move >= 0) s.castMember = StepPortraitChoice(s.castMember, static_cast<ChoiceMove>(move), true);
    if (ChooseReleased()) {
        s.casterIndex = s.castMember;
        // A member without mana is refused and the stage simply stays open.
        if (HasMana(s.castMember)) {
            ChooseCaster(s.castMember);
            return;
        }
    }
    if (CancelReleased()) {
        CancelCastFlow();
        return;
    }
    // The popup opens with castMember at -1, so the first caster is picked here. If nobody has
    // mana it stays -1 and the pointer is parked on the first portrait.
    if (!ValidMember(s.castMember)) s.castMember = FirstCaster(gParty);
    ParkPointerOn(s.castMember);
}

void RunTargetStage() {
    ExplorationState& s = gExploration;
    if (!KeysOrPad()) {
        if (IsActionButtonReleased(ACTION_PRIMARY)) {
            const int member = GetPortraitIndexUnderCursor();
            if (ValidMember(member)) {
                CastOnTarget(member);
                return;
            }
        }
        if (CancelReleased()) CancelCastFlow();
        return;
    }
    const int move = ReadChoiceMove();
    if (move >= 0) s.castMember = StepPortraitChoice(s.castMember, static_cast<ChoiceMove>(move), true);
    // Any party place is accepted as a target; mana matters only for the caster.
    if (ChooseReleased() && ValidMember(s.castMember)) {
        CastOnTarget(s.castMember);
        return;
    }
    if (CancelReleased()) {
        CancelCastFlow();
        return;
    }
    if (!ValidMember(s.castMember)) s.castMember = 0;
    ParkPointerOn(s.castMember);
}

void RunSpellStage() {
    RunCastSpellPopup(true);
    const UiButton* close = gGameButtons.spellbookClose;
    // The call above may have closed the popup by itself; cancelling then would undo its result.
    if (!gExploration.castPopupOpen) return;
    if (IsKeyPressed(KEY_ESCAPE) || (close && close->state == BUTTON_CLICKED)) {
        // CancelCastFlow disarms the portraits. Here the earlier value is put back, so closing
        // from the spell pages leaves a press in progress as it was.
        const uint8_t armed = gExploration.portraitArmed;
        CancelCastFlow();
        gExploration.portraitArmed = armed;
    }
}

void RunCastFlow() {
    switch (gExploration.castStage) {
        case CAST_STAGE_CASTER:
            RunCasterStage();
            break;
        case CAST_STAGE_TARGET:
            RunTargetStage();
            break;
        default:
            RunSpellStage();
            break;
    }
}

}  // namespace

// An invalid member falls back to portrait 0, so the pointer always gets a real position.
int32_t PortraitParkX(int32_t member) { return kParkX[ValidMember(member) ? member : 0]; }
int32_t PortraitParkY(int32_t member) { return kParkY[ValidMember(member) ? member : 0]; }

int32_t FirstFilledBackpackSlot(const Party& party) {
    for (int32_t k = 0; k < kBackpackSize; ++k) {
        if (HasItem(party.backpack[k])) return k;
    }
    return -1;
}

int32_t FirstCaster(const Party& party) {
    for (int32_t m = 0; m < kPartySize; ++m) {
        if (party.members[m] && party.members[m]->manaMax > 0) return m;
    }
    return -1;
}

// Finds the next filled slot in a direction. Left and right run through the slots in order and
// wrap round; up and down go row by row without wrapping and take the filled slot closest in
// column. From slot 10 (row 1, column 2), down tries 18, 17, 19, 16, 20 and so on, then the next
// row. With nothing found the slot is returned unchanged.
int32_t StepBackpackChoice(const Party& party, int32_t slot, ChoiceMove move) {
    if (!ValidSlot(slot)) return slot;
    if (move == CHOICE_LEFT || move == CHOICE_RIGHT) {
        // One round at most: over an empty backpack the choice stays.
        const int32_t step = move == CHOICE_RIGHT ? 1 : kBackpackSize - 1;
        for (int32_t k = 1; k < kBackpackSize; ++k) {
            const int32_t next = (slot + step * k) % kBackpackSize;
            if (Filled(party, next)) return next;
        }
        return slot;
    }
    const int32_t row = slot / kGridColumns, column = slot % kGridColumns;
    if (move == CHOICE_DOWN && row > kGridRows - 2) return slot;
    const int32_t rowStep = move == CHOICE_UP ? -1 : 1;
    for (int32_t r = row + rowStep; r >= 0 && r < kGridRows; r += rowStep) {
        // Columns nearest first, left before right.
        for (int32_t d = 0; d < kGridColumns; ++d) {
            for (int32_t c : {column - d, column + d}) {
                if (c < 0 || c >= kGridColumns) continue;
                if (Filled(party, r * kGridColumns + c)) return r * kGridColumns + c;
                // At distance 0 both candidates are the same column, so the second is skipped.
                if (d == 0) break;
            }
        }
    }
    return slot;
}

// Steps through two columns of three portraits, wrapping at every edge: right from 5 gives 0, up
// from 1 gives 5, down from 4 gives 0. Without a valid member, left starts at 0 and right at 1; up
// and down start at 0 and 2 only with startVertical, otherwise the invalid value is returned.
int32_t StepPortraitChoice(int32_t member, ChoiceMove move, bool startVertical) {
    if (!ValidMember(member)) {
        if (move == CHOICE_LEFT) return 0;
        if (move == CHOICE_RIGHT) return 1;
        if (!startVertical) return member;
        return move == CHOICE_UP ? 0 : 2;
    }
    switch (move) {
        case CHOICE_RIGHT:
            return member == kPartySize - 1 ? 0 : member + 1;
        case CHOICE_LEFT:
            return member == 0 ? kPartySize - 1 : member - 1;
        case CHOICE_UP:
            return member < 2 ? member + 4 : member - 2;
        case CHOICE_DOWN:
            return member > 3 ? member - 4 : member + 2;
    }
    return member;
}

// True while a portrait has to be picked; the frame then draws the member pointer for keys and
// pad.
bool IsChoosingMember() {
    const ExplorationState& s = gExploration;
    return s.itemMemberChoice || s.frontUseChoice ||
           (s.castPopupOpen && (s.castStage == CAST_STAGE_CASTER || s.castStage == CAST_STAGE_TARGET));
}

void OpenUseItemPopup() {
    ExplorationState& s = gExploration;
    s.useItemPopupOpen = 1;
    s.usedItemSlot = -1;
    s.itemMember = -1;
    gPadCloseHeld = false;
    // The last choice is kept if its slot is still filled. With an empty backpack it stays as it
    // was, and the Filled tests keep it from being used.
    if (!Filled(gParty, s.chosenBackpackSlot)) {
        const int32_t first = FirstFilledBackpackSlot(gParty);
        if (first >= 0) s.chosenBackpackSlot = first;
    }
}

void OpenCastPopup() {
    ExplorationState& s = gExploration;
    s.castPopupOpen = 1;
    s.chosenSpell = nullptr;
    s.castMember = -1;
    s.castStage = CAST_STAGE_CASTER;
}

// Ends the flow from any stage and puts the spellbook back. The stage rests at CAST_STAGE_SPELL,
// so OpenCastPopup has to set the caster stage each time.
void CancelCastFlow() {
    ExplorationState& s = gExploration;
    gSpellbook.leftCursor = -1;
    gSpellbook.rightCursor = -1;
    if (UiButton* close = gGameButtons.spellbookClose) close->state = BUTTON_NORMAL;
    s.castPopupOpen = 0;
    s.chosenSpell = nullptr;
    s.castMember = 0;
    s.castStage = CAST_STAGE_SPELL;
    s.portraitArmed = 0;
    ResetSpellbookPages();
}

void RunExplorationPopups() {
    if (gExploration.useItemPopupOpen) RunUseItemPopupFlow();
    RunFountainChoice();
    if (gExploration.castPopupOpen) RunCastFlow();
}

// Shows the chosen slot's details while the button or key is held. The frame calls it after the
// pointer, so the panel lies on top, and gHoveredItem is overwritten with that slot's contents.
void DrawPopupItemInfo() {
    const ExplorationState& s = gExploration;
    if (!s.useItemPopupOpen) return;
    if (!IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_UP) && !IsKeyDown(KEY_I)) return;
    if (!Filled(gParty, s.chosenBackpackSlot)) return;
    gHoveredItem = gParty.backpack[s.chosenBackpackSlot];
    DrawItemInfoPanel(GetPointerX() + 2, GetPointerY() + 22, &gHoveredItem, -1);
}
