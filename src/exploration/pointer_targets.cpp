// Pointer-target stand-ins: nothing is hovered.
#include "exploration/pointer_targets.h"

bool FindViewHoverTarget() { return false; }
void ActOnViewHoverTarget() {}
