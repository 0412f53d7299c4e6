// Monster walk, animations and drawing; the battle effect; the target markers.
#include "battle/monster_sprites.h"

#include "assets/anim_player.h"
#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "battle/battle_screen_state.h"
#include "battle/battle_state.h"
#include "battle/monster_sprite_rules.h"
#include "content/actor_defs.h"
#include "core/settings.h"
#include "exploration/game_screen_assets.h"
#include "raylib.h"

namespace {

// Moves, animates and draws the battle's monsters together with the running effect.
// AnimateMonsterApproach advances the walk and the idle, hit and attack players;
// DrawBattleMonsters then paints from the second row to the front and fits the effect between the
// steps. Drawing also advances the effect and the death animations, so an additional draw call in
// a frame would speed them up.
constexpr float kSecondRowScale = 0.75f;
constexpr int32_t kDeathOffsetDefault = 16;
constexpr char kTargetingPanelName[] = "gfx-scroll-battle.png";
constexpr int kTargetingPanelGfx = 123;

bool IdleShows(const BattleMonster& m) {
    return m.idleAnimAvailable && m.actionPlaying == 0 && (!m.hitAnimAvailable || !m.hitAnim.running);
}

// The player belongs to the actor definition, so monsters that point to the same definition share
// its state.
GfxAnimPlayer* ChosenAttackPlayer(BattleMonster& m) {
    if (!m.definition || m.chosenAttack >= kActorActionSlots) return nullptr;
    ActorAction* action = m.definition->actions[m.chosenAttack];
    return action && action->hasAnim ? &action->player : nullptr;
}

// The player whose picture stands for a living monster this frame; null when none.
const GfxAnimPlayer* FrameSource(BattleMonster& m) {
    // A running hit takes precedence over an attack, matching the order in AnimateMonsterApproach,
    // so the picture shown is the one being advanced.
    if (IdleShows(m)) return &m.idleAnim;
    if (m.hitAnimAvailable && m.hitAnim.running) return &m.hitAnim;
    if (m.actionPlaying == 1) return ChosenAttackPlayer(m);
    return nullptr;
}

void DrawPlayerPicture(const GfxAnimPlayer& p, int32_t x, int32_t y, bool frontRow) {
    if (!p.currentSprite) return;
    // The second row uses the fixed scale in place of the one the animation supplies.
    const float scale = frontRow ? p.currentScale : kSecondRowScale;
    DrawSpriteFrame(p.currentSprite, x, y, WHITE, p.currentSheetCell, 0, 0, p.currentRotation, scale);
}

bool IsFastHeld() { return IsKeyDown(KEY_SPACE) || IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_1); }

// Draws the running effect; false once it has ended (nothing more is drawn this frame).
bool DrawBattleEffect() {
    SpriteAnimPlayer* sprite = gBattleEffectSprite && gBattleEffectSprite->running ? gBattleEffectSprite : nullptr;
    GfxAnimPlayer* gfx = !sprite && gBattleEffectGfx && gBattleEffectGfx->running ? gBattleEffectGfx : nullptr;
    // The sprite effect wins when both run; the other is stopped and dropped so that it does not
    // appear once the sprite effect ends.
    if (sprite && gBattleEffectGfx && gBattleEffectGfx->running) {
        gBattleEffectGfx->running = 0;
        gBattleEffectGfx->counter = 0;
        gBattleEffectGfx = nullptr;
    }
    const int updates = GetBattleEffectUpdates(IsFastHeld(), gSettings.battleSpeed);
    const bool mirrored = gBattleEffectMirror != 0;
    if (sprite) {
        // Running is tested before each update, so a fast setting does not advance an effect that
        // has already ended.
        for (int i = 0; i < updates && sprite->running; ++i) UpdateSpriteAnimPlayer(sprite);
        DrawSpriteAnimPlayer(sprite, kBattleViewX, kBattleViewY, 1.0f, kAnchorTopLeft, mirrored);
        return sprite->running != 0;
    }
    if (gfx) {
        for (int i = 0; i < updates && gfx->running; ++i) UpdateGfxAnimPlayer(gfx);
        DrawGfxAnimPlayer(gfx, kBattleViewX, kBattleViewY, 1.0f, kAnchorTopLeft, mirrored);
        return gfx->running != 0;
    }
    return false;
}

