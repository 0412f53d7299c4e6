// The container the chest screen shows, and the loot container a won battle fills.
#pragma once

#include <cstdint>

#include "world/doors_chests.h"

inline constexpr int kLootItems = 7;  // loot goes into item slots 0..6

// A chest record of the chest screen's own; the loot flag marks battle loot, dropped on the floor on closing.
struct LootContainer {
    ChestRecord record;
    uint8_t loot;
};
extern LootContainer gLootContainer;

// The chest or loot container on the chest screen; null while that screen is not up.
extern ChestRecord* gOpenContainer;
// Set when the chest screen is (re)entered: its first action waits for every action button to be let go.
extern uint8_t gChestScreenStart;
