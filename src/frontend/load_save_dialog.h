// The load/save dialog and the saved-game slots (the dialog is a stand-in until it exists; SaveGameToSlot
// is in save_container.cpp, LoadGameFromSlot in save_loader.cpp).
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
// Reads slot 0..11 and applies it to the running world; false when the file is missing (nothing changes)
// or refused (only the walk, the status line, the teleport prompt and the event after battle are reset).
// Sets neither the game state nor the status line.
bool LoadGameFromSlot(int slot);
