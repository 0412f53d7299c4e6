// The tutorial illustrations' frame counters, which the window runner advances and the illustrations read.
#include "journal/tutorial_clocks.h"

int32_t gTutorialClocks[kTutorialClockCount] = {};
