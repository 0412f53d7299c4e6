// The container the chest screen shows, and the loot container a won battle fills.
#include "exploration/loot_container.h"

LootContainer gLootContainer{};
ChestRecord* gOpenContainer = nullptr;
uint8_t gChestScreenStart = 1;
