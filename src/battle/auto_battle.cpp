// Auto battle: healing, attacks, attack spells and potions chosen by estimates.
#include "battle/auto_battle.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_state.h"
#include "battle/combat_rules.h"
#include "battle/order_availability.h"
#include "battle/spell_casting.h"
#include "content/actor_defs.h"
#include "content/item_accessors.h"
#include "content/spells.h"
#include "party/battle_orders.h"
#include "party/party.h"
#include "party/party_queries.h"

namespace {

// Plans the party's round in two passes over the members. The first pass weighs the party's Hit
// Points against the damage the monsters threaten, which sets a healing threshold, and gives an
// able member either a healing spell or an attack that a clearly better attack spell may replace.
// The second pass may turn the order of a wounded member into drinking a potion. Choices are
// written straight into the Character, so a later one overwrites an earlier one. Attacks and
// attack spells are both rated in expected damage, chance included, which makes them comparable.
constexpr int kHpPointsByte = 39;
constexpr int kHpPercentByte = 40;
constexpr int kDamageMinByte = 2;
constexpr int kDamageMaxByte = 3;
// Element e keeps its minimum damage at byte 4 + 2e and its maximum in the byte after it, so
// element 2 uses bytes 8 and 9.
constexpr int kElementBase = 4;
constexpr int kFamilyPercentByte = 52;
constexpr int kFamilyBase = 53;
constexpr int kFamilyCount = 4;
constexpr int kMaxPower = 9;
constexpr float kDangerFactor = 0.7f;
constexpr float kSpellMargin = 1.2f;
constexpr int kPotionTriples = 4;
constexpr uint8_t kPotionHitPoints = 1;
constexpr uint8_t kPotionPercent = 2;

// Null counts as not able, so callers can pass empty party places. Of the afflictions only sleep
// and paralysis matter here; others merely lower the attack rating.
bool IsAbleMember(const Character* c) {
    return c && c->hitPoints >= 1 && c->deadMarker == 0 && c->afflictions[AFFLICTION_ASLEEP] == 0 &&
           c->afflictions[AFFLICTION_PARALYZED] == 0;
}

bool Available(const Character* c, uint8_t order) { return c->orderAvailable[order] != 0; }

// Writes all the order fields together, so nothing of an earlier choice lingers when an attack is
// replaced by a spell or a potion. The target fields are unsigned: group -1 is stored as 0, and a
// monster slot out of range becomes kNoTargetMonster.
void SetOrder(Character* c, uint8_t order, int32_t argument, uint8_t power, uint8_t protectedMember, int group,
              int monster) {
    c->battleOrder = order;
    c->orderArgument = argument;
    c->powerLevel = power;
    c->protectedMember = protectedMember;
    c->targetGroup = static_cast<uint8_t>(std::max(group, 0));
    c->targetMonster = monster >= 0 && monster < kBattleMonsterCount ? static_cast<uint8_t>(monster) : kNoTargetMonster;
}

void SetDefend(Character* c) { SetOrder(c, ORDER_DEFEND_COUNTER, 0, 1, kNoMember, 0, -1); }

const BattleMonster* SlotOrNull(int slot) {
    return slot >= 0 && slot < kBattleMonsterCount ? &gBattleMonsters[slot] : nullptr;
}

// A signed effect byte: not positive counts as 0.
int32_t PositiveByte(const SpellDef* spell, int index) {
    const int8_t v = static_cast<int8_t>(spell->effect->bytes[index]);
    return v > 0 ? v : 0;
}

// Share of the damage that reaches the monster's family. Without any nonzero favoured family the
// spell works fully on everyone; otherwise a family not in the list gets the percentage, capped at
// 100, so a byte of 50 halves the damage.
float FamilyFactor(const SpellDef* spell, const BattleMonster* monster) {
    const uint8_t* bytes = spell->effect->bytes;
    const uint8_t family = monster->definition ? monster->definition->kind : 0;
    bool anyFavoured = false;
    for (int i = 0; i < kFamilyCount; ++i) {
        if (bytes[kFamilyBase + i] != 0) anyFavoured = true;
    }
    if (!anyFavoured) return 1.0f;
    for (int i = 0; i < kFamilyCount; ++i) {
        if (bytes[kFamilyBase + i] == family) return 1.0f;
    }
    return static_cast<float>(std::min<int>(bytes[kFamilyPercentByte], 100)) / 100.0f;
}

// The most wounded member: the lowest share of Hit Points below 1 among the living; -1 when nobody is hurt.
int FindMostWoundedMember(float* ratio) {
    int best = -1;
    float bestRatio = 1.0f;
    for (int i = 0; i < kPartySize; ++i) {
        const Character* c = gParty.members[i];
        // Sleeping and paralysed members still count as wounded, unlike in IsAbleMember. The test
        // of the maximum also keeps the division below from dividing by zero.
        if (!c || c->deadMarker != 0 || c->hitPoints <= 0 || c->hitPointsMax <= 0) continue;
        const float r = static_cast<float>(c->hitPoints) / static_cast<float>(c->hitPointsMax);
        // The strict comparison keeps the earlier member on ties and passes over members at full
        // Hit Points.
        if (r < bestRatio) {
            bestRatio = r;
            best = i;
        }
    }
    *ratio = bestRatio;
    return best;
}

// A candidate of the healing search. The heal is the expected amount, already reduced by the
// chance of success, and the cost is the Mana for the whole power level. The spell stays null when
// nothing usable heals.
struct HealChoice {
    const SpellDef* spell = nullptr;
    int power = 0;
    int64_t heal = 0;
    int64_t cost = 0;
    bool sufficient = false;
};

// The healing spell and power for member G: enough to cover the loss at the lowest cost, else the most.
HealChoice ChooseHealingSpell(const Character* caster, const Character* wounded) {
    HealChoice best;
    const int64_t missing = static_cast<int64_t>(wounded->hitPointsMax) - wounded->hitPoints;
    const int64_t maximum = wounded->hitPointsMax;
    for (const SpellDef* spell : gSpellTable) {
        if (!spell || !spell->effect || spell->kind != SPELL_SUPPORT) continue;
        const int32_t points = PositiveByte(spell, kHpPointsByte);
        const int32_t percent = PositiveByte(spell, kHpPercentByte);
        if ((points <= 0 && percent <= 0) || !CanUseSpellInAutoBattle(caster, spell)) continue;
        const int32_t skill = GetCastingSkill(caster, spell);
        const int highest = GetAutoBattleHighestPower(caster, spell);
        for (int k = 1; k <= highest; ++k) {
            const int32_t difficulty = GetSpellDifficulty(spell->level, k);
            if (skill < difficulty) break;
            const int64_t chance = GetCastSuccessChance(skill, difficulty);
            // Points and percentage each grow with the power and are capped at 100 separately.
            // With 10 points, 20 percent, power 3, a maximum of 50 and a chance of 80, this gives
            // 80 * (30 + 60 * 50 / 100) / 100 = 48.
            const int64_t heal = chance *
                                 (std::min<int64_t>(static_cast<int64_t>(points) * k, 100) +
                                  std::min<int64_t>(static_cast<int64_t>(percent) * k, 100) * maximum / 100) /
                                 100;
            const int64_t cost = static_cast<int64_t>(GetSpellManaCostByte(spell)) * k;
            const bool sufficient = heal >= missing;
            // A covering heal beats any that falls short; two covering ones compare by cost, two
            // short ones by amount. Equal candidates leave the earlier one in place.
            const bool take = !best.spell || (sufficient && !best.sufficient) ||
                              (sufficient && best.sufficient && cost < best.cost) ||
                              (!sufficient && !best.sufficient && heal > best.heal);
            if (take) best = HealChoice{spell, k, heal, cost, sufficient};
            // A higher power of the same spell costs no less Mana, so once the loss is covered the
            // rest cannot win.
            if (sufficient) break;
        }
    }
    return best;
}

// Steps 4.3: the best attack that reaches the front-most living group; its rating.
float ChooseAttack(Character* c) {
    const int v = FindFirstLivingGroup();
    if (v < 0) {
        SetDefend(c);
        return 0.0f;
    }
    uint8_t order;
    uint8_t ratedAs;
    // The order of these branches is the preference: shooting, then a weapon blow if the group is
    // within reach, then throwing, and bare hands last. Ratings are compared only between punch
    // and kick.
    if (Available(c, ORDER_SHOOT)) {
        order = ratedAs = ORDER_SHOOT;
    } else if (Available(c, ORDER_NORMAL_ATTACK) && v < GetMemberReachClass(c)) {
        order = ratedAs = ORDER_NORMAL_ATTACK;
    } else if (Available(c, ORDER_THROW)) {
        order = ORDER_THROW;
        // RateAttackForAutoBattle has no case of its own for throwing, so a throw is rated as a
        // weapon blow while the order stays ORDER_THROW.
        ratedAs = ORDER_NORMAL_ATTACK;
    } else if ((Available(c, ORDER_PUNCH) || Available(c, ORDER_KICK)) && v == 0 && GetMemberBattleRow(c) == 1) {
        const BattleMonster* weakest = SlotOrNull(FindWeakestMonsterInGroup(0));
        const float punch = RateAttackForAutoBattle(c, ORDER_PUNCH, weakest);
        const float kick = RateAttackForAutoBattle(c, ORDER_KICK, weakest);
        order = ratedAs = kick > punch ? ORDER_KICK : ORDER_PUNCH;
    } else {
        // A rating of 0 tells ChooseAutoBattleSpell that any attack spell with some expected
        // damage is better than defending.
        SetDefend(c);
        return 0.0f;
    }
    const int monster = FindWeakestMonsterInGroup(v);
    SetOrder(c, order, 0, 1, kNoMember, v, monster);
    return RateAttackForAutoBattle(c, ratedAs, SlotOrNull(monster));
}

// Adds up what the potion restores to a member with this maximum. Effects lie in triples of type,
// value and unit from byte 1 on, so the four triples start at bytes 1, 4, 7 and 10; other effect
// types are skipped.
int64_t PotionHeal(const ItemSlot& slot, int32_t maximum) {
    const ItemDef* def = slot.item;
    int64_t amount = 0;
    for (int t = 0; t < kPotionTriples; ++t) {
        const uint32_t at = 1u + 3u * static_cast<uint32_t>(t);
        // The last byte of the triple must lie inside the data; a shorter record simply ends the
        // sum.
        if (!def->categoryData || at + 2 >= def->dataSize) break;
        if (def->categoryData[at] != kPotionHitPoints) continue;
        const uint8_t value = def->categoryData[at + 1];
        if (def->categoryData[at + 2] == kPotionPercent) {
            // Adding 0.5 before truncating rounds to the nearest: 25 percent of 47 is 11.75 and
            // counts as 12.
            amount += static_cast<int64_t>(std::trunc(static_cast<float>(value) * static_cast<float>(maximum) * 0.01f + 0.5f));
        } else {
            amount += value;
        }
    }
    return amount;
}

// The backpack slot of the potion for a member missing `missing` Hit Points; -1 when none heals.
int ChoosePotion(int32_t maximum, int64_t missing) {
    int best = -1;
    int64_t bestAmount = 0;
    for (int i = 0; i < kBackpackSize; ++i) {
        const ItemSlot& slot = gParty.backpack[i];
        if (!slot.item || !slot.identified || slot.item->category != ITEM_POTION || slot.count <= 0) continue;
        const int64_t amount = PotionHeal(slot, maximum);
        if (amount <= 0) continue;
        const bool covers = amount >= missing;
        const bool bestCovers = bestAmount >= missing;
        // Prefers the smallest potion that covers the loss, so large ones are not wasted, and
        // otherwise the largest. When 30 are missing, potions of 20, 50 and 35 are taken in turn
        // and 35 stays.
        if (best < 0 || (covers && !bestCovers) || (!covers && !bestCovers && amount > bestAmount) ||
            (covers && bestCovers && amount < bestAmount)) {
            best = i;
            bestAmount = amount;
        }
    }
    return best;
}

}  // namespace

