// The NPC encounter screen.
#pragma once

void RunNpcEncounterScreen();
