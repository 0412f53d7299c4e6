// Auto-Walk's steps: one move every 14 frames along the walk path, doors pushed and waited for on the way.
#pragma once

// One frame of the walk given whether a key, pad button or the action button went down; true when the frame
// ends here without drawing.
bool AdvanceAutoWalk(bool inputPressed);
// The same on this frame's input.
bool StepAutoWalk();
// Any key 1..511, any pad button or the primary action pressed this frame.
bool IsAutoWalkCancelPressed();
