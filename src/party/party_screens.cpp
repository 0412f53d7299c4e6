// Frame function of the in-game character sheet (a placeholder until that screen exists).
#include "party/party_screens.h"

#include "core/stub_screen.h"
#include "party/character_sheet.h"

Character* gSheetMember = nullptr;

void UpdateCharacterSheet() { RunCharacterSheetPlaceholder(); }
