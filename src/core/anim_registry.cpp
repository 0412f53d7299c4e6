// The Animation Registry.
#include "core/anim_registry.h"

void ClearAnimRegistry() {}
void RegisterBuiltinAnims() {}