// Asks for the sprite effect first, as DrawBattleEffect does, so the layer belongs to the effect
// that will be drawn.
int RunningEffectLayer() {
    if (gBattleEffectSprite && gBattleEffectSprite->running) return gBattleEffectSprite->currentMarker;
    if (gBattleEffectGfx && gBattleEffectGfx->running) return gBattleEffectGfx->currentMarker;
    return -1;
}

}  // namespace

// The registry names the parchment "battle_parchment": it is looked up by its id, not its file name.
const SpriteImage* GetTargetingPanelPicture() { return GetLoadedGfxSprite(kTargetingPanelGfx); }

void AnimateMonsterApproach() {
    for (BattleMonster& m : gBattleMonsters) {
        if (!IsMonsterPresent(&m)) continue;
        m.xNow = StepMonsterApproach(m.xNow, m.targetX);
        if (IdleShows(m)) {
            // An idle animation that has run out is started again, which makes it loop.
            if (!m.idleAnim.running) StartGfxAnimPlayer(&m.idleAnim, nullptr);
            UpdateGfxAnimPlayer(&m.idleAnim);
        } else if (m.hitAnimAvailable && m.hitAnim.running) {
            // While a hit plays, the attack player is not advanced and resumes afterwards.
            UpdateGfxAnimPlayer(&m.hitAnim);
        } else if (GfxAnimPlayer* attack = ChosenAttackPlayer(m); attack && attack->running) {
            UpdateGfxAnimPlayer(attack);
            // Releases the monster to its idle animation; IdleShows stays false while this flag is
            // set.
            if (!attack->running) m.actionPlaying = 0;
        }
    }
}

void DrawBattleMonsters() {
    // Goes false when the effect ends during this pass, and no effect is then looked up for the
    // remaining steps.
    bool effectLive = true;
    for (int step = 0; step < 10; ++step) {
        const int layer = effectLive ? RunningEffectLayer() : -1;
        if (layer >= 0 && IsEffectDrawnBeforeStep(layer, step)) effectLive = DrawBattleEffect();
        BattleMonster& m = gBattleMonsters[kMonsterDrawOrder[step]];
        if (!m.definition) continue;
        const bool front = kMonsterDrawOrder[step] < kMonsterGroupSize;
        const int32_t x = kBattleViewX + m.xNow;
        const int32_t y = kBattleViewY + m.y;
        if (m.deadFlag == 0) {
            if (const GfxAnimPlayer* p = FrameSource(m)) DrawPlayerPicture(*p, x, y, front);
            continue;
        }
        // Only a dying monster (1) is drawn here; once marked 2 it stays off the screen.
        if (!m.deathAnimAvailable || !m.deathAnim.running || m.statusStrengths[kMonsterStatusDeath] != 1) continue;
        int32_t dx = kDeathOffsetDefault;
        int32_t dy = kDeathOffsetDefault;
        if (const SpriteImage* idle = m.idleAnim.currentSprite) {
            const int32_t w = idle->frameWidth > 0 ? idle->frameWidth : idle->texture.width;
            const int32_t h = idle->frameHeight > 0 ? idle->frameHeight : idle->texture.height;
            // Centres the death picture on the idle frame, taking 16 as half its size: a 128 by 96
            // frame gives offsets 48 and 32. Without an idle picture both stay at 16.
            dx = w / 2 - 16;
            dy = h / 2 - 16;
        }
        DrawPlayerPicture(m.deathAnim, x + dx, y + dy, front);
        // Advanced after drawing, so the current picture is shown before the animation moves on or
        // ends.
        UpdateGfxAnimPlayer(&m.deathAnim);
        if (!m.deathAnim.running) m.statusStrengths[kMonsterStatusDeath] = 2;
    }
}

void LayOutMonsterSprites() {
    const SpriteImage* panel = GetTargetingPanelPicture();
    // Without a loaded panel the nominal size of the file stands in, so the markers can still be
    // placed.
    LayOutMonsterMarkers(panel ? panel->texture.width : NominalPictureWidth(kTargetingPanelName),
                         panel ? panel->texture.height : NominalPictureHeight(kTargetingPanelName));
}

void ResetMonsterSprites() {
    gBattleScreen.rightLatch = 0;
    // Clearing is needed as well as the layout, because only clearing puts the alphas back to
    // their resting value.
    ClearMonsterMarkers();
    LayOutMonsterSprites();
}
