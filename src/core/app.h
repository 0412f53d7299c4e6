// The program's three phases: start-up, one frame, shutdown.
#pragma once

#include "core/game_state.h"

bool StartUpGame();
bool ShouldGameLoopEnd();
void RunOneFrame();
// One frame of the loop with screen in place of the game state's frame function.
void RunOneFrameWith(void (*screen)());
void ShutDownGame();

// Applies the pending window-size and full-screen requests (resize first).
void ApplyWindowRequests();

// Called after each step of start-up with the step's name; null (the default) calls nothing.
using StartUpStepHook = void (*)(const char* step);
void SetStartUpStepHook(StartUpStepHook hook);
