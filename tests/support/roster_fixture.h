// A roster file for window tests that start a game from the main menu.
#pragma once

// Writes data/chars.zkc below the working folder afresh with six characters "Walker0" to "Walker5" of the
// professions 0 to 5. False when the roster cannot be written or does not count six records.
bool WriteSixCharacterRoster();
// From the main menu: Quick Start (Down, Enter), then at most six frames until the game is in. Fails fatally
// unless the game runs on map 1 with its intro showing (CloseOpeningEvent or SkipIntroAsPlayer finish it).
void QuickStartFromMainMenu();
