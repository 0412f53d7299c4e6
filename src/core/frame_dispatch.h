// Maps the game state and the in-game screen to their frame functions.
#pragma once

// Replaces a state or screen that has no frame function with one that has.
void NormalizeGameState();
void RunGameStateFrame();
// The current state's screen, then the in-game screen assets.
void UnloadCurrentStateScreen();
