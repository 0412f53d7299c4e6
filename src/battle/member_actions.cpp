/*
 * Carries out one queue entry for a party member and leaves the outcome in the shared party
 * result. PerformMemberAction clears that result, lets exhaustion or an affliction use up the
 * turn, and otherwise hands over to the function for the member's battle order. That function
 * charges stamina, picks targets, makes the rolls and records message, hit and damage. Targets
 * must be entered in the result before any effect is applied, because the apply rules find their
 * column there. Damage is only recorded here; the monster's hit points are not lowered.
 */
#include "battle/member_actions.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_state.h"
#include "battle/combat_rules.h"
#include "battle/order_availability.h"
#include "battle/spell_casting.h"
#include "content/item_accessors.h"
#include "content/songs.h"
#include "content/spells.h"
#include "core/random_rolls.h"
#include "party/battle_orders.h"
#include "party/experience.h"
#include "party/party.h"
#include "party/party_queries.h"

namespace {

// One past the last group index, so it never equals a real group. As a reach it lets groups 0 to 3
// all pass the "group >= reach" test.
constexpr int kAllGroups = kMonsterGroupCount;
constexpr int kPotionTripleCount = 4;

PartyActionResult& Result() { return gBattleState.partyResult; }

void SetMessage(uint8_t code) { Result().messageCode = code; }

// Stops at 0 instead of refusing, so a member with 1 stamina can still perform an action costing
// 2. The price comes on the next entry, which PerformMemberAction turns into a rest.
void PayStamina(Character* m, int32_t cost) { m->stamina = std::max(m->stamina - cost, 0); }

ItemSlot* WeaponSlot(Character* m) { return &m->equipment[EQUIP_WEAPON]; }

bool HasItem(const ItemSlot* slot) { return slot && slot->item; }

bool IsWeaponItem(const ItemSlot* slot) { return HasItem(slot) && slot->item->category == ITEM_WEAPON; }

// Appends a monster to the result's targets; its column, or -1 when the list is full.
int AddTarget(BattleMonster* monster) {
    // Fills from the front without gaps, so the first null ends the list; the loops over the
    // targets rely on this. A monster already listed keeps its column.
    for (int i = 0; i < kPartyResultTargets; ++i) {
        if (Result().targets[i] == monster) return i;
        if (!Result().targets[i]) {
            Result().targets[i] = monster;
            return i;
        }
    }
    return -1;
}

// The target of a single strike: an inserted entry's own, the member's chosen monster while it lives, or a
// random living monster of the target group.
BattleMonster* ChooseTarget(const Character* m, int position, bool inserted) {
    if (inserted) return gBattleState.queue.target[position];
    if (m->targetMonster < kBattleMonsterCount) {
        BattleMonster* chosen = &gBattleMonsters[m->targetMonster];
        // A chosen monster that died earlier in the round does not waste the action: the choice
        // falls through to a random one of the target group.
        if (IsMonsterLiving(chosen) && chosen->hitPoints >= 1) return chosen;
    }
    return PickRandomMonsterInGroup(m->targetGroup);
}

// Every present monster of a group 0..3, or of all groups for kAllGroups, as the result's targets.
int AddPresentTargets(int group) {
    int added = 0;
    for (int i = 0; i < kBattleMonsterCount; ++i) {
        if (group != kAllGroups && i / kMonsterGroupSize != group) continue;
        // Only monsters that got a column are counted. Once the list is full, the remaining ones
        // are left out and receive no effect.
        if (IsMonsterPresent(&gBattleMonsters[i]) && AddTarget(&gBattleMonsters[i]) >= 0) ++added;
    }
    return added;
}

// Targets by a spell's or song's scope: 1 one monster, 2 the target group, else every present monster.
int AddScopeTargets(const Character* m, int scope, int position) {
    if (scope == 1) {
        // Passing false means the queue entry's own target is not used, even if the entry was
        // inserted.
        BattleMonster* target = ChooseTarget(m, position, false);
        return target && AddTarget(target) >= 0 ? 1 : 0;
    }
    return AddPresentTargets(scope == 2 ? m->targetGroup : kAllGroups);
}

// Hit, armour and damage against target 0; weapon inflicts only with a weapon slot.
void RunStrike(Character* m, BattleMonster* target, const ItemSlot* weapon, bool inserted) {
    PartyActionResult& r = Result();
    if (!RollMemberHit(m, target, weapon)) {
        r.hit[0] = 0;
        return;
    }
    r.hit[0] = 1;
    if (!RollMemberPenetration(m, target, weapon)) {
        SetMessage(ACTION_MSG_ARMOUR_HOLDS);
        return;
    }
    const int32_t d = RollMemberDamage(m, target, weapon, inserted);
    r.damage[0] = d;
    if (d > 0) PracticeFightingSkill(m, GetSkillWeaponIndex(weapon));
    // Hit points are still those before this strike, so d >= hitPoints means the blow already
    // kills and a status would be pointless. The unarmed case ends here too, as its weapon is
    // null.
    if (!IsUsableWeapon(weapon) || d == kCriticalKillDamage || d >= target->hitPoints) return;
    // At most one status per strike: kinds are tried in index order and the first success ends the
    // loop. With two kinds at 50 each, the first comes through in 50% of cases and the second in
    // 25%.
    for (int kind = 0; kind < kMonsterStatusCount; ++kind) {
        const uint8_t chance = GetWeaponInflictChance(*weapon, kind);
        if (chance == 0) continue;
        if (RandomBelow(100) < chance) {
            InflictOnMonster(target, 0, kind, GetWeaponInflictStrength(*weapon, kind));
            return;
        }
    }
}

void DoWeaponAttack(Character* m, int position, bool inserted) {
    // Going berserk costs 3 or 4, a normal attack 2. It is paid before any check, so an attack out
    // of reach costs the same.
    PayStamina(m, m->battleOrder == ORDER_GO_BERSERK ? 3 + RandomBelow(2) : 2);
    ItemSlot* weapon = WeaponSlot(m);
    if (!HasItem(weapon)) return SetMessage(ACTION_MSG_NOTHING);
    // Reach is a number of groups counted from the front: a reach of 2 covers groups 0 and 1.
    // Inserted strikes are given all groups, whatever row the member stands in.
    const int reach = inserted ? kAllGroups : GetWeaponReach(weapon, GetMemberBattleRow(m));
    // Chosen before the reach test so that an out-of-reach result can still name the target.
    BattleMonster* target = ChooseTarget(m, position, inserted);
    if (m->targetGroup >= reach) {
        Result().targets[0] = target;
        return SetMessage(ACTION_MSG_OUT_OF_REACH);
    }
    if (!target) return SetMessage(ACTION_MSG_NOTHING);
    Result().targets[0] = target;
    RunStrike(m, target, weapon, inserted);
}

void DoUnarmed(Character* m, int position, bool inserted) {
    PayStamina(m, 2);
    const int reach = inserted ? kAllGroups : GetUnarmedReach(GetMemberBattleRow(m));
    // Tested before the target is chosen, unlike the weapon attack, so an out-of-reach result
    // names no monster and no random pick is drawn.
    if (m->targetGroup >= reach) return SetMessage(ACTION_MSG_OUT_OF_REACH);
    BattleMonster* target = ChooseTarget(m, position, inserted);
    if (!target) return SetMessage(ACTION_MSG_NOTHING);
    Result().targets[0] = target;
    // The null weapon makes RunStrike use and practise Hands & Feet.
    RunStrike(m, target, nullptr, inserted);
}

void DoThrow(Character* m, int position, bool inserted) {
    PayStamina(m, 2);
    ItemSlot* weapon = WeaponSlot(m);
    // The category is checked first because the weapon type is read from the item. There is no
    // reach test afterwards, so a throw can be aimed at any group.
    if (!IsWeaponItem(weapon) || GetWeaponType(weapon->item) != WEAPON_THROWING) return SetMessage(ACTION_MSG_NOTHING);
    BattleMonster* target = ChooseTarget(m, position, inserted);
    if (!target) return SetMessage(ACTION_MSG_NOTHING);
    Result().targets[0] = target;
    RunStrike(m, target, weapon, inserted);
}

void DoShoot(Character* m, int position) {
    PayStamina(m, 2);
    ItemSlot* weapon = WeaponSlot(m);
    if (!IsWeaponItem(weapon)) return SetMessage(ACTION_MSG_NOTHING);
    const ItemSlot& missile = m->equipment[EQUIP_MISSILES];
    // Kind 0 stands for an empty missile slot and has to differ from the arrow, bolt and stone
    // kinds, or the ammunition checks below would pass without a missile.
    const uint8_t kind = HasItem(&missile) ? GetMissileKind(missile.item) : 0;
    switch (GetWeaponType(weapon->item)) {
        case WEAPON_BOW_CROSSBOW: {
            const uint8_t needed = GetWeaponSubtype(weapon->item) == 1 ? MISSILE_BOLT : MISSILE_ARROW;
            if (kind != needed) return SetMessage(ACTION_MSG_NO_AMMUNITION);
            break;
        }
        case WEAPON_SLING:
            if (kind != MISSILE_STONE) return SetMessage(ACTION_MSG_NO_AMMUNITION);
            break;
        default: return SetMessage(ACTION_MSG_NOTHING);
    }
    BattleMonster* target = ChooseTarget(m, position, false);
    if (!target) return SetMessage(ACTION_MSG_NOTHING);
    PartyActionResult& r = Result();
    r.targets[0] = target;
    if (!RollMemberHit(m, target, weapon)) {
        r.hit[0] = 0;
        return;
    }
    r.hit[0] = 1;
    if (!RollMemberPenetration(m, target, weapon)) return SetMessage(ACTION_MSG_ARMOUR_HOLDS);
    const int32_t d = RollShootDamage(m, target, weapon);
    r.damage[0] = d;
    if (d > 0) PracticeFightingSkill(m, GetSkillWeaponIndex(weapon));
    if (d >= target->hitPoints) return;
    for (int k = 0; k < kMonsterStatusCount; ++k) {
        // Launcher and missile add up, in chance as in strength: 10 from the bow and 15 from the
        // arrow succeed on draws 0 to 24. As in RunStrike, the first kind that succeeds ends the
        // action.
        const uint8_t chance =
            static_cast<uint8_t>(GetWeaponInflictChance(*weapon, k) + GetMissileInflictChance(missile, k));
        if (chance == 0) continue;
        if (RandomBelow(100) < chance) {
            InflictOnMonster(target, 0, k, GetWeaponInflictStrength(*weapon, k) + GetMissileInflictStrength(missile, k));
            return;
        }
    }
}

void DoHide(Character* m) {
    PayStamina(m, 2);
    // The skill counts for two thirds, rounded up, on a base of 35, with a ceiling of 90. Skill 50
    // gives 34 and so a chance of 69; from skill 82, which gives 55, the chance stays at 90.
    const int32_t skill = CeilToInt(static_cast<float>(m->physicalSkills[SKILL_HID_UN_CHET]) / 1.5f);
    const int32_t chance = skill >= 55 ? 90 : skill + 35;
    if (RandomBelow(100) < chance) {
        m->hidden = 1;
        return SetMessage(ACTION_MSG_HIDES);
    }
    // A failed roll does not reveal a member who was already hidden.
    SetMessage(m->hidden ? ACTION_MSG_HIDES : ACTION_MSG_HIDE_FAILS);
}

void DoWardance(Character* m, int position) {
    const int32_t w = m->physicalSkills[SKILL_WARDANCE];
    PayStamina(m, GetWardanceCost(w));
    // Skill lowers the threshold by one for every two points: 60 at skill 0, 35 at skill 50. From
    // 120 on it is 0 or less and the dance cannot fail. The stamina is gone either way.
    if (RandomValueBetween(0, 100) < 60 - w / 2) return SetMessage(ACTION_MSG_WARDANCE_FAILS);
    int count = 0;
    // The skill sets the scope: one monster below 10, the target group from 10 to 49, every
    // present monster from 50.
    if (w < 10) {
        BattleMonster* target = ChooseTarget(m, position, false);
        if (target) count = AddTarget(target) >= 0 ? 1 : 0;
    } else {
        count = AddPresentTargets(w < 50 ? m->targetGroup : kAllGroups);
    }
    if (count == 0) return SetMessage(ACTION_MSG_NOTHING);
    for (int i = 0; i < kPartyResultTargets && Result().targets[i]; ++i) ApplyWardanceToMonster(m, Result().targets[i]);
}

void DoCastSpell(Character* m, int position) {
    PayStamina(m, 2);
    const SpellDef* spell = FindSpellDef(m->orderArgument);
    // An unknown spell ends the action without a message code, after the 2 stamina were paid.
    if (!spell) return;
    // Computed in 64 bits so that a large power level cannot overflow the product before it is
    // compared with the mana.
    const int64_t cost = static_cast<int64_t>(GetSpellManaCostByte(spell)) * m->powerLevel;
    if (m->mana < cost) {
        // Too little mana does not just block the spell: what is left is lost as well.
        m->mana = 0;
        return SetMessage(ACTION_MSG_FIZZLES);
    }
    // Paid before the success roll and the target search, so a spell that fizzles there costs its
    // full mana.
    m->mana = static_cast<int32_t>(m->mana - cost);
    if (RandomBelow(100) >= GetSpellSuccessChance(m, spell, m->powerLevel)) return SetMessage(ACTION_MSG_FIZZLES);
    // The clamp applies to restores and party effects only; the cost and the success chance above
    // use the power level as it stands.
    const int32_t power = std::clamp<int32_t>(m->powerLevel, 1, 9);
    switch (spell->kind) {
        case SPELL_ATTACK: {
            if (AddScopeTargets(m, GetSpellDefTargetScope(spell), position) == 0) return SetMessage(ACTION_MSG_FIZZLES);
            for (int i = 0; i < kPartyResultTargets && Result().targets[i]; ++i) {
                ApplySpellToMonster(m, spell, Result().targets[i]);
            }
            return;
        }
        case SPELL_SUPPORT: {
            // A support spell takes its target from the same field that names the protected
            // member; an index outside the party gives no target.
            Character* target = m->protectedMember < kPartySize ? gParty.members[m->protectedMember] : nullptr;
            if (!target || GetSpellRevival(spell) > 0 || target->deadMarker != 0) return SetMessage(ACTION_MSG_FIZZLES);
            ApplySpellRestores(target, spell, power);
            return;
        }
        case SPELL_PARTY:
            if (GetSpellRevival(spell) > 0) return SetMessage(ACTION_MSG_FIZZLES);
            RaisePartyEffects(spell, power);
            for (Character* member : gParty.members) ApplySpellRestores(member, spell, power);
            return;
        default: return SetMessage(ACTION_MSG_FIZZLES);
    }
}

void RaiseTo(int32_t* value, int32_t maximum, int32_t gain) {
    // A value already above its maximum is left alone, not cut down. 90 of 100 with a gain of 25
    // ends at 100.
    if (gain > 0 && *value < maximum) *value = std::min(*value + gain, maximum);
}

void DoPlaySong(Character* m, const ItemSlot& instrument, int32_t staminaBefore, int position) {
    const SongDef* song = GetInstrumentSong(instrument);
    if (!song) return SetMessage(ACTION_MSG_ITEM_UNUSABLE);
    // DoUseItem has already taken 1, so the total is set from the stamina before that: a song
    // costs 3 altogether, not 4. Without a song only the 1 stays paid.
    m->stamina = staminaBefore < 4 ? 0 : staminaBefore - 3;
    const int32_t skill =
        song->skillMode == 2 ? m->ancientSkills[SKILL_ANCIENT_MUSIC] : m->physicalSkills[SKILL_MUSIC];
    if (RandomBelow(100) >= GetCastSuccessChance(skill, song->requiredSkill)) return SetMessage(ACTION_MSG_SONG_FAILS);
    if (song->kind == SPELL_PARTY) {
        for (int k = 0; k < kPartyEffectCount; ++k) {
            // Added and capped as int before narrowing to a byte: 90 + 30 becomes 100.
            gParty.effects[k] = static_cast<uint8_t>(std::min(gParty.effects[k] + GetSongPartyModifier(song, k), 100));
        }
        const int32_t hp = GetSongHpRestore(song);
        const int32_t stamina = GetSongStaminaRestore(song);
        const int32_t mana = GetSongManaRestore(song);
        const int32_t cure = GetSongCureAmount(song);
        const int32_t cured = GetSongCuredAffliction(song);
        // The party effects are already raised at this point; only the pass over the members is
        // skipped.
        if (hp == 0 && stamina == 0 && mana == 0 && cure == 0) return;
        for (Character* member : gParty.members) {
            if (!member || member->deadMarker != 0) continue;
            RaiseTo(&member->hitPoints, member->hitPointsMax, hp);
            RaiseTo(&member->stamina, member->staminaMax, stamina);
            RaiseTo(&member->mana, member->manaMax, mana);
            // The index comes from the song's data, so the range check keeps the write inside the
            // afflictions array; a value outside it cures nothing.
            if (cured >= 0 && cured < kAfflictionCount) {
                member->afflictions[cured] = static_cast<uint8_t>(std::max(member->afflictions[cured] - cure, 0));
            }
        }
    } else if (song->kind == SPELL_ATTACK) {
        // Unlike an attack spell, a song that finds no target sets no message.
        if (AddScopeTargets(m, GetSongTargetScope(song), position) == 0) return;
        for (int i = 0; i < kPartyResultTargets && Result().targets[i]; ++i) ApplySongToMonster(song, Result().targets[i]);
    }
}

uint8_t PotionByte(const ItemSlot& slot, int triple, int field) {
    // Byte 0 is skipped, then come triples of kind, amount and unit: triple 2, field 1 is byte 8.
    // Past the end of the data the result is 0, which DoPotion takes as an empty triple.
    const uint32_t index = 1u + 3u * static_cast<uint32_t>(triple) + static_cast<uint32_t>(field);
    const ItemDef* def = slot.item;
    return def && def->categoryData && index < def->dataSize ? def->categoryData[index] : 0;
}

void DoPotion(Character* m, const ItemSlot& potion) {
    bool applied = false;
    for (int t = 0; t < kPotionTripleCount; ++t) {
        const uint8_t kind = PotionByte(potion, t, 0);
        const int32_t amount = PotionByte(potion, t, 1);
        const bool percent = PotionByte(potion, t, 2) == 2;
        if (kind >= 1 && kind <= 3) {
            int32_t* value = kind == 1 ? &m->hitPoints : kind == 2 ? &m->stamina : &m->mana;
            const int32_t maximum = kind == 1 ? m->hitPointsMax : kind == 2 ? m->staminaMax : m->manaMax;
            // A percentage refers to the maximum, not the current value: 25% with a maximum of 80
            // restores 20.
            const int32_t gain =
                percent ? RoundToInt(static_cast<float>(maximum) * static_cast<float>(amount) / 100.0f) : amount;
            RaiseTo(value, maximum, gain);
            // Set even when the value was already full, so such a potion still reports as used.
            applied = true;
        } else if (kind >= 4 && kind <= 8) {
            static constexpr uint8_t kCured[5] = {AFFLICTION_POISONED, AFFLICTION_PARALYZED, AFFLICTION_FRIGHTENED,
                                                  AFFLICTION_BLINDED, AFFLICTION_INSANE};
            uint8_t& strength = m->afflictions[kCured[kind - 4]];
            // Here the percentage is of the current strength: 50% of 60 leaves 30, while 50 points
            // leave 10.
            const int32_t cut =
                percent ? RoundToInt(static_cast<float>(strength) * static_cast<float>(amount) / 100.0f) : amount;
            strength = static_cast<uint8_t>(std::max<int32_t>(strength - cut, 0));
            applied = true;
        }
    }
    SetMessage(applied ? ACTION_MSG_ITEM_USED : ACTION_MSG_ITEM_UNUSABLE);
}

void DoUseItem(Character* m, int position) {
    // Kept from before the charge because DoPlaySong works out its own cost from it.
    const int32_t staminaBefore = m->stamina;
    PayStamina(m, 1);
    const ItemSlot* slot = m->orderArgument > 0 ? FindBackpackSlotByItemId(m->orderArgument) : nullptr;
    if (!slot || !slot->item || slot->count <= 0 || !slot->identified) return SetMessage(ACTION_MSG_ITEM_UNUSABLE);
    switch (slot->item->category) {
        case ITEM_INSTRUMENT: return DoPlaySong(m, *slot, staminaBefore, position);
        case ITEM_POTION: return DoPotion(m, *slot);
        default: return SetMessage(ACTION_MSG_ITEM_USED);
    }
}

}  // namespace

