// The party selection screen: samples input, runs the rules of party_selection_rules and draws.
#include "party/party_selection.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "assets/fonts.h"
#include "assets/sprite.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/paths.h"
#include "core/render_targets.h"
#include "core/text_table.h"
#include "party/party_portraits.h"
#include "party/party_selection_rules.h"
#include "party/race_class_rules.h"
#include "party/sheet_items.h"
#include "raylib.h"
#include "rlgl.h"
#include "ui/loading_box.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/transitions.h"
#include "ui/ui_button.h"
#include "ui/window_frames.h"
#include "world/new_game.h"

namespace {

// Runs the screen where roster characters shown in a book are put into the six party slots or
// deleted. UpdatePartySelectionScreen reads pad or keyboard input into gSel, then draws; several
// drawing functions also update their buttons and act on clicks, so the order of calls in a frame
// matters. gSel holds the cursors, hold counters and dialog flags, while gPics and gButtons live
// from LoadPartySelectionScreen to UnloadPartySelectionScreen. Start and Back both unload the
// screen, after which the rest of the frame must not touch it.
constexpr int kNominalBookWidth = 302;
constexpr int kNominalBookHeight = 226;
constexpr int kStartCountdown = 3;
constexpr int kDeleteLatchFrames = 30;
constexpr int kDialogLatchFrames = 60;
constexpr Color kPortraitBack{0, 0, 0, 125};

struct Pictures {
    SpriteImage backdrop, book, closeBook, next, prev, deleteLeft, deleteRight, slices;
    // SetPortraitTable lends this array to GetPortraitPicture, so it must stay in place and loaded
    // until the table is set back to null.
    SpriteImage portraits[kMaxPortraitPictures];
    int portraitCount;
};

struct Buttons {
    UiButton* roster[kSpreadPlaces];
    UiButton* remove[kSpreadPlaces];
    UiButton* party[kPartySize];
    UiButton *closeBook, *prev, *next;
    SpriteButton *start, *back, *confirm, *cancel;
};

PartySelectionState gSel;
Pictures gPics;
Buttons gButtons;
int gBookX = 0, gBookY = 0;

bool Gamepad() { return gInput.device == INPUT_GAMEPAD; }
// This is not the opposite of Gamepad(): a keyboard player can be in neither mode. Cursor code
// therefore tests !PointerMode() first and then the device.
bool PointerMode() { return IsPointerLive(); }

void ResetDims() {
    for (int32_t& d : gSel.dims) d = kDimMax;
}

// Callers check the page range first. The roster cursor is dropped because a place number means
// another character on the new page, and the dims go back to full so that no fade carries over.
void TurnPage(int delta) {
    gSel.page += delta;
    gSel.rosterCursor = kNoPlace;
    ResetDims();
}

// Returns null for a place past the end of the roster, as on a last page that is only partly
// filled. The cursor can stand on such a place, so callers must test the result.
const Character* RosterAt(int place) {
    const int entry = RosterEntryIndex(gSel.page, place);
    return entry >= 0 && entry < gSel.rosterCount ? gSel.roster[entry] : nullptr;
}

void FreeRoster() {
    for (int i = 0; i < gSel.rosterCount; ++i) {
        delete gSel.roster[i];
        gSel.roster[i] = nullptr;
    }
    gSel.rosterCount = 0;
}

void LoadRoster() {
    FreeRoster();
    const int inFile = CountRosterCharacters();
    int count = inFile;
    // The page count below comes from the capped count, so the pages do not reach entries that
    // were not loaded.
    if (count > kRosterCapacity) {
        TraceLog(LOG_WARNING, "PARTY: The roster holds %d characters; the first %d are shown", inFile,
                 kRosterCapacity);
        count = kRosterCapacity;
    }
    // Index i here must stay equal to the entry number in the roster, because ChooseInto and
    // RunDeleteCharacterDialog hand that number back to LoadRosterCharacter and
    // RemoveRosterCharacter.
    for (int i = 0; i < count; ++i) {
        gSel.roster[i] = new Character{};
        LoadRosterCharacter(gSel.roster[i], i);
    }
    gSel.rosterCount = count;
    gSel.pageCount = PartyPageCount(count);
}

SpriteButton* NewCaptionButton(const char* key, int width, int height) {
    return NewSliceCaptionButton(LoadedOrNull(gPics.slices), width, height, GetText(gLanguage, key), kSelectedText,
                                 kCaptionActive);
}

// Needs gBookX and gBookY set and the buttons made. The party buttons follow the portrait column
// and ignore the book's position. Confirm and cancel are not placed here, since
// RunDeleteCharacterDialog places them whenever it runs.
void PlaceButtons() {
    for (int i = 0; i < kSpreadPlaces; ++i) {
        const SpreadPlace& at = GetSpreadPlace(i);
        gButtons.roster[i]->x = gBookX + at.portraitX;
        gButtons.roster[i]->y = gBookY + at.portraitY;
        gButtons.remove[i]->x = gBookX + at.deleteX;
        gButtons.remove[i]->y = gBookY + at.deleteY;
    }
    for (int i = 0; i < kPartySize; ++i) {
        gButtons.party[i]->x = GetPortraitSlotPlace(i).x;
        gButtons.party[i]->y = GetPortraitSlotPlace(i).y;
    }
    gButtons.closeBook->x = gBookX + 290;
    gButtons.closeBook->y = gBookY + 8;
    gButtons.prev->x = gBookX + 14;
    gButtons.prev->y = gBookY + 177;
    gButtons.next->x = gBookX + 283;
    gButtons.next->y = gBookY + 177;
    gButtons.start->x = gBookX + 180;
    gButtons.start->y = gBookY + 211;
    gButtons.back->x = gBookX + 34;
    gButtons.back->y = gBookY + 211;
}

// The chosen roster character into a party slot, unless it is there already.
void ChooseInto(int slot, int place) {
    const int entry = RosterEntryIndex(gSel.page, place);
    if (entry < 0 || entry >= gSel.rosterCount || slot < 0 || slot >= kPartySize) return;
    if (IsAlreadyInParty(gParty, *gSel.roster[entry])) return;
    Character* member = gParty.members[slot];
    // Fills the party's own Character instead of pointing the slot at gSel.roster[entry], which
    // FreeRoster deletes. The starting kit goes on afterwards, to the character just loaded.
    LoadRosterCharacter(member, entry);
    EquipStartingKit(member);
}

// Draws still batched may use the screen's pictures: send them before the pictures go.
void UnloadMidFrame() {
    rlDrawRenderBatchActive();
    UnloadPartySelectionScreen();
}

// The buttons and pictures are gone after this call, so the caller must end its frame at once.
void LeaveToMainMenu() {
    UnloadMidFrame();
    gGameState = STATE_MAIN_MENU;
}

// Pointer-mode choice; false when a refused choice stops the other party buttons this frame.
void UpdatePartyButtons() {
    for (int i = 0; i < kPartySize; ++i) {
        UpdateUiButton(gButtons.party[i]);
        // The update above comes before this test, so a button keeps following the pointer even
        // while no roster character is chosen.
        if (gButtons.party[i]->state != BUTTON_CLICKED || gSel.rosterCursor < 0) continue;
        const int entry = RosterEntryIndex(gSel.page, gSel.rosterCursor);
        if (entry >= gSel.rosterCount) continue;
        if (IsAlreadyInParty(gParty, *gSel.roster[entry])) return;
        ChooseInto(i, gSel.rosterCursor);
    }
}

void StartNewAdventure() {
    UnloadMidFrame();
    gGameState = STATE_IN_GAME;
    // The shared backpack, the pot and the held item are emptied before the members' starting
    // items go in; clearing them later would wipe what GiveStartingBackpackItems adds.
    // StartNewGame comes last, when the party is ready.
    for (ItemSlot& s : gParty.backpack) s = ItemSlot{};
    for (ItemSlot& s : gParty.craftingPot) s = ItemSlot{};
    gHeldItem = ItemSlot{};
    for (Character* m : gParty.members) GiveStartingBackpackItems(m, &gParty);
    StartNewGame();
}

void DrawGlyphFaceUp(int x, int y) { DrawPadGlyphFaceUp(x, y, gSel.chooseHold > 0); }

void DrawPlaceTexts(int place, const Character& c, Color colour) {
    const SpreadPlace& at = GetSpreadPlace(place);
    const bool right = IsRightPage(place);
    const Font font = GetGameFont(FONT_3X6);
    const int size = GameFontSize(FONT_3X6);
    char line[64];
    const int x = gBookX + at.textX, y = gBookY + at.textY;
    DrawTextAligned(font, c.name, x, y, size, 1.0f, colour, 0, 0, right);
    DrawTextAligned(font, GetClassName(c.characterClass), x, y + 10, size, 1.0f, colour, 0, 0, right);
    // snprintf cuts the line at 63 characters if a translated label is long. The format pads to
    // two digits, so 7 shows as 07.
    std::snprintf(line, sizeof line, "%s:%02d %s:%02d", GetText(gLanguage, "HPABBTXT"), static_cast<int>(c.hitPointsMax),
                  GetText(gLanguage, "STABBTXT"), static_cast<int>(c.staminaMax));
    DrawTextAligned(font, line, x, y + 20, size, 1.0f, colour, 0, 0, right);
    // A maximum of zero Mana is shown as a dash instead of 00.
    if (c.manaMax != 0) {
        std::snprintf(line, sizeof line, "%s:%02d", GetText(gLanguage, "MPABBTXT"), static_cast<int>(c.manaMax));
    } else {
        std::snprintf(line, sizeof line, "%s:-", GetText(gLanguage, "MPABBTXT"));
    }
    DrawTextAligned(font, line, x, y + 30, size, 1.0f, colour, 0, 0, right);
}

// Draws the places of the open page and also takes pointer input for them: a press on a portrait
// moves the roster cursor, and a click on a delete button opens the dialog. The roster buttons
// must have been updated earlier in the frame.
void DrawSpread() {
    const bool cursorMode = !PointerMode();
    for (int place = 0; place < kSpreadPlaces; ++place) {
        const Character* c = RosterAt(place);
        if (!c) continue;
        const SpreadPlace& at = GetSpreadPlace(place);
        const bool right = IsRightPage(place);
        const int px = gBookX + at.portraitX, py = gBookY + at.portraitY;
        DrawRectangle(px, py, kPortraitSize, kPortraitSize, kPortraitBack);
        if (const SpriteImage* portrait = GetPortraitPicture(c->portrait)) {
            if (right) {
                DrawSpriteFrameMirrored(portrait, px, py, WHITE, 0, 0, 0, 0.0f, 1.0f);
            } else {
                DrawSpriteFrame(portrait, px, py, WHITE, 0, 0, 0, 0.0f, 1.0f);
            }
        }
        const bool atCursor = place == gSel.rosterCursor;
        UiButton* remove = gButtons.remove[place];
        if (atCursor && Gamepad()) {
            DrawGlyphFaceUp(px + (right ? 33 : -1), py - 1);
            DrawPadGlyphCell99(px + (right ? 33 : -1), py + 31);
        }
        if (atCursor && cursorMode) {
            // Integer division turns a hold of 1 to 39 frames into marker step 0 to 9; a hold of
            // 22 gives step 5.
            if (gSel.chooseHold >= 1 && gSel.chooseHold <= 39) {
                DrawFireCircleMarker(px + 38 + 5, py + 5, static_cast<uint8_t>(gSel.chooseHold / 4));
            }
            if (gSel.deleteHold >= 1 && gSel.deleteHold <= 39) {
                // In cursor mode the hold counter sets the look of the delete button, and the
                // branch below puts it back to normal once the hold ends.
                remove->state = BUTTON_PRESSED;
                DrawFireCircleMarker(remove->x + 7 + 5, remove->y - 9 + 5, static_cast<uint8_t>(gSel.deleteHold / 4));
            } else {
                remove->state = BUTTON_NORMAL;
            }
        }
        if (!atCursor) {
            UiButton* b = gButtons.roster[place];
            if (b->state == BUTTON_HOVER) {
                gSel.dims[place] = StepDim(gSel.dims[place], true);
            } else if (b->state == BUTTON_PRESSED || b->state == BUTTON_CLICKED) {
                gSel.rosterCursor = static_cast<int8_t>(place);
            } else {
                gSel.dims[place] = StepDim(gSel.dims[place], false);
            }
            // Reads the cursor again instead of using atCursor, because the press handled just
            // above may have moved it here. The newly chosen portrait then loses its dark cover
            // and gets the selected text colour in the same frame.
            if (gSel.rosterCursor != place) {
                DrawRectangle(px, py, kPortraitSize, kPortraitSize, Color{0, 0, 0, static_cast<uint8_t>(gSel.dims[place])});
            }
        }
        DrawPlaceTexts(place, *c, place == gSel.rosterCursor ? kSelectedText : kOtherText);
        // Entries below kSpreadPlaces get no delete button. ApplyCursorControls applies the
        // matching limit to the held delete with gSel.page >= 2, so the two tests must change
        // together.
        if (RosterEntryIndex(gSel.page, place) >= kSpreadPlaces) {
            if (!gSel.dialogOpen) UpdateUiButton(remove);
            if (remove->state == BUTTON_CLICKED) OpenDeleteCharacterDialog(place);
            DrawUiButton(remove, 255, 0);
            if (atCursor && Gamepad()) DrawPadGlyphFaceLeft(remove->x + (right ? 14 : -14), remove->y + 6, gSel.deleteHold > 0);
        }
    }
}

void DrawPageButtons() {
    UiButton* next = gButtons.next;
    UiButton* prev = gButtons.prev;
    if (!gSel.dialogOpen) UpdateUiButton(gButtons.closeBook);
    DrawUiButton(gButtons.closeBook, 255, 0);
    bool turned = false;
    if (gSel.page > 1) {
        if (!gSel.dialogOpen) UpdateUiButton(prev);
        DrawUiButton(prev, 255, 0);
        if (Gamepad()) DrawPadGlyphLeftBumper(prev->x - 8, prev->y + 12, prev->state != BUTTON_NORMAL);
    }
    if (gSel.page < gSel.pageCount) {
        if (!gSel.dialogOpen) UpdateUiButton(next);
        DrawUiButton(next, 255, 0);
        if (Gamepad()) DrawPadGlyphRightBumper(next->x + 10, next->y + 12, next->state != BUTTON_NORMAL);
    }
    // Testing next before prev in one chain turns at most one page per frame. The spread is
    // already drawn by now, so the new page appears in the next frame.
    if (!gSel.dialogOpen && next->state == BUTTON_CLICKED && gSel.page < gSel.pageCount) {
        // The click is used up here because a button is not updated on a page where it is not
        // shown: after the step to the last page, next would keep its clicked state.
        next->state = BUTTON_NORMAL;
        TurnPage(1);
        turned = true;
    } else if (!gSel.dialogOpen && prev->state == BUTTON_CLICKED && gSel.page > 1) {
        prev->state = BUTTON_NORMAL;
        TurnPage(-1);
        turned = true;
    }
    // The dialog runs after the spread and the page buttons so that its box lies over them.
    if (gSel.dialogOpen && !turned) RunDeleteCharacterDialog();
}

// Keys or pad buttons held over a sprite button show it pressed; their release clicks it.
void HoldToClick(SpriteButton* b, bool held, bool released) {
    if (held) {
        b->state = BUTTON_PRESSED;
    } else if (released && b->state == BUTTON_PRESSED) {
        b->state = BUTTON_CLICKED;
    }
}

// True when the frame ended (the game starts or the menu returns).
bool RunStartAndBack() {
    if (IsPartyComplete()) {
        SpriteButton* start = gButtons.start;
        if (PointerMode()) UpdateSpriteButton(start);
        if (!gSel.dialogOpen && !PointerMode()) {
            if (gInput.device == INPUT_KEYBOARD) {
                HoldToClick(start, IsKeyDown(KEY_ENTER), IsKeyReleased(KEY_ENTER));
            } else if (Gamepad()) {
                HoldToClick(start, IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN),
                            IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
            }
        }
        if (start->state == BUTTON_CLICKED) {
            // Outside pointer mode nothing else takes the button out of its clicked state, so it
            // is reset here. The zero test below keeps a second click from restarting a countdown
            // that is already running.
            start->state = BUTTON_NORMAL;
            if (gSel.startCountdown == 0) gSel.startCountdown = kStartCountdown;
        }
        DrawSliceCaptionButton(start, 255);
        if (Gamepad()) DrawPadGlyphFaceDown(start->x + start->width - 4, start->y - 1, start->state != BUTTON_NORMAL);
    }
    SpriteButton* back = gButtons.back;
    if (PointerMode()) {
        UpdateSpriteButton(back);
        if (back->state == BUTTON_CLICKED) {
            LeaveToMainMenu();
            return true;
        }
    }
    // This only shows the press. Leaving by Escape or the pad button happens on release, in the
    // test near the top of UpdatePartySelectionScreen.
    if (!gSel.dialogOpen && (IsKeyDown(KEY_ESCAPE) || IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT))) {
        back->state = BUTTON_PRESSED;
    }
    DrawSliceCaptionButton(back, 255);
    if (Gamepad()) DrawPadGlyphFaceRight(back->x - 12, back->y - 1, back->state != BUTTON_NORMAL);
    return false;
}

