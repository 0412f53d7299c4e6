// Map 14, Bilebite's Nest, with its two walls that the right item clears.
#pragma once

#include <cstdint>

void BuildMap14();
// Runs every exploration frame while map 14 is current: starts area event 30 at (15, 20) facing +x.
void OnStepMap14();
// A sword used at (10, 20) facing +y clears the wall ahead, item 163 at (16, 4) facing +y the other;
// true when the map handled the item. Arguments 3 and 4 are not read.
bool OnItemUseMap14(int32_t kind, int32_t itemId, int32_t, int32_t);
