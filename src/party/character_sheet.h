// The in-game character sheet: opening it and its frame function (stand-ins until the sheet exists).
#pragma once

struct Character;

extern Character* gSheetMember;  // the member whose sheet is open

// Prepares the sheet of gSheetMember; the caller sets the member first and enters STATE_CHARACTER_SHEET.
void OpenCharacterSheet();
// Frame function of the in-game character sheet.
void UpdateCharacterSheet();
// The sheet's placeholder frame: the status line counts down; Escape, Enter or pad button 6 released
// closes it back to the game.
void RunCharacterSheetPlaceholder();