void DrawPartyHighlight() {
    if (PointerMode()) {
        // Pointer mode shows no highlight, and resetting the pulse makes it start from full
        // transparency when the keys or the pad take over again.
        gSel.pulse = 0;
        gSel.pulseStep = kPulseStep;
        return;
    }
    if (gSel.partyCursor < 0 || gSel.rosterCursor < 0) return;
    StepPulse(&gSel.pulse, &gSel.pulseStep);
    const PortraitSlotPlace& at = GetPortraitSlotPlace(gSel.partyCursor);
    DrawRectangle(at.x, at.y, kPortraitSize, kPortraitSize, Color{240, 240, 240, static_cast<uint8_t>(gSel.pulse)});
    if (Gamepad()) {
        DrawPadGlyphLeftTrigger(at.x - 1, at.y - 1, 0);
        DrawPadGlyphRightTrigger(at.x + 33, at.y - 1, 0);
    }
}

void RunCursorChoice() {
    if (PointerMode() || gSel.rosterCursor < 0) return;
    // Delete is tested before choose, so a frame in which both holds are complete opens the dialog
    // and leaves the party as it is.
    if (gSel.deleteHold >= kChooseHoldFrames) {
        OpenDeleteCharacterDialog(gSel.rosterCursor);
        gSel.deleteHold = 0;
        // HandlePartySelectionKeys accepts cursor steps only while this latch is zero, so an arrow
        // key still down does not move the cursor as soon as a quickly closed dialog is gone.
        gInput.keyboardLatch = kDialogLatchFrames;
        gInput.padLatches[GAMEPAD_BUTTON_LEFT_FACE_RIGHT] = kDialogLatchFrames;
    } else if (RosterAt(gSel.rosterCursor) && gSel.partyCursor >= 0 && gSel.chooseHold >= kChooseHoldFrames) {
        ChooseInto(gSel.partyCursor, gSel.rosterCursor);
        // Starting again from zero makes a button that stays down complete another full hold
        // before it fills a slot again.
        gSel.chooseHold = 0;
    }
}

