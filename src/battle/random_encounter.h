// The random-encounter roll after a completed step or while resting.
#pragma once

#include <cstdint>

// Set once the scouting events were rolled for the party's step; every roll below clears it.
extern uint8_t gScoutingRolledThisStep;

// Called with (0, 0) after every completed step and with the camping flag while resting. When monsters
// attack, the battle is set up and the screen becomes SCREEN_BATTLE.
void RollRandomEncounter(uint8_t camping, int32_t restCounter);
