// Initiative, the round sequencer and the round end.
#include "battle/round_sequencer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "audio/sound.h"
#include "battle/battle_state.h"
#include "battle/combat_rules.h"
#include "battle/member_actions.h"
#include "battle/monster_actions.h"
#include "battle/monster_death.h"
#include "content/actor_defs.h"
#include "core/random_rolls.h"
#include "core/settings.h"
#include "party/battle_orders.h"
#include "party/party.h"
#include "party/passing_time.h"

namespace {

constexpr int32_t kWalkOffDistance = 300;
constexpr int32_t kWalkOffSplitX = 211;
constexpr int kSpeedOfSnakeDefault = 0;
constexpr char kReorganizeText[] = "The monsters reorganize their ranks!";

// Vitality bands of the wake-up roll: rand() % 7 below the number wakes.
int WakeChance(int vitality) {
    if (vitality > 19) return 6;
    if (vitality >= 16) return 5;
    if (vitality >= 11) return 4;
    return 3;
}

bool IsMemberUnfit(const Character* c) {
    return !c || c->deadMarker != 0 || c->afflictions[AFFLICTION_ASLEEP] != 0 ||
           c->afflictions[AFFLICTION_PARALYZED] != 0;
}

bool IsMonsterExcluded(const BattleMonster& m) {
    return !m.definition || m.deadFlag != 0 || m.statusStrengths[AFFLICTION_ASLEEP] != 0 ||
           m.statusStrengths[AFFLICTION_PARALYZED] != 0;
}

// Ordering and the action count both use this byte, so an actor's place in the queue and its
// number of actions rest on the same value.
uint8_t MemberSpeedByte(const Character* c) { return static_cast<uint8_t>(GetMemberSpeed(c)); }

void ClearEntry(InitiativeQueue& q, int i) {
    // An empty slot counts as done, which is how FindOpenEntry passes over the unused tail of the
    // queue.
    q.done[i] = 1;
    q.isMonster[i] = 0;
    q.actor[i] = 0;
    q.actions[i] = 0;
    q.actionsTaken[i] = 0;
    q.inserted[i] = 0;
    q.target[i] = nullptr;
    q.protectorStrike[i] = 0;
}

bool AnyMonsterPresent() {
    for (const BattleMonster& m : gBattleMonsters) {
        if (IsMonsterPresent(&m)) return true;
    }
    return false;
}

bool IsGroupPresent(int group) { return CountPresentMonsters(group) > 0; }

// Step 1: a protector's strike that has run gives its member Fortify back.
void RestoreProtectorOrders() {
    InitiativeQueue& q = gBattleState.queue;
    for (int i = 0; i < kInitiativeCapacity; ++i) {
        // The entry is marked done before its action is carried out, so the order is restored on
        // the pass after the strike and not during it.
        if (q.protectorStrike[i] == 0 || q.done[i] == 0) continue;
        if (q.isMonster[i] == 0 && q.actor[i] < kPartySize) {
            Character* c = gParty.members[q.actor[i]];
            // Only an order that is still Normal Attack is turned back; one changed to something
            // else in the meantime is kept.
            if (c && c->battleOrder == ORDER_NORMAL_ATTACK) c->battleOrder = ORDER_FORTIFY;
        }
        q.protectorStrike[i] = 0;
    }
}

// Scans from the front each time, so an entry with actions left is found again and normally spends
// them all before the next entry gets its turn. Returns -1 when the round has no open entry.
int FindOpenEntry() {
    for (int i = 0; i < kInitiativeCapacity; ++i) {
        if (gBattleState.queue.done[i] == 0) return i;
    }
    return -1;
}

// Checked when the entry comes up, not when the queue is built, because an actor may have died,
// fallen asleep or been paralyzed since then.
bool CanEntryAct(int i) {
    const InitiativeQueue& q = gBattleState.queue;
    if (q.isMonster[i]) return q.actor[i] < kBattleMonsterCount && IsMonsterAbleToAct(&gBattleMonsters[q.actor[i]]);
    return q.actor[i] < kPartySize && !IsMemberUnfit(gParty.members[q.actor[i]]);
}

// The round number goes up last, so item regeneration still sees the number of the round that is
// ending.
void TickRoundEnd() {
    ApplyMonsterDamageOverTime();
    TickAfflictions(false);
    TickPartyEffects(false);
    ApplyItemRegeneration(false, gBattleState.round);
    TickTimedModifiers(false);
    ++gBattleState.round;
}

void PlayBattleCryOfFirstMonster() {
    if (!gSettings.effectsOn) return;
    for (const BattleMonster& m : gBattleMonsters) {
        if (!IsMonsterPresent(&m)) continue;
        if (m.definition->battleCrySoundId > 0) {
            if (SoundSlot* slot = FindSoundSlot(m.definition->battleCrySoundId)) PlaySoundSlot(slot, false);
        }
        // Leaves after the first present monster even when it has no cry; later monsters are not
        // tried.
        return;
    }
}

void StopMonsterAnimations() {
    for (BattleMonster& m : gBattleMonsters) {
        if (!m.definition) continue;
        m.actionPlaying = 0;
        if (m.hitAnimAvailable) StopGfxAnimPlayer(&m.hitAnim);
        if (m.deathAnimAvailable) StopGfxAnimPlayer(&m.deathAnim);
        for (ActorAction* action : m.definition->actions) {
            if (action && action->hasAnim) StopGfxAnimPlayer(&action->player);
        }
        // Everything else is stopped first, so each monster enters the next round with just its
        // idle animation running.
        if (m.idleAnimAvailable) StartGfxAnimPlayer(&m.idleAnim, nullptr);
    }
}

int CountStandingMonsters(int group) {
    int n = 0;
    for (int k = 0; k < kMonsterGroupSize; ++k) {
        const BattleMonster& m = gBattleMonsters[group * kMonsterGroupSize + k];
        if (m.definition && m.deadFlag == 0 && m.statusStrengths[kMonsterStatusDeath] == 0) ++n;
    }
    return n;
}

// Steps 7.5 to 7.8: present groups move to the front, are laid out again, aims follow, maybe a reorganization.
void CloseMonsterRanks() {
    // Works like a bubble sort on presence, so present groups keep their relative order. With only
    // groups 2 and 3 present, the first pass brings them to 1 and 2 and the second to 0 and 1; a
    // third pass finds nothing to swap and ends the loop.
    for (bool changed = true; changed;) {
        changed = false;
        for (int g = 0; g + 1 < kMonsterGroupCount; ++g) {
            if (!IsGroupPresent(g) && IsGroupPresent(g + 1)) {
                SwapMonsterGroups(g, g + 1);
                changed = true;
            }
        }
    }
    // Done after the swaps, because the layout depends on the group's final rank and on how many
    // monsters still stand in it.
    for (int g = 0; g < kMonsterGroupCount; ++g) {
        const int n = CountStandingMonsters(g);
        if (n > 0) LayOutMonsterGroup(gBattleMonsters, g, n);
    }
    for (Character* c : gParty.members) {
        // An aim at a rank that is now empty falls back to the front group.
        if (c && c->targetGroup != 0 && !IsGroupPresent(c->targetGroup)) c->targetGroup = 0;
    }
    // While a reorganization is pending no second one is requested, since that would pick new
    // groups and move the walk-off targets again.
    if (gBattleState.reorganizing == 0) ReorganizeMonsterRanks();
}

void FinishRound() {
    PlayBattleCryOfFirstMonster();
    for (Character* c : gParty.members) {
        if (!c) continue;
        // Keeps each member's order, argument, power level and protected member as they stand at
        // the end of the round.
        c->savedOrder = c->battleOrder;
        c->savedArgument = c->orderArgument;
        c->savedPowerLevel = c->powerLevel;
        c->savedProtectedMember = c->protectedMember;
    }
    StopMonsterAnimations();
    gBattleState.phase = PHASE_ROUND_END;
    CloseMonsterRanks();
}

}  // namespace

