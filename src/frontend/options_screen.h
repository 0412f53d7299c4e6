// The options panel: an overlay over its host screen that edits a private copy of the settings.
#pragma once

#include <cstdint>

#include "assets/sprite.h"
#include "ui/ui_button.h"
#include "frontend/options_rules.h"
#include "raylib.h"

constexpr int kOptionsHoldFrames = 40;
constexpr int kOptionsPanelTop = 9;
// The panel's size when its picture is missing.
constexpr int kOptionsFallbackWidth = 300;
constexpr int kOptionsFallbackHeight = 330;
constexpr int kOptionsArrowWidth = 11;
constexpr int kOptionsArrowHeight = 16;
constexpr int kOptionsCommandWidth = 50;
constexpr int kOptionsCommandHeight = 13;
constexpr int kOptionsCloseFallbackSize = 15;
// Row tops relative to the panel.
constexpr int kOptionRowY[OPTION_ROW_COUNT] = {32, 59, 86, 118, 145, 177, 209, 241, 268};
constexpr Color kOptionsDimmed{255, 209, 119, 125};
constexpr Color kOptionsLabelColour{255, 186, 19, 225};
constexpr Color kOptionsValueColour{255, 186, 19, 255};

struct OptionsPanelState {
    uint8_t open;        // hosts test it
    int8_t focusedRow;   // OptionRow; kept between openings
    OptionValues values;
    uint8_t saveHold;    // frames Enter or pad button 7 has been held, 0..40
    uint8_t cancelHold;  // frames Escape or pad button 6 has been held, 0..40
    SpriteImage panel;
    SpriteImage leftArrows;
    SpriteImage rightArrows;
    SpriteImage icons;
    SpriteImage focusMarker;
    SpriteImage closeSheet;
    SpriteImage commandSheet;
    UiButton* leftArrowButtons[OPTION_ROW_COUNT];
    UiButton* rightArrowButtons[OPTION_ROW_COUNT];
    UiButton* closeButton;
    SpriteButton* saveButton;
    SpriteButton* cancelButton;
};

extern OptionsPanelState gOptionsPanel;

// Where the panel sits this frame: its picture's size, or the stand-in size when it is missing.
struct OptionsLayout {
    int left;  // 320 - width / 2
    int width;
    int height;
};
OptionsLayout GetOptionsLayout();

// Start-up: loads the pictures from the interface archive and creates the 21 buttons.
void LoadOptionsScreen();
// Shutdown: frees the buttons and the pictures.
void UnloadOptionsScreen();
// Called by a host just before it opens the panel: clears the loop's window requests and copies the
// settings into the working values.
void OpenOptionsScreen();
bool IsOptionsScreenOpen();
void SetOptionsScreenOpen(bool open);
// Input for one frame; closes the panel by clearing the open flag.
void UpdateOptionsScreen();
// Positions and draws the panel for one frame into the current target.
void DrawOptionsScreen();
// Writes the working values into the settings and the settings file and asks the main loop for
// the window changes.
void ApplyOptions();
void UpdateOptionsKeyInput();
void UpdateOptionsPadInput();
// A row's text colour: the given colour with the pointer in use or on the focused row, else dimmed.
Color GetOptionRowColour(int row, Color colour);
