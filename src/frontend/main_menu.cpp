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
#include "frontend/frontend_draw.h"
#include "frontend/loading_box.h"
#include "frontend/options_screen.h"
#include "party/party_selection.h"
#include "party/race_selection.h"
#include "party/roster_file.h"
#include "raylib.h"
#include "world/new_game.h"

MainMenuState gMainMenu;

namespace {

constexpr int kGfxMenuBackground = 8;
constexpr int kGfxMenuPanel = 9;
constexpr int kGfxMenuButtons = 10;
constexpr Color kMenuClearColour{245, 245, 245, 255};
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
        TakeBackGfxSprite(gfxId, sprite->texture.id);
        UnloadTexture(sprite->texture);
    }
    *sprite = SpriteImage{};
}

void InstallPicture(int gfxId, const SpriteImage& sprite) {
    if (!HasPicture(sprite)) return;
    SetGfxSprite(gfxId, &sprite);
    // The menu owns these textures; the registry must never load or unload them itself.
    ClearGfxSource(gfxId);
}

bool IsPadInUse() {
    for (int b = 0; b < kPadButtonCount; ++b) {
        if (IsGamepadButtonDown(0, b)) return true;
    }
    return std::fabs(GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_X)) > kPadTakeOver ||
           std::fabs(GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_Y)) > kPadTakeOver;
}

// Runs one step of the focus rules on the six buttons' states.
int StepButtonsFocus(const MenuFocusInput& input) {
    uint8_t states[MENU_BUTTON_COUNT];
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) states[i] = gMainMenu.buttons[i]->state;
    const int chosen = StepMenuFocus(states, input);
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) gMainMenu.buttons[i]->state = states[i];
    return chosen;
}

void LogNotAvailable(const char* what) { TraceLog(LOG_INFO, "MAIN_MENU: %s is not available yet", what); }

void DrawMenuBackdrop() {
    MainMenuState& m = gMainMenu;
    ClearBackground(kMenuClearColour);
    if (HasPicture(m.background)) DrawSpriteFrame(&m.background, 0, 0, WHITE, 0, 0, 0, 0.0f, 1.0f);
    if (HasPicture(m.panel)) DrawSpriteFrame(&m.panel, kMenuPanelX, kMenuPanelY, WHITE, 0, 0, 0, 0.0f, 1.0f);
}

// The backdrop never changes while the menu is loaded: drawn once, then copied, which software GL does for a
// fraction of the cost of drawing the full-screen picture. Called outside the screen target.
void PrepareMenuBackdrop() {
    MainMenuState& m = gMainMenu;
    if (m.backdrop.id == 0 || m.backdropDrawn) return;
    BeginTextureMode(m.backdrop);
    DrawMenuBackdrop();
    EndTextureMode();
    m.backdropDrawn = 1;
}

void DrawMenuButtons() {
    MainMenuState& m = gMainMenu;
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) {
        DrawUiButtonOrFallback(m.buttons[i], kFallbackCaptions[i], FONT_7X12);
    }
}

void RunQuickStartCountdown() {
    MainMenuState& m = gMainMenu;
    if (m.quickStartPending && !IsScreenFadeActive(&gScreenFade)) {
        m.quickStartPending = 0;
        m.loadingBoxCountdown = kMenuLoadingBoxFrames;
    }
    if (m.loadingBoxCountdown < 1) return;
    DrawLoadingBox();
    const int32_t before = m.loadingBoxCountdown--;
    if (before == 2) {
        StartQuickGame();
        m.loadingBoxCountdown = 0;
    }
}

}  // namespace

