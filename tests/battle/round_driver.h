// A stand-in for the result panel in headless battles: applies what an action left in the result records,
// ends the action as the panel does, and asks the sequencer for the next one.
#pragma once

#include "battle/battle_state.h"
#include "battle/monster_death.h"
#include "battle/round_sequencer.h"
#include "content/actor_defs.h"
#include "content/item_defs.h"
#include "party/battle_orders.h"
#include "party/party.h"

namespace round_driver {

inline void KillOrHurtMonster(BattleMonster* m, int32_t damage) {
    if (!m || m->deadFlag) return;
    if (damage == kCriticalKillDamage || damage >= m->hitPoints) ApplyMonsterDeath(m);
    else if (damage > 0) m->hitPoints -= damage;
}

inline void ApplyMonsterResult() {
    const MonsterActionResult& r = gBattleState.monsterResult;
    if (!r.action) return;
    for (int t = 0; t < kMonsterResultTargets && r.targets[t]; ++t) {
        Character* c = r.targets[t];
        if (!IsActionStrikeAtMember(r.action) || r.hit) c->afflictions[AFFLICTION_ASLEEP] = 0;  // struck awake
        if (r.damage[t] <= 0) continue;
        if (r.damage[t] < c->hitPoints) {
            c->hitPoints -= r.damage[t];
        } else {
            c->hitPoints = 0;
            c->deadMarker = 1;
        }
    }
}

// The panel's end of a member action: a counter goes back to Defend & Counter, a used item to the saved
// order (a drunk potion only when it was the last one); a protector's strike is left to the sequencer.
inline void ApplyPartyResult() {
    PartyActionResult& r = gBattleState.partyResult;
    Character* c = r.actor;
    if (!c) return;
    for (int t = 0; t < kPartyResultTargets && r.targets[t]; ++t) KillOrHurtMonster(r.targets[t], r.damage[t]);
    if (r.inserted && gBattleState.queue.protectorStrike[r.queuePosition] == 0) c->battleOrder = ORDER_DEFEND_COUNTER;
    if (r.messageCode != 11) return;
    ItemSlot* slot = FindBackpackSlotByItemId(c->orderArgument);
    if (slot && slot->item && slot->item->category == ITEM_POTION) {
        if (--slot->count <= 0) {
            *slot = ItemSlot{};
            c->battleOrder = c->orderAvailable[ORDER_NORMAL_ATTACK] ? ORDER_NORMAL_ATTACK : ORDER_DEFEND_COUNTER;
            c->targetGroup = 0;
        }
        return;
    }
    c->battleOrder = c->savedOrder;
    c->orderArgument = c->savedArgument;
    c->powerLevel = c->savedPowerLevel;
    c->protectedMember = c->savedProtectedMember;
}

// Carries out one round from a built queue; the number of actions shown, or -1 when the action budget ran
// out before the round ended.
inline int PlayRound(int budget = 1000) {
    gBattleState.phase = PHASE_ROUND;
    RunNextBattleAction();
    int shown = 0;
    while (gBattleState.phase == PHASE_ROUND) {
        if (++shown > budget) return -1;
        if (gBattleState.queue.isMonster[gBattleState.queuePosition]) ApplyMonsterResult();
        else ApplyPartyResult();
        RunNextBattleAction();
    }
    return shown;
}

}  // namespace round_driver
