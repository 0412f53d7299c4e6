// The battle screen until its own frame exists: the view, the HUD and the monsters' list; Escape or pad
// button 6 released returns to exploration.
#include "battle/battle_screen.h"

#include "assets/fonts.h"
#include "battle/battle_setup.h"
#include "core/game_state.h"
#include "core/render_targets.h"
#include "exploration/exploration_view.h"
#include "exploration/game_hud.h"
#include "raylib.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "ui/text_draw.h"
#include "ui/window_frames.h"
#include "world/world_state.h"

void RunBattleScreen() {
    if (IsKeyReleased(KEY_ESCAPE) || IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        gWorld.inGameScreen = SCREEN_EXPLORATION;
    }
    PrepareExplorationView();
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawExplorationView();
    DrawGameHud();
    DrawPartyPanel();
    // The list in a small framed box along the bottom of the view.
    if (gBattleGroupList[0] != '\0') {
        DrawViewLineBox(gBattleGroupList, UsableFont(GetGameFont(FONT_5X7)), GameFontSize(FONT_5X7), 1.0f, 4,
                        kStatusLineColour);
    }
    PresentScreenFrame();
}