void SetPartyCursor(int delta) {
    gSel.partyCursor = PartyCursorStep(gSel.partyCursor, delta);
    gSel.pulse = 0;
    gSel.pulseStep = kPulseStep;
}

// The cursor moves and holds shared by the keys and the pad.
struct CursorControls {
    // The moves (up, down, across, partyDown, partyUp) arrive already limited by the repeat
    // latches, so each true value is one step. The other fields are raw button states:
    // ApplyCursorControls counts choose and remove as holds and turns a page when a pressed button
    // is released.
    bool up, down, across, nextHeld, nextReleased, prevHeld, prevReleased, partyDown, partyUp, choose, remove;
};

void ApplyCursorControls(const CursorControls& in) {
    if (in.up) gSel.rosterCursor = RosterCursorUp(gSel.rosterCursor);
    if (in.down) gSel.rosterCursor = RosterCursorDown(gSel.rosterCursor);
    if (in.across) gSel.rosterCursor = RosterCursorAcross(gSel.rosterCursor);
    // Places away from the cursor go back to full dimming at once, so a half-finished hover fade
    // does not remain after a change from the pointer.
    for (int i = 0; i < kSpreadPlaces; ++i) {
        if (i != gSel.rosterCursor) gSel.dims[i] = kDimMax;
    }
    if (gSel.page < gSel.pageCount) {
        if (in.nextHeld) gButtons.next->state = BUTTON_PRESSED;
        if (in.nextReleased && gButtons.next->state == BUTTON_PRESSED) {
            gButtons.next->state = BUTTON_NORMAL;
            TurnPage(1);
        }
    }
    if (gSel.page > 1) {
        if (in.prevHeld) gButtons.prev->state = BUTTON_PRESSED;
        if (in.prevReleased && gButtons.prev->state == BUTTON_PRESSED) {
            gButtons.prev->state = BUTTON_NORMAL;
            TurnPage(-1);
        }
    }
    if (gSel.partyCursor < 0 && gSel.rosterCursor >= 0) gSel.partyCursor = 0;
    if (gSel.rosterCursor >= 0) {
        if (in.partyDown) SetPartyCursor(-1);
        if (in.partyUp) SetPartyCursor(1);
    }
    // Read after the page turns above: TurnPage drops the cursor, so a hold does not carry over to
    // a character on the new page.
    const bool cursorSet = gSel.rosterCursor >= 0;
    gSel.chooseHold = StepHold(gSel.chooseHold, cursorSet && in.choose);
    gSel.deleteHold = StepHold(gSel.deleteHold, cursorSet && gSel.page >= 2 && in.remove);
}

