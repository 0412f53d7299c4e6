// The chest and loot screen (stand-in until it exists).
#pragma once

#include <cstdint>

struct ChestRecord;

// Opens the chest's screen; does nothing yet.
void OpenChest(ChestRecord* chest);
// Calls so far, for the tests of the use action.
int32_t GetOpenChestCalls();
