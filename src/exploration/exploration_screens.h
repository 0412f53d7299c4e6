// Frame functions of the exploration screens.
#pragma once

#include "exploration/game_screen_assets.h"

void RunExplorationScreen();
void RunLockPickingScreen();
void RunChestScreen();
void RunAutomapScreen();
void RunDocumentScreen();
