// The load/save dialog and the saved-game slots (stand-ins until the dialog and the saved-game file exist).
#pragma once

#include <cstdint>

inline constexpr int kSaveSlotCount = 12;

// The dialog's open flag.
extern uint8_t gLoadSaveDialogOpen;

// Refreshes the summaries of the 12 slots; called before the dialog opens.
void ScanSaveSlots();
// Runs the open dialog for one frame; mode 0 loads and saves.
void RunLoadSaveDialog(int mode);
// False when the file was not written.
bool SaveGameToSlot(int slot);
// False when nothing was loaded; the running game is then unchanged.
bool LoadGameFromSlot(int slot);
