// The first-person 3D camera record and the two built-in shaders.
#pragma once

#include <cstdint>

#include "raylib.h"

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
    bool is3D = false;
    bool isSmooth2D = false;
};

extern ViewCamera gViewCamera;

void ResetViewCamera();
void CompileViewShaders();
