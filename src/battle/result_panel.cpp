// The result panel's stand-in: applies each action at once and carries on; a victory returns to exploration.
#include "battle/result_panel.h"

#include "assets/fonts.h"
#include "assets/sprite.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/monster_death.h"
#include "battle/round_sequencer.h"
#include "battle/targeting_panel.h"
#include "content/actor_defs.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "party/battle_orders.h"
#include "party/party.h"
#include "raylib.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "ui/text_draw.h"
#include "ui/window_frames.h"
#include "world/world_state.h"

namespace {

constexpr int32_t kPanelX = 173;

void ApplyMonsterResult() {
    const MonsterActionResult& r = gBattleState.monsterResult;
    if (!r.action) return;
    for (int t = 0; t < kMonsterResultTargets && r.targets[t]; ++t) {
        Character* c = r.targets[t];
        if (!IsActionStrikeAtMember(r.action) || r.hit) c->afflictions[AFFLICTION_ASLEEP] = 0;
        if (r.damage[t] <= 0) continue;
        if (r.damage[t] < c->hitPoints) {
            c->hitPoints -= r.damage[t];
        } else {
            c->hitPoints = 0;
            c->deadMarker = 1;
        }
    }
}

void ApplyPartyResult() {
    PartyActionResult& r = gBattleState.partyResult;
    Character* c = r.actor;
    if (!c) return;
    for (int t = 0; t < kPartyResultTargets && r.targets[t]; ++t) {
        BattleMonster* m = r.targets[t];
        if (m->deadFlag) continue;
        if (r.damage[t] == kCriticalKillDamage || r.damage[t] >= m->hitPoints) ApplyMonsterDeath(m);
        else if (r.damage[t] > 0) m->hitPoints -= r.damage[t];
    }
    // A counter goes back to Defend & Counter; a protector's strike is turned back by the sequencer.
    if (r.inserted && gBattleState.queue.protectorStrike[r.queuePosition] == 0) c->battleOrder = ORDER_DEFEND_COUNTER;
}

}  // namespace

void ApplyShownBattleAction() {
    if (gBattleState.queue.isMonster[gBattleState.queuePosition]) ApplyMonsterResult();
    else ApplyPartyResult();
}

void RunActionResultPanel() {
    const int32_t panelY = gExploration.panelBackdropY;
    if (const SpriteImage* parchment = GetGameScreenPicture(GSP_INFO_FIGHT)) {
        DrawSpriteFrame(parchment, kPanelX, panelY, WHITE, 0, 0, 0, 0.0f, 1.0f);
    }
    switch (gBattleState.phase) {
        case PHASE_ROUND:
            ApplyShownBattleAction();
            RunNextBattleAction();
            break;
        case PHASE_VICTORY:
            gWorld.inGameScreen = SCREEN_EXPLORATION;
            break;
        case PHASE_ORDERS:
            RunBattleGroupList();
            break;
        default: break;
    }
}
