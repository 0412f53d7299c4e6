// The dungeon view of the exploration frame: what runs before the screen target and what draws inside it.
#include "exploration/exploration_view.h"

#include "core/input.h"
#include "core/view_camera.h"
#include "exploration/game_hud.h"
#include "exploration/view_motion.h"
#include "raylib.h"
#include "view/view2d.h"
#include "view/view3d.h"
#include "view/view3d_camera.h"
#include "world/world_state.h"

void PrepareExplorationView() {
    ViewCamera& cam = gViewCamera;
    const float amplitude = AdvanceViewShake(&cam);
    if (cam.is3D) {
        const Vector2 shake = GetViewShakeOffset(cam.shakeDirection, gWorld.facing, amplitude);
        AimViewCamera(shake.x, shake.y);  // an idle camera snaps to the party's cell first
        RenderDungeonView3D();
        return;
    }
    RenderSlidePictures();
}

void DrawExplorationView() {
    if (AdvanceViewSlide()) return;
    ViewCamera& cam = gViewCamera;
    if (!cam.is3D) {
        DrawDungeonView2D();
        return;
    }
    AdvanceCameraMotion();
    DrawDungeonView3DTargets(WHITE);
    if (IsViewCameraAtRest(cam)) DrawSecretButtons3D(GetPointerX(), GetPointerY());
    DrawMapOverlayAnimation();
}
