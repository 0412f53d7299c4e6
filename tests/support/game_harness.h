// Drives the real game in a window under test: start-up, frames, SDL input and screen read-back.
#pragma once

#include "raylib.h"

// Opens the 1280 x 720 game window and creates the render targets, without the rest of start-up.
void OpenTestWindow();
// Runs the game's real start-up in the current (temporary) working directory.
bool StartUpGameForTest();
// Runs n iterations of the real frame loop.
void RunFrames(int n);
// Runs one frame: the loop's per-frame preamble, then fn, then presents if fn did not.
void RunFrameWith(void (*fn)());

// Input pushed as real SDL events; raylib sees them at the next frame's poll.
void PushKeyDown(int raylibKey);
void PushKeyUp(int raylibKey);
void PushText(const char* utf8);
void PushMouseMove(int windowX, int windowY);
void PushMouseButton(int raylibButton, bool down);
void PushMouseWheel(float dy);
void PushQuit();
// Attaches an SDL virtual game controller with the given name; returns false when SDL refuses.
bool AttachVirtualPad(const char* name);
void DetachVirtualPad();
void SetPadButton(int raylibButton, bool down);
// raylib axis numbering; values -1..1 (triggers 0..1).
void SetPadAxis(int raylibAxis, float value);
// Frames a test waits for an attached pad before it fails.
constexpr int kPadWaitFrames = 120;
// Attaches a virtual pad and sets its triggers to rest (a fresh virtual controller reads them as half
// pressed), then runs at least three frames and at most kPadWaitFrames until raylib sees the pad with both
// triggers released. frame null runs the real frame loop, otherwise RunFrameWith(frame). False when the pad
// never gets there.
bool AttachRestingPad(const char* name = "Virtual Test Pad", void (*frame)() = nullptr);

// The 640 x 360 screen target, upright. The caller unloads the image.
Image ReadScreenTarget();
Color ScreenPixel(int x, int y);
// Any render target, upright. The caller unloads the image.
Image ReadRenderTarget(RenderTexture2D target);
Color RenderTargetPixel(RenderTexture2D target, int x, int y);
bool SameColor(Color a, Color b, int tolerance = 0);
// Pixels of the screen target that are not pure black.
int CountLitPixels();