float Axis(int axis) { return GetGamepadAxisMovement(0, axis); }

void StartFrame() {
    BeginScreenTarget();
    ClearBackground(BLACK);
}

void DrawBackdropAndBook() {
    DrawSpriteFrame(LoadedOrNull(gPics.backdrop), 0, 0, WHITE, 0, 0, 0, 0.0f, 1.0f);
    DrawSpriteFrame(LoadedOrNull(gPics.book), gBookX, gBookY, WHITE, 0, 0, 0, 0.0f, 1.0f);
}

}  // namespace

bool IsPartySelectionLoaded() { return gSel.loaded != 0; }

const PartySelectionState& GetPartySelectionState() { return gSel; }

bool IsPartyComplete() {
    for (const Character* m : gParty.members) {
        if (!IsMemberPresent(m)) return false;
    }
    return true;
}

void LoadPartySelectionScreen() {
    // Loading twice frees the first set of pictures, buttons and roster characters before their
    // pointers are overwritten.
    if (gSel.loaded) UnloadPartySelectionScreen();
    gSel.page = 1;
    gSel.pageCount = 1;
    gSel.pendingDelete = kNoPlace;
    gSel.dialogOpen = 0;
    gSel.confirmArmed = 0;
    gSel.escapeSwallowed = 0;
    gSel.partyCursor = 0;
    gSel.rosterCursor = kNoPlace;
    gSel.pulse = 0;
    gSel.pulseStep = kPulseStep;
    gSel.chooseHold = gSel.deleteHold = 0;
    gSel.startCountdown = 0;
    gSel.idleCount = 0;
    ResetDims();

    char gui[kPathSize];
    FormatGuiArchivePath(gui, sizeof gui);
    LoadSpriteImageFromArchive(&gPics.backdrop, SPRITE_SINGLE, gui, "viewport-view.png", 0, 0);
    LoadSpriteImageFromArchive(&gPics.book, SPRITE_SINGLE, gui, "gfx-partybook.png", 0, 0);
    LoadSpriteImageFromArchive(&gPics.closeBook, SPRITE_SHEET, gui, "gfx-closeBk.png", 11, 12);
    LoadSpriteImageFromArchive(&gPics.next, SPRITE_SHEET, gui, "gfx-sbnext.png", 18, 18);
    LoadSpriteImageFromArchive(&gPics.prev, SPRITE_SHEET, gui, "gfx-sbprev.png", 18, 18);
    LoadSpriteImageFromArchive(&gPics.deleteLeft, SPRITE_SHEET, gui, "gfx-partydel.png", 15, 15);
    LoadSpriteImageFromArchive(&gPics.deleteRight, SPRITE_SHEET, gui, "gfx-partyde2.png", 15, 15);
    LoadSpriteImageFromArchive(&gPics.slices, SPRITE_SHEET, gui, "gfx-btnres2.png", 8, 13);

    for (int i = 0; i < kSpreadPlaces; ++i) {
        // The roster and party buttons get no picture and are not drawn; only their state is read.
        // The delete buttons take their sheet here, so the pictures must be loaded before this
        // loop.
        gButtons.roster[i] = NewUiButton(0, 0, kPortraitSize, kPortraitSize, nullptr, 0, 1, 2, nullptr, 0, -1);
        const SpriteImage* sheet = LoadedOrNull(IsRightPage(i) ? gPics.deleteRight : gPics.deleteLeft);
        gButtons.remove[i] = NewUiButton(0, 0, 15, 15, sheet, 0, 1, 2, nullptr, 0, -1);
    }
    for (UiButton*& b : gButtons.party) b = NewUiButton(0, 0, kPortraitSize, kPortraitSize, nullptr, 0, 1, 2, nullptr, 0, -1);
    gButtons.closeBook = NewUiButton(0, 0, 11, 12, LoadedOrNull(gPics.closeBook), 0, 1, 2, nullptr, 0, -1);
    gButtons.prev = NewUiButton(0, 0, 18, 18, LoadedOrNull(gPics.prev), 0, 1, 2, nullptr, 0, -1);
    gButtons.next = NewUiButton(0, 0, 18, 18, LoadedOrNull(gPics.next), 0, 1, 2, nullptr, 0, -1);
    gButtons.start = NewCaptionButton("startNewAdvTXT", 100, 13);
    gButtons.back = NewCaptionButton("backToMainTXT", 100, 13);
    gButtons.confirm = NewCaptionButton("confirmTXT", 40, 13);
    gButtons.cancel = NewCaptionButton("cancelTXT", 40, 13);

    LoadRoster();
    gPics.portraitCount = LoadPortraitPictures(gPics.portraits, kMaxPortraitPictures);
    SetPortraitTable(gPics.portraits, gPics.portraitCount);

    // The nominal size stands in when the book picture did not load, so the buttons still get
    // sensible places. With 302 by 226 the corner is 320 - 151 = 169 and 180 - 113 = 67.
    const int bookWidth = gPics.book.texture.id != 0 ? gPics.book.texture.width : kNominalBookWidth;
    const int bookHeight = gPics.book.texture.id != 0 ? gPics.book.texture.height : kNominalBookHeight;
    gBookX = 320 - bookWidth / 2;
    gBookY = 180 - bookHeight / 2;
    PlaceButtons();
    gSel.loaded = 1;
}

