// Stand-ins for services of other subsystems that the front end calls before they exist.
#include "frontend/pending_services.h"

int CountRosterCharacters() { return 0; }

void StartQuickGame() {}
