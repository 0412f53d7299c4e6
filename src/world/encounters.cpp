// The fixed-encounter table.
#include "world/encounters.h"

#include "world/record_lookup.h"

// Keeps the fixed encounters packed from the front of one table, so the first free slot is also
// the end of the list. Adding takes that slot and clearing empties the whole table, which leaves
// no gaps. Each record points at a monster group block that it either owns or borrows, and the
// pointer is changed through one setter that handles the freeing.
std::array<EncounterRecord, kEncounterSlots> gEncounters;

void ClearMonsterGroupBlock(MonsterGroupBlock* block) {
    if (!block) return;
    *block = MonsterGroupBlock{};
}

void SetEncounterGroups(EncounterRecord* encounter, MonsterGroupBlock* groups, bool owned) {
    if (!encounter) return;
    // The pointer comparison lets a caller set the same block again, to change only the ownership
    // flag, without the block being deleted under it.
    if (encounter->groupsOwned && encounter->groups != groups) delete encounter->groups;
    encounter->groups = groups;
    encounter->groupsOwned = owned ? 1 : 0;
}

void ClearEncounters() {
    for (EncounterRecord& encounter : gEncounters) {
        SetEncounterGroups(&encounter, nullptr, false);
        encounter.id = -1;
    }
}

int32_t AddEncounter(uint8_t map, int32_t x, int32_t y, MonsterGroupBlock* groups) {
    for (int slot = 0; slot < kEncounterSlots; ++slot) {
        EncounterRecord& encounter = gEncounters[slot];
        if (encounter.id != -1) continue;
        // The scan has passed the slot before, so that slot is taken and its id is real: after ids
        // 1, 2 and 3, slot 3 gets id 4.
        encounter.id = slot == 0 ? 1 : gEncounters[slot - 1].id + 1;
        SetEncounterGroups(&encounter, groups, false);
        encounter.map = map;
        encounter.x = x;
        encounter.y = y;
        encounter.done = 0;
        encounter.eventAfterBattle = 0;
        return encounter.id;
    }
    return 0;
}

EncounterRecord* FindEncounterById(int32_t id) {
    return FindPackedRecordById(gEncounters, id);
}

int32_t FindEncounterIdByGroup(const MonsterGroupBlock* groups) {
    if (!groups) return 0;
    for (const EncounterRecord& encounter : gEncounters) {
        // Nothing is stored beyond the first free slot.
        if (encounter.id == -1) break;
        if (encounter.groups == groups) return encounter.id;
    }
    return 0;
}
