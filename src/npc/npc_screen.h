// The NPC encounter screen.
#pragma once

void RunNpcEncounterScreen();
// The encounter screen's entry, run when an NPC is met.
void StartNpcEncounter();
