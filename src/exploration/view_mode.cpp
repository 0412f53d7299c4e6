// View mode switching and the waypoint picture: stand-ins.
#include "exploration/view_mode.h"

void HandleViewModeKey() {}
void CaptureWaypointPicture(int32_t) {}
