// The victory sequence: the rewards paid at once, one announcement per step on the result panel, the panel
// sliding away, and the way out to the loot screen or exploration.
#pragma once

#include <cstdint>

struct Character;

// One frame of the sequence (the battle's phase is the victory).
void RunVictoryFrame();
// The rewards: gold, the whole experience for every member without the dead marker, the levels it allows.
void PayVictoryRewards();
// Writes the Adventure Log lines, hands out the loot or returns to exploration.
void FinishVictory();
// The last step of the sequence: 4 + members levelled + 1 with loot.
int32_t GetVictoryLastStep();
