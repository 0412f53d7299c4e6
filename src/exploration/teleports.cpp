// Teleport stand-ins: no prompt opens and no portal effect runs.
#include "exploration/teleports.h"

void CheckTeleportCell() {}
void AdvancePortalEffect() {}
void DrawPortalEffect() {}
void RunTeleportPrompt() {}
