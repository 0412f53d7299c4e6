// Frame functions of the exploration screens.
#pragma once

void RunExplorationScreen();
void RunLockPickingScreen();
void RunChestScreen();
void RunAutomapScreen();
void RunDocumentScreen();
void LoadGameScreenAssets();
bool AreGameScreenAssetsLoaded();
