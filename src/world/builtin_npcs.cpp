// The story characters that every new game places in the world.
#include "world/builtin_npcs.h"

void AddBuiltinNpcs() {}
