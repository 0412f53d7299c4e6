// The running encounter's state, shared by the encounter screen and the talk and trade windows it opens.
#include "npc/npc_encounter_state.h"

NpcEncounterState gNpcEncounter;

void ReturnToNpcMenu() {
    gNpcEncounter.mode = NPC_MODE_MENU;
    gNpcEncounter.inputCooldown = kNpcCooldownFrames;
    gNpcEncounter.menuLatches = {};
}
