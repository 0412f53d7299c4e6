// Run-wide state of the program and its three phases: start-up, one frame, shutdown.
#pragma once

#include <cstdint>

enum GameState : uint8_t {
    STATE_MAIN_MENU = 0,
    STATE_RACE_SELECT = 2,
    STATE_CLASS_SELECT = 3,
    STATE_CREATION_SHEET = 10,
    STATE_PARTY_SELECT = 20,
    STATE_SPLASH = 40,
    STATE_TITLE = 50,
    STATE_IN_GAME = 90,
    STATE_CHARACTER_SHEET = 91,
    STATE_GAME_OVER = 199,
};

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 360;
constexpr int kDefaultWindowScale = 2;

extern uint8_t gGameState;
extern bool gQuitFlag;
extern bool gFirstRunFlag;
extern bool gWindowSizeRequest;
extern bool gFullscreenRequest;
extern int gWindowWidth;
extern int gWindowHeight;
extern bool gPointerSuppressed;

// The one per-frame tooltip request; cleared at the start of every frame.
struct TooltipRequest {
    const char* text;
    int x;
    int y;
};
extern TooltipRequest gTooltipRequest;

// Play time: frames 0..59 and whole seconds, advanced while in game and not paused.
extern int gPlayFrames;
extern int gPlaySeconds;
void AdvancePlayClock();
void ResetPlayClock();

bool StartUpGame();
bool ShouldGameLoopEnd();
void RunOneFrame();
void ShutDownGame();

// Applies the pending window-size and full-screen requests (resize first).
void ApplyWindowRequests();
