// Frame function of the in-game character sheet.
#pragma once

struct Character;

extern Character* gSheetMember;  // the member whose sheet is open

void UpdateCharacterSheet();
