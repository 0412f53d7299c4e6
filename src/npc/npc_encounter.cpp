// The NPC met on the map and the talk screen's state that outlives a frame.
#include "npc/npc_encounter.h"

NpcRecord* gCurrentNpc = nullptr;
int32_t gTalkKeywordCount = 0;
