// Frame functions of the character screens.
#pragma once

struct Character;

extern Character* gSheetMember;  // the member whose sheet is open

void UpdateRaceSelectionScreen();
void UpdateClassSelectionScreen();
void UpdateCreationSheet();
void UpdateCharacterSheet();
void UnloadRaceSelectionScreen();
void UnloadClassSelectionScreen();
