// The frame counters of the animated tutorial illustrations.
#include "journal/tutorial_clocks.h"

int32_t gTutorialClocks[kTutorialClockCount] = {};
