// Battle set-up stand-in: records the calls and the last block.
#include "battle/battle_setup.h"

namespace {

int32_t gSetUpCalls = 0;
const MonsterGroupBlock* gLastGroups = nullptr;

}  // namespace

void SetUpBattle(const MonsterGroupBlock* groups) {
    ++gSetUpCalls;
    gLastGroups = groups;
}

int32_t GetSetUpBattleCalls() { return gSetUpCalls; }

const MonsterGroupBlock* GetLastBattleGroups() { return gLastGroups; }
