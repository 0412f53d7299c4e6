// Teleport cells, the teleport prompt and the portal effect (stand-ins until teleports exist).
#pragma once

// A teleport on the party's cell moves the party or opens the prompt.
void CheckTeleportCell();
// One frame of the running portal effect; moves the party when its first animation ends.
void AdvancePortalEffect();
// Draws the running portal effect's animations at the view origin.
void DrawPortalEffect();
void RunTeleportPrompt();
