// Passing time: party-effect durations, afflictions, timed modifiers and jewellery restoration.
#pragma once

#include <cstdint>

// Callers run these in the order afflictions, party effects, jewellery, timed modifiers. With periodic set
// (exploration) each acts only when the game clock stands on its period; with it clear (battle) every call
// counts as one period.

// The main party's four effect durations drop by 1 (period 600).
void TickPartyEffects(bool periodic);
// Poison, sleep, fear and blindness every 600 ticks, paralysis and insanity every 1200; poison hurts and
// may kill.
void TickAfflictions(bool periodic);
// Worn necklace and rings restore Hit Points, Stamina or Mana: in battle on rounds that are multiples of
// ceil(period / 100), in exploration on positive multiples of period x 60 ticks.
void ApplyItemRegeneration(bool periodic, int32_t battleRound);
// Every 60 ticks above 0: the durations of living members drop by 1; a value whose duration ends is cleared.
void TickTimedModifiers(bool periodic);

// Grants a timed modifier: stores the value and raises the duration to at least the given one.
void SetTimedModifier(int8_t* value, int16_t* duration, int8_t amount, int16_t turns);
