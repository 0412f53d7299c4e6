// The program's three phases: start-up, one frame, shutdown.
#pragma once

#include "core/game_state.h"

bool StartUpGame();
bool ShouldGameLoopEnd();
void RunOneFrame();
void ShutDownGame();

// Applies the pending window-size and full-screen requests (resize first).
void ApplyWindowRequests();
