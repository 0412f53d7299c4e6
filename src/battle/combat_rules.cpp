/*
 * Turns the numbers of members and monsters into battle rolls: whether a blow hits, whether it
 * gets through armour, how much it hurts and which status it leaves. The hit, penetration and
 * damage rolls do not call each other, so the caller joins them. They share the difficulty
 * setting, the party's running effects and the random generator. The functions that apply a song,
 * spell or wardance write damage into gBattleState.partyResult, in the column where the monster is
 * already listed, so the target list must be filled first. They do not subtract hit points, but
 * they raise statuses on the monster at once.
 */
#include "battle/combat_rules.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_state.h"
#include "content/actor_defs.h"
#include "content/item_accessors.h"
#include "content/songs.h"
#include "content/spells.h"
#include "core/random_rolls.h"
#include "core/settings.h"
#include "party/armor_rules.h"
#include "party/battle_orders.h"
#include "party/party.h"
#include "party/party_queries.h"

namespace {

// Offsets into a spell effect's bytes, as ApplySpellToMonster reads them. Element e has its
// minimum at 4 + 2e and its maximum right after; each inflict triple holds kind, chance and
// strength.
constexpr int kSpellDamageMinByte = 2;
constexpr int kSpellDamageMaxByte = 3;
constexpr int kSpellElementBase = 4;
constexpr int kSpellInflictBase = 14;
constexpr int kSpellInflictTriples = 6;
constexpr int kSpellFamilyPercentByte = 52;
constexpr int kSpellFamilyBase = 53;
constexpr int kSpellFamilyCount = 4;

float Effect(int index) { return static_cast<float>(gParty.effects[index]); }

bool HasAffliction(const Character* member, int kind) { return member->afflictions[kind] > 0; }

// The definition's defence plays the part of dexterity when a member tries to hit.
uint8_t GetMonsterDexterity(const ActorDef* def) { return def->defence; }

// The status kinds of a song or spell triple are Afflictions; 6 marks death, which the result panel applies.
void RaiseMonsterStatus(BattleMonster* monster, int kind, int32_t strength) {
    if (kind < 0 || kind >= kMonsterStatusDeath) return;
    // Strength adds up over repeated hits and stops at 100: 80 plus 35 gives 100.
    monster->statusStrengths[kind] =
        static_cast<uint8_t>(std::min<int32_t>(100, monster->statusStrengths[kind] + strength));
}

// Accepts one row more than the status kinds, so a death entry is recorded for the panel although
// RaiseMonsterStatus ignores it.
void WriteInflicted(int column, int kind, int32_t strength) {
    if (kind < 0 || kind >= kResultStatusRows) return;
    gBattleState.partyResult.inflicted[kind][column] = static_cast<uint8_t>(std::clamp<int32_t>(strength, 0, 255));
}

// The common tail of member damage: fear, insanity, the damage effect, Roar Of Giant, hiding and snakes.
int32_t ApplyMemberDamageModifiers(const Character* member, const BattleMonster* monster, int32_t d) {
    // Each step rounds before the next, so the order affects the result: 20 damage from a
    // frightened and insane member becomes 15 and then 8.
    if (HasAffliction(member, AFFLICTION_FRIGHTENED)) d = RoundToInt(static_cast<float>(d) * 0.75f);
    if (HasAffliction(member, AFFLICTION_INSANE)) d = RoundToInt(static_cast<float>(d) * 0.5f);
    if (gParty.effects[2] > 0) {
        // Any strength of this effect first brings a tenth more, then its own percentage, rounded
        // up. Damage 10 with effect 20 becomes 11, then 13.2, so 14.
        d = CeilToInt((1.0f + Effect(2) / 100.0f) * static_cast<float>(RoundToInt(static_cast<float>(d) * 1.1f)));
    }
    const int g = member->ancientSkills[SKILL_ROAR_OF_GIANT];
    if (g > 0) {
        // A skill of 40 adds between 10 and 20 percent.
        const int32_t lo = CeilToInt(0.25f * static_cast<float>(g));
        const int32_t hi = RoundToInt(0.5f * static_cast<float>(g));
        d = ScaleByPercent(d, static_cast<float>(RollUniform(lo, hi)));
    }
    // A hidden member gains 25 to 50 percent.
    if (member->hidden) d = ScaleByPercent(d, static_cast<float>(25 + RandomBelow(26)));
    return ApplySnakeHatred(member, monster, d);
}

}  // namespace

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int32_t RoundToInt(float value) { return static_cast<int32_t>(std::round(value)); }
int32_t CeilToInt(float value) { return static_cast<int32_t>(std::ceil(value)); }
int32_t FloorToInt(float value) { return static_cast<int32_t>(std::floor(value)); }

