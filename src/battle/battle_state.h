// The battle's own state between battles (stand-in until the battle core exists).
#pragma once

#include <cstdint>

// Clears what the last battle left behind before a new one is set up.
void ResetBattleState();
// Calls so far, for the tests of whoever starts battles.
int32_t GetResetBattleStateCalls();
