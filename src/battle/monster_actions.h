// One monster's turn in a battle round: fear and its kin, the choice of attack, the victims it can reach,
// and the rolls, with the counters and protectors' strikes it sets off.
#pragma once

#include <cstdint>

struct Character;

// Message codes of the monster action result; kNoResultMessage: the outcome is in the target columns.
enum MonsterActionMessage : uint8_t {
    MONSTER_MSG_FEAR = 1,
    MONSTER_MSG_INSANE = 2,
    MONSTER_MSG_NO_REACH = 4,
    MONSTER_MSG_ARMOUR_HOLDS = 5,
    MONSTER_MSG_BLIND = 6,
    MONSTER_MSG_NOBODY_LEFT = 13,
    MONSTER_MSG_BLOCKED = 14,
};

// Carries out the initiative entry at the queue position for monster slot 0..19.
void PerformMonsterAction(int slot, int position);
// A random member of index 0..reach (at most 5) that is not dead and not hidden; -1 when none is.
int PickMonsterTarget(int reach);
// The reach r of a single-target attack with this range (WeaponRange) from the group: members 0..r may be
// struck; 0 means nobody.
int GetMonsterAttackReach(uint8_t range, int group);
