// The new-game reset of the view's graphics-set ids.
#pragma once

// Door-kind ids and floor-object kinds become -1, environment-set ids 0. Pictures stay with their sets, so
// that the next new game's loaders, filling the same slots from the same sources, reuse them.
void ResetGfxSetIds();