const SpellDef* ChooseAutoBattleHealingSpell(const Character* caster, const Character* wounded, int* power) {
    if (!caster || !wounded) return nullptr;
    const HealChoice choice = ChooseHealingSpell(caster, wounded);
    if (power) *power = choice.power;
    return choice.spell;
}

int FindFirstLivingGroup() {
    for (int g = 0; g < kMonsterGroupCount; ++g) {
        if (CountLivingMonsters(g) > 0) return g;
    }
    return -1;
}

int FindWeakestMonsterInGroup(int group) {
    if (group < 0 || group >= kMonsterGroupCount) return -1;
    int best = -1;
    for (int k = 0; k < kMonsterGroupSize; ++k) {
        const int slot = group * kMonsterGroupSize + k;
        if (!IsMonsterLiving(&gBattleMonsters[slot])) continue;
        if (best < 0 || gBattleMonsters[slot].hitPoints < gBattleMonsters[best].hitPoints) best = slot;
    }
    return best;
}

int64_t GetGroupTotalHp(int group) {
    if (group < 0 || group >= kMonsterGroupCount) return 0;
    int64_t total = 0;
    for (int k = 0; k < kMonsterGroupSize; ++k) {
        const BattleMonster& m = gBattleMonsters[group * kMonsterGroupSize + k];
        if (IsMonsterLiving(&m)) total += m.hitPoints;
    }
    return total;
}

