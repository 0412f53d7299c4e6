// The exploration screen's frame: overlays, timed work, view, panels, input and the pointer, in fixed order.
#include "exploration/exploration_frame.h"

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "battle/battle_effects.h"
#include "content/item_defs.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/action_wheels.h"
#include "exploration/auto_walk.h"
#include "exploration/auto_walk_step.h"
#include "exploration/automap_screen.h"
#include "exploration/cell_triggers.h"
#include "exploration/event_panel.h"
#include "exploration/exploration_input.h"
#include "exploration/exploration_popups.h"
#include "exploration/exploration_screens.h"
#include "exploration/exploration_state.h"
#include "exploration/exploration_view.h"
#include "exploration/front_square.h"
#include "exploration/game_clock.h"
#include "exploration/game_hud.h"
#include "exploration/game_screen_assets.h"
#include "exploration/held_item.h"
#include "exploration/party_movement.h"
#include "exploration/pause_menu.h"
#include "exploration/pointer_targets.h"
#include "exploration/teleports.h"
#include "exploration/view_mode.h"
#include "exploration/waypoint_globe.h"
#include "frontend/load_save_dialog.h"
#include "frontend/options_screen.h"
#include "journal/log_window.h"
#include "journal/overlay_backdrop.h"
#include "journal/tutorial_book.h"
#include "journal/tutorial_triggers.h"
#include "journal/tutorial_window.h"
#include "party/party.h"
#include "raylib.h"
#include "ui/loading_box.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "ui/text_draw.h"
#include "ui/transitions.h"
#include "ui/window_frames.h"
#include "view/front_lookups.h"
#include "world/floor_items.h"
#include "world/map_record.h"
#include "world/running_event.h"
#include "world/world_state.h"

