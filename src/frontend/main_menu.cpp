// The main menu: six picture buttons on a panel, with the options panel as an overlay.
#include "frontend/main_menu.h"

#include <cmath>
#include <cstdio>

#include "core/game_state.h"
#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/input.h"
#include "core/paths.h"
#include "core/render_targets.h"
#include "ui/text_draw.h"
#include "core/text_table.h"
#include "ui/transitions.h"
#include "ui/screen_draw.h"
#include "ui/loading_box.h"
#include "frontend/load_save_dialog.h"
#include "frontend/options_screen.h"
#include "party/roster_file.h"
#include "raylib.h"
#include "world/new_game.h"

// Runs the main menu and owns its pictures and buttons through gMainMenu and gFrontBackdrop, which
// LoadMainMenu fills and UnloadMainMenu empties. Each frame applies work left by another screen,
// turns pointer, pad and keyboard input into button states, acts on a chosen button and then draws
// the backdrop, buttons, overlay and fades. Choices from every device end in
// ActivateMainMenuButton. A quick start or a load is not run there but through a short countdown,
// so that the loading box is shown before the slow work begins.
MainMenuState gMainMenu;

namespace {

constexpr int kGfxMenuBackground = 8;
constexpr int kGfxMenuPanel = 9;
constexpr int kGfxMenuButtons = 10;
// Stick travel needed before the pad takes over from another device; smaller readings are treated
// as rest.
constexpr float kPadTakeOver = 0.1f;

// Shown on the stand-in buttons when the button sheet is missing.
constexpr const char* kFallbackCaptions[MENU_BUTTON_COUNT] = {
    "Quick Start", "Party Selection", "Create Character", "Load Game", "Options", "Quit",
};

constexpr const char* kMakerNotice = "Vellomire - The Search for Quendrik  (c) Thornquill Software";

// Mouse clicks act in this order.
constexpr int kClickOrder[MENU_BUTTON_COUNT] = {
    MENU_CREATE_CHARACTER, MENU_PARTY_SELECTION, MENU_QUIT, MENU_OPTIONS, MENU_QUICK_START, MENU_LOAD_GAME,
};

bool HasPicture(const SpriteImage& sprite) { return sprite.texture.id != 0; }

void UnloadPicture(SpriteImage* sprite, int gfxId) {
    // The menu owns the texture; the registry entry that shows it only lets go.
    if (sprite->texture.id != 0) {
        // The registry has to let go before the texture is unloaded, or its entry would still name
        // a texture that no longer exists.
        TakeBackGfxSprite(gfxId, sprite->texture.id);
        UnloadTexture(sprite->texture);
    }
    *sprite = SpriteImage{};
}

void InstallPicture(int gfxId, const SpriteImage& sprite) {
    // A picture that failed to load leaves the registry entry as it was.
    if (!HasPicture(sprite)) return;
    SetGfxSprite(gfxId, &sprite);
    // The menu owns these textures; the registry must never load or unload them itself.
    ClearGfxSource(gfxId);
}

bool IsPadInUse() {
    // Any button counts as use, not only those the menu reads. Of the sticks only the left one is
    // tested, in either direction by its absolute value.
    for (int b = 0; b < kPadButtonCount; ++b) {
        if (IsGamepadButtonDown(0, b)) return true;
    }
    return std::fabs(GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_X)) > kPadTakeOver ||
           std::fabs(GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_Y)) > kPadTakeOver;
}

// Runs one step of the focus rules on the six buttons' states.
int StepButtonsFocus(const MenuFocusInput& input) {
    // The states are copied out and back so that the focus rules work on plain bytes without
    // knowing the widgets. All six buttons must exist, so this needs a loaded menu.
    uint8_t states[MENU_BUTTON_COUNT];
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) states[i] = gMainMenu.buttons[i]->state;
    const int chosen = StepMenuFocus(states, input);
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) gMainMenu.buttons[i]->state = states[i];
    return chosen;
}

void DrawMenuButtons() {
    MainMenuState& m = gMainMenu;
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) {
        DrawUiButtonOrFallback(m.buttons[i], kFallbackCaptions[i], FONT_7X12);
    }
}

void ResetButtons() {
    for (UiButton* b : gMainMenu.buttons) {
        if (b) b->state = BUTTON_NORMAL;
    }
}

void HoverCreateCharacterButton() {
    // The hover state is also the focus, so the keyboard and the pad go on from this button.
    if (UiButton* b = gMainMenu.buttons[MENU_CREATE_CHARACTER]) b->state = BUTTON_HOVER;
}

