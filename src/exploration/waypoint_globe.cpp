// The waypoint globe: twelve remembered places, set to the party's place or travelled to.
#include "exploration/waypoint_globe.h"

#include <cstdio>

#include "assets/anim_player.h"
#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "audio/sound.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "exploration/party_movement.h"
#include "party/party.h"
#include "raylib.h"
#include "ui/interface_pictures.h"
#include "ui/pad_glyphs.h"
#include "ui/status_toast.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"
#include "view/world_gfx_sets.h"
#include "view/world_loading.h"
#include "world/map_record.h"
#include "world/world_state.h"

// Runs the waypoint window as a three-part frame: RunWaypointGlobe lays out the buttons and
// gathers the controls into a GlobeInput, StepWaypointGlobe applies the rules to it, and the
// drawing follows only if the window is still open. The step may call SetWaypoint, which copies
// the party's map, cell and facing into a slot, or TravelToWaypoint, which turns a slot into a
// journey and closes the window. Hold counters and the ready flag live in gGlobe, while the open
// flag and selection live in gExploration. A slot counts as empty while its mapId is 0 or less.
WaypointGlobeState gGlobe{};
// Kept global because TravelToWaypoint stores its address in gExploration.teleportInUse, and the
// journey goes on after that call has returned.
TeleportRecord gGlobeJourney{};

namespace {

constexpr const char* kTitleText[2] = {"Waypoints", ""};
constexpr const char* kSetText[2] = {"Waypoint set!", ""};
constexpr Color kNameColour{124, 96, 63, 255};
constexpr Color kEmptyColour{255, 244, 182, 75};
constexpr Color kPictureFrameColour{118, 96, 67, 255};
constexpr Color kMarkerColour{175, 139, 85, 255};
constexpr int kSlotsPerColumn = 6;

// Index 1 is the Slovenian text; every other language gets index 0.
const char* InLanguage(const char* const (&pair)[2]) { return pair[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0]; }

// Drops both holds so a half-finished one cannot carry on the next time the window opens. The
// selection and the ready flag stay as they are; ResetWaypointGlobe clears those.
void CloseGlobe() {
    gExploration.globeOpen = 0;
    gGlobe.setHold = 0;
    gGlobe.travelHold = 0;
}

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kWaypointCount; }

// Slots 0 to 5 are the left page and 6 to 11 the right, so slot 8 is rightPageTabs[2]. The slot
// must already be in range, and callers have to check the result for null.
UiButton* RowButton(int32_t slot) {
    return slot < kSlotsPerColumn ? gDialogWidgets.leftPageTabs[slot] : gDialogWidgets.rightPageTabs[slot - 6];
}

// A hold that fires on its 80th counted frame; holds count only while ready.
bool StepHold(uint8_t* counter, bool held) {
    // Letting go loses all progress, and this comes before the ready test so that a counter is
    // cleared even while holds are not being counted.
    if (!held) {
        *counter = 0;
        return false;
    }
    if (!gGlobe.ready) return false;
    ++*counter;
    // With 80 hold frames, counts 1 to 79 return here and the 80th falls through to fire, so the
    // uint8_t counter never gets near its limit.
    if (*counter <= kGlobeHoldFrames - 1) return false;
    *counter = 0;
    // One ready flag serves both holds. After either fires, nothing counts until a frame with all
    // hold keys up, so a key kept down cannot fire twice.
    gGlobe.ready = 0;
    return true;
}

// Falls back to the nominal size while the window picture has no usable texture, so the buttons
// and text keep their layout without it.
int WindowWidth() {
    const SpriteImage* picture = GetLoadedGfxSprite(kGlobeWindowGfx);
    if (picture && picture->texture.id != 0 && picture->texture.width > 0) return picture->texture.width;
    return NominalPictureWidth("gfx-book-pr.png");
}

int WindowHeight() {
    const SpriteImage* picture = GetLoadedGfxSprite(kGlobeWindowGfx);
    if (picture && picture->texture.id != 0 && picture->texture.height > 0) return picture->texture.height;
    return NominalPictureHeight("gfx-book-pr.png");
}

}  // namespace

void ResetWaypointGlobe() {
    CloseGlobe();
    gGlobe.ready = 0;
    // With -1 no row is chosen: pointer mode then waits for a row press, while pad or keyboard
    // mode moves to slot 0 on its next step.
    gExploration.globeSelection = -1;
}