namespace {

// Runs one frame of the exploration screen, with RunExplorationScreen calling the smaller helpers
// in order. Overlays and the pause picture come first and can end the frame, then timed work
// brings the world up to date, then everything is drawn into the screen target and presented.
// Input is handled after the view is drawn, and the pointer goes on near the end so that it lies
// over the panels. The helpers pass results to each other through gExploration, gInput, gWorld and
// gParty rather than through arguments, so moving a call changes which state the later ones see.
constexpr int kSoundGameOver = 17;
constexpr int kSoundFountain = 36;
// Indexed by the fountain's ring, 1 being the loudest; entry 0 only fills the index, because
// UpdateFountainSound stops the sound for ring 0 before it reads the table.
constexpr float kFountainVolumes[5] = {0.0f, 1.0f, 0.65f, 0.4f, 0.2f};
constexpr int kPadMenu = GAMEPAD_BUTTON_MIDDLE_RIGHT;
constexpr int kPadMap = GAMEPAD_BUTTON_RIGHT_THUMB;
constexpr int kGfxItemSheet = 138;
constexpr int kGfxPointerSheet = 2;
constexpr int kChoicePointerFrame = 3;
// Row at which the sliding backdrop counts as gone; SlidePanelBackdrop parks it here and draws
// nothing from then on.
constexpr int kPanelBackdropGone = 361;
constexpr const char* kEnteredText[2] = {"Entered %s.", ""};

// Whole-pixel copies of the view rectangle, so the drawing helpers can do their offsets in
// integers.
const int kViewX = static_cast<int>(kViewRect.x);
const int kViewY = static_cast<int>(kViewRect.y);
const int kViewW = static_cast<int>(kViewRect.width);
const int kViewH = static_cast<int>(kViewRect.height);

// While either wheel is open the pad belongs to it, so HandleFrameInput leaves pad movement out.
bool AnyWheelOpen() { return gActionWheelOpen || gExploration.partyWheelOpen; }

// Step 4: the frozen picture with the menu over it.
void RunPausedFrame() {
    ExplorationState& s = gExploration;
    // The picture is taken once, on the first paused frame, and before this frame's target is
    // begun and cleared; later paused frames redraw the same backdrop.
    if (s.capturePending) {
        CaptureOverlayBackdrop();
        s.capturePending = 0;
    }
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawOverlayBackdrop();
    RunPauseMenu();
    if ((gInput.device == INPUT_MOUSE_KEYBOARD || gInput.cursor.active) && !gPointerSuppressed) DrawGamePointer();
    PresentScreenFrame();
}

// Step 6.
void UpdatePauseEntry() {
    const bool popup = IsEscapeBlockingPopupOpen();
    const bool escapeDown = IsKeyDown(KEY_ESCAPE);
    const bool escapeReleased = IsKeyReleased(KEY_ESCAPE);
    // An Escape held while a popup is open is latched, so the release that follows the popup's
    // closing does not also open the pause menu. This runs before the popups do, so the frame of
    // the key press still finds the popup open.
    if (escapeDown && popup) gEscapeLatch = true;
    // The latch has to outlive the release frame: there escapeDown is false but escapeReleased is
    // true, so it stays set and blocks the menu below. The next frame has neither and clears it.
    if (!escapeDown && !escapeReleased) gEscapeLatch = false;
    if (popup) return;
    // The pad button has no latch; it needs a known pad family and, through the return above, no
    // blocking popup.
    const bool padMenu = gInput.padFamily != PAD_UNKNOWN && IsGamepadButtonReleased(0, kPadMenu);
    if (padMenu || (escapeReleased && !gEscapeLatch)) OpenPauseMenu();
}

// Step 11.
void UpdateFountainSound() {
    const int32_t ring = GetNearestFountainRing();
    // Rings 1 to 4 are audible; anything else silences the fountain and keeps the table index in
    // range.
    if (ring <= 0 || ring > 4) {
        StopSoundId(kSoundFountain);
        return;
    }
    const float volume = kFountainVolumes[ring];
    // A fountain already sounding only changes volume, so walking does not restart it: going from
    // ring 3 to ring 2 raises 0.4 to 0.65.
    if (IsSoundIdPlaying(kSoundFountain)) {
        SetSoundIdVolume(kSoundFountain, volume);
    } else {
        PlaySoundIdIfIdle(kSoundFountain, volume);
    }
}

// The list that keeps portraits, the map key and the load/save key from acting.
bool IsWindowOverlayOpen() {
    const ExplorationState& s = gExploration;
    return gParty.resting || s.portalEffect || gOptionsPanel.open || s.itemUseAnimation || s.searchRunning ||
           s.useItemPopupOpen || s.itemMemberChoice || s.castPopupOpen || s.frontUseChoice || gLoadSaveDialogOpen ||
           s.globeOpen || s.teleportPromptOpen;
}

// Step 19.
void HandlePortraitsAndMapKey() {
    if (IsWindowOverlayOpen()) return;
    // This may switch the game state to the character sheet, which RunExplorationScreen tests as
    // soon as this helper returns.
    HandlePortraitClick();
    const bool mapKey = IsKeyReleased(KEY_M);
    if (mapKey || IsGamepadButtonReleased(0, kPadMap)) {
        OpenAutomapCentred();
        // The device follows whichever control opened the map; the key wins if both were released
        // in the same frame.
        gInput.device = mapKey ? INPUT_KEYBOARD : INPUT_GAMEPAD;
    }
}

// Step 24.
void DrawSwimmingLabel() {
    const MapCell* cell = CellAt(gWorld.currentMap, gWorld.x, gWorld.y);
    if (!cell || !cell->water || gParty.inBoat) return;
    const Font font = UsableFont(GetGameFont(FONT_3X6));
    const int size = GameFontSize(FONT_3X6);
    const char* text = GetText(gLanguage, "partySwimmingTXT");
    const float w = MeasureTextEx(font, text, static_cast<float>(size), 1.0f).x;
    // The box is the text width plus 14, which leaves 7 pixels on each side, and is centred on the
    // view: a text 86 wide gives a box 100 wide starting 50 left of the centre.
    const Rectangle box{static_cast<float>(kViewX + kViewW / 2) - (w + 14) / 2, static_cast<float>(kViewY + 2), w + 14,
                        12};
    DrawRectangleRounded(box, 1.0f, 1, Color{50, 50, 50, 105});
    DrawRectangleRoundedLines(box, 1.0f, 4, Color{255, 244, 182, 155});
    DrawTextAligned(font, text, kViewX + kViewW / 2 + 1, kViewY + 4, size, 1.0f, WHITE, 1, 0, 0);
}

// Step 25: the battle-effect players still running after a battle.
void DrawBattleEffectSlots() {
    for (BattleEffectSlot& slot : gBattleEffectSlots) {
        if (!slot.player) continue;
        // The player is advanced and drawn before its running flag is tested, so a finishing
        // effect still gets its last draw before the slot is released. Only the slot's pointer is
        // dropped here.
        UpdateSpriteAnimPlayer(slot.player);
        DrawSpriteAnimPlayer(slot.player, kViewX, kViewY, 1.0f, 0, gBattleEffectFlip != 0);
        if (!slot.player->running) {
            slot.player = nullptr;
            slot.busy = 0;
        }
    }
}

// Moves an alpha one frame towards its target, 12 up or 8 down, without passing it. The sums are
// done as int, so 250 + 12 is 262 and is cut to a target of 255 instead of wrapping round in eight
// bits.
uint8_t StepAlpha(uint8_t alpha, uint8_t target) {
    if (alpha < target) return static_cast<uint8_t>(alpha + 12 > target ? target : alpha + 12);
    if (alpha > target) return static_cast<uint8_t>(alpha - 8 < target ? target : alpha - 8);
    return alpha;
}

// Step 26: the items lying on the party's cell, right to left.
void DrawFloorItemStrip() {
    ExplorationState& s = gExploration;
    const int y = kViewY + kViewH - 24;
    const int px = GetPointerX();
    const int py = GetPointerY();
    const bool pad = gInput.device == INPUT_GAMEPAD;
    int shown = 0;
    for (int i = 0; i < kFloorStripSize; ++i) {
        const int32_t index = s.floorItems[i];
        // The list is filled from the front, so the first unusable index ends the strip.
        if (index < 0 || index >= kFloorItemSlots) break;
        ++shown;
        const ItemDef* def = FindItemDefById(gFloorItems[index].itemId);
        // Places are 26 pixels apart counted from the right edge: item 0 starts 46 left of it,
        // item 1 at 72. A higher index therefore lies further left, which the selection keys rely
        // on.
        const int x = kViewX + kViewW - 46 - 26 * i;
        // The hit area is wider than the icon's start: from 4 pixels left of x to 20 right of it,
        // and down to the bottom of the view.
        const bool under = px + 4 >= x && px <= x + 20 && py >= y && py <= kViewY + kViewH;
        const bool lit = (gInput.device == INPUT_MOUSE_KEYBOARD && under) || (pad && s.selectedFloorItem == i);
        // The alpha belongs to the place in the strip, not to the item, so a fade carries on when
        // the list shifts.
        s.floorItemAlpha[i] = StepAlpha(s.floorItemAlpha[i], lit ? 255 : kFloorStripRestAlpha);
        // An item without a definition gets no icon but still keeps its place and counts as shown.
        if (def) DrawGfxFrame(kGfxItemSheet, x, y, Color{255, 244, 182, s.floorItemAlpha[i]}, def->iconFrame, 0, 0, 0.0f, 1.0f);
        if (pad && s.selectedFloorItem == i) {
            DrawPadGlyphFaceDown(x + 4, y + 24, IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
        }
    }
    // The bumper hints appear only when there is another item to step to; the range test covers a
    // selection left over from a longer list.
    if (pad && shown > 1 && s.selectedFloorItem >= 0 && s.selectedFloorItem < shown) {
        const int x = kViewX + kViewW - 46 - 26 * s.selectedFloorItem;
        DrawPadGlyphLeftBumper(x - 4, y - 12, IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_TRIGGER_1));
        DrawPadGlyphRightBumper(x + 14, y - 12, IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_1));
    }
}

