// Waypoint globe stand-in.
#include "exploration/waypoint_globe.h"

void RunWaypointGlobe() {}
