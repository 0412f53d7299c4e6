// The pad's action wheel and party wheel: held open by a trigger, steered with the left stick, acting on release.
#include "exploration/action_wheels.h"

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "exploration/exploration_input.h"
#include "exploration/exploration_popups.h"
#include "exploration/exploration_state.h"
#include "exploration/game_clock.h"
#include "frontend/load_save_dialog.h"
#include "party/character_sheet.h"
#include "party/party.h"
#include "party/party_portraits.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/text_draw.h"

// Runs two hold-to-open radial menus, each as a step over one snapshot of the controls followed by
// drawing. A step opens its wheel while the trigger is down, acts on the stored selection when the
// trigger comes up, and stores the stick's selection last, so a release uses the choice of the
// frame before. gWheels holds the selections and the quit count, while the open flags live outside
// it in gActionWheelOpen and gExploration.partyWheelOpen. StepQuitHold needs the sector that
// StepActionWheel stored in the same frame, so it runs after it.
WheelState gWheels = {kWheelNone, 0, kWheelNone};

namespace {

constexpr int kGfxFirstPortrait = 603;
constexpr Color kDimPortrait{255, 209, 119, 125};
// Held frames for each step of the fire circle: counts 1 to 5 give step 0, 6 gives 1 and the full
// 60 gives 10.
constexpr int kFireCircleStep = 6;

WheelControls (*gControlsSource)() = nullptr;

int ViewCentreX() { return static_cast<int>(kViewRect.x + kViewRect.width / 2); }
int ViewCentreY() { return static_cast<int>(kViewRect.y + kViewRect.height / 2); }

// The stick that picked a sector is often still pushed over at release, so both axes are latched
// before the chosen action runs.
void LatchStick() {
    gInput.padLatches[kPadStickLatchX] = kWheelStickLatchFrames;
    gInput.padLatches[kPadStickLatchY] = kWheelStickLatchFrames;
}

WheelControls CurrentControls() { return gControlsSource ? gControlsSource() : ReadWheelControls(); }

void OpenPartyMemberSheet(uint8_t slot) {
    // A centred stick arrives as kWheelNone, 255, and is dropped here along with other slots out
    // of range.
    if (slot >= kPartySize) return;
    Character* member = gParty.members[slot];
    if (!IsMemberPresent(member)) return;
    gSheetMember = member;
    SwitchToCharacterSheet();
}

// Every member dead: the frame's game-over test takes it from here.
void EndGameByQuit() {
    for (Character* member : gParty.members) {
        if (!member) continue;
        member->hitPoints = 0;
        member->deadMarker = 1;
    }
}

}  // namespace

WheelControls ReadWheelControls() {
    WheelControls in{};
    // Without a pad everything reads as released and centred, so unplugging it with a wheel open
    // closes that wheel and acts on its last selection.
    if (!IsGamepadAvailable(0)) return in;
    in.leftTrigger = IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_TRIGGER_2);
    in.rightTrigger = IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
    in.faceDown = IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    in.stickX = GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_X);
    in.stickY = GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_Y);
    return in;
}

void SetWheelControlsSource(WheelControls (*source)()) { gControlsSource = source; }

// The steps ask this only to open a wheel; closing and acting on release go ahead even while it is
// true.
bool IsWheelBlocked() { return gPauseFlag || IsPopupOpen(); }

uint8_t WheelSectorOfStick(float x, float y) {
    const int sector = GetStickSector(x, y);
    // The range is tested before narrowing, because a cast alone would turn 256 into sector 0.
    return sector >= 0 && sector < kWheelSectors ? static_cast<uint8_t>(sector) : kWheelNone;
}

uint8_t WheelMemberOfStick(float x, float y) {
    const int slot = GetStickPartySlot(x, y);
    return slot >= 0 && slot < kPartySize ? static_cast<uint8_t>(slot) : kWheelNone;
}

void ActOnWheelSector(uint8_t sector) {
    switch (sector) {
        case SECTOR_OPTIONS: OpenExplorationOptions(); break;
        case SECTOR_REST: MakeCamp(false); break;
        case SECTOR_SEARCH: StartSearch(); break;
        case SECTOR_USE_ITEM: OpenUseItemPopup(); break;
        case SECTOR_CAST: OpenCastPopup(); break;
        case SECTOR_PICK_LOCK: PickLockAhead(); break;
        case SECTOR_LOAD_SAVE:
            ScanSaveSlots();
            gLoadSaveDialogOpen = 1;
            break;
        default: break;  // Quit acts while held; none does nothing
    }
}

void StepActionWheel(const WheelControls& in) {
    // While the trigger is held and IsWheelBlocked is true neither branch runs, so an open wheel
    // stays open and its quit count carries over.
    if (in.leftTrigger && !IsWheelBlocked()) {
        gActionWheelOpen = true;
        gWheels.actionSector = kWheelNone;
        gWheels.quitHold = 0;
    } else if (!in.leftTrigger && gActionWheelOpen) {
        gActionWheelOpen = false;
        LatchStick();
        // The sector is copied out and the state cleared first, so the action starts with the
        // wheel already closed.
        const uint8_t sector = gWheels.actionSector;
        gWheels.actionSector = kWheelNone;
        gWheels.quitHold = 0;
        ActOnWheelSector(sector);
    }
    gWheels.actionSector = WheelSectorOfStick(in.stickX, in.stickY);
}