// Step 28: the movement input, unless something open holds it.
bool IsMovementHeld() {
    // These are the conditions of IsWindowOverlayOpen plus the resume prompt and a running event.
    // A new popup that must stop both walking and the portrait and map keys has to be added to
    // both lists.
    const ExplorationState& s = gExploration;
    return gParty.resting || s.portalEffect || s.itemUseAnimation || s.searchRunning || s.useItemPopupOpen ||
           s.itemMemberChoice || s.castPopupOpen || s.frontUseChoice || gOptionsPanel.open || gLoadSaveDialogOpen ||
           s.globeOpen || s.resumePromptOpen || s.teleportPromptOpen || gRunningEvent != nullptr;
}

// Sends the frame's input to the handler of the current device. Triggers of the party's cell are
// checked before movement, so an event they start makes IsMovementHeld true and stops a step in
// the same frame.
void HandleFrameInput() {
    const ExplorationState& s = gExploration;
    if (!(s.portalEffect || gLoadSaveDialogOpen || gOptionsPanel.open)) {
        UpdateHeldItem(s.useItemPopupOpen != 0);
        if (gSettings.effectsOn) PlayAmbientSounds();
        if (!gParty.resting) CheckCellTriggers();
        if (!IsMovementHeld()) {
            if (gInput.device == INPUT_KEYBOARD) {
                HandleMovementKeys();
            } else if (gInput.device == INPUT_GAMEPAD) {
                if (!AnyWheelOpen()) HandlePadMovement();
            } else {
                // Any device other than keyboard or pad ends here, which includes the mouse.
                HandleArrowButtons();
            }
        }
        HandleExplorationActionKeys();
    }
    const PixelateFade& fade = gPixelateFade;
    // The fade is stepped outside the block above, so it goes on while the options or the
    // load/save dialog are open. It stops at its end value, 0 for fading in and 255 for fading
    // out.
    if ((fade.kind == FADE_IN && fade.alpha > 0.0f) || (fade.kind == FADE_OUT && fade.alpha < 255.0f)) {
        UpdatePixelateFade();
    }
}

