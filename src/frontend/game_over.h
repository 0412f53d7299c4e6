// The game-over screen: the defeat picture, the HUD and a panel with Quit Game and Load Game.
#pragma once

#include "raylib.h"

inline constexpr Color kGameOverCaption{124, 96, 63, 255};
inline constexpr Color kGameOverText{255, 244, 182, 255};

// Loads the picture (chosen by the current map's indoor flag) and creates the two buttons once.
void LoadGameOverScreen();
bool IsGameOverScreenLoaded();
void RunGameOverScreen();
// Frees the picture and the two buttons.
void UnloadGameOverScreen();
