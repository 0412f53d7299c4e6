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

namespace {

// The list in a small framed box along the bottom of the view.
void DrawGroupListLine() {
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    const float size = static_cast<float>(GameFontSize(FONT_5X7));
    const Vector2 m = MeasureTextEx(font, gBattleGroupList, size, 1.0f);
    const int viewX = static_cast<int>(kViewRect.x);
    const int viewW = static_cast<int>(kViewRect.width);
    const int boxW = static_cast<int>(m.x + m.y + 6);
    const int boxH = static_cast<int>(m.y + 6);
    const int boxX = viewX + viewW / 2 - boxW / 2;
    const int boxY = static_cast<int>(kViewRect.y + kViewRect.height - (8 + m.y) - 1);
    DrawWarnWindowFrame(boxX, boxY, boxW, boxH);
    DrawTextAligned(font, gBattleGroupList, viewX + viewW / 2 + 1, boxY + 4, static_cast<int>(size), 1.0f,
                    kStatusLineColour, 1, 0, 0);
}

}  // namespace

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
    if (gBattleGroupList[0] != '\0') DrawGroupListLine();
    PresentScreenFrame();
}
