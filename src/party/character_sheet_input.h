// Keyboard and pad handling of the in-game character sheet.
#pragma once

// The keyboard alone without the virtual pointer; run before the sheet draws.
void HandleCharacterSheetKeys();
// A pad family, no virtual pointer and the pad as the device; run before the sheet draws.
void HandleCharacterSheetPad();
