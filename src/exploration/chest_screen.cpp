// Chest screen stand-in: counts the chests asked to open.
#include "exploration/chest_screen.h"

namespace {

int32_t gOpenChestCalls = 0;

}  // namespace

void OpenChest(ChestRecord*) { ++gOpenChestCalls; }

int32_t GetOpenChestCalls() { return gOpenChestCalls; }