void LoadMainMenu() {
    MainMenuState& m = gMainMenu;
    UnloadMainMenu();
    m.rosterCount = CountRosterCharacters();
    char archive[kPathSize];
    FormatGuiArchivePath(archive, sizeof archive);
    char sheetName[32];
    std::snprintf(sheetName, sizeof sheetName, "btns_%d.png", static_cast<int>(gLanguage));
    LoadSpriteImageFromArchive(&m.background, SPRITE_SINGLE, archive, "mmenu.png", 0, 0);
    LoadSpriteImageFromArchive(&m.panel, SPRITE_SINGLE, archive, "panel.png", 0, 0);
    LoadSpriteImageFromArchive(&m.buttonSheet, SPRITE_SHEET, archive, sheetName, 0, 0);
    SetSpriteGrid(&m.buttonSheet, 3, 6);

    const bool hasSheet = HasPicture(m.buttonSheet) && m.buttonSheet.frameWidth > 0 && m.buttonSheet.frameHeight > 0;
    const int width = hasSheet ? m.buttonSheet.frameWidth : kMenuButtonFallbackWidth;
    const int height = hasSheet ? m.buttonSheet.frameHeight : kMenuButtonFallbackHeight;
    for (int i = 0; i < MENU_BUTTON_COUNT; ++i) {
        const int8_t first = static_cast<int8_t>(3 * i);
        m.buttons[i] = NewUiButton(kMenuButtonX, kMenuButtonTop + kMenuButtonStep * i, width, height,
                                   hasSheet ? &m.buttonSheet : nullptr, first, static_cast<int8_t>(first + 1),
                                   static_cast<int8_t>(first + 2), nullptr, 0, -1);
    }
    if (!IsMenuButtonEnabled(MENU_CREATE_CHARACTER, m.rosterCount)) m.buttons[MENU_CREATE_CHARACTER]->disabled = 1;

    InstallPicture(kGfxMenuBackground, m.background);
    InstallPicture(kGfxMenuPanel, m.panel);
    InstallPicture(kGfxMenuButtons, m.buttonSheet);
    m.backdrop = LoadRenderTexture(kScreenWidth, kScreenHeight);
    m.backdropDrawn = 0;
    m.loaded = 1;
}

bool IsMainMenuLoaded() { return gMainMenu.loaded != 0; }

void UnloadMainMenu() {
    MainMenuState& m = gMainMenu;
    UnloadPicture(&m.background, kGfxMenuBackground);
    UnloadPicture(&m.panel, kGfxMenuPanel);
    UnloadPicture(&m.buttonSheet, kGfxMenuButtons);
    for (UiButton*& b : m.buttons) FreeUiButton(&b);
    if (m.backdrop.id != 0) UnloadRenderTexture(m.backdrop);
    m.backdrop = RenderTexture2D{};
    m.backdropDrawn = 0;
    m.loaded = 0;
}

void ActivateMainMenuButton(int button, bool byClick) {
    MainMenuState& m = gMainMenu;
    switch (button) {
        case MENU_QUICK_START:
            if (!IsMenuButtonEnabled(MENU_QUICK_START, m.rosterCount)) return;
            StartPixelateFade(FADE_OUT);
            m.quickStartPending = 1;
            break;
        case MENU_PARTY_SELECTION:
            // A click empties the party first; the keyboard and the pad keep it.
            if (byClick) ClearPartyMembers(&gParty);
            LoadPartySelectionScreen();
            StartPixelateFade(FADE_IN);
            gGameState = STATE_PARTY_SELECT;
            break;
        case MENU_CREATE_CHARACTER:
            if (!IsMenuButtonEnabled(MENU_CREATE_CHARACTER, m.rosterCount)) return;
            ResetParty(&gScratchParty);
            LoadRaceSelectionScreen();
            gGameState = STATE_RACE_SELECT;
            break;
        case MENU_LOAD_GAME:
            LogNotAvailable("Loading a saved game");
            break;
        case MENU_OPTIONS:
            m.buttons[MENU_OPTIONS]->state = BUTTON_NORMAL;
            OpenOptionsScreen();
            SetOptionsScreenOpen(true);
            break;
        case MENU_QUIT:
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
        input.down = !input.up && (IsKeyDown(KEY_DOWN) || IsKeyDown(KEY_KP_2));
        if (input.up || input.down) gInput.keyboardLatch = kRepeatFrames;
    }
    input.confirmHeld = IsKeyDown(KEY_ENTER) || IsKeyDown(KEY_KP_ENTER) || IsKeyDown(KEY_SPACE);
    const int chosen = StepButtonsFocus(input);
    if (chosen >= 0) ActivateMainMenuButton(chosen, false);
}