void StepPartyWheel(const WheelControls& in) {
    ExplorationState& s = gExploration;
    if (in.rightTrigger && !IsWheelBlocked()) {
        s.partyWheelOpen = 1;
        gWheels.partyMember = kWheelNone;
    } else if (!in.rightTrigger && s.partyWheelOpen) {
        s.partyWheelOpen = 0;
        LatchStick();
        const uint8_t member = gWheels.partyMember;
        gWheels.partyMember = kWheelNone;
        OpenPartyMemberSheet(member);
    }
    gWheels.partyMember = WheelMemberOfStick(in.stickX, in.stickY);
}

// Counts consecutive frames of the face-down button on the Quit sector with the pad in use; any other frame
// starts the count again.
bool StepQuitHold(bool padDevice, bool faceDownHeld) {
    if (!gActionWheelOpen || gWheels.actionSector != SECTOR_QUIT || !padDevice || !faceDownHeld) {
        gWheels.quitHold = 0;
        return false;
    }
    if (gWheels.quitHold >= kQuitHoldFrames) {
        EndGameByQuit();
        // Closed here so that letting go of the trigger in the next frame does not count as a
        // release that acts.
        gActionWheelOpen = false;
        gWheels.quitHold = 0;
        return true;
    }
    ++gWheels.quitHold;
    return false;
}

void DrawActionWheel() {
    const int c = ViewCentreX(), m = ViewCentreY();
    DrawGfxFrame(kGfxActionRing, c + kActionRingX, m + kActionRingY, WHITE, 0, 0, 0, 0.0f, 1.0f);
    const uint8_t sector = gWheels.actionSector;
    // No selection leaves just the ring, and the test keeps 255 from indexing the eight places.
    if (sector >= kWheelSectors) return;
    const WheelSectorPlace& p = kWheelSectorPlaces[sector];
    DrawGfxFrame(p.highlightGfx, c + p.highlightX, m + p.highlightY, WHITE, 0, 0, 0, 0.0f, 1.0f);
    DrawGfxFrame(kGfxWheelPointers, c + p.pointerX, m + p.pointerY, WHITE, p.pointerFrame, 0, 0, 0.0f, 1.0f);
    if (gTooltipSwitch) DrawTooltip(p.label, GetGameFont(FONT_5X7), c + p.labelX, m + p.labelY);
    if (sector == SECTOR_QUIT && gInput.device == INPUT_GAMEPAD) {
        DrawPadGlyphFaceDown(c + 10, m + 54, gWheels.quitHold >= 1 ? 1 : 0);
    }
}

void DrawQuitHoldMarker() {
    if (!gActionWheelOpen || gWheels.actionSector != SECTOR_QUIT || gWheels.quitHold == 0) return;
    DrawFireCircleMarker(ViewCentreX() + 18, ViewCentreY() + 61, static_cast<uint8_t>(gWheels.quitHold / kFireCircleStep));
}

void DrawPartyWheel() {
    const int x = ViewCentreX() + kPartyBackdropX, y = ViewCentreY() + kPartyBackdropY;
    DrawGfxFrame(kGfxPartyBackdrop, x, y, WHITE, 0, 0, 0, 0.0f, 1.0f);
    for (int i = 0; i < kPartySize; ++i) {
        const Character* member = gParty.members[i];
        if (!IsMemberPresent(member)) continue;
        const PartyWheelSlot& slot = kPartyWheelSlots[i];
        const bool lit = gWheels.partyMember == i;
        // Drawn before the portrait, so the portrait lies on top of it.
        if (lit) DrawGfxFrame(slot.highlightGfx, x + slot.highlightX, y + slot.highlightY, WHITE, 0, 0, 0, 0.0f, 1.0f);
        // Portrait numbers count up from the first graphic, so portrait 5 loads graphic 608.
        const SpriteImage* portrait = GetLoadedGfxSprite(kGfxFirstPortrait + member->portrait);
        const Color tint = lit ? WHITE : kDimPortrait;
        if (slot.mirrored) {
            DrawSpriteFrameMirrored(portrait, x + slot.portraitX, y + slot.portraitY, tint, 0, 0, 0, 0.0f, 1.0f);
        } else {
            DrawSpriteFrame(portrait, x + slot.portraitX, y + slot.portraitY, tint, 0, 0, 0, 0.0f, 1.0f);
        }
    }
}

void RunActionWheel() {
    // One reading serves both the step and the quit hold, so they cannot disagree about the pad
    // within a frame.
    const WheelControls in = CurrentControls();
    StepActionWheel(in);
    if (!gActionWheelOpen) return;
    // The glyph shows the count before this frame's hold, the marker the count after it.
    DrawActionWheel();
    if (!StepQuitHold(gInput.device == INPUT_GAMEPAD, in.faceDown)) DrawQuitHoldMarker();
}

void RunPartyWheel() {
    StepPartyWheel(CurrentControls());
    if (gExploration.partyWheelOpen) DrawPartyWheel();
}