// The comparisons each add 0 or 1: skill 1 to 15 gives 1, 16 gives 2, 31 gives 3, and 91 or more
// gives 7.
int GetSpeedOfSnakeBonus(int s) {
    if (s <= 0) return kSpeedOfSnakeDefault;
    return 1 + (s >= 16) + (s > 30) + (s > 45) + (s > 60) + (s > 75) + (s >= 91);
}

int32_t GetMemberSpeed(const Character* member) {
    if (!member) return 0;
    const int32_t speed = member->attributes[ATTR_SPEED];
    const uint8_t p = gParty.effects[3];
    // Rounded up, so a small percentage still adds a point. Speed 15 with effect 10 gives 1.5,
    // taken as 2; a skill of 20 adds 2 more, for 19 in all.
    const int32_t b1 = p != 0 ? CeilToInt(static_cast<float>(p) * 0.01f * static_cast<float>(speed)) : 0;
    return speed + b1 + GetSpeedOfSnakeBonus(member->ancientSkills[SKILL_SPEED_OF_SNAKE]);
}

// The draw picks between two neighbouring counts in most bands; speed 16 always gives 2 and speeds
// up to 11 always give 1. For example, speed 15 gives 2 actions for draws 26 to 99, and speed 20
// gives 4 only for draws of 76 or more.
int GetActionsForSpeed(uint8_t v, int r) {
    if (v <= 11) return 1;
    if (v == 12) return r >= 25 && r <= 50 ? 2 : 1;
    if (v <= 14) return r >= 51 ? 2 : 1;
    if (v == 15) return r < 26 ? 1 : 2;
    if (v == 16) return 2;
    if (v == 17) return r >= 76 ? 3 : 2;
    if (v == 18) return r >= 51 ? 3 : 2;
    if (v == 19) return r >= 26 ? 3 : 2;
    if (v == 20) return r >= 76 ? 4 : 3;
    if (v <= 22) return r >= 76 ? 5 : 4;
    if (v <= 24) return r >= 76 ? 6 : 5;
    return r >= 76 ? 7 : 6;
}