void UnloadPartySelectionScreen() {
    if (!gSel.loaded) return;
    // The table is withdrawn before its pictures are freed, so GetPortraitPicture cannot hand out
    // a freed one.
    SetPortraitTable(nullptr, 0);
    FreePortraitPictures(gPics.portraits, gPics.portraitCount);
    gPics.portraitCount = 0;
    for (SpriteImage* s : {&gPics.backdrop, &gPics.book, &gPics.closeBook, &gPics.next, &gPics.prev, &gPics.deleteLeft,
                           &gPics.deleteRight, &gPics.slices}) {
        UnloadPicture(s);
    }
    for (int i = 0; i < kSpreadPlaces; ++i) {
        FreeUiButton(&gButtons.roster[i]);
        FreeUiButton(&gButtons.remove[i]);
    }
    for (UiButton*& b : gButtons.party) FreeUiButton(&b);
    FreeUiButton(&gButtons.closeBook);
    FreeUiButton(&gButtons.prev);
    FreeUiButton(&gButtons.next);
    for (SpriteButton** b : {&gButtons.start, &gButtons.back, &gButtons.confirm, &gButtons.cancel}) FreeSpriteButton(b);
    FreeRoster();
    gSel.loaded = 0;
    gGameScreenAssetsStale = true;
}

