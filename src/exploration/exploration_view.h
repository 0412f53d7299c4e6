// The dungeon view of the exploration frame: what runs before the screen target and what draws inside it.
#pragma once

// Before the screen target is begun: the shake; in 3D the camera aimed (snapped to the party's cell while at
// rest) and the view rendered; in smooth 2D a slide's two pictures on its first frame.
void PrepareExplorationView();
// Inside the screen target, when the party does not rest: a running slide (its move made at its end), else
// the 3D view with its glide and turn advanced, at rest its hidden buttons, and the map's weather; else
// the 2D view.
void DrawExplorationView();
