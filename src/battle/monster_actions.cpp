// A monster's turn: afflictions, the attack, its victims, the rolls, counters and protectors' strikes.
#include "battle/monster_actions.h"

#include <algorithm>

#include "battle/battle_state.h"
#include "battle/combat_rules.h"
#include "battle/initiative_queue.h"
#include "content/actor_defs.h"
#include "content/item_accessors.h"
#include "core/random_rolls.h"
#include "party/armor_rules.h"
#include "party/battle_orders.h"
#include "party/experience.h"
#include "party/party.h"
#include "party/party_queries.h"

namespace {

// Resolves one monster's turn into the shared gBattleState.monsterResult. PerformMonsterAction
// clears that record, lets afflictions cancel the turn, chooses an attack and passes it to a
// strike at one member or to an area strike. Each victim has a column there; a single strike uses
// column 0. Hit point damage is only recorded, while afflictions, Shield practice and queued
// counters change the party or the queue at once.
constexpr int kLastMember = kPartySize - 1;
constexpr int kBackRowFirst = 4;          // members 5 and 6
// A draw of 0..100 below 60 goes to the back row, so the odds are 60 in 101.
constexpr int kBackRowChance = 60;        // of 101
// Bounds the search for a row with somebody alive, which would not end if the whole party were
// dead.
constexpr int kRowDrawLimit = 101;
constexpr int kDeathResistance = 5;       // the sixth special resistance
constexpr int kMaxStrength = 100;

MonsterActionResult& Result() { return gBattleState.monsterResult; }

bool IsAlive(const Character* c) { return c && c->deadMarker == 0; }

// The index test comes before the array read, so an index outside 0..reach simply counts as not
// eligible. Reach must not exceed 5.
bool IsEligibleVictim(int index, int reach) {
    const Character* c = index >= 0 && index <= reach ? gParty.members[index] : nullptr;
    return IsAlive(c) && c->hidden == 0;
}

// Compares pointers, so null would match the first empty party slot; callers pass a real member.
int MemberIndexOf(const Character* c) {
    for (int i = 0; i < kPartySize; ++i) {
        if (gParty.members[i] == c) return i;
    }
    return -1;
}

// The sum is formed as an int and capped before narrowing: 80 plus 35 gives 100.
uint8_t RaiseStrength(uint8_t value, int32_t amount) {
    return static_cast<uint8_t>(std::min<int32_t>(value + amount, kMaxStrength));
}

// The resistance that cuts an area attack's chance of inflicting the status kind.
int InflictResistance(const Character* c, int kind) {
    if (kind == AFFLICTION_POISONED) return GetResistance(c, ELEMENT_POISON);
    if (kind < kMonsterStatusDeath) return GetAfflictionResistance(c, kind - 1);
    return GetAfflictionResistance(c, kDeathResistance);
}

// The first status kind whose roll succeeds is written and added to the member (kind 6 to the dead marker).
void InflictOnMember(Character* victim, int column, const ActorAction* action, bool area) {
    // Lower kinds take precedence because a success ends the loop. With two kinds at 50 each, the
    // first lands in 50 of 100 cases and the second in 25.
    for (int kind = 0; kind < kMonsterStatusCount; ++kind) {
        int32_t chance = GetActionInflictChance(action, static_cast<uint8_t>(kind));
        if (chance < 1) continue;
        if (area) {
            const int r = InflictResistance(victim, kind);
            if (r > 0) {
                // A chance of 60 against resistance 25 becomes 45. Resistance of 100 or more
                // leaves 0, which the roll below can't pass.
                chance = RoundToInt(static_cast<float>(chance) *
                                    (1.0f - static_cast<float>(std::min(r, 100)) / 100.0f));
            }
        }
        if (RandomBelow(100) >= chance) continue;
        int32_t strength = GetActionInflictStrength(action, static_cast<uint8_t>(kind));
        if (area) strength = std::min(strength, kMaxStrength);
        Result().inflicted[kind][column] = static_cast<uint8_t>(strength);
        // Death has no place among the afflictions. Any non-zero dead marker makes IsAlive false
        // from here on.
        uint8_t& target = kind == kMonsterStatusDeath ? victim->deadMarker : victim->afflictions[kind];
        target = RaiseStrength(target, strength);
        return;
    }
}

// A block with the shield byte of the slot and half the skill; a practice use of Shield on success.
bool RollBlock(Character* blocker, const ItemSlot& shield, int skill) {
    if (RandomBelow(101) >= GetShieldBlockChanceWithSkill(shield, skill)) return false;
    // The practice is in Shield even when the blocker is a protector whose chance came from
    // Fortify.
    PracticeFightingSkill(blocker, SKILL_SHIELD);
    Result().messageCode = MONSTER_MSG_BLOCKED;
    return true;
}

// The order a Defend & Counter member strikes back with; false when what is in hand cannot counter.
bool PickCounterOrder(const Character* c, uint8_t* order) {
    // Empty hands can counter too; with any Hands & Feet skill, punch and kick are equally likely.
    // The order is written only when the result is true.
    const ItemSlot& hand = c->equipment[EQUIP_WEAPON];
    if (!hand.item) {
        if (c->fightingSkills[SKILL_HANDS_FEET] > 0) *order = RandomBelow(2) == 0 ? ORDER_PUNCH : ORDER_KICK;
        else *order = ORDER_NORMAL_ATTACK;
        return true;
    }
    if (hand.item->category != ITEM_WEAPON) return false;
    const uint8_t type = GetWeaponType(hand.item);
    // Relies on the order of the weapon type values: everything up to the pole staff counters with
    // a normal attack.
    if (type <= WEAPON_POLE_STAFF) *order = ORDER_NORMAL_ATTACK;
    else if (type == WEAPON_BOW_CROSSBOW || type == WEAPON_SLING) *order = ORDER_SHOOT;
    else if (type == WEAPON_THROWING) *order = ORDER_THROW;
    else return false;
    return true;
}

// Once the order is replaced, the member no longer holds Defend & Counter, so another strike
// before it is restored queues no second counter.
void QueueCounter(Character* victim, BattleMonster* monster, int position) {
    if (victim->battleOrder != ORDER_DEFEND_COUNTER) return;
    uint8_t order = ORDER_NORMAL_ATTACK;
    if (!PickCounterOrder(victim, &order)) return;
    // Without a place in the queue the member keeps Defend & Counter: nothing would put it back.
    if (InsertQueuedAction(position, MemberIndexOf(victim), monster, 0)) victim->battleOrder = order;
}

// Accepts null, since a victim may have no protector. Unlike a counter, this strike needs a weapon
// in hand.
bool CanStrike(const Character* c) {
    if (!IsAlive(c) || c->hitPoints < 1) return false;
    if (c->afflictions[AFFLICTION_PARALYZED] || c->afflictions[AFFLICTION_ASLEEP] || c->afflictions[AFFLICTION_INSANE]) {
        return false;
    }
    const ItemSlot& hand = c->equipment[EQUIP_WEAPON];
    return hand.item && hand.item->category == ITEM_WEAPON;
}

// Answers only monsters of the front group. A victim who is fortifying strikes back in person,
// otherwise the protector does, and nobody who already has a queued action gets another.
void QueueProtectorStrike(Character* victim, BattleMonster* monster, int position) {
    if (GetMonsterGroup(monster) != 0) return;
    Character* striker = victim->battleOrder == ORDER_FORTIFY ? victim : FindProtectorOfMember(victim);
    if (!CanStrike(striker)) return;
    const int index = MemberIndexOf(striker);
    if (index < 0 || HasQueuedAction(index)) return;
    InsertQueuedAction(position, index, monster, 1);
}

// The checks run from hit roll to victim's shield, protector's second shield, armour, damage and
// affliction. A block returns at once and so sets off neither counter nor protector's strike; a
// miss or armour that holds still does.
void StrikeOneMember(BattleMonster* monster, const ActorAction* action, int position) {
    MonsterActionResult& r = Result();
    const int reach = GetMonsterAttackReach(GetActionReach(action), GetMonsterGroup(monster));
    // Reach 0 means nobody here, yet PickMonsterTarget(0) could return member 0, so it must not be
    // called then.
    const int index = reach > 0 ? PickMonsterTarget(reach) : -1;
    if (index < 0) {
        r.messageCode = MONSTER_MSG_NO_REACH;
        return;
    }
    Character* victim = gParty.members[index];
    // Stored before the hit roll so that a miss also names its victim.
    r.targets[0] = victim;
    if (RollMonsterHit(monster, victim, action)) {
        r.hit = 1;
        const ItemSlot& shield = victim->equipment[EQUIP_SHIELD];
        if (shield.item && RollBlock(victim, shield, victim->fightingSkills[SKILL_SHIELD])) return;
        Character* protector = FindProtectorOfMember(victim);
        if (protector && protector->equipment[EQUIP_SECOND_SHIELD].item &&
            protector->physicalSkills[SKILL_FORTIFY] > 0 &&
            RollBlock(protector, protector->equipment[EQUIP_SECOND_SHIELD], protector->physicalSkills[SKILL_FORTIFY])) {
            return;
        }
        if (!RollMonsterPenetration(monster, victim)) {
            r.messageCode = MONSTER_MSG_ARMOUR_HOLDS;
        } else {
            const int32_t damage = RollMonsterDamage(monster, victim, action);
            r.damage[0] = damage;
            // Hit points are not yet reduced, so this asks whether the victim will survive: with
            // 12 left, damage 11 may bring an affliction and damage 12 may not.
            if (damage < victim->hitPoints) InflictOnMember(victim, 0, action, false);
        }
    } else {
        r.hit = 0;
    }
    QueueCounter(victim, monster, position);
    QueueProtectorStrike(victim, monster, position);
}

// The living members of row 0..2 (members 1-2, 3-4, 5-6) into the victim list; their number.
int AddRowVictims(int row, int* victims) {
    int n = 0;
    for (int i = row * 2; i < row * 2 + 2; ++i) {
        if (IsAlive(gParty.members[i])) victims[n++] = i;
    }
    return n;
}

// Area attacks make no hit, shield or armour roll and provoke no counter. Row and party scopes
// also catch hidden members, whom the single scope passes over.
void StrikeArea(BattleMonster* monster, const ActorAction* action) {
    MonsterActionResult& r = Result();
    int victims[kPartySize];
    int count = 0;
    const uint8_t mode = action->params[PARAM_SCOPE];
    if (mode == ACTION_SCOPE_ONE) {
        const int index = PickMonsterTarget(kLastMember);
        if (index < 0) {
            r.messageCode = MONSTER_MSG_NO_REACH;
            return;
        }
        victims[count++] = index;
    } else if (mode == ACTION_SCOPE_PAIR) {
        // Rows without a living member are drawn again, so the remaining rows are equally likely.
        for (int draw = 0; draw < kRowDrawLimit && count == 0; ++draw) count = AddRowVictims(RandomBelow(3), victims);
    } else {
        // Every other scope value strikes the whole living party.
        for (int i = 0; i < kPartySize; ++i) {
            if (IsAlive(gParty.members[i])) victims[count++] = i;
        }
    }
    if (count == 0) {
        r.messageCode = MONSTER_MSG_NOBODY_LEFT;
        return;
    }
    // The victims were gathered beforehand, so a death inflicted in this loop does not shift the
    // columns. Damage is rolled separately for each.
    for (int t = 0; t < count; ++t) {
        Character* victim = gParty.members[victims[t]];
        r.targets[t] = victim;
        const int32_t damage = RollMonsterDamage(monster, victim, action);
        r.damage[t] = damage;
        if (damage < victim->hitPoints) InflictOnMember(victim, t, action, true);
    }
}

}  // namespace

