// Opening the in-game character sheet (stand-ins until the sheet exists).
#pragma once

// Prepares the sheet of gSheetMember; the caller sets the member first and enters STATE_CHARACTER_SHEET.
void OpenCharacterSheet();
// The sheet's placeholder frame: the status line counts down; Escape, Enter or pad button 6 released
// closes it back to the game.
void RunCharacterSheetPlaceholder();
