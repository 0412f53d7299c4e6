// The story characters that every new game places in the world.
#include "npc/builtin_npcs.h"

void AddBuiltinNpcs() {}
