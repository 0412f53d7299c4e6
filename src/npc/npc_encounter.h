// The NPC met on the map and the talk screen's state that outlives a frame.
#pragma once

#include <cstdint>

struct NpcRecord;

// The NPC being met; null when none.
extern NpcRecord* gCurrentNpc;
// Keywords shown on the talk screen.
extern int32_t gTalkKeywordCount;
