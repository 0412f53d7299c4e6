// The NPC encounter screen (placeholder until it exists).
#include "npc/npc_screen.h"

#include "core/stub_screen.h"

void RunNpcEncounterScreen() { RunPlaceholderScreen("NPC encounter"); }

void StartNpcEncounter() {}
