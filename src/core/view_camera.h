// The first-person 3D camera record and the two built-in shaders.
#pragma once

#include <cstdint>

#include "raylib.h"

// The smooth-2D slide running in the view; each ends with its move.
enum ViewSlide : int32_t {
    SLIDE_NONE = 0,
    SLIDE_FORWARD = 1,
    SLIDE_TURN_LEFT = 2,
    SLIDE_TURN_RIGHT = 3,
    SLIDE_STRAFE_LEFT = 4,
    SLIDE_STRAFE_RIGHT = 5,
    SLIDE_BACK = 6,
};

// The eye is the glide position, dir the view direction, the glide and turn steps their velocities.
struct ViewCamera {
    Camera3D camera{};
    Shader litShader{};
    Shader cutoutShader{};
    int lightPosLoc = -1;
    int lightRadiusLoc = -1;
    float lightRadius = 18.0f;
    float eyeX = 3.0f;
    float eyeZ = 0.0f;
    float eyeHeight = 0.6f;
    float dirX = 0.0f;
    float dirZ = 0.0f;
    float glideTargetX = 3.0f;  // where a running glide or turn takes the eye; the eye at rest
    float glideTargetZ = 0.0f;
    float glideStepX = 0.0f;    // per-frame eye movement of a glide; both 0 when none runs
    float glideStepZ = 0.0f;
    float turnTargetDirX = 0.0f;
    float turnTargetDirZ = 0.0f;
    float turnStepX = 0.0f;     // per-frame direction change of a turn; both 0 when none runs
    float turnStepZ = 0.0f;
    int32_t glideTargetCellX = 0;  // the party's cell when the running glide ends
    int32_t glideTargetCellY = 0;
    int32_t slideKind = SLIDE_NONE;
    int32_t slideFrame = 0;        // frames of the running slide so far
    int32_t shakeFrames = 0;       // frames of shake left
    int32_t shakeDirection = 0;    // 0 toward the facing, 1 against it, 2 to the left, 3 to the right
    uint8_t targetFacing = 0;      // the facing a running turn ends on
    uint8_t slideRender = 0;       // 1 - the map's indoor flag while the slide pictures render, else 0
    bool is3D = false;
    bool isSmooth2D = false;
};

extern ViewCamera gViewCamera;

// True while no glide and no camera turn runs (all four velocities exactly 0).
inline bool IsViewCameraAtRest(const ViewCamera& cam) {
    return cam.glideStepX == 0.0f && cam.glideStepZ == 0.0f && cam.turnStepX == 0.0f && cam.turnStepZ == 0.0f;
}

void ResetViewCamera();
// Ends every motion where it stands: the slide (kind and frame), the glide and turn steps and the shake.
void StopViewCameraMotion();
void CompileViewShaders();