// The percentage is an increase, not a share: 25 turns 20 into 25.
int32_t ScaleByPercent(int32_t value, float percent) {
    return RoundToInt(static_cast<float>(value) * (1.0f + percent / 100.0f));
}

// Makes sure a factor other than 1 changes the value by at least one, since rounding would swallow
// it on small numbers. With 3, a factor of 1.1 gives 4 and 0.9 gives 2. The result does not fall
// below 0.
int32_t ScaleAtLeastOne(int32_t a, float factor) {
    const int32_t b = RoundToInt(static_cast<float>(a) * factor);
    int32_t r = b;
    if (factor > 1.0f && b <= a) r = a + 1;
    else if (factor < 1.0f && b >= a) r = a - 1;
    return std::max(r, 0);
}

// The factor scales monster numbers such as dexterity, skill, armour and strength. Values other
// than easy and hard count as normal.
float GetDifficultyFactor(uint8_t difficulty) {
    if (difficulty == kDifficultyEasy) return kEasyDifficultyMultiplier;
    if (difficulty == kDifficultyHard) return kHardDifficultyMultiplier;
    return 1.0f;
}

float GetDifficultyFactor() { return GetDifficultyFactor(gSettings.difficulty); }

// The limits are cut to whole numbers before comparing. With a maximum of 50 they are 10, 17 and
// 22, so stamina 9 is band 3, 10 is band 2, 17 is band 1 and 22 is band 0.
int GetTirednessBand(const Character* member) {
    const float maximum = static_cast<float>(member->staminaMax);
    const int32_t stamina = member->stamina;
    if (stamina < static_cast<int32_t>(0.20f * maximum)) return 3;
    if (stamina < static_cast<int32_t>(0.35f * maximum)) return 2;
    if (stamina < static_cast<int32_t>(0.45f * maximum)) return 1;
    return 0;
}

float GetTirednessDamageFactor(int band) {
    switch (band) {
        case 3: return 0.5f;
        case 2: return 0.75f;
        case 1: return 0.9f;
        default: return 1.0f;
    }
}

// The roll must stay below the target, so target t wins on t - 1 faces of 20. Target 20 succeeds
// 95 percent of the time and target 2 only 5 percent.
bool RollD20(int32_t target) { return RandomBelow(20) + 1 < target; }

// Both ends are included. If high is below low the span collapses to one value and low is
// returned.
int32_t RollUniform(int32_t low, int32_t high) { return low + RandomBelow(std::max(low, high) - low + 1); }

// A pair of zeros means the element is absent, and no random number is drawn for it.
int32_t RollElementPair(int32_t low, int32_t high) {
    if (low == 0 && high == 0) return 0;
    return RollUniform(low, high);
}

// Resistance is a percentage: 10 damage against 25 gives 7.5, rounded to 8. From 100 on nothing
// gets through.
int32_t ResistElementDamage(int32_t damage, int32_t resistance) {
    if (resistance <= 0) return damage;
    if (resistance >= 100) return 0;
    return RoundToInt(static_cast<float>(damage) * (1.0f - static_cast<float>(resistance) / 100.0f));
}

int32_t GetMonsterElementResistance(const BattleMonster* monster, int element) {
    if (!monster || !monster->definition || element < 0 || element >= kElementCount) return 0;
    int32_t r = monster->definition->resistances[element];
    // Difficulty shifts by 25 points instead of scaling, so on hard even a monster without
    // resistance has 25.
    if (gSettings.difficulty == kDifficultyHard) r = std::min(r + 25, 100);
    else if (gSettings.difficulty == kDifficultyEasy) r = std::max(r - 25, 0);
    return r;
}

// The type must be below kFightingSkillCount because it is used as an index into fightingSkills.
bool IsUsableWeapon(const ItemSlot* weapon) {
    return weapon && weapon->item && weapon->item->category == ITEM_WEAPON &&
           GetWeaponType(weapon->item) < kFightingSkillCount;
}

// Anything that is not a usable weapon, including null, is judged by the hands and feet skill.
int GetSkillWeaponIndex(const ItemSlot* weapon) {
    return IsUsableWeapon(weapon) ? static_cast<int>(GetWeaponType(weapon->item)) : static_cast<int>(SKILL_HANDS_FEET);
}

uint8_t GetSkillWeaponValue(const Character* member, const ItemSlot* weapon) {
    return member->fightingSkills[GetSkillWeaponIndex(weapon)];
}

