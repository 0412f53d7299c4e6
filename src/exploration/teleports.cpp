// Teleport cells, the teleport prompt and the portal journey.
#include "exploration/teleports.h"

#include <cstring>

#include "assets/anim_player.h"
#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "audio/sound.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/auto_walk.h"
#include "exploration/event_panel.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "exploration/party_movement.h"
#include "party/party.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"
#include "view/world_gfx_sets.h"
#include "world/map_record.h"
#include "world/running_event.h"
#include "world/world_state.h"

// Moves the party through teleport cells, with an optional question and an optional two-part
// animation. CheckTeleportCell travels at once or opens the prompt; RunTeleportPrompt then slides
// the panel, types the question and hands the controls to AnswerTeleportPrompt, which calls
// EnterTeleport on a yes. EnterTeleport needs gExploration.teleportInUse set first. It moves the
// party directly for a plain record; for an animated one it starts the departure and leaves
// AdvancePortalEffect, run once a frame, to make the move and start the arrival. The question
// lives in gTeleportPrompt, the journey in gExploration.
TeleportPromptState gTeleportPrompt{};

namespace {

// Panel layout for one info-window font. rowOffset is the drop from the panel's top to the YES and
// NO buttons; widthEntry supplies a width when the picture is not loaded.
struct PromptRow {
    int gfx;
    int panelX;
    int restY;
    int rowOffset;
    int widthPicture;
    const char* widthEntry;
    GameFontId font;
};
constexpr PromptRow kPromptRows[3] = {
    {118, 173, 298, 43, GSP_INFO_FIGHT, "viewport-fightinf.png", FONT_3X6},
    {119, 153, 291, 50, GSP_INFO_MEDIUM, "infowin-med.png", FONT_5X7},
    {120, 123, 263, 78, GSP_INFO_BIG, "infowin-big.png", FONT_7X12},
};

// A setting of 3 or more takes the medium row, so the table is not read past its end.
const PromptRow& CurrentRow() { return kPromptRows[gSettings.infoWindowFont < 3 ? gSettings.infoWindowFont : 1]; }

int PanelWidth(const PromptRow& row) {
    const SpriteImage* picture = GetGameScreenPicture(row.widthPicture);
    if (picture && picture->texture.id != 0 && picture->texture.width > 0) return picture->texture.width;
    return NominalPictureWidth(row.widthEntry);
}

void PlayEffect(int32_t id) {
    if (id > 0 && gSettings.effectsOn) PlaySoundSlot(FindSoundSlot(id), true);
}

void EndJourney() {
    gExploration.portalEffect = 0;
    gExploration.teleportInUse = nullptr;
}

// An empty player can never end: it counts as stopped.
bool IsRunning(const SpriteAnimPlayer* player) { return player && player->running && player->frameCount > 0; }

void StartPlayer(SpriteAnimPlayer* player) {
    // The player belongs to the portal set and is reused by later journeys, so the count left by
    // the last one is cleared.
    player->counter = 0;
    StartSpriteAnimPlayer(player, nullptr);
}

// The arrival half: its animation and sound, or the end of the journey.
void StartArrival(PortalGfxSet* set, const TeleportRecord& record) {
    if (set && set->arrivalAnimation) {
        StartPlayer(set->arrivalAnimation);
        PlayEffect(record.arrivalSound);
    } else {
        EndJourney();
    }
}

// The move of a journey: a facing request applies only when the party really moves.
void MoveToDestination(const TeleportRecord& record) {
    // A refused move leaves the facing request pending; -1 means none.
    if (PlacePartyAt(record.destMap, record.destX, record.destY, gExploration.facingRequest)) {
        gExploration.facingRequest = -1;
    }
}

// Clears the record too, so a caller that still needs it must copy it first. The buttons go back
// to normal so that an old click or press does not show up in the next prompt.
void ClosePrompt() {
    gExploration.teleportPromptOpen = 0;
    gTeleportPrompt.record = nullptr;
    gTeleportPrompt.shown = 0;
    gTeleportPrompt.hold = 0;
    gTeleportPrompt.shownText[0] = '\0';
    if (gGameButtons.yes) gGameButtons.yes->state = BUTTON_NORMAL;
    if (gGameButtons.no) gGameButtons.no->state = BUTTON_NORMAL;
}

// Stops one short of the buffer size, which keeps room in shownText for the terminator.
int32_t QuestionLength(const TeleportRecord* record) {
    return static_cast<int32_t>(strnlen(TeleportQuestion(record), kTeleportTextSize - 1));
}

}  // namespace

void ResetTeleports() {
    ClosePrompt();
    EndJourney();
    gExploration.facingRequest = -1;
}

const char* TeleportQuestion(const TeleportRecord* record) {
    if (record && record->text[0] != '\0') return record->text;
    return TextOrFallback(GetText(gLanguage, "teleportConfirmTXT"), GetText(LANGUAGE_ENGLISH, "teleportConfirmTXT"));
}

