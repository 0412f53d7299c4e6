// The frozen copy of the last drawn screen that the tutorial window, the tutorial book, the log window and
// the pause menu draw over.
#pragma once

#include "raylib.h"

// Copies the screen target, upright, into the backdrop, creating it on first use. Call it outside any
// texture mode.
void CaptureOverlayBackdrop();
// Draws the backdrop over the whole virtual screen (nothing before the first capture).
void DrawOverlayBackdrop();
bool IsOverlayBackdropMade();
const RenderTexture2D& GetOverlayBackdrop();
