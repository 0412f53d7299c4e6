// The one battle that can run: phase, rewards, loot, the initiative queue, the two action results and the
// small queries on monster slots.
#pragma once

#include <cstdint>

#include "battle/battle_monster.h"
#include "battle/battle_screen_state.h"

struct ActorAction;
struct Character;

enum BattlePhase : int32_t {
    PHASE_OPENING = 1,
    PHASE_ORDERS = 2,
    PHASE_ROUND = 3,
    PHASE_VICTORY = 4,
    PHASE_ROUND_END = 5,
};

inline constexpr int kLootCapacity = 7;
inline constexpr int kInitiativeCapacity = 199;
inline constexpr int kPartyResultTargets = 40;
inline constexpr int kMonsterResultTargets = 6;
inline constexpr int kResultStatusRows = 8;  // the seven status kinds and the song and spell row
inline constexpr uint8_t kNoResultMessage = 255;
inline constexpr uint8_t kNoTargetMonster = 255;
inline constexpr int32_t kCriticalKillDamage = -99;
inline constexpr int32_t kResultPanelHiddenY = 361;

// One column per entry; the queue is rebuilt at the start of every round.
struct InitiativeQueue {
    uint8_t done[kInitiativeCapacity];
    uint8_t isMonster[kInitiativeCapacity];
    uint8_t actor[kInitiativeCapacity];         // member 0..5 or monster slot 0..19
    uint8_t actions[kInitiativeCapacity];
    uint8_t actionsTaken[kInitiativeCapacity];
    uint8_t inserted[kInitiativeCapacity];      // a counter-attack or a protector's strike
    BattleMonster* target[kInitiativeCapacity];  // what an inserted action strikes
    uint8_t protectorStrike[kInitiativeCapacity];
};

// Damage is held in 32 bits: a large hit must neither turn negative nor wrap to the critical marker.
struct PartyActionResult {
    Character* actor;
    BattleMonster* targets[kPartyResultTargets];  // null ends the list
    uint8_t hit[kPartyResultTargets];
    int32_t damage[kPartyResultTargets];          // kCriticalKillDamage: killed outright
    uint8_t inflicted[kResultStatusRows][kPartyResultTargets];
    int32_t panelFrames;
    int64_t messageArgument;
    uint8_t messageCode;                          // kNoResultMessage: none
    uint8_t panelStep;
    uint8_t inserted;
    uint8_t queuePosition;
};

struct MonsterActionResult {
    BattleMonster* actor;
    ActorAction* action;                          // null: it did not get to attack
    Character* targets[kMonsterResultTargets];    // null ends the list
    uint8_t hit;
    int32_t damage[kMonsterResultTargets];
    uint8_t inflicted[kResultStatusRows][kMonsterResultTargets];
    int32_t panelFrames;
    int64_t messageArgument;
    uint8_t messageCode;
    uint8_t panelStep;
    uint8_t queuePosition;
};

// A target marker of the targeting panel; used markers are packed at the front.
struct MonsterMarker {
    int32_t monster;  // slot 0..19; -1 free
    int32_t group;    // -1 free
    int32_t x;
    int32_t y;
    uint8_t alpha;
};

struct BattleState {
    int32_t phase;  // BattlePhase
    int32_t round;
    int32_t experienceWon;
    int32_t goldWon;
    int32_t victoryStep;
    int32_t victoryFrames;
    int32_t membersLevelled;
    int32_t levelsGained[kPartySize];
    uint8_t reorganizing;  // 0 none, 1 requested, 2 the groups walk to their new places
    uint8_t reorganizeFrontGroup;
    uint8_t reorganizeNewGroup;
    int32_t lootItemIds[kLootCapacity];
    uint8_t lootCounts[kLootCapacity];
    int32_t lootCount;
    InitiativeQueue queue;
    uint8_t queuePosition;
    PartyActionResult partyResult;
    MonsterActionResult monsterResult;
    MonsterMarker markers[kBattleMonsterCount];
    int32_t eventAfterBattle;  // area event started once a fixed encounter's battle is won; 0 none
};

extern BattleState gBattleState;

inline constexpr int kBattleAnnouncementSize = 64;
// The line the battle screen shows over the view ("The monsters reorganize their ranks!"); empty for none.
extern char gBattleAnnouncement[kBattleAnnouncementSize];

// Empties the battle before a new one is set up.
void ResetBattleState();
void ClearPartyActionResult();
// The actor stays.
void ClearMonsterActionResult();

// Slot predicates; a null slot is none of them.
bool IsMonsterPresent(const BattleMonster* monster);
bool IsMonsterLiving(const BattleMonster* monster);
bool IsMonsterAbleToAct(const BattleMonster* monster);

// The living monster in the member's target slot, else null.
BattleMonster* GetMemberTarget(const Character* member);
// Groups outside 0..3 hold nothing.
bool GroupHasLivingMonster(int group);
int CountLivingMonsters(int group);
int CountPresentMonsters(int group);

// Places the group's monsters on the view for a count of present monsters (kept within 1..5).
void LayOutMonsterGroup(BattleMonster* monsters, int group, int count);

// Calls so far, for the tests of whoever starts battles.
int32_t GetResetBattleStateCalls();
