// Insertions into the initiative queue.
#include "battle/initiative_queue.h"

#include "battle/battle_state.h"
#include "party/party.h"

namespace {

// With the last slot as position there would be no p + 1 to write, so the limit is two below the
// capacity.
constexpr int kLastInsertPosition = kInitiativeCapacity - 2;  // the new entry goes at p + 1

void CopyEntry(InitiativeQueue& q, int from, int to) {
    q.done[to] = q.done[from];
    q.isMonster[to] = q.isMonster[from];
    q.actor[to] = q.actor[from];
    q.actions[to] = q.actions[from];
    q.actionsTaken[to] = q.actionsTaken[from];
    q.inserted[to] = q.inserted[from];
    q.target[to] = q.target[from];
    q.protectorStrike[to] = q.protectorStrike[from];
}

}  // namespace

bool InsertQueuedAction(int position, int member, BattleMonster* target, uint8_t protectorStrike) {
    if (position < 0 || position > kLastInsertPosition || member < 0 || member >= kPartySize) return false;
    InitiativeQueue& q = gBattleState.queue;
    // Runs from the tail towards the position so that each entry is copied before it is
    // overwritten. Entries after the position move up by one, so an index held for one of them no
    // longer fits.
    for (int i = kInitiativeCapacity - 2; i >= position + 1; --i) CopyEntry(q, i, i + 1);
    const int at = position + 1;
    q.done[at] = 0;
    q.isMonster[at] = 0;
    q.actor[at] = static_cast<uint8_t>(member);
    q.actions[at] = 1;
    q.actionsTaken[at] = 0;
    q.inserted[at] = 1;
    q.target[at] = target;
    q.protectorStrike[at] = protectorStrike;
    return true;
}

bool HasQueuedAction(int member) {
    const InitiativeQueue& q = gBattleState.queue;
    for (int i = 0; i < kInitiativeCapacity; ++i) {
        // Entries with flag 0, such as counter-attacks, and finished strikes do not count. The
        // actor number is read as a member only when isMonster is 0.
        if (q.protectorStrike[i] == 1 && q.isMonster[i] == 0 && q.actor[i] == member && q.done[i] == 0) return true;
    }
    return false;
}

