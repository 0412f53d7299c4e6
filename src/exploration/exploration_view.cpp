// The dungeon view of the exploration frame: the part before the screen target and the part inside it.
#include "exploration/exploration_view.h"

#include "core/view_camera.h"
#include "raylib.h"
#include "view/view2d.h"
#include "view/view3d.h"
#include "view/view3d_camera.h"
#include "world/world_state.h"

void PrepareExplorationView() {
    if (!gViewCamera.is3D) return;
    PlaceCameraAtCell(gWorld.x, gWorld.y, gWorld.facing, true);
    AimViewCamera(0.0f, 0.0f);
    RenderDungeonView3D();
}

void DrawExplorationView() {
    if (gViewCamera.is3D) {
        DrawDungeonView3DTargets(WHITE);
    } else {
        DrawDungeonView2D();
    }
}
