// The NPC records: the fixed table of 99, its defaults and the operation that adds an NPC.
#include "world/npc_table.h"

#include <cstring>

#include "assets/anim_registry.h"

// Keeps NPCs in a fixed array filled from the front, with NpcCount as both the number in use and
// the next free slot. AddNpc resets and fills a slot, and the setters then attach dialogue,
// rewards or a later move. During play WalkNpcRoutes moves the figures along their waypoints, and
// an encounter ends through either LeaveNpcEncounter or AttackNpcEncounter. Records are not
// removed here; an attacked one is only made inactive.
std::array<NpcRecord, kNpcSlots> NpcTable;
int32_t NpcCount = 0;

void ResetNpcRecord(NpcRecord* record) {
    if (record == nullptr) return;
    // Zeroing comes first, and the lines below set just the fields whose default is not zero. Item
    // ids and waypoints need -1 because that is their mark for empty.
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
    // With 99 records in use the count equals kNpcSlots and nothing is added, so callers have to
    // check for null.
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

void SetNpcDialogue(NpcRecord* record, Dialogue* dialogue) {
    if (record != nullptr) record->dialogue = dialogue;
}

void SetNpcReward(NpcRecord* record, int slot, int32_t itemId, uint8_t itemCount, int32_t gold, const char* text,
                  NpcCallback callback) {
    if (record == nullptr || slot < 0 || slot >= kNpcRewards) return;
    record->rewardItemIds[slot] = itemId;
    record->rewardItemCounts[slot] = itemCount;
    record->rewardGold[slot] = gold;
    // Only the pointer is kept, so the text has to outlive the record.
    record->rewardTexts[slot] = text;
    record->rewardCallbacks[slot] = callback;
    record->rewardGiven[slot] = 0;
}

void SetNpcRelocation(NpcRecord* record, int32_t mapId, int32_t x, int32_t y, const char* farewellText) {
    if (record == nullptr) return;
    // Nothing moves yet: the new position waits in the record until LeaveNpcEncounter applies it.
    record->relocationPending = 1;
    record->relocationMapId = mapId;
    record->relocationX = x;
    record->relocationY = y;
    record->farewellText = farewellText;
}

void WalkNpcRoutes(const NpcRecord* current) {
    // The count is clamped to 0 to 99 so that a bad value cannot lead the loop outside the table.
    int count = NpcCount < 0 ? 0 : (NpcCount > kNpcSlots ? kNpcSlots : NpcCount);
    for (int n = 0; n < count; ++n) {
        NpcRecord& npc = NpcTable[n];
        if (!npc.active || &npc == current) continue;
        ++npc.routeCounter;
        // A restored index outside the route counts as its first waypoint.
        if (npc.routeIndex < 0 || npc.routeIndex >= kNpcRoutePoints) npc.routeIndex = 0;
        const int i = npc.routeIndex;
        if (npc.routeX[i] == -1) continue;
        // With a wait of 3 the counter reaches 1 and 2 without a move, and the third step moves
        // the NPC and starts the count again. The wait belongs to the waypoint being left.
        if (npc.routeCounter < npc.routeWait[i]) continue;
        // The route is a loop: after the ninth waypoint, or when the next one is -1, it returns to
        // the first. A route of one waypoint keeps returning to that cell.
        int next = (i >= kNpcRoutePoints - 1 || npc.routeX[i + 1] == -1) ? 0 : i + 1;
        npc.routeIndex = next;
        npc.x = npc.routeX[next];
        npc.y = npc.routeY[next];
        npc.routeCounter = 0;
    }
}

void LeaveNpcEncounter(NpcRecord* record, int32_t partyX, int32_t partyY) {
    if (record == nullptr) return;
    record->stepsSinceMet = 0;
    record->lastMetX = partyX;
    record->lastMetY = partyY;
    if (record->relocationPending) {
        record->mapId = record->relocationMapId;
        record->x = record->relocationX;
        record->y = record->relocationY;
        record->relocationPending = 0;
        record->farewellText = nullptr;
    }
    // Runs last, so the callback finds any relocation already applied.
    if (record->leaveCallback != nullptr) record->leaveCallback();
}

void AttackNpcEncounter(NpcRecord* record, int32_t partyX, int32_t partyY) {
    if (record == nullptr) return;
    // An inactive record is passed over by WalkNpcRoutes. Unlike leaving, an attack applies no
    // pending relocation and runs no callback.
    record->active = 0;
    record->stepsSinceMet = 0;
    record->lastMetX = partyX;
    record->lastMetY = partyY;
}