// Changes the range in place and keeps both ends at 1 or more. At 4 or less, a range of 1 to 4
// becomes 1 to 2; at 11 or 12 only the maximum grows.
void GetAttributeDamageBonus(int32_t a, int32_t* minimum, int32_t* maximum) {
    int32_t lo = 0, hi = 0;
    if (a <= 4) lo = hi = -2;
    else if (a <= 7) lo = hi = -1;
    else if (a <= 10) lo = hi = 0;
    else if (a <= 12) hi = 1;
    else if (a <= 14) lo = hi = 1;
    else if (a <= 16) lo = 1, hi = 2;
    else if (a <= 20) lo = hi = a - 15;
    *minimum = std::max(*minimum + lo, 1);
    *maximum = std::max(*maximum + hi, 1);
}

// Same scheme for skill. The callers add it after other bonuses, so it starts from ends that may
// already have been raised to 1.
void GetSkillDamageBonus(int32_t s, int32_t* minimum, int32_t* maximum) {
    int32_t lo = 0, hi = 0;
    if (s <= 9) lo = hi = -1;
    else if (s <= 21) lo = hi = 0;
    else if (s <= 31) hi = 1;
    else if (s <= 41) lo = hi = 1;
    else if (s <= 51) lo = 1, hi = 2;
    else if (s <= 61) lo = hi = 2;
    else if (s <= 71) lo = 2, hi = 3;
    else if (s <= 81) lo = hi = 3;
    else if (s <= 91) lo = hi = 4;
    else if (s <= 99) lo = hi = 5;
    else if (s <= 101) lo = hi = 6;
    *minimum = std::max(*minimum + lo, 1);
    *maximum = std::max(*maximum + hi, 1);
}

// A skill of 20 gives a minimum of 4 for a punch and 5 for a kick. Results below 2 become 1, and
// other orders give 1.
int32_t GetUnarmedDamageMin(const Character* member, uint8_t order) {
    const float h = static_cast<float>(member->fightingSkills[SKILL_HANDS_FEET]);
    int32_t v = 1;
    if (order == ORDER_PUNCH) v = RoundToInt(h / 5.0f);
    else if (order == ORDER_KICK) v = RoundToInt(h * 0.25f);
    return v < 2 ? 1 : v;
}

// A skill of 20 gives a maximum of 7 for a punch and 9 for a kick. Where rounding yields 0, the
// untrained maximum of 2 or 3 applies.
int32_t GetUnarmedDamageMax(const Character* member, uint8_t order) {
    const float h = static_cast<float>(member->fightingSkills[SKILL_HANDS_FEET]);
    if (order == ORDER_PUNCH) {
        const int32_t v = RoundToInt(h / 3.0f);
        return v == 0 ? 2 : v;
    }
    if (order == ORDER_KICK) {
        const int32_t v = RoundToInt(h / 2.3f);
        return v == 0 ? 3 : v;
    }
    return 1;
}

// Whole number division: a wardance of 30 gives a range of 5 to 9.
int32_t GetWardanceDamageMin(int32_t wardance) { return wardance / 7 + 1; }
int32_t GetWardanceDamageMax(int32_t wardance) { return wardance / 4 + 2; }

int32_t RollWeaponElementDamage(const ItemSlot& slot, int element) {
    return RollElementPair(GetWeaponElementDamageMin(slot, element), GetWeaponElementDamageMax(slot, element));
}

int32_t RollMissileElementDamage(const ItemSlot& slot, int element) {
    return RollElementPair(GetMissileElementDamageMin(slot, element), GetMissileElementDamageMax(slot, element));
}

// The bonus is a quarter but at least one point: 1 becomes 2 and 10 becomes 13. A blow of 0 stays
// 0, so the bonus cannot create damage.
int32_t ApplySnakeHatred(const Character* member, const BattleMonster* monster, int32_t d) {
    if (d < 1 || member->race != RACE_VOOLK || !monster || !monster->definition ||
        monster->definition->kind != kActorKindSnake) {
        return d;
    }
    return std::max(d + 1, RoundToInt(static_cast<float>(d) * 1.25f));
}

// ScaleAtLeastOne keeps the factor noticeable on small values: 3 fire becomes 4 and 3 cold becomes
// 2. Elements other than these two pass unchanged.
int32_t ApplyVoolkElementFactor(const Character* member, int32_t d, int element) {
    if (d == 0) return 0;
    if (member->race != RACE_VOOLK) return d;
    float factor = 1.0f;
    if (element == ELEMENT_FIRE) factor = 1.1f;
    else if (element == ELEMENT_COLD) factor = 0.9f;
    if (factor == 1.0f) return d;
    return std::clamp(ScaleAtLeastOne(d, factor), 0, 255);
}

