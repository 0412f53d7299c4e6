// The load/save dialog and the saved-game slots (the dialog and loading are stand-ins until they exist;
// SaveGameToSlot is in save_container.cpp).
#pragma once

#include <cstdint>

inline constexpr int kSaveSlotCount = 12;

// The dialog's open flag.
extern uint8_t gLoadSaveDialogOpen;

// Refreshes the summaries of the 12 slots; called before the dialog opens.
void ScanSaveSlots();
// Runs the open dialog for one frame; mode 0 loads and saves.
void RunLoadSaveDialog(int mode);
// Writes the whole file of slot 0..11 through a temporary file and a rename; false, with the old file
// kept byte for byte, when it was not written.
bool SaveGameToSlot(int slot);
// False when nothing was loaded; the running game is then unchanged.
bool LoadGameFromSlot(int slot);
