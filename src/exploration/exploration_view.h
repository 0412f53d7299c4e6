// The dungeon view of the exploration frame: the part before the screen target and the part inside it.
#pragma once

// Before the screen target is begun: in 3D the camera at the party's cell and the view's render targets.
void PrepareExplorationView();
// Inside the screen target, when the party does not rest: the view itself.
void DrawExplorationView();