void CheckTeleportCell() {
    const MapCell* cell = CellAt(gWorld.currentMap, gWorld.x, gWorld.y);
    // arrivedByTeleport keeps a party standing on a teleport cell from being sent off again, or
    // asked again, on the next check.
    if (!cell || cell->teleport <= 0 || gParty.arrivedByTeleport) return;
    TeleportRecord* record = FindTeleportById(cell->teleport);
    if (!record) return;
    if (record->ask == 0) {
        gExploration.teleportInUse = record;
        EnterTeleport();
        return;
    }
    // Only the asking kind waits for an open prompt, a running portal effect or an event.
    if (gExploration.teleportPromptOpen || gExploration.portalEffect || gRunningEvent) return;
    OpenTeleportPrompt(record);
    // Set already when the question opens: after a cancel the party still stands on the cell, and
    // the prompt would otherwise reopen.
    gParty.arrivedByTeleport = 1;
    if (IsAutoWalking()) CancelAutoWalk();
}

void EnterTeleport() {
    TeleportRecord* record = gExploration.teleportInUse;
    if (!record) return;
    if (!record->animated) {
        PlayEffect(record->departureSound);
        PlacePartyAt(record->destMap, record->destX, record->destY, -1);
        gExploration.portalEffect = 0;
        return;
    }
    // A journey already under way is not restarted by a second call.
    if (gExploration.portalEffect) return;
    gExploration.portalEffect = 1;
    gParty.arrivedByTeleport = 1;
    PortalGfxSet* set = FindPortalGfxSet(record->portalSet);
    if (set && set->departureAnimation) {
        StartPlayer(set->departureAnimation);
        PlayEffect(record->departureSound);
        return;
    }
    // Without a departure animation the move happens now, and StartArrival ends the journey at
    // once if there is no arrival animation either.
    PlacePartyAt(record->destMap, record->destX, record->destY, -1);
    StartArrival(set, *record);
}

void AdvancePortalEffect() {
    const TeleportRecord* record = gExploration.teleportInUse;
    if (!record) {
        EndJourney();  // nothing could ever end it
        return;
    }
    PortalGfxSet* set = FindPortalGfxSet(record->portalSet);
    if (!set) return;
    SpriteAnimPlayer* departure = set->departureAnimation;
    SpriteAnimPlayer* arrival = set->arrivalAnimation;
    // Tests the raw flag and not IsRunning, so that a started player with no frames still enters
    // this branch and the party still gets moved.
    if (departure && departure->running) {
        UpdateSpriteAnimPlayer(departure);
        if (IsRunning(departure)) return;
        departure->running = 0;  // an empty player ends at once
        // The move falls between the two animations: the departure plays at the old place, the
        // arrival at the new one.
        MoveToDestination(*record);
        StartArrival(set, *record);
        return;
    }
    if (arrival && arrival->running) {
        UpdateSpriteAnimPlayer(arrival);
        if (IsRunning(arrival)) return;
        arrival->running = 0;
    }
    // Reached when the arrival has finished or when neither player runs, so the effect cannot stay
    // on with nothing to end it.
    EndJourney();
}

void DrawPortalEffect() {
    if (!gExploration.portalEffect || !gExploration.teleportInUse) return;
    const PortalGfxSet* set = FindPortalGfxSet(gExploration.teleportInUse->portalSet);
    if (!set) return;
    for (const SpriteAnimPlayer* player : {set->departureAnimation, set->arrivalAnimation}) {
        if (IsRunning(player)) {
            DrawSpriteAnimPlayer(player, gTargets.viewOriginX, gTargets.viewOriginY, 1.0f, kAnchorTopLeft, false);
        }
    }
}

void OpenTeleportPrompt(TeleportRecord* record) {
    gExploration.teleportPromptOpen = 1;
    gTeleportPrompt.record = record;
    gTeleportPrompt.shown = 0;
    gTeleportPrompt.hold = 0;
    gTeleportPrompt.shownText[0] = '\0';
}

int32_t TeleportPromptRestY() { return CurrentRow().restY; }
int32_t TeleportPromptPanelX() { return CurrentRow().panelX; }

void SlideAndTypeTeleportPrompt() {
    if (!gExploration.teleportPromptOpen) return;
    const int32_t rest = CurrentRow().restY;
    int32_t& y = gExploration.panelBackdropY;
    // Distance still to rise. From 26 up the step is 6 pixels, from 9 to 25 it is 3, from 2 to 8
    // it is 2, and below 2 (also when above the rest position) the panel snaps into place. A
    // distance of 30 goes 24, 21, 18 and on to 9, 6, 4, 2, 0.
    const int32_t d = y - rest;
    if (d >= 26) {
        y -= 6;
    } else if (d < 2) {
        y = rest;
    } else {
        y -= d > 8 ? 3 : 2;
    }
    TeleportPromptState& p = gTeleportPrompt;
    const int32_t length = QuestionLength(p.record);
    if (y == rest && p.shown < length) ++p.shown;
    // The question can get shorter between frames, for instance when the default text changes
    // language; the clamp keeps the copy inside it.
    if (p.shown > length) p.shown = length;
    std::memcpy(p.shownText, TeleportQuestion(p.record), static_cast<size_t>(p.shown));
    p.shownText[p.shown] = '\0';
}

