/*
 * Resolves a spell cast by a party member, from its Mana cost and success roll to its effects, log
 * line, sound and animation. CastSpell runs the whole sequence; the chance functions combine the
 * caster's skill with the spell's level and power, and the effect functions read amounts from the
 * spell's effect bytes and change members or the shared party effects. Mana is spent before the
 * roll, so a fizzle costs as much as a success.
 */
#include "battle/spell_casting.h"

#include <algorithm>
#include <cmath>

#include "audio/sound.h"
#include "battle/battle_effects.h"
#include "content/spells.h"
#include "core/game_logs.h"
#include "core/random_rolls.h"
#include "core/settings.h"
#include "party/party.h"
#include "ui/status_toast.h"
#include "view/effect_anims.h"

namespace {

constexpr LogKind kCastLogKind = 6;
// This and the constants below are positions in the spell's effect bytes. Party effects and cures
// are runs, read from their first byte plus an index.
constexpr int kPartyEffectByte = 35;
constexpr int kHpPointsByte = 39;
constexpr int kHpPercentByte = 40;
constexpr int kStaminaPointsByte = 41;
constexpr int kStaminaPercentByte = 42;
constexpr int kCureByte = 43;
constexpr int kRevivalByte = 49;
constexpr int kManaCostByte = 51;

// A signed effect byte: its amount at the power, at most 100, or 0 when the byte is not positive.
int32_t Amount(const SpellDef* spell, int index, int32_t power) {
    if (!spell || !spell->effect) return 0;
    // Read as signed, so a stored 200 is -56 and counts as no effect. A byte of 15 at power 9
    // gives 135, cut to 100.
    const int8_t v = static_cast<int8_t>(spell->effect->bytes[index]);
    return v > 0 ? std::min<int32_t>(v * power, 100) : 0;
}

// Points take precedence and the percentage counts only without them: 20 percent of a maximum of
// 64 is 12.8, rounded to 13. A value already at or above its maximum is not lowered.
void Restore(int32_t* value, int32_t maximum, int32_t points, int32_t percent) {
    int32_t gain = 0;
    if (points > 0) gain = points;
    else if (percent > 0) gain = static_cast<int32_t>(std::round(static_cast<float>(percent) * 0.01f * static_cast<float>(maximum)));
    if (gain > 0 && *value < maximum) *value = std::min(*value + gain, maximum);
}

Character* Member(int index) {
    return index >= 0 && index < kPartySize ? gParty.members[index] : nullptr;
}

void LogFizzle(const Character* caster, const SpellDef* spell) {
    AddAdventureLogLine(kCastLogKind, "%s tried to cast %s, but it fizzled.", caster->name, spell->name);
}

}  // namespace

// Each power step above the first adds 5: level 10 at power 3 gives 20, and power 1 gives the
// level itself.
int32_t GetSpellDifficulty(int32_t level, int32_t power) {
    return std::max(level + 5 * std::clamp(power, 1, 9) - 5, 1);
}

// Equal skill and difficulty give 50, and each point of difference moves the chance by 100 /
// difficulty, rounded. At difficulty 20 the step is 5: skill 24 gives 70, skill 14 gives 20, skill
// 30 or more gives 100 and skill 10 or less gives 0.
int32_t GetCastSuccessChance(int32_t skill, int32_t difficulty) {
    const int32_t d = std::max(difficulty, 1);
    const int32_t step = static_cast<int32_t>(std::round(100.0f / static_cast<float>(d)));
    if (skill == d) return 50;
    if (skill < d) {
        const int64_t loss = static_cast<int64_t>(d - skill) * step;
        return loss >= 50 ? 0 : 50 - static_cast<int32_t>(loss);
    }
    return 50 + static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(skill - d) * step, 50));
}

// The caster must not be null. Power mode 2 rests on Higher Magic alone; other spells add it twice
// to Magic Casting.
int32_t GetCastingSkill(const Character* caster, const SpellDef* spell) {
    const int32_t higher = caster->ancientSkills[SKILL_HIGHER_MAGIC];
    if (spell && spell->powerMode == 2) return higher;
    return caster->physicalSkills[SKILL_MAGIC_CASTING] + 2 * higher;
}

int32_t GetSpellSuccessChance(const Character* caster, const SpellDef* spell, int32_t power) {
    return GetCastSuccessChance(GetCastingSkill(caster, spell), GetSpellDifficulty(spell ? spell->level : 0, power));
}