int GetAutoBattleHighestPower(const Character* member, const SpellDef* spell) {
    const int32_t skill = GetCastingSkill(member, spell);
    const int32_t level = spell->level;
    int highest = kMaxPower;
    // Takes the first power whose limit lies above the skill. At level 10 the limits run 20, 25,
    // 30, so a skill of 27 stops at 3; a skill beyond all eight limits keeps 9.
    for (int k = 1; k < kMaxPower; ++k) {
        if (skill < level + 5 + 5 * k) {
            highest = k;
            break;
        }
    }
    const int32_t cost = GetSpellManaCostByte(spell);
    // Each power level costs the Mana byte once more, so 12 Mana at cost 5 allows power 2. A free
    // spell skips this, which also avoids a division by zero.
    if (cost > 0) highest = static_cast<int>(std::min<int32_t>(highest, std::max(member->mana, 0) / cost));
    return highest;
}

bool CanUseSpellInAutoBattle(const Character* member, const SpellDef* spell) {
    if (!member || !spell || !spell->effect) return false;
    if (!Available(member, ORDER_CAST_SPELL) || !KnowsSpell(member, spell->id)) return false;
    if (spell->school >= kKnowledgeSkillCount || member->knowledgeSkills[spell->school] < spell->requiredSkill) {
        return false;
    }
    // Mana for power 1 is demanded here, so GetAutoBattleHighestPower returns at least 1 for a
    // spell that passes.
    if (member->mana < GetSpellManaCostByte(spell)) return false;
    // Spells with less than a 25 percent chance at the lowest power are not considered at all.
    return GetCastSuccessChance(GetCastingSkill(member, spell), GetSpellDifficulty(spell->level, 1)) >= 25;
}

