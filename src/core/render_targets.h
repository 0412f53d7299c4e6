// The render targets every screen draws into, and presenting the finished frame.
#pragma once

#include <cstdint>

#include "raylib.h"

struct RenderTargets {
    RenderTexture2D skyWork{};
    RenderTexture2D sceneWork{};
    RenderTexture2D screen{};
    RenderTexture2D transition{};
    RenderTexture2D viewport1{};
    RenderTexture2D viewport2{};
    Rectangle screenSource{0, 0, 640, -360};
    Rectangle windowDest{0, 0, 1280, 720};
    Rectangle workSource{0, 0, 640, -360};
    Rectangle workDest{0, 0, 640, 360};
    Rectangle viewportSource{0, 0, 420, -261};
    // Where the 2D view places its pictures: kViewRect's corner, (0, 0) around offscreen renders.
    int32_t viewOriginX = 110;
    int32_t viewOriginY = 49;
};

extern RenderTargets gTargets;

// Where the dungeon view sits on the virtual screen.
constexpr Rectangle kViewRect{110, 49, 420, 261};

void CreateRenderTargets();
// Recreates the screen, transition and viewport targets after a window-size change.
void RecreateWindowTargets();
void BeginScreenTarget();
// True between BeginScreenTarget and the end of the screen target.
bool IsScreenTargetBegun();
// Ends the screen target, its pixels kept; BeginScreenTarget carries on drawing over them.
void EndScreenTarget();
// Copies a target of the screen's size over the screen target, colour and alpha byte for byte (a framebuffer
// blit, far cheaper on software GL than drawing it). Call it between BeginScreenTarget and presenting.
void CopyToScreenTarget(const RenderTexture2D& source);
// Ends the screen target and shows it scaled to the whole window.
void PresentScreenFrame();
// Whether the current frame has been presented; cleared by the frame loop.
bool WasFramePresented();
void ClearFramePresented();