bool OrderUsesSpeedTable(uint8_t order) {
    switch (order) {
        case ORDER_NORMAL_ATTACK:
        case ORDER_GO_BERSERK:
        case ORDER_PUNCH:
        case ORDER_KICK:
        case ORDER_SHOOT:
        case ORDER_THROW: return true;
        default: return false;
    }
}

void BuildInitiativeOrder() {
    InitiativeQueue& q = gBattleState.queue;
    for (int i = 0; i < kInitiativeCapacity; ++i) ClearEntry(q, i);

    // Wake-up rolls must come before the exclusion lists below, so that a member who wakes takes
    // part in this same round.
    for (Character* c : gParty.members) {
        if (!c || c->deadMarker != 0 || c->afflictions[AFFLICTION_ASLEEP] == 0) continue;
        if (RandomBelow(7) < WakeChance(c->attributes[ATTR_VITALITY])) c->afflictions[AFFLICTION_ASLEEP] = 0;
    }

    bool monsterOut[kBattleMonsterCount];
    bool memberOut[kPartySize];
    int remaining = 0;
    for (int i = 0; i < kBattleMonsterCount; ++i) {
        monsterOut[i] = IsMonsterExcluded(gBattleMonsters[i]);
        remaining += monsterOut[i] ? 0 : 1;
    }
    for (int i = 0; i < kPartySize; ++i) {
        memberOut[i] = IsMemberUnfit(gParty.members[i]);
        remaining += memberOut[i] ? 0 : 1;
    }

    int h = 0;
    // Selection sort: each pass takes the fastest actor not yet queued. The capacity check stops
    // the build when the queue is full, leaving the slowest actors out.
    while (remaining > 0 && h < kInitiativeCapacity) {
        int bestSpeed = 0;
        int best = -1;
        bool bestIsMonster = false;
        for (int i = 0; i < kBattleMonsterCount; ++i) {
            if (monsterOut[i]) continue;
            const int v = gBattleMonsters[i].definition->speed;
            // A tie replaces the current best on a coin flip, so among three equal actors the last
            // one scanned wins half the time and the other two a quarter each. Members are scanned
            // after monsters.
            if (v > bestSpeed || (v == bestSpeed && RandomBelow(2) == 1)) {
                bestSpeed = v;
                best = i;
                bestIsMonster = true;
            }
        }
        for (int i = 0; i < kPartySize; ++i) {
            if (memberOut[i]) continue;
            const int v = MemberSpeedByte(gParty.members[i]);
            if (v > bestSpeed || (v == bestSpeed && RandomBelow(2) == 1)) {
                bestSpeed = v;
                best = i;
                bestIsMonster = false;
            }
        }
        // This can happen only when nobody left has a speed above 0, since the search starts from
        // 0 and such actors need the coin flip to be picked.
        if (best < 0) continue;  // every remaining actor lost its coin flip: scan again

        int actions = 1;
        // Monsters always use the speed table; a member does so only with an attack order and
        // otherwise gets one action.
        if (bestIsMonster || OrderUsesSpeedTable(gParty.members[best]->battleOrder)) {
            actions = GetActionsForSpeed(static_cast<uint8_t>(bestSpeed), RandomBelow(100));
        }
        q.done[h] = 0;
        q.isMonster[h] = bestIsMonster ? 1 : 0;
        q.actor[h] = static_cast<uint8_t>(best);
        q.actions[h] = static_cast<uint8_t>(actions);
        ++h;
        (bestIsMonster ? monsterOut : memberOut)[best] = true;
        --remaining;
    }
}