void SetWaypoint(int32_t slot) {
    if (!ValidSlot(slot)) return;
    WaypointRecord& w = gWaypoints[slot];
    const MapRecord* map = gWorld.currentMap;
    // Without a current map the slot gets id 0 and so counts as empty, even though the cell,
    // facing and picture request are still written.
    w.mapId = map ? map->id : 0;
    // The precision cuts a long map name to kWaypointNameSize - 1 characters.
    std::snprintf(w.mapName, sizeof w.mapName, "%.*s", kWaypointNameSize - 1, map ? map->name : "");
    w.x = gWorld.x;
    w.y = gWorld.y;
    w.facing = gWorld.facing;
    gExploration.pictureRequest = slot;
    ShowStatusToast(kStatusDefaultFrames, "%s", InLanguage(kSetText));
}

void TravelToWaypoint(int32_t slot) {
    // Refuses empty slots too, and leaves the window open in that case.
    if (!ValidSlot(slot) || gWaypoints[slot].mapId <= 0) return;
    const WaypointRecord& w = gWaypoints[slot];
    TeleportRecord& j = gGlobeJourney;
    // Clears whatever the previous journey left before the fields are filled again.
    j = TeleportRecord{};
    j.id = 0;
    j.destMap = w.mapId;
    j.destX = w.x;
    j.destY = w.y;
    j.ask = 0;
    j.animated = 1;
    j.portalSet = kGlobePortalSet;
    j.departureSound = kGlobeJourneySound;
    j.arrivalSound = -1;
    // The facing travels apart from the teleport record, as a request. The direct placement below
    // passes it to PlacePartyAt instead and withdraws the request with -1.
    gExploration.facingRequest = w.facing;
    gWorld.stepToggle = 0;
    PortalGfxSet* set = FindPortalGfxSet(kGlobePortalSet);
    // The animated journey needs the departure animation. Without the set or its animation, the
    // party is placed at once.
    if (set && set->departureAnimation) {
        gExploration.teleportInUse = &j;
        gExploration.portalEffect = 1;
        gParty.arrivedByTeleport = 1;
        // Rewinds the animation before starting it, so that a repeated journey plays from its
        // beginning.
        set->departureAnimation->counter = 0;
        StartSpriteAnimPlayer(set->departureAnimation, nullptr);
        if (gSettings.effectsOn) PlaySoundSlot(FindSoundSlot(kGlobeJourneySound), true);
    } else {
        PlacePartyAt(w.mapId, w.x, w.y, w.facing);  // snaps the 3D camera; refuses a bad place
        gExploration.facingRequest = -1;
    }
    CloseGlobe();
}

void StepWaypointGlobe(const GlobeInput& in) {
    if (!gExploration.globeOpen) return;
    int32_t& selection = gExploration.globeSelection;
    // Keys need a row to act on. Clearing ready here means a key already down as the window opens
    // does not count as a hold; if all are up, the next test sets ready again in the same frame.
    if (in.padKeyboard && selection < 0) {
        selection = 0;
        gGlobe.ready = 0;
    }
    if (in.holdKeysUp) gGlobe.ready = 1;
    if (in.padKeyboard && in.move != 0 && ValidSlot(selection)) {
        // Wraps over the twelve slots, and the added count keeps the remainder from going
        // negative: slot 0 with -1 gives 11, and slot 8 with +6 gives 14, which wraps to 2, the
        // same row on the other page.
        selection = ((selection + in.move) % kWaypointCount + kWaypointCount) % kWaypointCount;
        // Progress belongs to the slot it began on, so moving restarts both holds from zero.
        gGlobe.setHold = 0;
        gGlobe.travelHold = 0;
    }
    if (!in.padKeyboard && ValidSlot(in.pressedRow)) selection = in.pressedRow;
    // With nothing selected, closing is the only action left.
    if (!ValidSlot(selection)) {
        if (in.close) CloseGlobe();
        return;
    }
    const bool setFires = in.padKeyboard ? StepHold(&gGlobe.setHold, in.setHeld) : in.setClicked;
    if (setFires) SetWaypoint(selection);
    // Tested after the set step, so a slot filled this frame already counts as set here.
    if (gWaypoints[selection].mapId > 0) {
        const bool travelFires = in.padKeyboard ? StepHold(&gGlobe.travelHold, in.travelHeld) : in.travelClicked;
        if (travelFires) {
            TravelToWaypoint(selection);
            // The journey has already closed the window.
            return;
        }
    } else {
        gGlobe.travelHold = 0;
    }
    if (in.close) CloseGlobe();
}

