// The tutorial illustrations' frame counters, which the window runner advances and the illustrations read.
#pragma once

#include <cstdint>

// The animated illustrations' frame counters; every page build sets them to 0.
enum TutorialClock : int {
    CLOCK_LOCKPICK,
    CLOCK_MAPPING,
    CLOCK_SPELLBOOK,
    CLOCK_INVENTORY,
    CLOCK_CRAFTING,
    CLOCK_EXPLORING,
    CLOCK_LEVEL_UP,
    CLOCK_RESTING,
    kTutorialClockCount,
    CLOCK_NONE = -1,
};
extern int32_t gTutorialClocks[kTutorialClockCount];
