// Stand-ins for services being built elsewhere.
#include "world/pending_links.h"

#include "core/view_camera.h"

// 3D camera: eye 0.9 behind the cell centre, looking along the facing.
void PlaceCameraAtCell(int32_t x, int32_t y, int32_t facing, bool) {
    static constexpr float kDirX[4] = {0.0f, 1.0f, 0.0f, -1.0f};
    static constexpr float kDirZ[4] = {-1.0f, 0.0f, 1.0f, 0.0f};
    if (facing < 0 || facing > 3) return;
    Camera3D& camera = gViewCamera.camera;
    camera.position.x = 2.0f * x + 1.0f - 0.9f * kDirX[facing];
    camera.position.z = -1.0f - 2.0f * y - 0.9f * kDirZ[facing];
    camera.target = {camera.position.x + kDirX[facing], camera.position.y, camera.position.z + kDirZ[facing]};
}
