// Stand-ins for services of other subsystems that the front end calls before they exist.
// Each one is removed when its owner provides the real function under the same name.
#pragma once

// A new game with the first six roster characters (world building); does nothing yet.
void StartQuickGame();
