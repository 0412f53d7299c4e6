// The in-game menu over a frozen picture, and leaving a game for the main menu.
#include "exploration/pause_menu.h"

#include <cmath>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "battle/battle_state.h"
#include "battle/battle_monster.h"
#include "content/actor_defs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/text_table.h"
#include "core/view_camera.h"
#include "exploration/auto_walk.h"
#include "exploration/cell_triggers.h"
#include "exploration/document_reader.h"
#include "exploration/event_panel.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "exploration/held_item.h"
#include "exploration/loot_container.h"
#include "exploration/party_movement.h"
#include "frontend/load_save_dialog.h"
#include "frontend/options_screen.h"
#include "journal/tutorial_book.h"
#include "npc/npc_encounter.h"
#include "party/party.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "ui/text_draw.h"
#include "ui/window_frames.h"
#include "view/view2d_front.h"
#include "world/running_event.h"
#include "world/world_state.h"

namespace {

// Draws the in-game menu and carries out the chosen row, and also holds the cleanup done when a
// game is left for the main menu. On a paused frame RunPauseMenu draws the window, places the rows
// and lets one of two input paths, highlight or pointer, set the row states and draw the rows. It
// then reads those states back and acts on the first match. The states live in
// gGameButtons.pauseMenu and the highlighted row in gExploration, so a press can last over several
// frames. CleanUpLeftGame detaches battle monsters from file-loaded definitions before those are
// freed, then clears what the left game had open or running.
constexpr int kWindowX = 230;
constexpr int kWindowY = 124;
constexpr int kWindowWidth = 180;
constexpr int kWindowHeight = 112;
constexpr int kTitleY = 129;
constexpr int kGlyphX = 231;
constexpr int kFallbackRowHeight = 13;
constexpr int kGfxInfoWindowCentre = 15;
// A null key marks a row without a text table entry; RowCaption then takes the caption from
// kHelpText.
constexpr const char* kRowKeys[kPauseMenuButtonCount] = {"pauseBackTXT", "pauseLoadSaveTXT", nullptr,
                                                         "pauseMainMenuTXT", "pauseQuitTXT"};
constexpr const char* kHelpText[2] = {"Help", "Navodila"};

// May be null, so the helpers below test the pointer before they use it.
SpriteButton* Row(int i) { return gGameButtons.pauseMenu[i]; }

int RowY(int i) { return kPauseRowTop + kPauseRowStep * i; }

// The button's own caption wins, then the text table, then the built-in help word, which is
// English for any language other than Slovenian.
const char* RowCaption(int i) {
    const SpriteButton* b = Row(i);
    if (b && b->caption) return b->caption;
    if (kRowKeys[i]) return GetText(gLanguage, kRowKeys[i]);
    return kHelpText[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0];
}

// Runs before the rows are updated or drawn, so both use these positions. The height is left as it
// is; DrawRow replaces a height of 0 or less with 13 for a button without a sprite.
void PlaceRows() {
    for (int i = 0; i < kPauseMenuButtonCount; ++i) {
        if (SpriteButton* b = Row(i)) {
            b->x = kPauseRowX;
            b->y = RowY(i);
            b->width = kPauseRowWidth;
        }
    }
}

void DrawRow(int i) {
    const SpriteButton* b = Row(i);
    if (!b) return;
    if (b->sprite) {
        DrawSpriteButton(b, 255);
    } else {
        DrawFallbackButton(b->x, b->y, b->width, b->height > 0 ? b->height : kFallbackRowHeight, b->state, false,
                           RowCaption(i), FONT_3X6);
    }
}

// A missing button is skipped, so callers may pass a row that has none.
void SetRowState(int i, uint8_t state) {
    if (SpriteButton* b = Row(i)) b->state = state;
}

bool RowClicked(int i) { return Row(i) && Row(i)->state == BUTTON_CLICKED; }

void DrawWindowAndTitle() {
    if (IsGfxLoaded(kGfxInfoWindowCentre)) {
        DrawInfoWindowFrame(kWindowX, kWindowY, kWindowWidth, kWindowHeight);
    } else {
        DrawFallbackPanel(kWindowX, kWindowY, kWindowWidth, kWindowHeight);
    }
    const Font font = UsableFont(GetGameFont(FONT_3X6));
    const int size = GameFontSize(FONT_3X6);
    const char* title = GetText(gLanguage, "pausedTitleTXT");
    const float width = MeasureTextEx(font, title, static_cast<float>(size), 1.0f).x;
    // 320 is the middle of the window (230 + 180 / 2). A title 61 wide gives lround(30.5) = 31 and
    // starts at x 289.
    const int x = 320 - static_cast<int>(std::lround(width / 2.0f));
    DrawTextEx(font, title, Vector2{static_cast<float>(x), static_cast<float>(kTitleY)}, static_cast<float>(size),
               1.0f, kPauseTitleColour);
}

void MoveHighlight(int delta) {
    // Adding the row count first keeps the left side of % from going negative: from row 0 a delta
    // of -1 gives the last row, and from the last row +1 gives row 0.
    gExploration.pauseSelection = (gExploration.pauseSelection + kPauseRowCount + delta) % kPauseRowCount;
}

// Keys or pad with the virtual pointer off: the highlight moves, the activation control clicks on release.
void RunFocusRows(bool pad) {
    if (pad) {
        // Up and down have separate latches for the D-pad but share one for the stick's vertical
        // axis; the stick counts from half deflection.
        int32_t* l = gInput.padLatches;
        const float y = GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_Y);
        if (FirePadRepeat(l[GAMEPAD_BUTTON_LEFT_FACE_DOWN], l[kPadStickLatchY],
                          IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_FACE_DOWN), y >= 0.5f)) {
            MoveHighlight(1);
        } else if (FirePadRepeat(l[GAMEPAD_BUTTON_LEFT_FACE_UP], l[kPadStickLatchY],
                                 IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_FACE_UP), y <= -0.5f)) {
            MoveHighlight(-1);
        }
    } else if (FireLatchRepeat(gInput.keyboardLatch, IsKeyDown(KEY_DOWN))) {
        MoveHighlight(1);
    } else if (FireLatchRepeat(gInput.keyboardLatch, IsKeyDown(KEY_UP))) {
        MoveHighlight(-1);
    }
    // Held is true on each frame the control is down, released only on the frame it comes up; the
    // loop below needs both to tell a press from a click.
    const bool held = pad ? IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN)
                          : IsKeyDown(KEY_ENTER) || IsKeyDown(KEY_KP_ENTER);
    const bool released = pad ? IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN)
                              : IsKeyReleased(KEY_ENTER) || IsKeyReleased(KEY_KP_ENTER);
    for (int i = 0; i < kPauseRowCount; ++i) {
        SpriteButton* b = Row(i);
        if (!b) continue;
        // Rows without the highlight drop back to normal, so moving away with the control held
        // takes the press along: row 1 goes normal, row 2 becomes pressed, and the release clicks
        // row 2.
        if (i != gExploration.pauseSelection) {
            // A release clicks only a row that was already pressed on an earlier frame. If the
            // highlight moves on the very frame of the release, the new row just gets the hover
            // state.
            b->state = BUTTON_NORMAL;
        } else if (released && b->state == BUTTON_PRESSED) {
            b->state = BUTTON_CLICKED;
        } else {
            b->state = held ? BUTTON_PRESSED : BUTTON_HOVER;
        }
        DrawRow(i);
    }
    // Drawn after the rows, so the button picture lies over them; it shows as pressed together
    // with the highlighted row.
    if (pad) {
        const SpriteButton* b = Row(gExploration.pauseSelection);
        DrawPadGlyphFaceDown(kGlyphX, RowY(gExploration.pauseSelection) - 1, b && b->state == BUTTON_PRESSED);
    }
}