float ApplyMonsterResistances(const SpellDef* spell, int power, const BattleMonster* monster) {
    if (!spell || !spell->effect || !monster || !monster->definition) return 0.0f;
    const uint8_t* bytes = spell->effect->bytes;
    const int64_t k = power;
    // The mean of the scaled minimum and maximum. This plain part is not reduced by resistances,
    // only by the family factor at the end: 2 to 6 at power 3 gives (6 + 18) / 2 = 12.
    float sum = static_cast<float>(bytes[kDamageMinByte] * k + bytes[kDamageMaxByte] * k) * 0.5f;
    for (int e = 0; e < kElementCount; ++e) {
        const float a = static_cast<float>(bytes[kElementBase + 2 * e] * k + bytes[kElementBase + 2 * e + 1] * k) * 0.5f;
        if (a <= 0.0f) continue;
        // Resistance is capped at 100, so an element can drop to nothing but never subtracts from
        // the others. A mean of 6 against a resistance of 50 adds 3.
        const int r = std::min<int>(monster->definition->resistances[e], 100);
        sum += a * (1.0f - static_cast<float>(r) / 100.0f);
    }
    return sum * FamilyFactor(spell, monster);
}

SpellEstimate SumSpellEffectOverTargets(const SpellDef* spell, int power, int group, int monsterSlot) {
    SpellEstimate estimate{0.0f, 0};
    if (!spell || !spell->effect) return estimate;
    const int scope = GetSpellDefTargetScope(spell);
    if (scope == 2 || scope == 3) {
        for (int slot = 0; slot < kBattleMonsterCount; ++slot) {
            // Slots are stored group after group, so dividing by the group size gives the group.
            // Scope 3 skips this test and takes every living monster.
            if (scope == 2 && slot / kMonsterGroupSize != group) continue;
            const BattleMonster& m = gBattleMonsters[slot];
            if (!IsMonsterLiving(&m)) continue;
            estimate.damage += ApplyMonsterResistances(spell, power, &m);
            ++estimate.targets;
        }
        return estimate;
    }
    const BattleMonster* m = SlotOrNull(monsterSlot);
    if (!IsMonsterLiving(m)) return estimate;
    // Only here is the damage capped at the target's Hit Points; the sums for groups and for all
    // monsters above are uncapped.
    estimate.damage = std::min(static_cast<float>(m->hitPoints), ApplyMonsterResistances(spell, power, m));
    estimate.targets = 1;
    return estimate;
}

