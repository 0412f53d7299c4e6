// View mode switching and the waypoint picture (stand-ins until they exist).
#pragma once

#include <cstdint>

void HandleViewModeKey();
// Stores the current view as the picture of a waypoint slot 0..11.
void CaptureWaypointPicture(int32_t slot);
