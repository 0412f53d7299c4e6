// The class selection screen: the second step of making a character.
#pragma once

struct MessageWindow;
struct UiButton;

void LoadClassSelectionScreen();
void UpdateClassSelectionScreen();
void UnloadClassSelectionScreen();
bool IsClassSelectionLoaded();
int HandleClassSelectionKeys();
int HandleClassSelectionPad();
void OpenClassDescription(int profession);
const MessageWindow& GetClassDescriptionBox();
// Profession button n; null while the screen is not loaded.
const UiButton* GetClassButton(int profession);
