// Start-up, the frame loop and shutdown.
#include "core/app.h"

#include "raylib.h"

bool StartUpGame() {
    InitWindow(1280, 720, "Vellomire - The Search for Quendrik");
    if (!IsWindowReady()) return false;
    SetTargetFPS(60);
    return true;
}

bool ShouldGameLoopEnd() { return WindowShouldClose(); }

void RunOneFrame() {
    BeginDrawing();
    ClearBackground(BLACK);
    EndDrawing();
}

void ShutDownGame() {}
