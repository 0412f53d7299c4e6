// Counts heap allocations: malloc, calloc, realloc and free through the linker's --wrap, and a replaced operator
// new and delete.
#pragma once

// What the counter sees; printed with every count so that nobody reads more into it.
inline constexpr const char* kAllocCounterScope =
    "malloc, calloc, realloc and operator new called from code linked statically into this program (the game, "
    "raylib); allocations made inside shared libraries (SDL, ALSA, the GL driver and its shader compiler, libc "
    "itself) are not seen";

// Starts counting on the calling thread (the counted thread) and resets both counts.
void StartCountingAllocations();
// Stops counting; returns the counted thread's allocations since the start.
long StopCountingAllocations();
// The counted thread's allocations since the last start, while counting or after.
long CountedThreadAllocations();
// Blocks the counted thread allocated minus those it released since the last start (a realloc keeps one).
long CountedThreadLiveBlocks();
// Allocations of every other thread while counting.
long OtherThreadAllocations();
// False when the program was linked without the --wrap options, so malloc and its kin go uncounted.
bool AllocCounterWrapsMalloc();
