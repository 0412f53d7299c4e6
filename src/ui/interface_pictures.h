// Interface pictures in fixed GFX ids and the shared dialog widgets.
#pragma once

#include <cstdint>

#include "assets/sprite.h"
#include "ui/ui_button.h"

constexpr Color kDialogCaptionColour{124, 96, 63, 255};
constexpr int kBookPageTabCount = 6;
constexpr int kTacticsButtonCount = 6;
// The caption buttons' size when the confirm sheet is missing.
constexpr int kConfirmButtonWidth = 60;
constexpr int kConfirmButtonHeight = 22;

// The buttons of the book-style dialogs and the battle orders panel, created once for the whole run.
struct SharedDialogWidgets {
    UiButton* bookClose;
    UiButton* saveButton;
    UiButton* loadButton;
    UiButton* globeSetButton;
    UiButton* globeTravelButton;
    UiButton* tutorialShowButton;
    UiButton* leftPageTabs[kBookPageTabCount];
    UiButton* rightPageTabs[kBookPageTabCount];
    UiButton* tacticsButtons[kTacticsButtonCount];
};
extern SharedDialogWidgets gDialogWidgets;

// Loads every interface picture from the interface archive into its GFX id and creates the widgets;
// betweenGroups (may be null) runs after the first group of pictures, before the second.
void LoadInterfacePictures(void (*betweenGroups)());
// Releases the resistance icons and the info-window tiles at shutdown.
void FreeInterfacePictures();

// The picture record of an interface id (its texture shared with the registry entry); null for an id
// that is not an interface picture or whose picture of its own did not load.
SpriteImage* GetInterfacePicture(int id);
// The race and class selection's info-button sheet (3 x 2 frames); not in the registry.
SpriteImage* GetInfoButtonSheet();
