// Map 2, Dakhura Forest, the first outdoor map.
#pragma once

struct MapRecord;

void BuildMap2();
// The forest ambience of maps 2 and 3: birds and crickets by day, night sounds at night, silent at dawn
// and dusk.
void SetForestAmbientSounds(MapRecord* map);
