// A roster file for window tests that start a game from the main menu.
#pragma once

// Writes data/chars.zkc below the working folder afresh with six characters "Walker0" to "Walker5" of the
// professions 0 to 5. False when the roster cannot be written or does not count six records.
bool WriteSixCharacterRoster();
