// Frame functions of the exploration screens.
#pragma once

#include "exploration/chest_screen.h"
#include "exploration/document_reader.h"
#include "exploration/game_screen_assets.h"

void RunExplorationScreen();
void RunLockPickingScreen();
void RunAutomapScreen();
