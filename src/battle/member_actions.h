// One party member's turn in a battle round: fitness, the order's cost, the target and the rolls, left in
// the party action result for the result panel, which applies the damage.
#pragma once

#include <cstdint>

struct BattleMonster;

// Message codes of the party action result; kNoResultMessage: the outcome is in the target columns.
enum MemberActionMessage : uint8_t {
    ACTION_MSG_FEAR = 1,
    ACTION_MSG_INSANE = 2,
    ACTION_MSG_OUT_OF_REACH = 3,
    ACTION_MSG_NOTHING = 4,
    ACTION_MSG_ARMOUR_HOLDS = 5,
    ACTION_MSG_BLIND = 6,
    ACTION_MSG_TIRED = 7,
    ACTION_MSG_HIDES = 8,
    ACTION_MSG_HIDE_FAILS = 9,
    ACTION_MSG_ITEM_UNUSABLE = 10,
    ACTION_MSG_ITEM_USED = 11,
    ACTION_MSG_SONG_FAILS = 12,
    ACTION_MSG_FIZZLES = 13,
    ACTION_MSG_NO_AMMUNITION = 15,
    ACTION_MSG_WARDANCE_FAILS = 16,
};

// Carries out the initiative entry at the queue position for party member 0..5.
void PerformMemberAction(int member, int position);
// A living monster of the group, uniform among its living slots; null when none or outside 0..3.
BattleMonster* PickRandomMonsterInGroup(int group);
// The Stamina a Wardance costs.
int32_t GetWardanceCost(int32_t wardance);