// Step 29, when neither panel is open: the backdrop slides away below the screen.
void SlidePanelBackdrop() {
    int32_t& y = gExploration.panelBackdropY;
    if (y >= kPanelBackdropGone - 1) {
        y = kPanelBackdropGone;
        return;
    }
    const int32_t from = y;
    // Fast at first, slower near the edge: 332 goes to 336, then 338 and on to 358, where the next
    // step reaches 360 and is turned into the parked value without a draw.
    y += y < 336 ? 4 : 2;
    if (y >= 360) y = kPanelBackdropGone;
    if (from == 359 || y >= kPanelBackdropGone) return;
    static constexpr int kBackdropGfx[3] = {118, 119, 120};
    static constexpr int kBackdropX[3] = {173, 153, 123};
    // A font setting outside the three tables falls back to the first backdrop.
    const int font = gSettings.infoWindowFont < 3 ? gSettings.infoWindowFont : 0;
    if (IsGfxLoaded(kBackdropGfx[font])) DrawGfxFrame(kBackdropGfx[font], kBackdropX[font], y, WHITE, 0, 0, 0, 0.0f, 1.0f);
}

// Step 30.
void HandleLoadSaveKey() {
    const UiButton* button = gGameButtons.sideButtons[SIDE_LOAD_SAVE];
    const bool asked = IsKeyReleased(KEY_F2) || (button && button->state == BUTTON_CLICKED);
    // The dialog's own flag is part of the overlay test, so asking again while it is open does not
    // scan the slots a second time.
    if (asked && !IsWindowOverlayOpen()) {
        ScanSaveSlots();
        gLoadSaveDialogOpen = 1;
    }
    // Runs in the same frame the dialog was opened. Only a save result is acted on here; the slot
    // is passed by value, so QuickSaveGame can reset gSelectedSaveSlot afterwards.
    if (gLoadSaveDialogOpen && RunLoadSaveDialog(DIALOG_LOAD_AND_SAVE) == DIALOG_RESULT_SAVE) {
        QuickSaveGame(gSelectedSaveSlot);
    }
}

