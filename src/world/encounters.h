// Fixed encounters: battles waiting on single cells, with their monster groups.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kMonsterGroups = 4;
inline constexpr int kMonsterGroupEntries = 9;
inline constexpr int kMonsterGroupValues = kMonsterGroups * kMonsterGroupEntries;  // 36
inline constexpr int kEncounterSlots = 999;

// Entry e of group g is element g * 9 + e; actor id 0 marks an empty entry, and a group is used only
// when its entry 0 has an actor id above 0.
struct MonsterGroupBlock {
    std::array<int32_t, kMonsterGroupValues> actorIds = {};
    std::array<int32_t, kMonsterGroupValues> percents = {};
    std::array<int32_t, kMonsterGroupValues> minCounts = {};
    std::array<int32_t, kMonsterGroupValues> maxCounts = {};
};

struct EncounterRecord {
    int32_t id = -1;                      // -1: free
    MonsterGroupBlock* groups = nullptr;  // null: no battle
    uint8_t groupsOwned = 0;              // 1: a heap block that clearing the slot frees
    uint8_t map = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t done = 0;
    int32_t eventAfterBattle = 0;         // area event started after the battle; 0 none
};

// Packed from slot 0: scans stop at the first free slot.
extern std::array<EncounterRecord, kEncounterSlots> gEncounters;

void ClearMonsterGroupBlock(MonsterGroupBlock* block);
// Every slot free, without a block; owned blocks are freed.
void ClearEncounters();
// Gives an encounter its block, freeing the owned block it had.
void SetEncounterGroups(EncounterRecord* encounter, MonsterGroupBlock* groups, bool owned);
// Takes the first free slot with the id of the slot before plus 1 (1 in slot 0); 0 when the table is full.
// The block is not owned.
int32_t AddEncounter(uint8_t map, int32_t x, int32_t y, MonsterGroupBlock* groups);
EncounterRecord* FindEncounterById(int32_t id);
// The id of the first encounter holding this block, 0 when none.
int32_t FindEncounterIdByGroup(const MonsterGroupBlock* groups);