// Multiplies the chance to hit by the expected damage. Without a monster only half the summed
// range is returned, with no chance, armour or Hit Points applied. Every kind but punch and kick
// needs an item in hand, or the result is 0.
float RateAttackForAutoBattle(const Character* member, uint8_t kind, const BattleMonster* monster) {
    if (!member) return 0.0f;
    const ItemSlot* hand = &member->equipment[EQUIP_WEAPON];
    const bool unarmed = kind == ORDER_PUNCH || kind == ORDER_KICK;
    if (!unarmed && !hand->item) return 0.0f;
    const int32_t skill = unarmed ? member->fightingSkills[SKILL_HANDS_FEET] : GetSkillWeaponValue(member, hand);
    // An item in hand that is not a weapon rates as Hands & Feet with a range of 1..1.
    const bool weapon = !unarmed && IsUsableWeapon(hand);
    int32_t sum = 0;
    if (kind == ORDER_SHOOT) {
        int32_t lo = weapon ? GetWeaponDamageMin(*hand, -1) : 1;
        int32_t hi = weapon ? GetWeaponDamageMax(*hand, -1) : 1;
        // The skill bonus is applied to the weapon's range and again to the missile's, and both
        // ranges are summed. Strength plays no part in shooting.
        GetSkillDamageBonus(skill, &lo, &hi);
        sum = lo + hi;
        const ItemSlot& missile = member->equipment[EQUIP_MISSILES];
        if (missile.item) {
            int32_t mlo = GetMissileDamageMin(missile, -1);
            int32_t mhi = GetMissileDamageMax(missile, -1);
            GetSkillDamageBonus(skill, &mlo, &mhi);
            sum += mlo + mhi;
        }
    } else {
        int32_t lo = 1, hi = 1;
        if (unarmed) {
            lo = GetUnarmedDamageMin(member, kind);
            hi = GetUnarmedDamageMax(member, kind);
        } else if (weapon) {
            lo = GetWeaponDamageMin(*hand, -1);
            hi = GetWeaponDamageMax(*hand, -1);
        }
        GetAttributeDamageBonus(member->attributes[ATTR_STRENGTH], &lo, &hi);
        GetSkillDamageBonus(skill, &lo, &hi);
        sum = lo + hi;
    }
    const float l = static_cast<float>(sum);
    if (!monster || !monster->definition) return 0.5f * l;
    const ActorDef* def = monster->definition;
    // Armour takes its percentage off the mean damage: a sum of 20 against armour class 25 leaves
    // 7.5. The result never falls below 1, whatever the armour.
    const float expected = std::max(1.0f, 0.5f * l * (1.0f - static_cast<float>(def->armorClass) / 100.0f));
    const int bonus = kind == ORDER_KICK ? 8 : kind == ORDER_PUNCH ? 12 : 10;
    // A target number out of 20. Accuracy 12, skill 40 and a scaled defence of 9 give 12 + 2 - 9 +
    // 10 = 15 for a weapon; a punch would get 17 and a kick 13.
    int32_t t = member->attributes[ATTR_ACCURACY] + skill / 20 + (skill == 99 ? 1 : 0) -
                CeilToInt(GetDifficultyFactor() * static_cast<float>(def->defence)) + bonus;
    if (gParty.effects[0] > 0) t += CeilToInt(static_cast<float>(gParty.effects[0]) / 10.0f);
    // The clamp comes before the afflictions, so these can push the number below 7; blindness
    // turns 19 into 3. The later floor of 2 leaves a chance of 1 in 20.
    t = std::clamp(t, 7, 19);
    if (member->afflictions[AFFLICTION_BLINDED] > 0) t -= 16;
    if (member->afflictions[AFFLICTION_FRIGHTENED] > 0) t -= 4;
    if (member->afflictions[AFFLICTION_INSANE] > 0) t -= 8;
    t = std::max(t, 2);
    // A number of 15 means a chance of 14 / 20. Damage beyond the monster's Hit Points is worth
    // nothing: 8 expected against 5 left counts as 0.7 * 5 = 3.5.
    return static_cast<float>(t - 1) / 20.0f * std::min(static_cast<float>(monster->hitPoints), expected);
}