// Counts the roster again after a character was stored, with what the count enables.
void RecountRoster() {
    MainMenuState& m = gMainMenu;
    // The new count must be stored before the buttons are judged by it. Going from 5 to 6
    // characters enables Quick Start, and reaching kRosterCapacity disables Create Character.
    m.rosterCount = CountRosterCharacters();
    if (UiButton* b = m.buttons[MENU_CREATE_CHARACTER]) {
        b->disabled = IsMenuButtonEnabled(MENU_CREATE_CHARACTER, m.rosterCount) ? 0 : 1;
    }
    if (UiButton* b = m.buttons[MENU_QUICK_START]) {
        b->disabled = IsMenuButtonEnabled(MENU_QUICK_START, m.rosterCount) ? 0 : 1;
    }
}

void RunQuickStartCountdown() {
    MainMenuState& m = gMainMenu;
    // The request waits until the screen fade is idle, then becomes a countdown; both can happen
    // in the same call.
    if (m.quickStartPending && !IsScreenFadeActive(&gScreenFade)) {
        m.quickStartPending = 0;
        m.loadingBoxCountdown = kMenuLoadingBoxFrames;
    }
    if (m.loadingBoxCountdown < 1) return;
    DrawLoadingBox();
    // Starting from 3, the first call draws the box and leaves 2, and the next draws it again and
    // starts the game. The box has therefore been presented once before the start holds up the
    // frame.
    const int32_t before = m.loadingBoxCountdown--;
    if (before == 2) {
        StartQuickGame();
        m.loadingBoxCountdown = 0;
    }
}

// A slot chosen in the dialog: the box, then a fresh world and the load. True when the menu is gone.
bool RunMenuLoadCountdown() {
    if (gLoadCountdown < 1) return false;
    DrawLoadingBox();
    // Same timing as the quick start: the dialog sets 3, the box is drawn on that frame, and the
    // load runs on the next one.
    const int32_t before = gLoadCountdown--;
    if (before != 2) return false;
    // LoadGameFromSlot applies the save to a running world, so one has to be started first.
    StartQuickGame();
    const bool loaded = LoadGameFromSlot(gSelectedSaveSlot);
    // Cleared before the outcome is looked at, so a missing or refused save is not tried again on
    // the next frame.
    gLoadCountdown = 0;
    if (!loaded) return false;
    StartPixelateFade(FADE_IN);
    // This frees the buttons, so the caller has to leave the frame when it gets true.
    UnloadMainMenu();
    gGameState = STATE_IN_GAME;
    return true;
}

}  // namespace

void LoadMainMenu() {
    MainMenuState& m = gMainMenu;
    FrontBackdrop& backdrop = gFrontBackdrop;
    UnloadMainMenu();
    // A full load makes new buttons and counts the roster itself, so requests left by other
    // screens have nothing more to do.
    gMainMenuEntryWork = 0;
    m.rosterCount = CountRosterCharacters();
    char archive[kPathSize];
    FormatGuiArchivePath(archive, sizeof archive);
    char sheetName[32];
    // The captions are part of the pictures, so each language has its own sheet; language 2 loads
    // btns_2.png.
    std::snprintf(sheetName, sizeof sheetName, "btns_%d.png", static_cast<int>(gLanguage));
    LoadSpriteImageFromArchive(&backdrop.background, SPRITE_SINGLE, archive, "mmenu.png", 0, 0);
    LoadSpriteImageFromArchive(&backdrop.panel, SPRITE_SINGLE, archive, "panel.png", 0, 0);
    LoadSpriteImageFromArchive(&m.buttonSheet, SPRITE_SHEET, archive, sheetName, 0, 0);
    // Frame sizes are read just below, so the grid has to be set first. Each row holds the three
    // looks of one button: button 4 uses frames 12, 13 and 14.
    SetSpriteGrid(&m.buttonSheet, 3, 6);

    // A sheet without a usable frame size counts as missing, since its buttons would have no area
    // to point at.
    const bool hasSheet = HasPicture(m.buttonSheet) && m.buttonSheet.frameWidth > 0 && m.buttonSheet.frameHeight > 0;
    const int width = hasSheet ? m.buttonSheet.frameWidth : kMenuButtonFallbackWidth;
    const int height = hasSheet ? m.buttonSheet.frameHeight : kMenuButtonFallbackHeight;
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) {
        const int8_t first = static_cast<int8_t>(3 * i);
        // Tops run from 113 in steps of 36, so the sixth button is at 293. Without a sheet the
        // sprite is null and captions are drawn instead.
        m.buttons[i] = NewUiButton(kMenuButtonX, kMenuButtonTop + kMenuButtonStep * i, width, height,
                                   hasSheet ? &m.buttonSheet : nullptr, first, static_cast<int8_t>(first + 1),
                                   static_cast<int8_t>(first + 2), nullptr, 0, -1);
    }
    // Only Create Character is settled here; Quick Start is checked by DrawMainMenuFrame on every
    // frame.
    if (!IsMenuButtonEnabled(MENU_CREATE_CHARACTER, m.rosterCount)) m.buttons[MENU_CREATE_CHARACTER]->disabled = 1;

    InstallPicture(kGfxMenuBackground, backdrop.background);
    InstallPicture(kGfxMenuPanel, backdrop.panel);
    InstallPicture(kGfxMenuButtons, m.buttonSheet);
    // Needs an open window, as raylib creates the target on the graphics device. The target is
    // new, so drawn is cleared with it.
    backdrop.target = LoadRenderTexture(kScreenWidth, kScreenHeight);
    backdrop.drawn = 0;
    backdrop.loaded = 1;
    m.loaded = 1;
}