TeleportPromptOutcome AnswerTeleportPrompt(const TeleportPromptInput& in) {
    if (!gExploration.teleportPromptOpen) return PROMPT_STAYS;
    TeleportPromptState& p = gTeleportPrompt;
    if (in.cancel) {
        ClosePrompt();
        return PROMPT_CANCELLED;
    }
    const int32_t length = QuestionLength(p.record);
    // Until the whole question is shown, the controls can only cancel or reveal the rest; a yes, a
    // no or a hold does not count yet.
    if (p.shown < length) {
        if (in.skip) {
            p.shown = length;
            std::memcpy(p.shownText, TeleportQuestion(p.record), static_cast<size_t>(length));
            p.shownText[length] = '\0';
        }
        return PROMPT_STAYS;
    }
    // Counts consecutive held frames up to 40, and letting go starts again from 0. The count
    // reaches 40 on the 40th frame, which confirms below.
    if (in.confirmHeld && p.hold <= kTeleportHoldFrames - 1) {
        ++p.hold;
    } else if (!in.confirmHeld) {
        p.hold = 0;
    }
    // When both buttons report a click, YES wins.
    if (in.noClicked && !in.yesClicked) {
        ClosePrompt();
        return PROMPT_CANCELLED;
    }
    if (p.hold > kTeleportHoldFrames - 1 || in.yesClicked) {
        // Copied out first because ClosePrompt clears p.record.
        TeleportRecord* record = p.record;
        ClosePrompt();
        gExploration.teleportInUse = record;
        EnterTeleport();
        return PROMPT_CONFIRMED;
    }
    return PROMPT_STAYS;
}

void RunTeleportPrompt() {
    if (!gExploration.teleportPromptOpen) return;
    const PromptRow& row = CurrentRow();
    SlideAndTypeTeleportPrompt();
    const int32_t y = gExploration.panelBackdropY;
    if (IsGfxLoaded(row.gfx)) DrawGfxFrame(row.gfx, row.panelX, y, WHITE, 0, 0, 0, 0.0f, 1.0f);
    const int width = PanelWidth(row);
    SplitWords(gTeleportPrompt.shownText);
    // The text keeps a margin of 17 pixels on the left and 13 on the right; the wrap width never
    // drops below 1.
    DrawWrappedWords(UsableFont(GetGameFont(row.font)), row.panelX + 17, y + 14, width - 30 > 0 ? width - 30 : 1,
                     GameFontSize(row.font), 1, kInfoTextColour);

    TeleportPromptInput in{};
    in.cancel = IsKeyReleased(KEY_ESCAPE) || IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    in.skip = IsKeyPressed(KEY_SPACE) || IsKeyPressed(KEY_ENTER) ||
              IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    in.confirmHeld = IsKeyDown(KEY_ENTER) || IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    SpriteButton* yes = gGameButtons.yes;
    SpriteButton* no = gGameButtons.no;
    // Taken before the answer is handled, so after a skip the buttons first appear in the next
    // frame.
    const bool whole = gTeleportPrompt.shown >= QuestionLength(gTeleportPrompt.record);
    if (whole) {
        for (SpriteButton* b : {yes, no}) {
            if (!b) continue;
            // Placed from the panel's right edge: a panel 300 wide at x 153 puts YES at 394 and NO
            // at 340.
            b->x = row.panelX + width - (b == yes ? 59 : 113);
            b->y = y + row.rowOffset;
            UpdateSpriteButton(b);
        }
        in.yesClicked = yes && yes->state == BUTTON_CLICKED;
        in.noClicked = no && no->state == BUTTON_CLICKED;
    }
    // An answer has closed the prompt and reset the buttons, so nothing more is drawn for it.
    if (AnswerTeleportPrompt(in) != PROMPT_STAYS || !whole) return;
    const int32_t hold = gTeleportPrompt.hold;
    // Overrides the state UpdateSpriteButton set, so that a key or pad hold also shows YES
    // pressed.
    if (yes && hold > 0) yes->state = BUTTON_PRESSED;
    if (yes) DrawSpriteButton(yes, 255);
    if (no) DrawSpriteButton(no, 255);
    if (gInput.device == INPUT_GAMEPAD) {
        if (yes) DrawPadGlyphFaceDown(yes->x - kPadGlyphSize - 2, yes->y - 2, hold > 0 ? 1 : 0);
        if (no) DrawPadGlyphFaceRight(no->x - kPadGlyphSize - 2, no->y - 2, 0);
    }
    if (yes && hold > 0 && IsGfxLoaded(kGfxFireCircle)) {
        // A new picture every 4 held frames: holds 1 to 39 give frames 0 to 9.
        DrawGfxFrame(kGfxFireCircle, yes->x + yes->width - 10, yes->y - 2, WHITE, hold / 4, 0, 0, 0.0f, 1.0f);
    }
}
