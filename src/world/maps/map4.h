// Map 4, Cursed Forest, with its burning camp fire.
#pragma once

struct MapOverlayRecords;

inline constexpr int kMap4Overlays = 5;

void BuildMap4();
// The records of the camp-fire overlays in list order, for the view and for tests.
const MapOverlayRecords* GetMap4OverlayRecords();
