// Stand-ins for services of other subsystems that the front end calls before they exist.
// Each one is removed when its owner provides the real function under the same name.
#pragma once

// The roster file's character count (party and characters); 0 until the roster is readable.
int CountRosterCharacters();
// A new game with the first six roster characters (world building); does nothing yet.
void StartQuickGame();
