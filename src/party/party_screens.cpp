// Frame functions of the character screens (placeholders until those screens exist).
#include "party/party_screens.h"

#include "core/stub_screen.h"
#include "party/character_sheet.h"

Character* gSheetMember = nullptr;

void UpdateRaceSelectionScreen() { RunPlaceholderScreen("Race selection"); }
void UpdateClassSelectionScreen() { RunPlaceholderScreen("Class selection"); }
void UpdateCreationSheet() { RunPlaceholderScreen("Creation sheet"); }
void UpdateCharacterSheet() { RunCharacterSheetPlaceholder(); }
void UnloadRaceSelectionScreen() {}
void UnloadClassSelectionScreen() {}