// Expects the member's attack order to be set already, because that order stays in force whenever
// no spell is good enough.
void ChooseAutoBattleSpell(Character* member, float attackValue) {
    if (!member || !Available(member, ORDER_CAST_SPELL)) return;
    const int front = FindFirstLivingGroup();
    if (front < 0) return;
    const int weakest = FindWeakestMonsterInGroup(front);
    int richest = 0;
    for (int g = 1; g < kMonsterGroupCount; ++g) {
        // Group spells aim at the group with the most Hit Points in total, the lower group on
        // ties, while the other scopes use the front group.
        if (GetGroupTotalHp(g) > GetGroupTotalHp(richest)) richest = g;
    }
    const SpellDef* bestSpell = nullptr;
    int bestPower = 0;
    int bestGroup = 0;
    float bestValue = 0.0f;
    for (const SpellDef* spell : gSpellTable) {
        if (!spell || spell->kind != SPELL_ATTACK || !CanUseSpellInAutoBattle(member, spell)) continue;
        const int scope = GetSpellDefTargetScope(spell);
        const int group = scope == 2 ? richest : front;
        const int monster = scope == 1 ? weakest : -1;
        const int32_t skill = GetCastingSkill(member, spell);
        const int highest = GetAutoBattleHighestPower(member, spell);
        for (int k = 1; k <= highest; ++k) {
            const SpellEstimate estimate = SumSpellEffectOverTargets(spell, k, group, monster);
            // Power does not change who is reached, so a spell without targets at one power has
            // none at the others.
            if (estimate.targets == 0) break;
            const float chance = static_cast<float>(GetCastSuccessChance(skill, GetSpellDifficulty(spell->level, k)));
            const float value = estimate.damage * chance / 100.0f;
            // Starting from 0 with a strict comparison rules out spells that promise no damage and
            // keeps the lower power when a higher one adds nothing.
            if (value > bestValue) {
                bestValue = value;
                bestSpell = spell;
                bestPower = k;
                bestGroup = group;
            }
        }
    }
    // The margin favours attacks, which cost no Mana: against an attack value of 5 a spell must
    // promise more than 6.
    if (!bestSpell || !(attackValue <= 0.0f || bestValue > kSpellMargin * attackValue)) return;
    const bool single = GetSpellDefTargetScope(bestSpell) == 1;
    SetOrder(member, ORDER_CAST_SPELL, bestSpell->id, static_cast<uint8_t>(std::max(bestPower, 1)), kNoMember,
             bestGroup, single ? weakest : -1);
}

