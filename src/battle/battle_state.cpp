// Battle state stand-in: counts the resets asked for.
#include "battle/battle_state.h"

namespace {

int32_t gResetCalls = 0;

}  // namespace

void ResetBattleState() { ++gResetCalls; }

int32_t GetResetBattleStateCalls() { return gResetCalls; }
