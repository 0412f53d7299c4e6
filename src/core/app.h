// Run-wide state of the program and its three phases: start-up, one frame, shutdown.
#pragma once

#include <cstdint>

bool StartUpGame();
bool ShouldGameLoopEnd();
void RunOneFrame();
void ShutDownGame();