// Short range from group 0 gives 3 with both front members alive, 4 with one and 5 with none. Each
// group further back takes off one, so group 1 with both alive reaches members 0..2.
int GetMonsterAttackReach(uint8_t range, int group) {
    int reach = kLastMember;
    if (range == RANGE_SHORT) {
        const int alive = (IsAlive(gParty.members[0]) ? 1 : 0) + (IsAlive(gParty.members[1]) ? 1 : 0);
        reach = alive == 2 ? 3 : alive == 1 ? 4 : 5;
    }
    reach -= group;
    // Overrides the subtraction: with both front members down, 5 - 2 would otherwise leave reach
    // 3.
    if (group == 2 && range == RANGE_SHORT) reach = 0;
    if (group >= 3 && range != RANGE_UNLIMITED) reach = 0;
    return std::clamp(reach, 0, kLastMember);
}

int PickMonsterTarget(int reach) {
    if (reach < 0) return -1;
    reach = std::min(reach, kLastMember);
    bool any = false;
    // The loops below redraw until they find an eligible member, so they end only because this
    // scan has found one.
    for (int i = 0; i <= reach; ++i) any = any || IsEligibleVictim(i, reach);
    if (!any) return -1;
    // Draws beyond reach are rejected, which keeps the choice uniform among the eligible members.
    if (reach < 4) {
        for (;;) {
            const int i = RandomBelow(4);
            if (IsEligibleVictim(i, reach)) return i;
        }
    }
    // The fallback draw covers the back row as well. With all six eligible, members 5 and 6
    // together are picked with 60/101 + 41/101 * 2/6, about 73 %.
    const int q = RandomBelow(101);
    if ((IsEligibleVictim(kBackRowFirst, reach) || IsEligibleVictim(kBackRowFirst + 1, reach)) && q < kBackRowChance) {
        for (;;) {
            const int i = kBackRowFirst + RandomBelow(2);
            if (IsEligibleVictim(i, reach)) return i;
        }
    }
    for (;;) {
        const int i = RandomBelow(reach + 1);
        if (IsEligibleVictim(i, reach)) return i;
    }
}

