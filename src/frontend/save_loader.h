// Loading a saved game into the running world.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frontend/save_container.h"

// True when the file's first "world" names a map some slot holds (id 1 or more) and a place on the grid
// with a known facing; a file without "world" passes.
bool IsLoadableWorld(const ParsedSaveFile& file);
// Parses the bytes, checks the first "world", empties the waypoints, the Adventure Log, every map note and
// the notes page, then applies the sections in directory order; false, with nothing applied, when the
// header or "world" is refused.
bool ApplySaveFileBytes(const uint8_t* data, size_t size);
