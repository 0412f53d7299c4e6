// Passing time: party-effect durations, afflictions, timed modifiers and jewellery restoration.
#include "party/passing_time.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "party/party.h"
#include "world/world_state.h"

namespace {

constexpr int32_t kEffectPeriod = 600;
constexpr int32_t kLongAfflictionPeriod = 1200;
constexpr int32_t kTimedModifierPeriod = 60;
constexpr uint8_t kDeadAfterPoison = 10;

// A tick of 0 is a multiple of every period.
bool IsDue(bool periodic, int32_t period) { return !periodic || gWorld.clockTicks % period == 0; }

bool IsAliveWithHitPoints(const Character* c) { return c && c->deadMarker == 0 && c->hitPoints > 0; }

// Strengths are bytes: lowering one stops at 0.
void LowerStrength(uint8_t* strength, int amount) {
    *strength = static_cast<uint8_t>(std::max(0, static_cast<int>(*strength) - std::max(0, amount)));
}

// Damage is taken from the strength before it fades. Strength 12 costs ceil(12 / 5) = 3 Hit
// Points; with poison resistance 45 and Vitality 10 it then drops by 1, 2 and 2 to 7. Reading the
// strength after the reductions would weaken each tick.
void TickPoison(Character* c) {
    const uint8_t p = c->afflictions[AFFLICTION_POISONED];
    c->hitPoints -= static_cast<int32_t>(ceilf(p / 5.0f));
    LowerStrength(&c->afflictions[AFFLICTION_POISONED], 1);
    LowerStrength(&c->afflictions[AFFLICTION_POISONED],
                  static_cast<int>(floorf(c->elementResistances[ELEMENT_POISON] / 20.0f)));
    LowerStrength(&c->afflictions[AFFLICTION_POISONED], static_cast<int>(floorf(c->attributes[ATTR_VITALITY] * 0.25f)));
    // Death by poison also clears the poison, so later ticks do not hurt this member again.
    if (c->hitPoints <= 0) {
        c->hitPoints = 0;
        c->deadMarker = kDeadAfterPoison;
        c->afflictions[AFFLICTION_POISONED] = 0;
    }
}

// The value is cleared only on the step from 1 to 0. A duration that is already 0 is left alone
// together with its value.
void TickDuration(int8_t* value, int16_t* duration) {
    if (*duration <= 0) return;
    if (--*duration == 0) *value = 0;
}

// N is deduced from both arrays, so a value array and a duration array of different lengths do not
// compile together.
template <size_t N>
void TickDurations(int8_t (&values)[N], int16_t (&durations)[N]) {
    for (size_t i = 0; i < N; ++i) TickDuration(&values[i], &durations[i]);
}

// A pool already at or above its maximum is left as it is, not cut down; below it, the gain stops
// at the maximum: 18 of 20 plus 5 gives 20.
void RestorePool(int32_t* pool, int32_t maximum, int amount) {
    if (*pool < maximum) *pool = std::min(maximum, *pool + amount);
}

}  // namespace

void TickPartyEffects(bool periodic) {
    if (!IsDue(periodic, kEffectPeriod)) return;
    for (uint8_t& effect : gParty.effects) {
        // The effects are unsigned bytes, so lowering one that is 0 would wrap to 255.
        if (effect > 0) --effect;
    }
}

void TickAfflictions(bool periodic) {
    const bool shortDue = IsDue(periodic, kEffectPeriod);
    // 1200 is a multiple of 600, so whenever the long period is due the short one is due too.
    const bool longDue = IsDue(periodic, kLongAfflictionPeriod);
    for (Character* c : gParty.members) {
        if (!c) continue;
        if (shortDue && c->afflictions[AFFLICTION_POISONED] > 0) TickPoison(c);
        if (shortDue) {
            LowerStrength(&c->afflictions[AFFLICTION_ASLEEP], 1);
            LowerStrength(&c->afflictions[AFFLICTION_FRIGHTENED], 1);
            LowerStrength(&c->afflictions[AFFLICTION_BLINDED], 1);
        }
        if (longDue && c->afflictions[AFFLICTION_PARALYZED] > 0) {
            LowerStrength(&c->afflictions[AFFLICTION_PARALYZED], 1);
            // Vitality speeds recovery: strength 6 with Vitality 12 loses 1, then floor(12 / 5) =
            // 2, leaving 3.
            LowerStrength(&c->afflictions[AFFLICTION_PARALYZED], static_cast<int>(floorf(c->attributes[ATTR_VITALITY] / 5.0f)));
        }
        if (longDue) LowerStrength(&c->afflictions[AFFLICTION_INSANE], 1);
    }
}

