// What the pointer is on in the view, and acting on it (stand-ins until the targets exist).
#pragma once

// Sets the hover fields; true when the pointer is on a target.
bool FindViewHoverTarget();
// Acts on the hovered target while the primary action button is held.
void ActOnViewHoverTarget();