void EnterMainMenu() {
    if (!gMainMenu.loaded) return;
    const uint8_t work = gMainMenuEntryWork;
    gMainMenuEntryWork = 0;
    // The reset comes before the hover, or it would wipe the focus just given to Create Character.
    // The recount changes only the disabled flags and could stand anywhere.
    if (work & MENU_ENTRY_RESET_BUTTONS) ResetButtons();
    if (work & MENU_ENTRY_HOVER_CREATE) HoverCreateCharacterButton();
    if (work & MENU_ENTRY_RECOUNT_ROSTER) RecountRoster();
}

bool IsMainMenuLoaded() { return gMainMenu.loaded != 0; }

void UnloadMainMenu() {
    MainMenuState& m = gMainMenu;
    FrontBackdrop& backdrop = gFrontBackdrop;
    UnloadPicture(&backdrop.background, kGfxMenuBackground);
    UnloadPicture(&backdrop.panel, kGfxMenuPanel);
    UnloadPicture(&m.buttonSheet, kGfxMenuButtons);
    for (UiButton*& b : m.buttons) FreeUiButton(&b);
    if (backdrop.target.id != 0) UnloadRenderTexture(backdrop.target);
    // With the id back at 0, a second unload skips the target. LoadMainMenu depends on this
    // because it unloads first, whatever the state.
    backdrop.target = RenderTexture2D{};
    backdrop.drawn = 0;
    backdrop.loaded = 0;
    m.loaded = 0;
}

void ActivateMainMenuButton(int button, bool byClick) {
    MainMenuState& m = gMainMenu;
    switch (button) {
        case MENU_QUICK_START:
            // Checked again here because the keyboard and the pad can focus and confirm a disabled
            // button.
            if (!IsMenuButtonEnabled(MENU_QUICK_START, m.rosterCount)) return;
            StartPixelateFade(FADE_OUT);
            // Only a request: RunQuickStartCountdown picks it up once the screen fade is idle.
            m.quickStartPending = 1;
            break;
        case MENU_PARTY_SELECTION:
            // A click empties the party first; the keyboard and the pad keep it.
            if (byClick) ClearPartyMembers(&gParty);
            StartPixelateFade(FADE_IN);
            gGameState = STATE_PARTY_SELECT;
            break;
        case MENU_CREATE_CHARACTER:
            if (!IsMenuButtonEnabled(MENU_CREATE_CHARACTER, m.rosterCount)) return;
            // Creation starts with an emptied scratch party, and gParty is not touched here.
            ResetParty(&gScratchParty);
            gGameState = STATE_RACE_SELECT;
            break;
        case MENU_LOAD_GAME:
            // The scan comes before the flag so that the dialog's first frame already shows
            // current slots.
            ScanSaveSlots();
            gLoadSaveDialogOpen = 1;
            break;
        case MENU_OPTIONS:
            // The buttons are not updated while the panel is open, so the highlight would
            // otherwise stay on behind it.
            m.buttons[MENU_OPTIONS]->state = BUTTON_NORMAL;
            OpenOptionsScreen();
            SetOptionsScreenOpen(true);
            break;
        case MENU_QUIT:
            // The menu keeps running during the fade; DrawMainMenuFrame raises the quit flag when
            // it ends.
            m.quitPending = 1;
            StartScreenFadeOut(kMenuQuitFadeSpeed);
            break;
        default:
            break;
    }
}

