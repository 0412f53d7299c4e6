// The load/save dialog and the saved-game slots: stand-ins that write and read nothing.
#include "frontend/load_save_dialog.h"

uint8_t gLoadSaveDialogOpen = 0;

void ScanSaveSlots() {}

// Closes at once, so the game never waits on a dialog that is not there.
void RunLoadSaveDialog(int) { gLoadSaveDialogOpen = 0; }

bool SaveGameToSlot(int) { return false; }
bool LoadGameFromSlot(int) { return false; }
