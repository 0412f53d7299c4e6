// The NPC met on the map and the talk screen's state that outlives a frame.
#include "npc/npc_encounter.h"

#include "world/npc_table.h"
#include "world/world_state.h"

// Decides after each step whether the party meets an NPC, and clears the meeting when it ends. The
// table is scanned in order and the first ready NPC ends the scan, so later records neither count
// that step nor walk.
NpcRecord* gCurrentNpc = nullptr;
char ShownKeywords[kShownKeywordCapacity][kShownKeywordSize];
int32_t gTalkKeywordCount = 0;
namespace {

int32_t gNpcEncounterChecks = 0;

int32_t CurrentMapIdOfWorld() { return gWorld.currentMap ? gWorld.currentMap->id : gWorld.mapId; }

}  // namespace

void CheckNpcEncounter() {
    ++gNpcEncounterChecks;
    if (gWorld.inGameScreen != SCREEN_EXPLORATION || NpcCount <= 0) return;
    const int32_t mapId = CurrentMapIdOfWorld();
    const int count = NpcCount > kNpcSlots ? kNpcSlots : NpcCount;
    for (int n = 0; n < count; ++n) {
        NpcRecord& npc = NpcTable[n];
        if (!npc.active) continue;
        if (npc.mapId == mapId && npc.x == gWorld.x && npc.y == gWorld.y) {
            // An NPC last met on this very cell is passed over and does not count the step, so
            // standing there cannot start the meeting again. Once the cells differ, the mark
            // returns to -1.
            if (npc.lastMetX == gWorld.x && npc.lastMetY == gWorld.y) continue;
            if (npc.stepsSinceMet >= npc.remeetSteps) {
                gCurrentNpc = &npc;
                gWorld.inGameScreen = SCREEN_NPC;
                StartNpcEncounter(&npc);
                return;
            }
        } else if (npc.lastMetX != -1) {
            npc.lastMetX = -1;
            npc.lastMetY = -1;
        }
        if (npc.stepsSinceMet <= 9998) ++npc.stepsSinceMet;
    }
    WalkNpcRoutes(gCurrentNpc);
}

int32_t GetCheckNpcEncounterCalls() { return gNpcEncounterChecks; }

void EndNpcEncounterByLeaving() {
    // The leave changes need the record, so they come before the pointer is cleared.
    LeaveNpcEncounter(gCurrentNpc, gWorld.x, gWorld.y);
    gCurrentNpc = nullptr;
    gTalkKeywordCount = 0;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
}
