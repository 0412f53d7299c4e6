// The dice of the game rules, on the C library generator that start-up seeds with the time.
#pragma once

#include <cstdint>

// True with the given percent chance: 0 never, 100 or more always.
bool RollPercent(uint8_t chance);
// A value from low to high inclusive; low when high is below low.
int32_t RandomRange(int32_t low, int32_t high);
// rand() % n, a value 0..n-1; 0 for n below 1. Every R(n) of the character rules goes through it.
int32_t RandomBelow(int32_t n);

// RandomBelow over a 64-bit span: rand() % n with n taken in 64 bits (every draw below n fits rand()'s
// range once n passes it); 0 for n below 1. Goes through the same seam.
int64_t RandomBelowWide(int64_t n);

// A value from low to high inclusive (the two swapped when reversed) on raylib's own generator
// (GetRandomValue), which InitWindow seeds; not rand(). Goes through its own seam.
int32_t RandomValueBetween(int32_t low, int32_t high);

// Test seams: while a source is installed, RandomBelow returns source(n) (clamped to 0..n-1) instead of
// drawing from rand(), and RandomValueBetween returns valueSource(low, high) (clamped to low..high)
// instead of drawing from raylib's generator; null restores the generator.
using RandomBelowSource = int32_t (*)(int32_t n);
void SetRandomBelowSource(RandomBelowSource source);
using RandomValueSource = int32_t (*)(int32_t low, int32_t high);
void SetRandomValueSource(RandomValueSource source);
