// The NPC records: the fixed table of 99, its defaults and the operation that adds an NPC.
#include "world/npc_table.h"

#include <cstring>

#include "assets/anim_registry.h"

std::array<NpcRecord, kNpcSlots> NpcTable;
int32_t NpcCount = 0;

void ResetNpcRecord(NpcRecord* record) {
    if (record == nullptr) return;
    std::memset(static_cast<void*>(record), 0, sizeof *record);
    record->routeX.fill(-1);
    record->routeY.fill(-1);
    record->remeetSteps = 1;
    record->active = 1;
    record->goodsItemIds.fill(-1);
    record->priceAdjustPercent = 1;
    InitGfxAnimPlayer(&record->animPlayer);
    record->stepsSinceMet = 1;
    record->lastMetX = -1;
    record->lastMetY = -1;
    record->wantedItemIds.fill(-1);
    record->rewardItemIds.fill(-1);
    record->rewardItemCounts.fill(1);
}

void StartNpcAnimation(NpcRecord* record, uint16_t animId) {
    if (record == nullptr) return;
    InitGfxAnimPlayer(&record->animPlayer);  // an id the registry lacks leaves an empty player
    InitGfxAnimPlayerFromAnim(animId, &record->animPlayer);
    StartGfxAnimPlayer(&record->animPlayer, nullptr);
    record->animPlaying = 1;
    record->animRunning = 1;
}

NpcRecord* AddNpc(int32_t mapId, int32_t x, int32_t y, int32_t portraitGfxId, uint16_t animId) {
    if (NpcCount < 0 || NpcCount >= kNpcSlots) return nullptr;
    NpcRecord* record = &NpcTable[NpcCount];
    ResetNpcRecord(record);
    record->mapId = mapId;
    record->x = x;
    record->y = y;
    record->portraitGfxId = portraitGfxId;
    record->animId = animId;
    StartNpcAnimation(record, animId);
    ++NpcCount;
    return record;
}

namespace {

int32_t gNpcEncounterChecks = 0;

}  // namespace

void CheckNpcEncounter() { ++gNpcEncounterChecks; }

int32_t GetCheckNpcEncounterCalls() { return gNpcEncounterChecks; }