// Step 35: the pointer and its targets, when the pointer is in use.
void DrawExplorationPointer() {
    if (gInput.device != INPUT_MOUSE_KEYBOARD && !gInput.cursor.active) {
        ClearHoverFields();  // what the mouse last pointed at is not the pad's
        return;
    }
    RunViewPointer(IsActionButtonDown(ACTION_PRIMARY));
}

// Step 35, second half: the member pointer of a choice made with keys or a pad.
void DrawChoicePointer() {
    if (gInput.device != INPUT_GAMEPAD && gInput.device != INPUT_KEYBOARD) return;
    // During a member choice the popups park the pointer on a portrait, so drawing at the pointer
    // position marks the chosen member.
    if (!IsChoosingMember()) return;
    DrawGfxCursorFrame(kGfxPointerSheet, GetPointerX(), GetPointerY(), WHITE, kChoicePointerFrame, 0, 0, 0.0f, 1.0f);
}

}  // namespace

// Step 23; the trade screen draws it too.
void DrawStatusLine() {
    struct FontRow {
        GameFontId font;
        float spacing;
        int offset;
    };
    static constexpr FontRow kFonts[3] = {{FONT_3X6, 1.0f, 5}, {FONT_5X7, 1.0f, 4}, {FONT_7X12, 2.0f, 4}};
    // Out-of-range settings use the middle row, FONT_5X7; setting 2 gives FONT_7X12 with spacing 2
    // and offset 4.
    const FontRow& row = kFonts[gSettings.infoWindowFont < 3 ? gSettings.infoWindowFont : 1];
    DrawViewLineBox(gStatusToast.text, UsableFont(GetGameFont(row.font)), GameFontSize(row.font), row.spacing,
                    row.offset, kStatusLineColour);
}


// Compares the current map with the last one recorded. A recorded -1 means no map yet, so the
// first map is stored without a log line.
void AnnounceMapChange() {
    const int32_t id = CurrentMapId();
    int32_t& last = gAdventureLog.lastAnnouncedMap;
    if (id == last) return;
    if (last != -1 && gWorld.currentMap) {
        AddAdventureLogLine(0, kEnteredText[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0], gWorld.currentMap->name);
    }
    // Stored even when nothing was logged, otherwise the same change would be looked at again
    // every frame.
    last = id;
}

// The count leaves time for the loading box to be seen before the load. F8 sets 3 and the box is
// drawn that frame; the next frame counts to 2 and draws it again; the one after finds 2, counts
// to 1 and loads. The last count to 0 removes the box.
void AdvanceQuickLoadCountdown() {
    if (gLoadCountdown <= 0) return;
    const int32_t was = gLoadCountdown--;
    if (was != 2) return;
    const bool loaded = LoadGameFromSlot(gSelectedSaveSlot);
    ShowStatusToast(2 * kStatusDefaultFrames, "%s", GetText(gLanguage, loaded ? "loadSuccessTXT" : "errorTXT"));
}

// One living member, or one empty place, is enough to return false, so the game-over state needs
// every place filled by a dead member.
bool CheckPartyWipedOut() {
    for (const Character* member : gParty.members) {
        if (!member || !member->deadMarker) return false;
    }
    gGameState = STATE_GAME_OVER;
    gPauseFlag = false;  // a pause asked for in this frame never shows
    if (gSettings.effectsOn) PlaySoundSlot(FindSoundSlot(kSoundGameOver), false);
    return true;
}

