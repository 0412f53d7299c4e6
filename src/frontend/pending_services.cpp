// Stand-ins for services of other subsystems that the front end calls before they exist.
#include "frontend/pending_services.h"

void StartQuickGame() {}
