// Map 1, the dungeon every new game starts in, and its script hook.
#pragma once

#include <cstdint>

struct MapOverlayRecords;

void BuildMap1();
// Runs every exploration frame while map 1 is current; keeps no state of its own.
void OnStepMap1();
// The highest level among the living members, at least 1.
uint8_t GetHighestPartyLevel();

// The records of map 1's overlay animation, for the view and for tests.
const MapOverlayRecords& GetMap1OverlayRecords();
