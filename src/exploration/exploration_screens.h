// Frame functions of the exploration screens.
#pragma once

void RunExplorationScreen();
void RunLockPickingScreen();
void RunChestScreen();
void RunAutomapScreen();
void RunDocumentScreen();
void LoadGameScreenAssets();
bool AreGameScreenAssetsLoaded();
// The in-game pictures load again before the next in-game frame.
void MarkGameScreenAssetsStale();
