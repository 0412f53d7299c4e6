// The small framed "Loading Game" box that a screen shows while a load or a new game is pending.
#pragma once

void DrawLoadingBox();
