// The first-person 3D camera record and the two built-in shaders.
#pragma once

#include "raylib.h"

struct ViewCamera {
    Camera3D camera{};
    Shader litShader{};
    Shader cutoutShader{};
    int lightPosLoc = -1;
    int lightRadiusLoc = -1;
    float lightRadius = 18.0f;
    bool is3D = false;
    bool isSmooth2D = false;
};

extern ViewCamera gViewCamera;

void ResetViewCamera();
void CompileViewShaders();