// The pointer must refer to an element of gBattleMonsters, as the slot comes from its distance to
// the start. Slot 7 lies in group 1.
int GetMonsterGroup(const BattleMonster* monster) {
    const auto index = monster - gBattleMonsters;
    if (index < 0 || index >= kBattleMonsterCount) return -1;
    return static_cast<int>(index) / kMonsterGroupSize;
}

// Builds a target number for RollD20. Accuracy 14, skill 40 and a monster dexterity of 12 on
// normal give 14 + 2 - 2 = 14, a 65 percent chance before other modifiers.
bool RollMemberHit(const Character* member, const BattleMonster* monster, const ItemSlot* weapon) {
    const int s = GetSkillWeaponValue(member, weapon);
    const float df = GetDifficultyFactor();
    const float dex = monster && monster->definition ? GetMonsterDexterity(monster->definition) : 0;
    int32_t t = static_cast<int32_t>(member->attributes[ATTR_ACCURACY] + FloorToInt(static_cast<float>(s) / 20.0f)) +
                (s == 99 ? 1 : 0) - static_cast<int32_t>(std::ceil(df * dex) - 10.0f);
    switch (member->battleOrder) {
        case ORDER_KICK: t -= 2; break;
        case ORDER_PUNCH: t += 2; break;
        case ORDER_GO_BERSERK: t -= 4; break;
        default: break;
    }
    if (member->hidden) t += 5;
    // The bonus is a tenth of the effect, rounded up: 25 adds 3. RollMonsterHit subtracts the same
    // amount.
    if (gParty.effects[0] > 0) t = static_cast<int32_t>(static_cast<float>(t) + std::ceil(Effect(0) / 10.0f));
    t -= GetTirednessBand(member);
    // This clamp comes before the afflictions so that high accuracy cannot outweigh them: a
    // blinded member drops from at most 19 to 3.
    t = std::clamp(t, 7, 19);
    if (HasAffliction(member, AFFLICTION_BLINDED)) t -= 16;
    if (HasAffliction(member, AFFLICTION_FRIGHTENED)) t -= 4;
    if (HasAffliction(member, AFFLICTION_INSANE)) t -= 8;
    const int e = member->ancientSkills[SKILL_EAGLE_EYE];
    // Skill 1 to 20 adds 1, 21 to 39 adds 2, 40 adds 3, and so on. It is added after the
    // penalties, so it also helps a blinded member.
    if (e > 0) t += e < 21 ? 1 : e / 20 + 1;
    return RollD20(std::clamp(t, 2, 20));
}

bool RollMonsterHit(const BattleMonster* monster, const Character* member, const ActorAction* action) {
    // Such an action skips the roll, so neither dexterity nor the monster's own afflictions
    // matter.
    if (action && action->params[PARAM_ALWAYS_HITS]) return true;
    const ActorDef* def = monster->definition;
    const float df = GetDifficultyFactor();
    const uint8_t k = static_cast<uint8_t>(static_cast<int32_t>(std::ceil(df * static_cast<float>(def->skill))));
    int32_t t = static_cast<int32_t>(def->accuracy + FloorToInt(static_cast<float>(k) / 20.0f)) + (k == 99 ? 1 : 0) -
                member->attributes[ATTR_DEXTERITY] + 10;
    if (gParty.effects[0] > 0) t = static_cast<int32_t>(static_cast<float>(t) - std::ceil(Effect(0) / 10.0f));
    // As for members, the clamp precedes the afflictions, so they can push the chance well below
    // its normal floor.
    t = std::clamp(t, 7, 19);
    if (monster->statusStrengths[AFFLICTION_BLINDED] > 0) t -= 16;
    if (monster->statusStrengths[AFFLICTION_FRIGHTENED] > 0) t -= 4;
    if (monster->statusStrengths[AFFLICTION_INSANE] > 0) t -= 8;
    const int tiger = member->ancientSkills[SKILL_TIGER_MOVES];
    if (tiger > 0) {
        const int u = tiger < 21 ? 1 : tiger / 20 + 1;
        // The skill lowers the target no further than 3, and a target already below 3 is left
        // alone: 4 less 3 gives 3, while 2 stays 2.
        t = std::max(t - u, std::min(t, 3));
    }
    return RollD20(std::clamp(t, 2, 20));
}

