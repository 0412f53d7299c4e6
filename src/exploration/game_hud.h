// The frame every in-game screen draws around the view: overlay, orbs, log button, map name, day dial,
// portraits, compass and buttons; the party panel with the small map; the map's weather over the view.
#pragma once

#include "raylib.h"

// The map's name, on the frame left of the view.
inline constexpr Color kMapNameColour{255, 244, 182, 255};

void DrawGameHud();
// Draws the log button and posts its tooltip.
void DrawLogButton();
// The small map, then its frame.
void DrawPartyPanel();
void DrawPartyMinimap();
// The current map's weather animation over the view; started when stopped.
void DrawMapOverlayAnimation();
// The tooltip requested this frame, in the 5 x 7 font; nothing without a request.
void DrawRequestedTooltip();