void RunPointerRows() {
    for (int i = 0; i < kPauseRowCount; ++i) {
        if (SpriteButton* b = Row(i)) {
            // Updated before it is drawn, so the picture shows this frame's state.
            UpdateSpriteButton(b);
            DrawRow(i);
        }
    }
}

// Clears the row states along with the pause flag, so a click that closed the menu is not still
// stored in its row afterwards.
void Resume() {
    for (int i = 0; i < kPauseRowCount; ++i) SetRowState(i, BUTTON_NORMAL);
    gPauseFlag = false;
}

}  // namespace

void OpenPauseMenu() {
    gPauseFlag = true;
    gExploration.pauseSelection = 0;
    // While this is set RunViewPointer draws no pointer, which keeps the pointer out of the
    // picture held behind the menu.
    gExploration.capturePending = 1;
    gEscapeLatch = true;
}

void RunPauseMenu() {
    DrawWindowAndTitle();
    PlaceRows();
    // An active virtual pointer takes even a keyboard or pad player to the pointer rows.
    const bool focusMode = (gInput.device == INPUT_KEYBOARD || gInput.device == INPUT_GAMEPAD) && !gInput.cursor.active;
    if (focusMode) {
        RunFocusRows(gInput.device == INPUT_GAMEPAD);
    } else {
        RunPointerRows();
    }
    // The cancel controls are tested first, so a cancel on the same frame as a click on another
    // row only resumes; Resume then wipes that click.
    if (IsKeyReleased(KEY_ESCAPE) || IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT) ||
        IsGamepadButtonReleased(0, GAMEPAD_BUTTON_MIDDLE_RIGHT) || RowClicked(PAUSE_BACK_TO_GAME)) {
        Resume();
    } else if (RowClicked(PAUSE_HELP)) {
        // The pause ends before the book opens, so the book does not open with the menu still up.
        Resume();
        OpenTutorialBook(false);
    } else if (RowClicked(PAUSE_LOAD_SAVE)) {
        Resume();
        // The slots are scanned before the dialog is marked open.
        ScanSaveSlots();
        gLoadSaveDialogOpen = 1;
    } else if (RowClicked(PAUSE_MAIN_MENU)) {
        // Only this row needs a reset by hand. CleanUpLeftGame ends the pause itself but leaves
        // the game state alone, so the switch to the main menu is made here.
        SetRowState(PAUSE_MAIN_MENU, BUTTON_NORMAL);
        CleanUpLeftGame();
        gGameState = STATE_MAIN_MENU;
    } else if (RowClicked(PAUSE_QUIT)) {
        // The pause flag stays set; this branch only asks for the program to end.
        SetRowState(PAUSE_QUIT, BUTTON_NORMAL);
        gQuitFlag = true;
    }
}