void ApplySpellRestores(Character* target, const SpellDef* spell, int32_t power) {
    // The dead get nothing here; only the revival branch of CastSpell acts on them. Null is
    // accepted so that the party loop can pass empty places.
    if (!target || target->deadMarker != 0 || !spell || !spell->effect) return;
    Restore(&target->hitPoints, target->hitPointsMax, Amount(spell, kHpPointsByte, power),
            Amount(spell, kHpPercentByte, power));
    Restore(&target->stamina, target->staminaMax, Amount(spell, kStaminaPointsByte, power),
            Amount(spell, kStaminaPercentByte, power));
    for (int k = 0; k < kAfflictionCount; ++k) {
        const int32_t cure = Amount(spell, kCureByte + k, power);
        // Lowers the strength instead of clearing it: 30 with a cure of 20 leaves 10.
        if (cure > 0) target->afflictions[k] = static_cast<uint8_t>(std::max(target->afflictions[k] - cure, 0));
    }
}

void RaisePartyEffects(const SpellDef* spell, int32_t power) {
    for (int k = 0; k < kPartyEffectCount; ++k) {
        const int32_t v = Amount(spell, kPartyEffectByte + k, power);
        // Casting again adds to the running effect, up to 100.
        if (v > 0) gParty.effects[k] = static_cast<uint8_t>(std::min(gParty.effects[k] + v, 100));
    }
}

// Unlike the other amounts, revival does not grow with the power.
int32_t GetSpellRevival(const SpellDef* spell) {
    if (!spell || !spell->effect) return 0;
    const int8_t v = static_cast<int8_t>(spell->effect->bytes[kRevivalByte]);
    return v > 0 ? v : 0;
}

int32_t GetSpellManaCostByte(const SpellDef* spell) {
    return spell && spell->effect ? spell->effect->bytes[kManaCostByte] : 0;
}

int FindFreeBattleEffectSlot() {
    for (int i = 0; i < kBattleEffectSlots; ++i) {
        // A slot is free only when it has neither a player nor the busy mark.
        if (!gBattleEffectSlots[i].player && !gBattleEffectSlots[i].busy) return i;
    }
    return -1;
}

void CastSpell(int casterIndex, int targetIndex, const SpellDef* spell, int32_t powerLevel) {
    Character* caster = Member(casterIndex);
    if (!caster || !spell) return;
    Character* target = Member(targetIndex);
    const int32_t power = std::clamp(powerLevel, 1, 9);
    // A power below 1 must not give Mana back.
    const int64_t cost = static_cast<int64_t>(GetSpellManaCostByte(spell)) * std::max(powerLevel, 0);

    // Too little Mana does not end the cast yet: the Mana is emptied and the roll still made, but
    // the spell fizzles whatever the roll says. Each path writes one fizzle line to the log.
    const bool short_ = caster->mana < cost;
    if (short_) {
        caster->mana = 0;
        ShowStatusToast(kFizzleToastFrames, "Fizzled!");
    } else {
        caster->mana = static_cast<int32_t>(caster->mana - cost);
    }
    const int32_t chance = GetSpellSuccessChance(caster, spell, power);
    if (RandomBelow(100) >= chance) {
        ShowStatusToast(kFizzleToastFrames, "Fizzled!");
        LogFizzle(caster, spell);
        return;
    }
    if (short_) {
        LogFizzle(caster, spell);
        return;
    }

    // A missing target is logged like a cast on oneself, without a second name.
    if (!target || target == caster) {
        AddAdventureLogLine(kCastLogKind, "%s cast %s.", caster->name, spell->name);
    } else {
        AddAdventureLogLine(kCastLogKind, "%s cast %s on %s.", caster->name, spell->name, target->name);
    }

    if (spell->kind == SPELL_SUPPORT && target) {
        const int32_t revival = GetSpellRevival(spell);
        // A revival spell does nothing else: on a living target it has no effect, and its restores
        // are not applied.
        if (revival > 0) {
            if (target->deadMarker != 0) {
                // Revival reduces the marker, and the member lives again only at 0: a marker of 80
                // with revival 30 stays dead at 50.
                target->deadMarker = static_cast<uint8_t>(std::max(target->deadMarker - std::min(revival, 100), 0));
            }
        } else {
            ApplySpellRestores(target, spell, power);
        }
    } else if (spell->kind == SPELL_PARTY) {
        // The party effects are shared and so raised once, while the restores run for each member.
        RaisePartyEffects(spell, power);
        for (Character* member : gParty.members) ApplySpellRestores(member, spell, power);
    }

    if (gSettings.effectsOn && spell->castSound > 0) {
        if (SoundSlot* slot = FindSoundSlot(spell->castSound)) PlaySoundSlot(slot, true);
    }
    BattleEffect* effect = FindBattleEffectById(spell->battleEffect);
    const int free = FindFreeBattleEffectSlot();
    // Without an animation or a free slot the spell has still taken effect; it is just not shown.
    if (effect && effect->animation && free >= 0) {
        StartSpriteAnimPlayer(effect->animation, nullptr);
        gBattleEffectSlots[free].player = effect->animation;
        gBattleEffectSlots[free].busy = 1;
    }
}