bool RollMemberPenetration(const Character* member, const BattleMonster* monster, const ItemSlot* weapon) {
    // Shooting and throwing get through by accuracy, other orders by strength.
    const bool ranged = member->battleOrder == ORDER_SHOOT || member->battleOrder == ORDER_THROW;
    const float base = static_cast<float>(member->attributes[ranged ? ATTR_ACCURACY : ATTR_STRENGTH]);
    const int32_t a = FloorToInt(base / 1.5f);
    const int s = GetSkillWeaponValue(member, weapon);
    // Without any skill in the weapon the blow does not get through, whatever the strength.
    if (s == 0) return false;
    const float df = GetDifficultyFactor();
    const float ac = monster && monster->definition ? monster->definition->armorClass : 0;
    // Strength 15, skill 30 and an armour class of 8 on normal give 10 + 3 + 2 = 15, so 14 faces
    // of 20 succeed.
    int32_t t = (a + FloorToInt(static_cast<float>(s) / 10.0f)) + static_cast<int32_t>(10.0f - std::ceil(df * ac));
    // Kick and punch shift the opposite way to RollMemberHit: a kick lands less often but gets
    // through more easily. Berserk costs 2 to 4 here.
    switch (member->battleOrder) {
        case ORDER_GO_BERSERK: t = t - 2 - RandomBelow(3); break;
        case ORDER_KICK: t += 2; break;
        case ORDER_PUNCH: t -= 2; break;
        default: break;
    }
    if (gParty.effects[0] > 0) t = static_cast<int32_t>(static_cast<float>(t) + std::ceil(Effect(0) / 10.0f));
    t -= GetTirednessBand(member);
    return RollD20(std::clamp(t, 5, 20));
}

// Armour lowers the monster's target number. An armour class of 30 counts as 6, so a strength of
// 12 gives 10 - 6 + 12 = 16, a 75 percent chance.
bool RollMonsterPenetration(const BattleMonster* monster, const Character* member) {
    int32_t a = RoundToInt(static_cast<float>(GetArmorClass(member)) / 5.0f);
    if (gParty.effects[1] > 0) a = CeilToInt((1.0f + Effect(1) / 100.0f) * static_cast<float>(a));
    bool fortified = false;
    int fortify = 0;
    // A member's own fortify order comes first; the protector's skill counts only for someone who
    // is not fortifying.
    if (member->battleOrder == ORDER_FORTIFY) {
        fortified = true;
        fortify = member->physicalSkills[SKILL_FORTIFY];
    } else if (IsMemberProtected(member)) {
        fortified = true;
        fortify = GetProtectorFortifySkill(member);
    }
    // A fortify skill of 35 adds 4 points. The cap of 20 applies only on this path.
    if (fortified) a = std::min(a + CeilToInt(static_cast<float>(fortify) / 10.0f), 20);
    const float df = GetDifficultyFactor();
    const uint8_t s =
        static_cast<uint8_t>(static_cast<int32_t>(std::ceil(df * static_cast<float>(monster->definition->strength))));
    return RollD20(std::clamp(10 - a + s, 5, 20));
}

// Rolls physical and element damage apart, joins them, and then applies the modifiers and the
// armour. The result is at least 1, or kCriticalKillDamage, which is negative and must be tested
// before it is used as an amount.
int32_t RollMemberDamage(const Character* member, const BattleMonster* monster, const ItemSlot* weapon,
                         bool inserted) {
    const bool armed = IsUsableWeapon(weapon);
    int32_t lo = 1, hi = 1;
    if (armed) {
        lo = GetWeaponDamageMin(*weapon, -1);
        hi = GetWeaponDamageMax(*weapon, -1);
    } else if (!weapon) {
        lo = GetUnarmedDamageMin(member, member->battleOrder);
        hi = GetUnarmedDamageMax(member, member->battleOrder);
    }
    GetAttributeDamageBonus(member->attributes[ATTR_STRENGTH], &lo, &hi);
    GetSkillDamageBonus(GetSkillWeaponValue(member, weapon), &lo, &hi);
    int32_t elements = 0;
    if (armed) {
        for (int e = 0; e < kElementCount; ++e) {
            // Each element is resisted separately, because a monster may resist one and not
            // another.
            elements += ResistElementDamage(RollWeaponElementDamage(*weapon, e), GetMonsterElementResistance(monster, e));
        }
    }
    int32_t d = RollUniform(lo, hi);
    const int band = GetTirednessBand(member);
    // Tiredness weakens only the physical part, so the elements are added after it. A roll of 10
    // in band 2 falls to 8, and 4 points of fire then make 12.
    if (band > 0) d = RoundToInt(static_cast<float>(d) * GetTirednessDamageFactor(band));
    d += elements;
    if (member->battleOrder == ORDER_GO_BERSERK) d = ScaleByPercent(d, static_cast<float>(25 + RandomBelow(26)));
    d = ApplyMemberDamageModifiers(member, monster, d);
    const int ac = monster && monster->definition ? monster->definition->armorClass : 0;
    // The armour class is a percentage off the joined damage: 20 leaves four fifths.
    if (ac > 0) d = RoundToInt(static_cast<float>(d) * (1.0f - static_cast<float>(ac) / 100.0f));
    // An inserted strike does half damage and returns before the critical roll, so it cannot kill
    // outright.
    if (inserted) return std::max(1, RoundToInt(static_cast<float>(d) * 0.5f));
    d = std::max(d, 1);
    const int t = std::min<int>(member->knowledgeSkills[SKILL_THO_HAI_DOH], 100);
    // The chance is one in 1020 - 10t: one in 520 at skill 50 and one in 20 at 100. The cap on the
    // skill keeps the range positive.
    if (t > 0 && RandomBelow(1020 - 10 * t) == 13) return kCriticalKillDamage;
    return d;
}

