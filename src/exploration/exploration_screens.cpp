// Frame functions of the exploration screens (placeholders until those screens exist).
#include "exploration/exploration_screens.h"

#include "core/stub_screen.h"

static bool gAssetsLoaded = false;

void RunExplorationScreen() { RunPlaceholderScreen("Exploration"); }
void RunLockPickingScreen() { RunPlaceholderScreen("Lock picking"); }
void RunChestScreen() { RunPlaceholderScreen("Chest"); }
void RunAutomapScreen() { RunPlaceholderScreen("Automap"); }
void RunDocumentScreen() { RunPlaceholderScreen("Document"); }
void LoadGameScreenAssets() { gAssetsLoaded = true; }
bool AreGameScreenAssetsLoaded() { return gAssetsLoaded; }
void MarkGameScreenAssetsStale() { gAssetsLoaded = false; }
