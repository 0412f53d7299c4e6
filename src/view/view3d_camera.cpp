// The 3D camera's rest position and aim.
#include "view/view3d_camera.h"

#include <cmath>

#include "core/view_camera.h"
#include "world/world_state.h"

// Keeps the eye and view direction in gViewCamera and turns them into the raylib camera.
// AimViewCamera is the step before each frame: while all four glide and turn steps are zero it
// snaps the eye to the party's cell, so a changed gWorld shows in the next frame; while one is
// running it takes the eye as it stands.
void PlaceCameraAtCell(int32_t x, int32_t y, int32_t facing, bool snap) {
    const Vector3 centre = CellCentre(static_cast<float>(x), static_cast<float>(y));
    ViewCamera& cam = gViewCamera;
    if (facing >= 0 && facing <= 3) {
        cam.dirX = kFacingDirX[facing];
        cam.dirZ = kFacingDirZ[facing];
        cam.eyeX = centre.x - 0.9f * cam.dirX;
        cam.eyeZ = centre.z - 0.9f * cam.dirZ;
    }
    if (!snap) return;
    cam.glideTargetX = cam.eyeX;
    cam.glideTargetZ = cam.eyeZ;
    cam.turnTargetDirX = cam.dirX;
    cam.turnTargetDirZ = cam.dirZ;
    cam.turnStepX = 0.0f;
    cam.turnStepZ = 0.0f;
    cam.glideTargetCellX = gWorld.x;
    cam.glideTargetCellY = gWorld.y;
}

void AimViewCamera(float shakeX, float shakeZ) {
    ViewCamera& cam = gViewCamera;
    if (cam.glideStepX == 0.0f && cam.glideStepZ == 0.0f && cam.turnStepX == 0.0f && cam.turnStepZ == 0.0f) {
        PlaceCameraAtCell(gWorld.x, gWorld.y, gWorld.facing, true);
    }
    // The shake goes into locals, so it never builds up in the stored eye; moving position and
    // target alike keeps the view direction unchanged.
    const float x = cam.eyeX + shakeX;
    const float z = cam.eyeZ + shakeZ;
    cam.camera.position = Vector3{x, cam.eyeHeight, z};
    cam.camera.target = Vector3{x + cam.dirX, cam.eyeHeight, z + cam.dirZ};
    cam.camera.up = Vector3{0.0f, 1.5f, 0.0f};
    UpdateCamera(&cam.camera, CAMERA_CUSTOM);
}

// Example: world (7, -5) gives (7 - 1) * 0.5 = 3 and (-5 + 1) * -0.5 = 2, cell (3, 2).
void SetPartyCellFromWorld(float wx, float wz) {
    gWorld.x = static_cast<int32_t>((wx - 1.0f) * 0.5f);
    gWorld.y = static_cast<int32_t>((wz + 1.0f) * -0.5f);
}

float PointDistance(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}
