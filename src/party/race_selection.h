// The race selection screen: the first step of making a character.
#pragma once

struct MessageWindow;

void LoadRaceSelectionScreen();
void UpdateRaceSelectionScreen();
void UnloadRaceSelectionScreen();
bool IsRaceSelectionLoaded();
int HandleRaceSelectionKeys();
int HandleRaceSelectionPad();
void OpenRaceDescription(int race);
void DrawRacePictureInBox(MessageWindow* box);
// The screen's description box, for its state.
const MessageWindow& GetRaceDescriptionBox();
