// The new-game reset of the view's graphics-set ids.
#include "view/gfx_set_reset.h"

#include "view/environment_sets.h"
#include "view/object_gfx_sets.h"
#include "view/world_gfx_sets.h"

void ResetGfxSetIds() {
    for (DoorKind& kind : gDoorKinds) kind.id = -1;
    for (FloorObjectGfxSet& set : gFloorObjectGfxSets) set.kind = -1;
    for (EnvironmentSet& set : gEnvironmentSets) set.id = 0;
}
