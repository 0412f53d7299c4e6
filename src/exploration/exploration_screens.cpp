// Frame functions of the exploration screens (placeholders until those screens exist).
#include "exploration/exploration_screens.h"

#include "core/render_targets.h"
#include "core/stub_screen.h"
#include "core/view_camera.h"
#include "exploration/game_hud.h"
#include "frontend/frontend_draw.h"
#include "ui/transitions.h"
#include "view/view2d.h"
#include "view/view3d.h"
#include "view/view3d_camera.h"

// Shows the view of the party's place in 2D or 3D with the HUD, until the exploration screen exists.
void RunExplorationScreen() {
    if (gViewCamera.is3D) {
        AimViewCamera(0.0f, 0.0f);
        RenderDungeonView3D();
        BeginScreenTarget();
        DrawDungeonView3DTargets(WHITE);
    } else {
        BeginScreenTarget();
        ClearBackground(BLACK);
        DrawDungeonView2D();
    }
    DrawGameHud();
    DrawPartyPanel();
    DrawRequestedTooltip();
    if (IsPointerLive()) DrawGamePointer();
    if (IsPixelateFadeActive()) UpdatePixelateFade();
    PresentScreenFrame();
}
void RunLockPickingScreen() { RunPlaceholderScreen("Lock picking"); }
void RunChestScreen() { RunPlaceholderScreen("Chest"); }
void RunAutomapScreen() { RunPlaceholderScreen("Automap"); }
void RunDocumentScreen() { RunPlaceholderScreen("Document"); }
