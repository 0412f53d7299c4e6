// Closing the event that opens over map 1 after every new game's fade, with real input.
#pragma once

enum class CloseBy { Keys, Pad, OkClicks };

// While the intro of a new game shows, finishes it first (SkipIntroAsPlayer, the pad for Pad, else keys).
// Waits for the event to open, then per page: Space (or pad face-down, or nothing for clicks) shows the page
// whole, and Enter held (pad face-down held, or clicks on OK) turns it. False when no event opened or it
// did not close.
bool CloseOpeningEvent(CloseBy how = CloseBy::Keys);
