// The game-over screen.
#pragma once

void LoadGameOverScreen();
bool IsGameOverScreenLoaded();
void RunGameOverScreen();
