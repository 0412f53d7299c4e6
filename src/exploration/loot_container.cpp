// The container the chest screen shows.
#include "exploration/loot_container.h"

ChestRecord* gOpenContainer = nullptr;
uint8_t gChestScreenStart = 1;
