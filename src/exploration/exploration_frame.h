// The exploration screen's frame: overlays, timed work, view, panels, input and the pointer, in fixed order.
#pragma once

#include <cstdint>

inline constexpr int32_t kQuickLoadFrames = 3;

// Step 2: logs "Entered %s." when the map changed from one that was entered before.
void AnnounceMapChange();
// Step 10: counts the quick load down, loading in the frame that counts from 2.
void AdvanceQuickLoadCountdown();
// Step 12: true when all six members are dead; the game-over state is then set.
bool CheckPartyWipedOut();
// Step 23: the status line's text in a box along the bottom of the view, in the info-window font.
void DrawStatusLine();