// One more for each full ten of skill: 9 costs 10, 10 costs 11 and 57 costs 15.
int32_t GetWardanceCost(int32_t wardance) { return wardance < 10 ? 10 : 10 + wardance / 10; }

BattleMonster* PickRandomMonsterInGroup(int group) {
    if (group < 0 || group >= kMonsterGroupCount) return nullptr;
    BattleMonster* first = &gBattleMonsters[group * kMonsterGroupSize];
    int living = 0;
    for (int k = 0; k < kMonsterGroupSize; ++k) living += IsMonsterLiving(first + k) ? 1 : 0;
    if (living == 0) return nullptr;
    // The draw is a rank among the living, not a slot, so each has the same chance and dead slots
    // need no second draw. With slots 0 and 2 living, a draw of 1 gives slot 2.
    int pick = RandomBelow(living);
    for (int k = 0; k < kMonsterGroupSize; ++k) {
        if (!IsMonsterLiving(first + k)) continue;
        if (pick-- == 0) return first + k;
    }
    return nullptr;
}

void PerformMemberAction(int memberIndex, int position) {
    // Comes before the checks so that a rejected call leaves no result of an earlier action
    // behind.
    ClearPartyActionResult();
    if (memberIndex < 0 || memberIndex >= kPartySize || position < 0 || position >= kInitiativeCapacity) return;
    Character* m = gParty.members[memberIndex];
    if (!m) return;
    PartyActionResult& r = Result();
    const InitiativeQueue& queue = gBattleState.queue;
    const bool inserted = queue.inserted[position] != 0;
    r.actor = m;
    r.queuePosition = static_cast<uint8_t>(position);
    r.inserted = queue.inserted[position];

    // Fortify has no case in the switch below, so the protector's strike would come to nothing.
    // The new order is written to the member and stays after this action.
    if (inserted && queue.protectorStrike[position] == 1 && m->battleOrder == ORDER_FORTIFY) {
        m->battleOrder = ORDER_NORMAL_ATTACK;
    }
    if (m->stamina <= 0) {
        // Resting takes up the whole entry, an inserted one too, and happens before any affliction
        // roll.
        m->stamina += 2;
        return SetMessage(ACTION_MSG_TIRED);
    }

    const int fear = m->afflictions[AFFLICTION_FRIGHTENED];
    const int blind = m->afflictions[AFFLICTION_BLINDED];
    const int insane = m->afflictions[AFFLICTION_INSANE];
    // Fear below 26 has no effect; 26 stops the member in 6% of cases and 60 in 40%. All three
    // rolls are made before one is acted on, so a lost turn reports fear first, then blindness,
    // then insanity. Blindness 30 with insanity 20 leaves a 56% chance to act.
    const bool feared = fear >= 26 && RandomBelow(100) < fear - 20;
    const bool blinded = blind > 0 && RandomBelow(100) < blind;
    const bool crazed = insane > 0 && RandomBelow(100) < insane;
    if (feared) return SetMessage(ACTION_MSG_FEAR);
    if (blinded) return SetMessage(ACTION_MSG_BLIND);
    if (crazed) return SetMessage(ACTION_MSG_INSANE);

    switch (m->battleOrder) {
        case ORDER_NORMAL_ATTACK:
        case ORDER_GO_BERSERK: return DoWeaponAttack(m, position, inserted);
        case ORDER_PUNCH:
        case ORDER_KICK: return DoUnarmed(m, position, inserted);
        case ORDER_THROW: return DoThrow(m, position, inserted);
        case ORDER_SHOOT: return DoShoot(m, position);
        case ORDER_HIDE: return DoHide(m);
        case ORDER_WARDANCE: return DoWardance(m, position);
        case ORDER_CAST_SPELL: return DoCastSpell(m, position);
        case ORDER_USE_ITEM: return DoUseItem(m, position);
        default: return SetMessage(ACTION_MSG_NOTHING);
    }
}
