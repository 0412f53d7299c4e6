// The main menu: six picture buttons on a panel, with the options panel as an overlay.
#pragma once

#include <cstdint>

#include "assets/sprite.h"
#include "ui/ui_button.h"
#include "frontend/menu_focus.h"
#include "ui/front_backdrop.h"

// The maker's notice along the bottom of the menu picture.
constexpr Color kMakerNoticeColour{0, 0, 0, 255};
constexpr int kMenuButtonX = 271;
constexpr int kMenuButtonTop = 113;
constexpr int kMenuButtonStep = 36;
// A button's size when the button sheet is missing.
constexpr int kMenuButtonFallbackWidth = 98;
constexpr int kMenuButtonFallbackHeight = 30;
constexpr float kMenuQuitFadeSpeed = 4.0f;
constexpr int32_t kMenuLoadingBoxFrames = 3;

// The background and panel pictures are the front end's backdrop (gFrontBackdrop).
struct MainMenuState {
    SpriteImage buttonSheet;  // "btns_%d.png" by language, 3 columns by 6 rows
    UiButton* buttons[MENU_BUTTON_COUNT];
    int32_t rosterCount;      // taken by LoadMainMenu only
    uint8_t quickStartPending;
    int32_t loadingBoxCountdown;
    uint8_t quitPending;
    uint8_t loaded;           // set by LoadMainMenu, cleared by UnloadMainMenu
};

extern MainMenuState gMainMenu;

// Counts the roster, loads the three pictures and creates the six buttons (freeing any earlier ones).
void LoadMainMenu();
// The menu's work on entry from another screen, as that screen asked for it in gMainMenuEntryWork; the
// request is used up. Nothing while the menu is not loaded: its next load starts afresh.
void EnterMainMenu();
bool IsMainMenuLoaded();
void RunMainMenu();
// One menu frame of input and drawing into the screen target, not yet presented (for overlays).
void DrawMainMenuFrame();
// Unloads the pictures and frees the buttons; the next visit loads them again.
void UnloadMainMenu();
void UpdateMainMenuKeyInput();
void UpdateMainMenuPadInput();
// What a button does when chosen; byClick tells a mouse click from the keyboard or the pad.
void ActivateMainMenuButton(int button, bool byClick);