bool StepPartySelectionIdle(bool tutorialDone) {
    if (tutorialDone) {
        gSel.idleCount = 0;
        return false;
    }
    // Time counts as idle only on this screen, with no fade running and no dialog open. The result
    // of StepIdleCount is passed straight to the caller.
    const bool idle = gGameState == STATE_PARTY_SELECT && !IsPixelateFadeActive() && !gSel.dialogOpen;
    return StepIdleCount(&gSel.idleCount, idle);
}

void HandlePartySelectionPad() {
    if (gInput.cursor.active || gSel.dialogOpen) return;
    CursorControls in{};
    in.up = FirePadRepeat(gInput.padLatches[GAMEPAD_BUTTON_LEFT_FACE_UP], gInput.padLatches[kPadStickLatchY],
                          IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_FACE_UP), Axis(GAMEPAD_AXIS_LEFT_Y) <= -0.5f);
    // Up and down share one stick latch, so down is not even asked for when up has fired. The
    // stick counts from half its travel, and its Y axis is negative upwards.
    in.down = !in.up && FirePadRepeat(gInput.padLatches[GAMEPAD_BUTTON_LEFT_FACE_DOWN],
                                      gInput.padLatches[kPadStickLatchY],
                                      IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_FACE_DOWN),
                                      Axis(GAMEPAD_AXIS_LEFT_Y) >= 0.5f);
    const bool left = FirePadRepeat(gInput.padLatches[GAMEPAD_BUTTON_LEFT_FACE_LEFT],
                                    gInput.padLatches[kPadStickLatchX],
                                    IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_FACE_LEFT),
                                    Axis(GAMEPAD_AXIS_LEFT_X) < -0.5f);
    const bool right = !left && FirePadRepeat(gInput.padLatches[GAMEPAD_BUTTON_LEFT_FACE_RIGHT],
                                              gInput.padLatches[kPadStickLatchX],
                                              IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_FACE_RIGHT),
                                              Axis(GAMEPAD_AXIS_LEFT_X) > 0.5f);
    in.across = left || right;
    in.nextHeld = IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_1);
    in.nextReleased = IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_1);
    in.prevHeld = IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_TRIGGER_1);
    in.prevReleased = IsGamepadButtonReleased(0, GAMEPAD_BUTTON_LEFT_TRIGGER_1);
    if (gSel.rosterCursor >= 0) {
        in.partyDown = IsPadLeftTriggerRepeat();
        in.partyUp = IsPadRightTriggerRepeat();
    }
    in.choose = IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_UP);
    in.remove = IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_LEFT);
    if (in.remove && gSel.rosterCursor >= 0 && gSel.page >= 2) {
        // Renewed in each frame of the hold, so the latch still has its full 30 frames when the
        // button is let go or the dialog opens.
        gInput.padLatches[GAMEPAD_BUTTON_RIGHT_FACE_LEFT] = kDeleteLatchFrames;
    }
    ApplyCursorControls(in);
}