void RunExplorationScreen() {
    // 1-3: overlays that take the whole frame.
    UpdateLogWindowHotkey(0);
    // The hotkey is read just before, so the log window appears in the frame it is asked for.
    // While it takes the frame, map changes stay unannounced until it closes.
    if (RunLogWindowOverlay()) return;
    AnnounceMapChange();
    TriggerExplorationTutorials();
    if (RunTutorialWindow()) return;
    UpdateTutorialBookHotkey();
    if (RunTutorialBookOverlay()) return;
    // 4-5.
    if (gPauseFlag) {
        RunPausedFrame();
        return;
    }
    UpdatePauseEntry();
    // 7-13: timed work.
    if (!gRunningEvent && gExploration.resumeOffer && !gExploration.resumePromptOpen) UpdateAutoWalkOffer();
    if (IsAutoWalking() && StepAutoWalk()) return;
    UpdateMusic(gWorld.currentMap ? gWorld.currentMap->musicTrack : 0, gParty.resting != 0, false);
    HandleViewModeKey();
    if (gInput.cursor.active) UpdateVirtualCursor();
    // A quick load replaces the world here, ahead of the fountain, the wipe-out test, the teleport
    // check and the floor list, so they all work on the loaded game.
    AdvanceQuickLoadCountdown();
    UpdateFountainSound();
    if (CheckPartyWipedOut()) return;
    CheckTeleportCell();
    // 14-16.
    ListFloorItemsAt(CurrentMapId(), gWorld.x, gWorld.y);
    AdvanceClock();
    AdvanceDoorAnimations();
    PrepareExplorationView();
    // A waypoint picture is captured before the screen target is begun, and the request is set
    // back to -1 so it is served once.
    if (gExploration.pictureRequest >= 0) {
        CaptureWaypointPicture(gExploration.pictureRequest);
        gExploration.pictureRequest = -1;
    }
    // 17-20.
    BeginScreenTarget();
    ClearBackground(BLACK);
    if (gExploration.portalEffect) AdvancePortalEffect();
    HandlePortraitsAndMapKey();
    if (gGameState == STATE_CHARACTER_SHEET) return;
    // 21-24.
    if (gParty.resting) {
        DrawCampScreen();
        UpdateResting();
        // Resting can lead into a battle; the exploration panels and input below are then skipped.
        if (gWorld.inGameScreen == SCREEN_BATTLE) return;
    } else {
        DrawExplorationView();
        RunExplorationPopups();
        // A running search keeps the status line up even after the toast's own frames have run
        // out.
        if (gStatusToast.frames > 0 || gExploration.searchRunning) DrawStatusLine();
        DrawSwimmingLabel();
    }
    // 25-27.
    DrawPortalEffect();
    DrawItemUseAnimations();
    DrawBattleEffectSlots();
    DrawGameHud();
    DrawFloorItemStrip();
    DrawPartyPanel();
    if (gOptionsPanel.open) {
        UpdateOptionsScreen();
        DrawOptionsScreen();
    }
    // 28-33.
    HandleFrameInput();
    // The event is read again here because the input step may have started one. It goes before the
    // teleport prompt, and the backdrop slides away only when neither is up.
    if (gRunningEvent) {
        RunEventPanel();
    } else if (gExploration.teleportPromptOpen) {
        RunTeleportPrompt();
    } else {
        SlidePanelBackdrop();
    }
    // Tested afresh, since RunEventPanel may have ended the event.
    if (!gRunningEvent) SettleEventPanel();
    HandleLoadSaveKey();
    if (gExploration.globeOpen) RunWaypointGlobe();
    RunResumeAutoWalkPrompt();
    if (gLoadCountdown > 0) DrawLoadingBox();
    RunActionWheel();
    RunPartyWheel();
    // 34-37.
    if (gTooltipSwitch) DrawRequestedTooltip();
    DrawExplorationPointer();
    DrawChoicePointer();
    DrawPopupItemInfo();
    if (!gExploration.portalEffect) UpdateCampKeys();
    // 38-40.
    PresentScreenFrame();
}