void UpdateMainMenuKeyInput() {
    if (gInput.device != INPUT_KEYBOARD || gInput.cursor.active) return;
    MenuFocusInput input{};
    if (gInput.keyboardLatch == 0) {
        input.up = IsKeyDown(KEY_UP) || IsKeyDown(KEY_KP_8);
        // Up wins when both are held, so a frame never asks for two moves.
        input.down = !input.up && (IsKeyDown(KEY_DOWN) || IsKeyDown(KEY_KP_2));
        if (input.up || input.down) gInput.keyboardLatch = kRepeatFrames;
    }
    // Read outside the latch test, because activation depends on seeing the release, and a blocked
    // frame could miss it.
    input.confirmHeld = IsKeyDown(KEY_ENTER) || IsKeyDown(KEY_KP_ENTER) || IsKeyDown(KEY_SPACE);
    const int chosen = StepButtonsFocus(input);
    if (chosen >= 0) ActivateMainMenuButton(chosen, false);
}

void UpdateMainMenuPadInput() {
    if (gInput.padFamily == PAD_UNKNOWN || gInput.cursor.active) return;
    // The first use of a pad makes it the current device, and the same frame already counts as pad
    // input.
    if (gInput.device != INPUT_GAMEPAD) {
        if (!IsPadInUse()) return;
        gInput.device = INPUT_GAMEPAD;
    }
    MenuFocusInput input{};
    input.up = IsPadNavUpRepeat();
    input.down = !input.up && IsPadNavDownRepeat();
    input.confirmHeld = IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    const int chosen = StepButtonsFocus(input);
    if (chosen >= 0) ActivateMainMenuButton(chosen, false);
}

void RunMainMenu() {
    DrawMainMenuFrame();
    PresentScreenFrame();
}

void DrawMainMenuFrame() {
    MainMenuState& m = gMainMenu;
    // The frame loop loads the menu first; a direct call still gets buttons to work with.
    if (!m.loaded) LoadMainMenu();
    EnterMainMenu();

    // Opens the options once, on the first frame of a first run that has no overlay up; the flag
    // is dropped at once so that closing them is final.
    if (gFirstRunFlag && !IsOptionsScreenOpen() && !gLoadSaveDialogOpen) {
        gFirstRunFlag = false;
        OpenOptionsScreen();
        SetOptionsScreenOpen(true);
    }
    if (gInput.cursor.active) UpdateVirtualCursor();
    // Taken once before the input, so a dialog opened further down does not change how this
    // frame's input is treated.
    const bool overlayOpen = IsOptionsScreenOpen() || gLoadSaveDialogOpen;
    if (IsPointerLive() && !overlayOpen) {
        for (UiButton* b : m.buttons) UpdateUiButton(b);
    }
    // Repeated each frame and only ever disables; enabling is left to RecountRoster.
    if (!IsMenuButtonEnabled(MENU_QUICK_START, m.rosterCount)) m.buttons[MENU_QUICK_START]->disabled = 1;
    if (!overlayOpen) {
        // The pad goes first because it can claim the device, after which the keyboard step
        // returns without acting.
        UpdateMainMenuPadInput();
        UpdateMainMenuKeyInput();
    }
    for (int button : kClickOrder) {
        if (m.buttons[button]->state != BUTTON_CLICKED) continue;
        // A click acts once: while a dialog it opened is up, the buttons are not updated and would stay clicked.
        m.buttons[button]->state = BUTTON_NORMAL;
        ActivateMainMenuButton(button, true);
    }

    // raylib draws into one render target at a time, so the backdrop's own target is dealt with
    // before the screen target is begun.
    PrepareFrontBackdrop();
    BeginScreenTarget();
    DrawFrontBackdrop();
    DrawMenuButtons();
    if (IsOptionsScreenOpen()) {
        UpdateOptionsScreen();
        DrawOptionsScreen();
    } else if (gLoadSaveDialogOpen) {
        // The result can be ignored: in load-only mode the dialog never returns a save request,
        // and a load arrives through gLoadCountdown.
        RunLoadSaveDialog(DIALOG_LOAD_ONLY);
    }

    if (IsScreenFadeActive(&gScreenFade)) UpdateScreenFade(&gScreenFade);
    if (IsPixelateFadeActive()) UpdatePixelateFade();
    if (m.quitPending && !IsScreenFadeActive(&gScreenFade)) {
        gQuitFlag = true;
        // The finished fade draws nothing; the last frame stays black.
        DrawRectangle(0, 0, kScreenWidth, kScreenHeight, BLACK);
    }
    // Comes after the overlay and the fades so that the loading box lies on top of them.
    RunQuickStartCountdown();
    // After a successful load the menu is already unloaded, so nothing more of it may be drawn.
    if (RunMenuLoadCountdown()) return;

    DrawTextAligned(GetGameFont(FONT_5X7), kMakerNotice, 2, 349, GameFontSize(FONT_5X7), 1.0f, kMakerNoticeColour, 0, 0, 0);
    // Drawn last to stay above everything else.
    if (IsPointerLive()) DrawGamePointer();
}