// Launcher and missile each bring their own range and each get the skill bonus, so skill counts
// twice. Strength adds nothing here.
int32_t RollShootDamage(const Character* member, const BattleMonster* monster, const ItemSlot* weapon) {
    const ItemSlot& missile = member->equipment[EQUIP_MISSILES];
    const int skill = GetSkillWeaponValue(member, weapon);
    // Without a launcher the range starts at 0, but GetSkillDamageBonus then raises both ends to
    // at least 1.
    int32_t launcherLo = weapon ? GetWeaponDamageMin(*weapon, -1) : 0;
    int32_t launcherHi = weapon ? GetWeaponDamageMax(*weapon, -1) : 0;
    int32_t missileLo = GetMissileDamageMin(missile, -1);
    int32_t missileHi = GetMissileDamageMax(missile, -1);
    GetSkillDamageBonus(skill, &launcherLo, &launcherHi);
    GetSkillDamageBonus(skill, &missileLo, &missileHi);
    int32_t elements = 0;
    for (int e = 0; e < kElementCount; ++e) {
        // The two rolls are added before resistance, so rounding happens once for each element.
        const int32_t raw = (weapon ? RollWeaponElementDamage(*weapon, e) : 0) + RollMissileElementDamage(missile, e);
        elements += ResistElementDamage(raw, GetMonsterElementResistance(monster, e));
    }
    int32_t d = RollUniform(launcherLo + missileLo, launcherHi + missileHi);
    const int band = GetTirednessBand(member);
    if (band > 0) d = RoundToInt(static_cast<float>(d) * GetTirednessDamageFactor(band));
    d += elements;
    d = ApplyMemberDamageModifiers(member, monster, d);
    const int ac = monster && monster->definition ? monster->definition->armorClass : 0;
    const uint8_t scaledAc = static_cast<uint8_t>(static_cast<int32_t>(std::ceil(GetDifficultyFactor() * ac)));
    if (scaledAc != 0) d = RoundToInt(static_cast<float>(d) * (1.0f - static_cast<float>(ac) / 100.0f));
    return std::max(d, 1);
}

