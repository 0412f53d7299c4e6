// The panel of race or profession buttons that the two first creation screens share: its pictures,
// buttons, info buttons and description box, focus and activation, and its frame.
#pragma once

#include <cstdint>

#include "assets/sprite.h"
#include "raylib.h"
#include "ui/message_window.h"

struct UiButton;

inline constexpr int kSelectionMaxButtons = 12;
inline constexpr int kSelectionPanelX = 237;
inline constexpr int kSelectionPanelY = 91;
// Nominal sizes when "sr-panel.png", "sr-buttons.png" or "infobut.png" is missing.
inline constexpr int kSelectionPanelWidth = 302;
inline constexpr int kSelectionPanelHeight = 257;
inline constexpr int kSelectionButtonWidth = 130;
inline constexpr int kSelectionButtonHeight = 30;
inline constexpr int kInfoButtonSize = 15;
inline constexpr int kSelectionBoxCentreX = 388;
inline constexpr int kSelectionBoxCentreY = 219;
// Button captions: normal, focused or pressed, and disabled; the panel's title.
inline constexpr Color kSelectionCaptionNormal{255, 219, 105, 255};
inline constexpr Color kSelectionCaptionActive{0, 0, 0, 255};
inline constexpr Color kSelectionCaptionDisabled{60, 60, 60, 240};
inline constexpr Color kSelectionTitleColour{255, 209, 119, 255};

// What tells the race screen from the profession screen.
struct SelectionKind {
    int count;
    const char* (*name)(int index);
    const char* titleKey;
    const char* const* descriptions;  // English, one per button
    // Sets the box's illustration before it opens; null: none.
    void (*prepareBox)(MessageWindow* box, int index);
};

struct SelectionPanel {
    SpriteImage panel;
    SpriteImage buttonSheet;
    UiButton* buttons[kSelectionMaxButtons];
    UiButton* info[kSelectionMaxButtons];
    int count;
    MessageWindow box;
    uint8_t loaded;
};

// What a frame of the panel asks its screen to do.
struct SelectionResult {
    int chosen;  // index, or -1
    bool back;
};

// Where button i stands: two columns, rows 33 apart.
int SelectionButtonX(int index);
int SelectionButtonY(int index);

void LoadSelectionPanel(SelectionPanel* panel, const SelectionKind& kind);
void UnloadSelectionPanel(SelectionPanel* panel);
// The focus: the last button in hover or pressed state, -1 none.
int FindSelectionFocus(const SelectionPanel* panel);
// Keyboard and pad focus and activation; the index chosen, or -1.
int HandleSelectionKeys(SelectionPanel* panel);
int HandleSelectionPad(SelectionPanel* panel);
void OpenSelectionDescription(SelectionPanel* panel, const SelectionKind& kind, int index);
// One whole frame: input, drawing and presenting. Runs only while the front end's backdrop is loaded.
SelectionResult RunSelectionFrame(SelectionPanel* panel, const SelectionKind& kind);
