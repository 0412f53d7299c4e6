// How the party's moves show in the view: smooth-2D slides, the 3D glide and camera turn, and the shake.
#pragma once

#include <cstdint>

#include "core/view_camera.h"
#include "raylib.h"

inline constexpr float kShakeReach = 0.12f;
inline constexpr int32_t kGlideArrivalLatch = 7;

// Counts the shake down and gives this frame's amplitude: 0.5, 0.866, 1.0, 0.866, 0.5, then 0.
float AdvanceViewShake(ViewCamera* cam);
// The camera's world offset (x, z) of a shake: 0.12 x amplitude along the direction as the facing turns it.
Vector2 GetViewShakeOffset(int32_t direction, uint8_t facing, float amplitude);

struct GlideArrival {
    bool arrived = false;
    int32_t cellX = 0;
    int32_t cellY = 0;
};
// One frame of the glide while a glide velocity is not 0; on arrival gives the glide target cell.
GlideArrival AdvanceViewGlide(ViewCamera* cam);
// One frame of the camera turn; sets *facing to the target facing once it is near.
void AdvanceViewTurn(ViewCamera* cam, uint8_t* facing);
// The glide then the turn on the party: an arrival sets its cell, completes a step that changed the cell
// while no turn runs, and holds the keyboard for 7 frames.
void AdvanceCameraMotion();

// Frames a slide of that kind runs: 6 forward, 4 the others.
int32_t GetSlideLength(int32_t kind);
// Where a slide picture drawn at scale s lands on the screen.
Rectangle GetScaledSlideRect(float scale);
// Starts a slide in smooth 2D when none runs and, for steps and strafes, the way is open; false otherwise
// (the caller then moves at once).
bool TryStartViewSlide(int32_t kind);
// A slide's first frame, before the screen target is begun: the two pictures into the view pictures.
void RenderSlidePictures();
// One frame of a running slide onto the screen target: drawn in smooth 2D, the move made at its end.
// False when no slide runs.
bool AdvanceViewSlide();

// The 3D view's hidden wall buttons, drawn and hovered while the camera is at rest.
void DrawSecretButtons3D(int32_t pointerX, int32_t pointerY);
