// The load/save dialog: stand-ins (saving is in save_container.cpp, loading in save_loader.cpp).
#include "frontend/load_save_dialog.h"

uint8_t gLoadSaveDialogOpen = 0;

void ScanSaveSlots() {}

// Closes at once, so the game never waits on a dialog that is not there.
void RunLoadSaveDialog(int) { gLoadSaveDialogOpen = 0; }
