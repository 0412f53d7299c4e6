// Whether the video driver SDL settled on shows a window to the player.
#pragma once

// SDL falls back to its offscreen and dummy drivers when no display answers; those count as no display
// unless the user chose the driver (userChoice: the SDL_VIDEODRIVER setting, null or empty when unset).
bool IsVisibleVideoDriver(const char* driver, const char* userChoice);
