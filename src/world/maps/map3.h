// Map 3, Evergreen Forest, with the pond and the hut whose front and sides come alive.
#pragma once

struct MapOverlayRecords;

inline constexpr int kMap3Overlays = 12;

void BuildMap3();
// The records of the hut's overlay animations in list order, for the view and for tests.
const MapOverlayRecords* GetMap3OverlayRecords();
