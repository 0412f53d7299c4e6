// The trade screen (a stand-in: the view and HUD until Escape is released, then back to the menu).
#include "npc/trade_screen.h"

#include "core/render_targets.h"
#include "exploration/exploration_view.h"
#include "exploration/game_hud.h"
#include "npc/npc_encounter_state.h"
#include "raylib.h"
#include "ui/screen_draw.h"

void OpenTrade() {}

void CloseTrade() { ReturnToNpcMenu(); }

void RunTradeScreen() {
    PrepareExplorationView();
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawExplorationView();
    DrawGameHud();
    if (IsKeyReleased(KEY_ESCAPE)) CloseTrade();
    if (IsPointerLive()) DrawGamePointer();
    PresentScreenFrame();
}