void HandlePartySelectionKeys() {
    if (gInput.cursor.active || gSel.dialogOpen) return;
    CursorControls in{};
    // The latch limits only the cursor steps. Page keys, choose and delete are read in every
    // frame, because their holds and releases would break if frames were skipped.
    if (gInput.keyboardLatch == 0) {
        const bool up = IsKeyDown(KEY_UP), down = IsKeyDown(KEY_DOWN);
        const bool across = IsKeyDown(KEY_LEFT) || IsKeyDown(KEY_RIGHT);
        const bool tab = IsKeyDown(KEY_TAB);
        const bool shift = IsKeyDown(KEY_LEFT_SHIFT) || IsKeyDown(KEY_RIGHT_SHIFT);
        in.up = up;
        // Up wins over down, and both win over left and right, so one step moves the cursor in one
        // direction only.
        in.down = !up && down;
        in.across = !up && !down && across;
        if (gSel.rosterCursor >= 0) {
            in.partyUp = tab && !shift;
            in.partyDown = tab && shift;
        }
        if (in.up || in.down || in.across || in.partyUp || in.partyDown) gInput.keyboardLatch = kRepeatFrames;
    }
    in.nextHeld = IsKeyDown(KEY_PAGE_DOWN);
    in.nextReleased = IsKeyReleased(KEY_PAGE_DOWN);
    in.prevHeld = IsKeyDown(KEY_PAGE_UP);
    in.prevReleased = IsKeyReleased(KEY_PAGE_UP);
    in.choose = IsKeyDown(KEY_SPACE);
    in.remove = IsKeyDown(KEY_DELETE);
    ApplyCursorControls(in);
}

void OpenDeleteCharacterDialog(int place) {
    if (!gSel.loaded || place < 0 || place >= kSpreadPlaces) return;
    // The place is kept apart from the roster cursor, which in pointer mode need not be on the
    // character whose delete button was clicked.
    gSel.pendingDelete = place;
    gSel.dialogOpen = 1;
    // The Delete key whose hold opened the dialog may still be down. While this flag is clear the
    // confirm button ignores it, so deleting takes a new press.
    gSel.confirmArmed = 0;
    // DrawSpread stops updating this button while the dialog is open. A click left in it would
    // open the dialog again in each frame and keep clearing confirmArmed.
    gButtons.remove[place]->state = BUTTON_NORMAL;
}