void RunWaypointGlobe() {
    if (!gExploration.globeOpen) return;
    const int X = (640 - WindowWidth()) / 2;
    const int Y = (360 - WindowHeight()) / 2;
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    const int size = GameFontSize(FONT_5X7);
    if (IsGfxLoaded(kGlobeWindowGfx)) DrawGfxFrame(kGlobeWindowGfx, X, Y, WHITE, 0, 0, 0, 0.0f, 1.0f);
    DrawTextAligned(font, InLanguage(kTitleText), X + 84, Y + 24, size, 1, kNameColour, 1, 1, 0);
    DrawTextAligned(font, InLanguage(kTitleText), X + 231, Y + 24, size, 1, kNameColour, 1, 1, 0);

    GlobeInput in{};
    const bool pad = gInput.device == INPUT_GAMEPAD;
    // An active virtual pointer switches a pad or keyboard to pointer mode, where clicks replace
    // holds.
    in.padKeyboard = (pad || gInput.device == INPUT_KEYBOARD) && !gInput.cursor.active;
    in.holdKeysUp = IsKeyUp(KEY_S) && IsKeyUp(KEY_T) && IsKeyUp(KEY_ENTER) &&
                    !IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) &&
                    !IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_UP);
    in.pressedRow = -1;
    if (in.padKeyboard) {
        // The arrow keys alone: S is the Set key. The keyboard shares its one latch.
        int32_t& latch = gInput.keyboardLatch;
        const bool down = pad ? IsPadNavDownRepeat() : FireLatchRepeat(latch, IsKeyDown(KEY_DOWN));
        const bool up = pad ? IsPadNavUpRepeat() : FireLatchRepeat(latch, IsKeyDown(KEY_UP));
        const bool right = pad ? IsPadNavRightRepeat() : FireLatchRepeat(latch, IsKeyDown(KEY_RIGHT));
        const bool left = pad ? IsPadNavLeftRepeat() : FireLatchRepeat(latch, IsKeyDown(KEY_LEFT));
        // Down wins over up, and up over sideways. Right and left share +6 because, with two
        // columns, either one leads to the other page.
        in.move = down ? 1 : up ? -1 : (right || left) ? kSlotsPerColumn : 0;
    }
    in.setHeld = IsKeyDown(KEY_S) || IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    in.travelHeld = IsKeyDown(KEY_T) || IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_UP);

    UiButton* close = gDialogWidgets.bookClose;
    UiButton* setButton = gDialogWidgets.globeSetButton;
    UiButton* travel = gDialogWidgets.globeTravelButton;
    if (close) {
        close->x = X + 290;
        close->y = Y + 8;
        UpdateUiButton(close);
    }
    for (int32_t s = 0; s < kWaypointCount; ++s) {
        UiButton* b = RowButton(s);
        if (!b) continue;
        const int r = s % kSlotsPerColumn;
        b->x = X + (s < kSlotsPerColumn ? 23 : 171);
        b->y = Y + 36 + 15 * r;
        if (!in.padKeyboard) {
            UpdateUiButton(b);
            // Pointer presses are only recorded here; StepWaypointGlobe makes the selection.
            if (b->state == BUTTON_PRESSED || b->state == BUTTON_CLICKED) in.pressedRow = s;
        }
    }
    if (setButton) {
        setButton->x = X + 206;
        setButton->y = Y + 169;
        if (!in.padKeyboard) UpdateUiButton(setButton);
        in.setClicked = !in.padKeyboard && setButton->state == BUTTON_CLICKED;
    }
    const int32_t before = gExploration.globeSelection;
    // Judged by the selection before this frame's step, the one the player saw when clicking. The
    // test is repeated for travelClicked so that a clicked state left on a button that was not
    // updated is ignored.
    const bool travelOffered = ValidSlot(before) && gWaypoints[before].mapId > 0;
    if (travel) {
        travel->x = X + 226;
        travel->y = Y + 151;
        if (!in.padKeyboard && travelOffered) UpdateUiButton(travel);
        in.travelClicked = !in.padKeyboard && travelOffered && travel->state == BUTTON_CLICKED;
    }
    in.close = IsKeyPressed(KEY_ESCAPE) || IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT) ||
               (close && close->state == BUTTON_CLICKED);
    StepWaypointGlobe(in);
    // The step may have closed the window by travel or by the close control, and then nothing more
    // is drawn.
    if (!gExploration.globeOpen) return;

    // Drawing.
    if (close) DrawUiButton(close, 255, 0);
    const int32_t selection = gExploration.globeSelection;
    for (int32_t s = 0; s < kWaypointCount; ++s) {
        const int r = s % kSlotsPerColumn;
        const bool left = s < kSlotsPerColumn;
        if (UiButton* b = RowButton(s)) {
            // In pad or keyboard mode the rows are not updated by the pointer, so their look is
            // set wholly from the selection.
            if (in.padKeyboard) b->state = s == selection ? BUTTON_PRESSED : BUTTON_NORMAL;
            if (!in.padKeyboard && s == selection) b->state = BUTTON_PRESSED;
            DrawUiButton(b, 255, 0);
        }
        const WaypointRecord& w = gWaypoints[s];
        const bool set = w.mapId > 0;
        const char* text = set ? w.mapName : GetText(gLanguage, "emptySlotTXT");
        const Color colour = set ? kNameColour : kEmptyColour;
        if (left) {
            DrawTextAligned(font, text, X + 38, Y + 38 + 15 * r, size, 1, colour, 0, 0, 0);
        } else {
            DrawTextAligned(font, text, X + 276, Y + 38 + 15 * r, size, 1, colour, 0, 0, 1);
        }
        if (s == selection) {
            const float mx = static_cast<float>(X + (left ? 29 : 286));
            const float my = static_cast<float>(Y + 42 + 15 * r);
            DrawCircleV(Vector2{mx, my}, 4.5f, kMarkerColour);
            DrawCircleLinesV(Vector2{mx, my}, 4.5f, kNameColour);
        }
    }
    if (!ValidSlot(selection)) return;
    if (setButton) {
        if (in.padKeyboard) setButton->state = gGlobe.setHold > 0 ? BUTTON_PRESSED : BUTTON_NORMAL;
        DrawUiButton(setButton, 255, 0);
        if (pad) DrawPadGlyphFaceDown(setButton->x - kPadGlyphSize - 2, setButton->y, gGlobe.setHold > 0 ? 1 : 0);
        if (in.padKeyboard && gGlobe.setHold > 0 && IsGfxLoaded(kGfxFireCircle)) {
            // The hold count picks the animation frame: 1 to 7 show frame 0 and 72 to 79 show
            // frame 9. On firing the count is back at 0 and the circle vanishes.
            DrawGfxFrame(kGfxFireCircle, setButton->x + setButton->width - 10, setButton->y - 2, WHITE,
                         gGlobe.setHold / 8, 0, 0, 0.0f, 1.0f);
        }
    }
    const WaypointRecord& chosen = gWaypoints[selection];
    if (chosen.mapId <= 0) return;
    DrawRectangle(X + 51, Y + 128, 86, 56, kPictureFrameColour);
    // Drawn one pixel in from the filled rectangle, which shows as a border, or as a plain panel
    // while the slot has no picture.
    if (chosen.picture.id != 0) DrawTexture(chosen.picture, X + 52, Y + 129, WHITE);
    DrawTextAligned(font, chosen.mapName, X + 173, Y + 130, size, 1, kNameColour, 0, 0, 0);
    if (travel) {
        if (in.padKeyboard) travel->state = gGlobe.travelHold > 0 ? BUTTON_PRESSED : BUTTON_NORMAL;
        DrawUiButton(travel, 255, 0);
        if (pad) DrawPadGlyphFaceUp(travel->x - kPadGlyphSize - 2, travel->y, gGlobe.travelHold > 0 ? 1 : 0);
        if (in.padKeyboard && gGlobe.travelHold > 0 && IsGfxLoaded(kGfxFireCircle)) {
            DrawGfxFrame(kGfxFireCircle, travel->x + travel->width - 10, travel->y - 2, WHITE,
                         gGlobe.travelHold / 8, 0, 0, 0.0f, 1.0f);
        }
    }
}
