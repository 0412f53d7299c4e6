// The random-encounter roll: no random battles yet; the scouting flag is cleared for the next step.
#include "battle/random_encounter.h"

uint8_t gScoutingRolledThisStep = 0;

void RollRandomEncounter(uint8_t, int32_t) { gScoutingRolledThisStep = 0; }