void PerformMonsterAction(int slot, int position) {
    // Cleared before the checks, so that an early return leaves no result from the previous turn.
    ClearMonsterActionResult();
    MonsterActionResult& r = Result();
    if (slot < 0 || slot >= kBattleMonsterCount || position < 0 || position >= kInitiativeCapacity) return;
    BattleMonster* monster = &gBattleMonsters[slot];
    r.actor = monster;
    r.queuePosition = static_cast<uint8_t>(position);
    const ActorDef* def = monster->definition;
    if (!def) return;

    const int fear = monster->statusStrengths[AFFLICTION_FRIGHTENED];
    const int blind = monster->statusStrengths[AFFLICTION_BLINDED];
    const int insane = monster->statusStrengths[AFFLICTION_INSANE];
    // Fear below 26 has no effect; 26 loses the turn in 6 of 100 cases and 100 in 80.
    const bool feared = fear >= 26 && RandomBelow(100) < fear - 20;
    const bool blinded = blind > 0 && RandomBelow(100) < blind;
    const bool crazed = insane > 0 && RandomBelow(100) < insane;
    if (feared || blinded || crazed) {
        // When several rolls succeed, fear is reported before blindness and blindness before
        // insanity.
        r.messageCode = feared ? MONSTER_MSG_FEAR : blinded ? MONSTER_MSG_BLIND : MONSTER_MSG_INSANE;
        return;
    }

    int count = 0;
    while (count < kActorActionSlots && def->actions[count]) ++count;
    if (count == 0) return;
    int chosen = 0;
    if (count > 1) {
        // Thresholds are tried in list order and the first one above the draw wins. With 40 and
        // 100, draws 1..39 take the first attack and 40..99 the second; a draw of 100 falls to the
        // preset last one.
        const int e = RandomBelow(100) + 1;
        chosen = count - 1;
        for (int i = 0; i < count; ++i) {
            if (GetActionSelectThreshold(def->actions[i]) > e) {
                chosen = i;
                break;
            }
        }
    }
    // The sprite code finds the attack animation through this index.
    monster->chosenAttack = static_cast<uint8_t>(chosen);
    ActorAction* action = def->actions[chosen];
    r.action = action;
    if (IsActionStrikeAtMember(action)) StrikeOneMember(monster, action, position);
    else StrikeArea(monster, action);
}
