// View mode switching (Tab or a held left stick press) and the waypoint picture.
#pragma once

#include <cstdint>

inline constexpr int kViewModeHoldButton = 16;  // left stick press
inline constexpr int32_t kViewModeHoldFrames = 30;
inline constexpr int kWaypointPictureWidth = 84;
inline constexpr int kWaypointPictureHeight = 54;

// Hold counter of the stick press: 0 idle, counting while held, -1 after a switch until released.
extern int32_t gViewModeHold;

// Classic 2D, smooth 2D, 3D and round again; writes the settings file and says so on the status line.
void CycleViewMode();
// One frame of the hold rule; true in the frame the hold switches the mode.
bool StepViewModeHold(int32_t* counter, bool held, bool stickPushed, bool popupOpen);
// Tab, or the stick press held for 30 frames on pad 0.
void HandleViewModeKey();
// Stores the 2D view of the party's place as the picture of a waypoint slot 0..11. Call it while no
// render target is begun.
void CaptureWaypointPicture(int32_t slot);
