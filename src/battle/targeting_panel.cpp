// The targeting panel's stand-in: the parchment centred in the view, closed by Escape or pad button 6.
#include "battle/targeting_panel.h"

#include "assets/sprite.h"
#include "battle/battle_screen_state.h"
#include "battle/monster_sprite_rules.h"
#include "battle/monster_sprites.h"
#include "exploration/exploration_state.h"
#include "raylib.h"

void HandleMonsterTargeting() {
    if (gBattleScreen.targetingMember < 0) return;
    if (IsKeyReleased(KEY_ESCAPE) || IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT)) {
        gBattleScreen.targetingMember = kNoChoice;
        gEscapeLatch = true;
    }
}

void DrawMonsterInfoPanel() {
    if (gBattleScreen.targetingMember < 0) return;
    const SpriteImage* panel = GetTargetingPanelPicture();
    if (!panel) return;
    const int32_t x = kBattleViewX + kBattleViewWidth / 2 - panel->texture.width / 2;
    const int32_t y = kBattleViewY + kBattleViewHeight / 2 - panel->texture.height / 2;
    DrawSpriteFrame(panel, x, y, WHITE, 0, 0, 0, 0.0f, 1.0f);
}