// Resists each element on its own, adds the physical roll, applies the monster's afflictions and
// finally takes off a share for the member's armour. At least 1 damage remains.
int32_t RollMonsterDamage(const BattleMonster* monster, const Character* member, const ActorAction* action) {
    int32_t elements = 0;
    for (int e = 0; e < kElementCount; ++e) {
        int32_t amount = RollActionElementDamage(action, static_cast<uint8_t>(e));
        int32_t r = GetResistance(member, e);
        // The party effect strengthens resistance in proportion, so a resistance of 0 stays 0.
        if (gParty.effects[1] > 0) r = CeilToInt((1.0f + Effect(1) / 100.0f) * static_cast<float>(r));
        amount = ResistElementDamage(amount, r);
        if (member->race == RACE_VOOLK && amount > 0) {
            if (e == ELEMENT_FIRE) {
                // The race factor changes the amount by at least one point: 3 fire becomes 4, and
                // below, 3 cold becomes 2.
                amount = std::min(std::max(amount + 1, RoundToInt(static_cast<float>(amount) * 1.1f)), 255);
            } else if (e == ELEMENT_COLD) {
                amount = std::max(std::min(RoundToInt(static_cast<float>(amount) * 0.9f), amount - 1), 0);
            }
        }
        elements += amount;
    }
    const int32_t lo = std::max<int32_t>(GetActionMinDamage(action), 1);
    const int32_t hi = std::max<int32_t>(GetActionMaxDamage(action), 1);
    int32_t d = RollUniform(lo, hi) + elements;
    if (monster->statusStrengths[AFFLICTION_FRIGHTENED] > 0) d = RoundToInt(static_cast<float>(d) * 0.75f);
    if (monster->statusStrengths[AFFLICTION_INSANE] > 0) d = RoundToInt(static_cast<float>(d) * 0.5f);

    float j = static_cast<float>(GetArmorClass(member));
    // A fortifying member relies on their own skill, so a protector does not count as well.
    const bool protectedByOther = member->battleOrder != ORDER_FORTIFY && IsMemberProtected(member);
    const float protectorFortify = static_cast<float>(GetProtectorFortifySkill(member));
    if (member->battleOrder == ORDER_DEFEND_COUNTER) {
        j = static_cast<float>(RoundToInt(j * 1.25f));
        if (protectedByOther) j = j * (1.0f + protectorFortify / 200.0f);
    } else if (member->battleOrder == ORDER_FORTIFY) {
        // Fortify adds half its value in percent: a skill of 50 multiplies the armour by 1.25.
        j = j * (1.0f + static_cast<float>(member->physicalSkills[SKILL_FORTIFY]) / 200.0f);
    } else if (protectedByOther) {
        j = j * (1.0f + protectorFortify / 200.0f);
    }
    if (gParty.effects[1] > 0) j = std::ceil((1.0f + Effect(1) / 100.0f) * j);
    // A quarter of the armour is the percentage taken off. Armour 40 with the defend order becomes
    // 50, which gives 13 percent, so 20 damage falls to 17.
    const int32_t r = RoundToInt(j * 0.25f);
    if (r > 0) d = RoundToInt(static_cast<float>(d) * (1.0f - static_cast<float>(r) / 100.0f));
    return std::max(d, 1);
}

// A column outside the result skips only the display entry; the monster still gets the status.
void InflictOnMonster(BattleMonster* monster, int column, int kind, int32_t strength) {
    if (column >= 0 && column < kPartyResultTargets) WriteInflicted(column, kind, strength);
    if (monster) RaiseMonsterStatus(monster, kind, strength);
}

int FindPartyResultColumn(const BattleMonster* monster) {
    // Unused target entries are null, so without this test a null monster would match the first
    // free column.
    if (!monster) return -1;
    for (int i = 0; i < kPartyResultTargets; ++i) {
        if (gBattleState.partyResult.targets[i] == monster) return i;
    }
    return -1;
}

// Records damage and tries the statuses for a monster already in the target list. One that is not
// listed is left untouched.
void ApplySongToMonster(const SongDef* song, BattleMonster* monster) {
    const int column = FindPartyResultColumn(monster);
    if (!song || column < 0) return;
    int32_t d = RollUniform(GetSongMinDamage(song), GetSongMaxDamage(song));
    for (int e = 0; e < kElementCount; ++e) {
        const int32_t lo = GetSongElementMinDamage(song, e);
        const int32_t hi = GetSongElementMaxDamage(song, e);
        // A maximum of 0 marks an element the song does not use.
        if (hi == 0) continue;
        d += ResistElementDamage(RollUniform(lo, hi), GetMonsterElementResistance(monster, e));
    }
    gBattleState.partyResult.damage[column] = d;
    // A monster this damage will kill gets no status.
    if (d >= monster->hitPoints) return;
    // Kinds are tried in order and the first success ends the attempt, so at most one status is
    // inflicted and later kinds depend on earlier ones failing.
    for (int kind = 0; kind < kMonsterStatusCount; ++kind) {
        const int chance = GetSongInflictChance(song, kind);
        if (chance < 1) continue;
        if (RandomBelow(100) < chance) {
            const int32_t strength = GetSongInflictStrength(song, kind);
            InflictOnMonster(monster, column, kind, strength);
            return;
        }
    }
}