// The order of checks matters. Round-end ticks come before the victory test, so a last monster
// killed by poison ends the battle at once. Victory comes before the round-end phase, and only
// then is an entry carried out.
void RunNextBattleAction() {
    BattleState& b = gBattleState;
    InitiativeQueue& q = b.queue;
    // Every pass either hands an entry over, ends the call or counts one action of an entry, so it ends.
    for (;;) {
        RestoreProtectorOrders();
        const int entry = FindOpenEntry();
        // The phase test keeps the ticks to once per round: FinishRound sets the round-end phase,
        // and later calls in that phase only close the ranks.
        if (entry < 0 && b.phase != PHASE_ROUND_END) TickRoundEnd();
        if (!AnyMonsterPresent()) {
            b.phase = PHASE_VICTORY;
            for (Character* c : gParty.members) {
                if (c) c->hidden = 0;
            }
            return;
        }
        if (b.phase == PHASE_ROUND_END) {
            CloseMonsterRanks();
            return;
        }
        if (entry < 0) {
            FinishRound();
            return;
        }
        // The action is counted before the ability check, so an actor that cannot act still uses
        // it up. Without this the loop would find the same entry forever.
        if (++q.actionsTaken[entry] >= q.actions[entry]) q.done[entry] = 1;
        if (!CanEntryAct(entry)) continue;
        b.queuePosition = static_cast<uint8_t>(entry);
        if (q.isMonster[entry]) PerformMonsterAction(q.actor[entry], entry);
        else PerformMemberAction(q.actor[entry], entry);
        return;
    }
}

void ApplyMonsterDamageOverTime() {
    for (BattleMonster& m : gBattleMonsters) {
        // Monsters already at 0 Hit Points are skipped, so poison does not run the death rule for
        // them again.
        if (!m.definition || m.hitPoints <= 0) continue;
        const int p = m.statusStrengths[AFFLICTION_POISONED];
        if (p > 0) {
            const int32_t before = m.hitPoints;
            // Strength 12 costs 12 / 5 = 2.4, rounded up to 3 Hit Points. With a Poison resistance
            // of 40 the strength then falls by 1 + 2 = 3, to 9.
            const int32_t loss = CeilToInt(static_cast<float>(p) / 5.0f);
            m.hitPoints -= loss;
            const int fall = 1 + m.definition->resistances[ELEMENT_POISON] / 20;
            m.statusStrengths[AFFLICTION_POISONED] = static_cast<uint8_t>(p > fall ? p - fall : 0);
            if (loss >= before) ApplyMonsterDeath(&m);
        }
        for (int k = AFFLICTION_ASLEEP; k <= AFFLICTION_INSANE; ++k) {
            if (m.statusStrengths[k] > 0) --m.statusStrengths[k];
        }
    }
}

