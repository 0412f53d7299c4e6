// The random-encounter roll after a completed step or while resting.
#pragma once

#include <cstdint>

// Called with (0, 0) after every completed step and with the camping flag while resting.
void RollRandomEncounter(uint8_t camping, int32_t restCounter);
