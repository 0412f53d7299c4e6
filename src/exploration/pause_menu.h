// The in-game menu over a frozen picture, and leaving a game for the main menu.
#pragma once

#include <cstdint>

#include "raylib.h"

inline constexpr int kPauseRowX = 248;
inline constexpr int kPauseRowWidth = 144;
inline constexpr int kPauseRowTop = 146;
inline constexpr int kPauseRowStep = 17;
inline constexpr Color kPauseTitleColour{255, 244, 182, 255};

// Marks the menu open from the next frame, on row 0, with the picture of this frame to be kept.
void OpenPauseMenu();
// One paused frame of the menu, into the screen target the caller has begun.
void RunPauseMenu();
// Frees the heap monster definitions and resets the exploration layer for the next game.
void CleanUpLeftGame();