// Order matters at both ends: monsters let go of their definitions before the free, and the single
// fields are cleared before the general exploration reset. It does not change gGameState, which
// stays with the caller.
void CleanUpLeftGame() {
    // No battle slot may keep a definition that is about to be freed.
    for (BattleMonster& monster : gBattleMonsters) {
        // Definitions not loaded from a file are not touched by this loop, so monsters using them
        // keep their pointer.
        if (monster.definition && monster.definition->loadedFromFile) monster.definition = nullptr;
    }
    FreeLoadedActorDefs();

    // These pointers and flags refer to things of the left game; one kept here would let the next
    // game go on with a container, document, talk or event it never opened.
    gOpenContainer = nullptr;
    gLootContainer.loot = 0;
    gDocumentReader.open = nullptr;
    ResetHeldItem();
    gCurrentNpc = nullptr;
    gRunningEvent = nullptr;
    gBattleState.eventAfterBattle = 0;
    gNpcCheckRequested = 0;
    ResetEventPanel();
    gActiveSecretButton = nullptr;  // the next game's button table is another
    gSecretButtonCountdown = kSecretButtonFrames;
    gTalkKeywordCount = 0;
    gPauseFlag = false;
    gLoadSaveDialogOpen = 0;
    SetOptionsScreenOpen(false);
    gActionWheelOpen = false;
    CancelAutoWalk();
    ClearAutoWalkResume();
    gParty.resting = 0;
    ExplorationState& s = gExploration;
    // FindViewHoverTarget looks this chest up again from the party's cell on its next search.
    s.cellChest = nullptr;
    s.searchRunning = 0;
    s.teleportPromptOpen = 0;
    s.useItemPopupOpen = 0;
    s.itemMemberChoice = 0;
    s.castPopupOpen = 0;
    s.frontUseChoice = 0;
    s.partyWheelOpen = 0;
    s.resumePromptOpen = 0;
    s.resumeOffer = 0;
    s.portraitArmed = 0;
    // Nothing of the left game may go on in the next one: no move half done, no message, no popup state.
    ResetExplorationState();
    StopViewCameraMotion();
    // Assigning a fresh value drops a message still showing, with all its fields.
    gStatusToast = StatusToast{};

    gChestScreenStart = 1;
    // Keeps the screen the left game was on from carrying over.
    gWorld.inGameScreen = SCREEN_EXPLORATION;
}
