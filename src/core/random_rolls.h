// The two dice of the game rules, on the C library generator that start-up seeds with the time.
#pragma once

#include <cstdint>

// True with the given percent chance: 0 never, 100 or more always.
bool RollPercent(uint8_t chance);
// A value from low to high inclusive; low when high is below low.
int32_t RandomRange(int32_t low, int32_t high);
