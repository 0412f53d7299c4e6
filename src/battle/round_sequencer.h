// Initiative and the round sequencer: speeds and actions per entry, the queue and its insertions, and the
// round end (damage over time, the ticks, closing the monster ranks, the reorganization).
#pragma once

#include <cstdint>

#include "battle/initiative_queue.h"

struct BattleMonster;
struct Character;

// The Speed Of Snake step 0..7 of a skill value.
int GetSpeedOfSnakeBonus(int skill);
// Speed + ceil(P3 x 0.01 x Speed) + the Speed Of Snake step, before it is taken as a byte.
int32_t GetMemberSpeed(const Character* member);
// Actions 1..7 of an entry with this speed byte and the draw r 0..99.
int GetActionsForSpeed(uint8_t speed, int r);
// Attack orders take their actions from the speed table; every other order acts once.
bool OrderUsesSpeedTable(uint8_t order);

// Builds the queue for a new round: sleepers may wake, then the fastest actor first, coin flips on ties.
void BuildInitiativeOrder();
// Carries out the next entry, or ends the round, or declares victory; returns after handing one entry over.
void RunNextBattleAction();

// Poison hurts and wears off by the monster's Poison resistance; a kill runs the death rule; the other
// states fall by one.
void ApplyMonsterDamageOverTime();
// Groups a and b (0..3) trade their five slots; members' target monsters follow (255 stays).
void SwapMonsterGroups(int a, int b);
// Strength of a group: (H / M) x 70 + (present / occupied) x 30 + a draw 0..9; 0 for an empty group or one
// whose present monsters have no maximum Hit Points.
float RateMonsterGroup(int group);
// Asks for a reorganization when a later group rates strictly higher than the front group.
void ReorganizeMonsterRanks();
