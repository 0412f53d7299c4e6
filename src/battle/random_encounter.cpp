// The random-encounter roll: no random battles yet.
#include "battle/random_encounter.h"

void RollRandomEncounter(uint8_t, int32_t) {}
