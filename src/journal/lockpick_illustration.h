// The Picking Locks page's 290-frame demonstration of the lock-picking panel: two tiles turned until they
// match their stones, the light changing and the open button pressed. Frame functions are pure.
#pragma once

#include <cstdint>

#include "raylib.h"
#include "ui/message_window_state.h"

inline constexpr int kLockpickDemoLastFrame = 289;
inline constexpr int kLockpickDemoPanelDrop = 10;  // the panel sits this far below the illustration corner
// The stones' symbols: tile 0 needs two turns, tile 1 one.
inline constexpr int kLockpickDemoStone[2] = {2, 1};

// Relative to the panel corner.
Vector2 GetLockpickDemoCursor(int frame);
// The click target shown pressed (0, 1 tiles, 2 the button), or -1.
int GetLockpickDemoPin(int frame);
// Turns of a target landed by the frame (four frames after each click).
int CountLockpickDemoTurns(int target, int frame);
// The light cell: 1 below 55 and from 100 to 124, else 2.
int GetLockpickDemoLight(int frame);
// The pointer's fade: rising over 0..14, 1 until 254, falling to 0 at 275.
float GetLockpickDemoCursorFade(int frame);
bool PointInRect(float px, float py, int x, int y, int w, int h);

// What one step of the clock fires.
struct LockpickDemoTick {
    int32_t clock;     // the new clock
    bool stoneBurst[2];  // the tile matched its stone on this frame
    bool buttonBurst;    // the clock was 188
};
LockpickDemoTick StepLockpickDemo(int32_t clock);

// Width of "lockpick-base.png" x its height + 10; 0 x 0 without it.
void LockpickIllustrationArea(int32_t* width, int32_t* height);
// Advances the clock and fires the bursts on the window.
void TickLockpickDemo(MessageWindow* window);
void DrawLockpickIllustration(MessageWindow* window);