void SwapMonsterGroups(int a, int b) {
    if (a < 0 || a >= kMonsterGroupCount || b < 0 || b >= kMonsterGroupCount || a == b) return;
    for (int k = 0; k < kMonsterGroupSize; ++k) {
        BattleMonster held = gBattleMonsters[a * kMonsterGroupSize + k];
        gBattleMonsters[a * kMonsterGroupSize + k] = gBattleMonsters[b * kMonsterGroupSize + k];
        gBattleMonsters[b * kMonsterGroupSize + k] = held;
    }
    for (Character* c : gParty.members) {
        // Members without a target monster hold a number past the last slot and are left alone.
        if (!c || c->targetMonster >= kBattleMonsterCount) continue;
        const int group = c->targetMonster / kMonsterGroupSize;
        const int k = c->targetMonster % kMonsterGroupSize;
        // The place within the group is kept: with five slots per group, target 7 is place 2 of
        // group 1, and swapping groups 1 and 2 makes it 12.
        if (group == a) c->targetMonster = static_cast<uint8_t>(b * kMonsterGroupSize + k);
        else if (group == b) c->targetMonster = static_cast<uint8_t>(a * kMonsterGroupSize + k);
    }
}

float RateMonsterGroup(int group) {
    if (group < 0 || group >= kMonsterGroupCount) return 0.0f;
    int occupied = 0;
    int present = 0;
    int64_t hp = 0;
    int64_t maxHp = 0;
    for (int k = 0; k < kMonsterGroupSize; ++k) {
        const BattleMonster& m = gBattleMonsters[group * kMonsterGroupSize + k];
        if (!m.definition) continue;
        // Fallen monsters still count as occupied, so losses lower the second part of the rating.
        ++occupied;
        if (!IsMonsterPresent(&m)) continue;
        ++present;
        hp += m.hitPoints;
        maxHp += m.maxHitPoints;
    }
    // Monsters without maximum Hit Points would divide 0 by 0.
    if (present == 0 || occupied == 0 || maxHp <= 0) return 0.0f;
    // With 30 of 60 Hit Points and 2 of 4 monsters present this is 35 + 15 plus the draw, so 50 to
    // 59. Each call draws anew, so compare stored ratings instead of rating a group twice.
    return static_cast<float>(hp) / static_cast<float>(maxHp) * 70.0f +
           static_cast<float>(present) / static_cast<float>(occupied) * 30.0f + static_cast<float>(RandomBelow(10));
}

void ReorganizeMonsterRanks() {
    int front = -1;
    for (int g = 0; g < kMonsterGroupCount && front < 0; ++g) {
        if (IsGroupPresent(g)) front = g;
    }
    // Nothing can change places when no group is left or when only the last one is present.
    if (front < 0 || front == kMonsterGroupCount - 1) return;
    const float frontRating = RateMonsterGroup(front);
    float best = 0.0f;
    int winner = -1;
    for (int g = front + 1; g < kMonsterGroupCount; ++g) {
        if (!IsGroupPresent(g)) continue;
        const float rating = RateMonsterGroup(g);
        if (rating > best) {
            best = rating;
            winner = g;
        }
    }
    // A tie leaves the ranks as they are.
    if (winner < 0 || !(best > frontRating)) return;

    BattleState& b = gBattleState;
    // Only the request is recorded here; the groups keep their slots until SwapMonsterGroups is
    // called for them.
    b.reorganizing = 1;
    b.reorganizeFrontGroup = static_cast<uint8_t>(front);
    b.reorganizeNewGroup = static_cast<uint8_t>(winner);
    for (int k = 0; k < kMonsterGroupSize; ++k) {
        BattleMonster& m = gBattleMonsters[front * kMonsterGroupSize + k];
        if (!IsMonsterPresent(&m)) continue;
        // Front monsters leave by the nearer side: from x 100 to -200, from x 211 to 511.
        m.targetX = m.xNow < kWalkOffSplitX ? m.xNow - kWalkOffDistance : m.xNow + kWalkOffDistance;
    }
    for (Character* c : gParty.members) {
        if (!c) continue;
        // Group aims are exchanged here because SwapMonsterGroups moves only target monsters. A
        // member keeps aiming at the same monsters once the two groups have traded places.
        if (c->targetGroup == front) c->targetGroup = static_cast<uint8_t>(winner);
        else if (c->targetGroup == winner) c->targetGroup = static_cast<uint8_t>(front);
    }
    std::snprintf(gBattleAnnouncement, sizeof gBattleAnnouncement, "%s", kReorganizeText);
}