void ApplyItemRegeneration(bool periodic, int32_t battleRound) {
    // Tick 0 divides evenly by every interval, so without this test jewellery would restore once
    // at the very start of the clock.
    if (periodic && gWorld.clockTicks <= 0) return;
    constexpr int kJewelrySlots[] = {EQUIP_NECKLACE, EQUIP_RING_1, EQUIP_RING_2};
    for (Character* c : gParty.members) {
        if (!IsAliveWithHitPoints(c)) continue;
        for (int slot : kJewelrySlots) {
            const ItemDef* def = c->equipment[slot].item;
            // The category is checked before the data is read, because the bytes are interpreted
            // as JewelryData below.
            if (!def || (def->category != ITEM_NECKLACE && def->category != ITEM_RING)) continue;
            if (!def->categoryData || def->dataSize < sizeof(JewelryData)) continue;
            JewelryData data;
            // Copying into a local avoids reading the raw data block through a pointer that may
            // not be aligned for the struct.
            std::memcpy(&data, def->categoryData, sizeof data);
            for (const auto& bonus : data.bonuses) {
                const uint8_t kind = bonus[0], period = bonus[1], amount = bonus[2];
                // Besides skipping other bonus kinds, this keeps a period of 0 away from the
                // remainder below, where it would divide by zero.
                if ((kind != BONUS_HP_RESTORE && kind != BONUS_ST_RESTORE && kind != BONUS_MP_RESTORE) ||
                    period == 0 || amount == 0) {
                    continue;
                }
                // Period 3 means every 180 ticks in exploration. In battle, periods 1 to 100 act
                // each round, 101 to 200 every second round and 201 to 255 every third.
                const int32_t every = periodic ? period * 60 : static_cast<int32_t>(ceilf(period / 100.0f));
                const int32_t counter = periodic ? gWorld.clockTicks : battleRound;
                if (counter % every != 0) continue;
                if (kind == BONUS_HP_RESTORE) RestorePool(&c->hitPoints, c->hitPointsMax, amount);
                if (kind == BONUS_ST_RESTORE) RestorePool(&c->stamina, c->staminaMax, amount);
                if (kind == BONUS_MP_RESTORE) RestorePool(&c->mana, c->manaMax, amount);
            }
        }
    }
}

void TickTimedModifiers(bool periodic) {
    // Unlike IsDue, this lets nothing run out at tick 0.
    if (periodic && (gWorld.clockTicks <= 0 || gWorld.clockTicks % kTimedModifierPeriod != 0)) return;
    for (Character* c : gParty.members) {
        if (!IsAliveWithHitPoints(c)) continue;
        TickDurations(c->timedAttributeBonus, c->timedAttributeBonusDuration);
        TickDurations(c->timedAttributeMalus, c->timedAttributeMalusDuration);
        TickDurations(c->timedResistanceBonus, c->timedResistanceBonusDuration);
        TickDurations(c->timedResistanceMalus, c->timedResistanceMalusDuration);
        TickDuration(&c->timedArmorBonus, &c->timedArmorBonusDuration);
        TickDuration(&c->timedArmorMalus, &c->timedArmorMalusDuration);
        TickDurations(c->timedSpecialBonus, c->timedSpecialBonusDuration);
        TickDurations(c->timedSpecialMalus, c->timedSpecialMalusDuration);
    }
}

void SetTimedModifier(int8_t* value, int16_t* duration, int8_t amount, int16_t turns) {
    if (!value || !duration) return;
    *value = amount;
    // The new amount replaces the old one even when it is smaller, but the time left never
    // shrinks: 8 turns left and a grant of 5 stay 8.
    if (*duration < turns) *duration = turns;
}