void RunDeleteCharacterDialog() {
    const int cx = 320, cy = 180;
    DrawInfoWindowFrame(cx - 80, cy - 55, 160, 50);
    const Font font = GetGameFont(FONT_3X6);
    const int size = GameFontSize(FONT_3X6);
    DrawTextAligned(font, GetText(gLanguage, "areYouSureTXT"), cx, cy - 50, size, 1.0f, kCaptionActive, 1, 0, 0);
    SplitWords(GetText(gLanguage, "sureDelCharTXT"));
    DrawWrappedWords(font, cx - 60, cy - 35, 120, size, 1, kCaptionActive);

    SpriteButton* cancel = gButtons.cancel;
    SpriteButton* confirm = gButtons.confirm;
    cancel->x = cx - 60;
    cancel->y = cy - 13;
    confirm->x = cx + 20;
    confirm->y = cy - 13;
    if (PointerMode()) {
        UpdateSpriteButton(cancel);
        UpdateSpriteButton(confirm);
    }
    if (Gamepad()) {
        DrawPadGlyphFaceRight(cancel->x - 12, cancel->y - 1, cancel->state != BUTTON_NORMAL);
        DrawPadGlyphFaceDown(confirm->x + confirm->width + 2, confirm->y - 1, confirm->state != BUTTON_NORMAL);
    }
    if (IsKeyPressed(KEY_ESCAPE)) gInput.device = INPUT_KEYBOARD;
    if (!gInput.cursor.active) {
        const bool pressed = IsKeyPressed(KEY_DELETE) || IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
        if (pressed) gSel.confirmArmed = 1;
        const bool down = IsKeyDown(KEY_DELETE) || IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
        const bool released = IsKeyReleased(KEY_DELETE) || IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
        if (gSel.confirmArmed) HoldToClick(confirm, down, released);
    }
    if (IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) cancel->state = BUTTON_PRESSED;
    // The pad cancels on release. UpdatePartySelectionScreen made its own release test earlier in
    // the frame, with the dialog still open, so the same release does not also leave the screen.
    const bool padCancel = IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT) && cancel->state == BUTTON_PRESSED;
    DrawSliceCaptionButton(cancel, 255);
    DrawSliceCaptionButton(confirm, 255);

    if (cancel->state == BUTTON_CLICKED || IsKeyPressed(KEY_ESCAPE) || padCancel) {
        // Escape closes the dialog when pressed, but the screen leaves on its release. The flag
        // marks that coming release as already used.
        if (IsKeyPressed(KEY_ESCAPE)) gSel.escapeSwallowed = 1;
        cancel->state = BUTTON_NORMAL;
        gSel.rosterCursor = kNoPlace;
        gSel.dialogOpen = 0;
        gSel.pendingDelete = kNoPlace;
        return;
    }
    if (confirm->state != BUTTON_CLICKED) return;
    confirm->state = BUTTON_NORMAL;
    // Disarmed before the removal is tried, so if it fails the Delete key or pad button must be
    // pressed again.
    gSel.confirmArmed = 0;
    if (gSel.pendingDelete < 0) return;
    const int entry = RosterEntryIndex(gSel.page, gSel.pendingDelete);
    if (entry >= gSel.rosterCount || !RemoveRosterCharacter(entry)) return;  // the box stays open
    // Removal changes the entry numbers, so the whole roster is read again to keep them in step.
    // The page is clamped afterwards, since deleting the only character on the last page leaves
    // one page fewer.
    LoadRoster();
    gSel.page = ClampPage(gSel.page, gSel.pageCount);
    gSel.rosterCursor = kNoPlace;
    gSel.dialogOpen = 0;
    gSel.pendingDelete = kNoPlace;
}

void UpdatePartySelectionScreen() {
    if (!gSel.loaded) LoadPartySelectionScreen();
    if (gInput.cursor.active) UpdateVirtualCursor();
    // Read before the next line clears the flag. In the frame where Escape comes up both are true,
    // and the other order would let the release that belongs to the dialog leave the screen.
    const bool escapeReleased = IsKeyReleased(KEY_ESCAPE) && !gSel.escapeSwallowed;
    if (gSel.escapeSwallowed && !IsKeyDown(KEY_ESCAPE)) gSel.escapeSwallowed = 0;
    if (!gSel.dialogOpen && (escapeReleased || IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT))) {
        LeaveToMainMenu();
        return;
    }
    // The pad starts with the first place chosen, while the keyboard has no cursor until a
    // direction key is pressed.
    if (Gamepad() && !gInput.cursor.active && gSel.rosterCursor < 0 && gSel.rosterCount > 0) gSel.rosterCursor = 0;

    StartFrame();
    if (PointerMode() && !gSel.dialogOpen) {
        for (UiButton* b : gButtons.roster) UpdateUiButton(b);
    } else if (!PointerMode()) {
        // A look left over from the pointer neither dims nor picks in cursor mode.
        for (UiButton* b : gButtons.roster) b->state = BUTTON_NORMAL;
    }
    if (Gamepad()) {
        HandlePartySelectionPad();
    } else if (gInput.device == INPUT_KEYBOARD) {
        HandlePartySelectionKeys();
    }
    // Drawn from back to front: the highlight must follow the portraits it covers, and the spread
    // must come before the page buttons, which also run the dialog.
    DrawBackdropAndBook();
    DrawPartyPortraits();
    DrawPartyHighlight();
    DrawSpread();
    DrawPageButtons();
    if (RunStartAndBack()) return;
    if (PointerMode()) {
        DrawGamePointer();
        // Runs after DrawSpread, so a roster portrait pressed in this frame is already the chosen
        // one.
        UpdatePartyButtons();
    }
    RunCursorChoice();
    if (gSel.startCountdown > 0) {
        DrawLoadingBox();
        // A click sets the counter to 3. That frame draws the box and counts to 2, then is
        // presented; the next counts to 1 and starts the game. The loading box is thus on screen
        // before the slow work begins.
        if (--gSel.startCountdown <= 1) {
            gSel.startCountdown = 0;
            StartNewAdventure();
            return;
        }
    }
    UpdatePixelateFade();
    PresentScreenFrame();
}
