// The creation sheet by keyboard and pad: focus areas, skill rows, the item focus and its holds, the Done
// hold and the spellbook commands. Neither handler draws.
#pragma once

// Runs while the keyboard is the active device; with the virtual pointer in use only the book commands.
void HandleCreationSheetKeys();
// Runs while the pad is the active device and the virtual pointer is not in use; nothing without a pad family.
void HandleCreationSheetPad();
