// Waypoint globe stand-in: an opened globe closes again in its first frame.
#include "exploration/waypoint_globe.h"

#include "exploration/exploration_state.h"

void RunWaypointGlobe() { gExploration.globeOpen = 0; }