void UpdateMainMenuPadInput() {
    if (gInput.padFamily == PAD_UNKNOWN || gInput.cursor.active) return;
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

void DrawMainMenuBackdrop() {
    MainMenuState& m = gMainMenu;
    if (m.backdropDrawn) {
        CopyToScreenTarget(m.backdrop);
    } else {
        DrawMenuBackdrop();
    }
}

void ResetMainMenuButtons() {
    for (UiButton* b : gMainMenu.buttons) {
        if (b) b->state = BUTTON_NORMAL;
    }
}

void HoverCreateCharacterButton() {
    if (UiButton* b = gMainMenu.buttons[MENU_CREATE_CHARACTER]) b->state = BUTTON_HOVER;
}

void RecountMainMenuRoster() {
    MainMenuState& m = gMainMenu;
    m.rosterCount = CountRosterCharacters();
    if (UiButton* b = m.buttons[MENU_CREATE_CHARACTER]) {
        b->disabled = IsMenuButtonEnabled(MENU_CREATE_CHARACTER, m.rosterCount) ? 0 : 1;
    }
    if (UiButton* b = m.buttons[MENU_QUICK_START]) {
        b->disabled = IsMenuButtonEnabled(MENU_QUICK_START, m.rosterCount) ? 0 : 1;
    }
}

void RunMainMenu() {
    DrawMainMenuFrame();
    PresentScreenFrame();
}

void DrawMainMenuFrame() {
    MainMenuState& m = gMainMenu;
    // The frame loop loads the menu first; a direct call still gets buttons to work with.
    if (!m.loaded) LoadMainMenu();

    if (gFirstRunFlag && !IsOptionsScreenOpen()) {
        gFirstRunFlag = false;
        OpenOptionsScreen();
        SetOptionsScreenOpen(true);
    }
    if (gInput.cursor.active) UpdateVirtualCursor();
    const bool overlayOpen = IsOptionsScreenOpen();
    if (IsPointerLive() && !overlayOpen) {
        for (UiButton* b : m.buttons) UpdateUiButton(b);
    }
    if (!IsMenuButtonEnabled(MENU_QUICK_START, m.rosterCount)) m.buttons[MENU_QUICK_START]->disabled = 1;
    if (!overlayOpen) {
        UpdateMainMenuPadInput();
        UpdateMainMenuKeyInput();
    }
    for (int button : kClickOrder) {
        if (m.buttons[button]->state == BUTTON_CLICKED) ActivateMainMenuButton(button, true);
    }

    PrepareMenuBackdrop();
    BeginScreenTarget();
    DrawMainMenuBackdrop();
    DrawMenuButtons();
    if (IsOptionsScreenOpen()) {
        UpdateOptionsScreen();
        DrawOptionsScreen();
    }

    if (IsScreenFadeActive(&gScreenFade)) UpdateScreenFade(&gScreenFade);
    if (IsPixelateFadeActive()) UpdatePixelateFade();
    if (m.quitPending && !IsScreenFadeActive(&gScreenFade)) {
        gQuitFlag = true;
        // The finished fade draws nothing; the last frame stays black.
        DrawRectangle(0, 0, kScreenWidth, kScreenHeight, BLACK);
    }
    RunQuickStartCountdown();

    DrawTextAligned(GetGameFont(FONT_5X7), kMakerNotice, 2, 349, GameFontSize(FONT_5X7), 1.0f, kMakerNoticeColour, 0, 0, 0);
    if (IsPointerLive()) DrawGamePointer();
}
