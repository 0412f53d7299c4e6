// The waypoint globe (stand-in until it exists).
#pragma once

// Closes the globe at once until the globe screen exists.
void RunWaypointGlobe();