void ChooseAutoBattleOrders() {
    // Has to run first, since the choices below read orderAvailable.
    UpdateAvailableOrders();
    int64_t partyHp = 0;
    for (const Character* c : gParty.members) {
        if (IsAbleMember(c)) partyHp += c->hitPoints;
    }
    float danger = 0.0f;
    for (const BattleMonster& m : gBattleMonsters) {
        if (!IsMonsterLiving(&m) || !m.definition->actions[0]) continue;
        const ActorAction* a = m.definition->actions[0];
        // Each living monster counts with the mean damage of its first action times 0.7. Four
        // monsters dealing 5 to 15 make 4 * 7 = 28.
        danger += static_cast<float>(GetActionMinDamage(a) + GetActionMaxDamage(a)) * 0.5f * kDangerFactor;
    }
    // The number of rounds the able members' Hit Points would last. With 70 against a danger of 28
    // that is 2.5, so the higher threshold applies. The floor of 1 covers a danger of 0.
    const float staying = static_cast<float>(partyHp) / std::max(danger, 1.0f);
    const float threshold = staying < 3.0f ? kAutoHealThresholdInDanger : kAutoHealThreshold;

    bool healer = false;
    bool healTarget[kPartySize] = {};
    for (int i = 0; i < kPartySize; ++i) {
        Character* c = gParty.members[i];
        if (!c) continue;
        if (!IsAbleMember(c)) {
            // Only the order itself changes for a member who cannot act; the argument and target
            // fields keep their old values.
            c->battleOrder = ORDER_DEFEND_COUNTER;
            continue;
        }
        // One healer per round is enough unless the party would last fewer than two rounds; then
        // further casters may heal too.
        if ((!healer || staying < 2.0f) && Available(c, ORDER_CAST_SPELL)) {
            float ratio = 1.0f;
            const int wounded = FindMostWoundedMember(&ratio);
            if (wounded >= 0 && ratio < threshold) {
                const HealChoice heal = ChooseHealingSpell(c, gParty.members[wounded]);
                if (heal.spell) {
                    SetOrder(c, ORDER_CAST_SPELL, heal.spell->id, static_cast<uint8_t>(std::max(heal.power, 1)),
                             static_cast<uint8_t>(wounded), 0, -1);
                    healer = true;
                    healTarget[wounded] = true;
                    continue;
                }
            }
        }
        // ChooseAttack runs first as the argument: it sets the attack order and returns the rating
        // that a spell has to beat.
        ChooseAutoBattleSpell(c, ChooseAttack(c));
    }

    for (int i = 0; i < kPartySize; ++i) {
        Character* c = gParty.members[i];
        // Members about to be healed by a spell are left out, so that no potion is spent on them
        // as well.
        if (!IsAbleMember(c) || healTarget[i] || c->hitPointsMax <= 0) continue;
        // A protected member inside the party marks a healing spell, since attack spells are
        // stored with kNoMember. Healers keep their order, while an attack spell may give way to a
        // potion.
        if (c->battleOrder == ORDER_CAST_SPELL && c->protectedMember < kPartySize) continue;
        const float ratio = static_cast<float>(c->hitPoints) / static_cast<float>(c->hitPointsMax);
        if (!(ratio < threshold) || c->hitPoints >= c->hitPointsMax || !Available(c, ORDER_USE_ITEM)) continue;
        const int slot = ChoosePotion(c->hitPointsMax, static_cast<int64_t>(c->hitPointsMax) - c->hitPoints);
        if (slot < 0) continue;
        SetOrder(c, ORDER_USE_ITEM, gParty.backpack[slot].item->id, 1, kNoMember, 0, -1);
    }
}
