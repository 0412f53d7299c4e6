// The container the chest screen shows.
#pragma once

#include <cstdint>

struct ChestRecord;

// The chest or loot container on the chest screen; null while that screen is not up.
extern ChestRecord* gOpenContainer;
// Set when the chest screen is (re)entered: its first action waits for every action button to be let go.
extern uint8_t gChestScreenStart;
