// The waypoint globe (stand-in until it exists).
#pragma once

void RunWaypointGlobe();
