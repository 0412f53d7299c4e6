// Actions inserted into the running initiative queue: counter-attacks and protectors' strikes.
#pragma once

#include <cstdint>

struct BattleMonster;

// Puts a member's counter-attack (flag 0) or protector's strike (flag 1) right after position p; the last
// entry is dropped. Refused (false) for a position outside 0..197, where there is no place after it.
bool InsertQueuedAction(int position, int member, BattleMonster* target, uint8_t protectorStrike);
// True while the member has a protector's strike waiting in the queue.
bool HasQueuedAction(int member);