void ApplySpellToMonster(const Character* caster, const SpellDef* spell, BattleMonster* monster) {
    const int column = FindPartyResultColumn(monster);
    if (!spell || !spell->effect || column < 0) return;
    const uint8_t* bytes = spell->effect->bytes;
    // The power level multiplies both ends of the damage ranges, so bytes of 2 and 6 at level 3
    // roll 6 to 18. No caster or a level outside 1 to 9 counts as 1.
    const int32_t b = caster && caster->powerLevel >= 1 && caster->powerLevel <= 9 ? caster->powerLevel : 1;
    int32_t d = RollUniform(bytes[kSpellDamageMinByte] * b, bytes[kSpellDamageMaxByte] * b);
    for (int e = 0; e < kElementCount; ++e) {
        const int32_t lo = bytes[kSpellElementBase + 2 * e] * b;
        const int32_t hi = bytes[kSpellElementBase + 2 * e + 1] * b;
        if (hi == 0) continue;
        d += ResistElementDamage(RollUniform(lo, hi), GetMonsterElementResistance(monster, e));
    }
    // With all four family bytes 0 the spell works fully on everything. Otherwise only the listed
    // kinds take the full effect.
    bool fullEffect = true;
    const int family = monster->definition ? monster->definition->kind : 0;
    for (int i = 0; i < kSpellFamilyCount; ++i) {
        if (bytes[kSpellFamilyBase + i] != 0) fullEffect = false;
    }
    for (int i = 0; i < kSpellFamilyCount && !fullEffect; ++i) {
        if (bytes[kSpellFamilyBase + i] == family) fullEffect = true;
    }
    float factor = 1.0f;
    if (!fullEffect) {
        // Other kinds take this percentage of the joined damage, at most 100. At 50, 15 becomes 8.
        factor = static_cast<float>(std::min<int>(bytes[kSpellFamilyPercentByte], 100)) / 100.0f;
        if (factor != 1.0f) d = RoundToInt(static_cast<float>(d) * factor);
    }
    if (caster) d = ApplySnakeHatred(caster, monster, d);
    gBattleState.partyResult.damage[column] = d;
    // A factor of 0 also rules out the statuses, as does damage that will kill.
    if (d >= monster->hitPoints || factor <= 0.0f) return;
    for (int kind = 0; kind < kMonsterStatusCount; ++kind) {
        int triple = -1;
        for (int t = 0; t < kSpellInflictTriples; ++t) {
            const uint8_t* p = bytes + kSpellInflictBase + 3 * t;
            // The chance is read as signed here, so bytes from 128 up do not count. The first
            // valid triple of a kind is used and later ones for the same kind are ignored.
            if (p[0] == kind && static_cast<int8_t>(p[1]) >= 1) {
                triple = t;
                break;
            }
        }
        if (triple < 0) continue;
        const uint8_t* p = bytes + kSpellInflictBase + 3 * triple;
        int32_t chance = std::min<int32_t>(p[1], 100);
        // For other kinds the chance shrinks with the damage: 40 at a factor of 0.5 becomes 20.
        // The strength is not reduced.
        if (!fullEffect) chance = RoundToInt(static_cast<float>(chance) * factor);
        if (chance < 1) continue;
        if (RandomBelow(100) < chance) {
            const int32_t strength = std::min<int32_t>(p[2], 100);
            InflictOnMonster(monster, column, kind, strength);
            return;
        }
    }
}

// Damage comes from the skill alone, without resistance or armour. A status may follow once the
// skill is high enough.
void ApplyWardanceToMonster(const Character* member, BattleMonster* monster) {
    const int column = FindPartyResultColumn(monster);
    if (column < 0) return;
    const int32_t w = member->physicalSkills[SKILL_WARDANCE];
    gBattleState.partyResult.damage[column] = RollUniform(GetWardanceDamageMin(w), GetWardanceDamageMax(w));
    if (w < 21) return;
    // A skill of 50 gives 10 percent. At 21 and 22 the division gives 0, so the first real chance
    // comes at 23.
    const int32_t chance = (w - 20) / 3;
    if (RandomBelow(100) >= chance) return;
    const int32_t k = RandomValueBetween(0, 100);
    int kind = AFFLICTION_INSANE;
    int resistance = 4;
    // The value k picks the status: up to 24 sleep, up to 79 fright, up to 94 blindness, and
    // insanity above that. Each has its own entry in specialResistances.
    if (k <= 24) kind = AFFLICTION_ASLEEP, resistance = 0;
    else if (k <= 79) kind = AFFLICTION_FRIGHTENED, resistance = 2;
    else if (k <= 94) kind = AFFLICTION_BLINDED, resistance = 3;
    const int r = monster->definition ? monster->definition->specialResistances[resistance] : 0;
    // The monster's resistance is a second percentage roll that can still cancel the status.
    if (r != 0 && RandomBelow(100) < r) return;
    // The strength is a third of the skill, so 50 inflicts 16.
    InflictOnMonster(monster, column, kind, w / 3);
}
