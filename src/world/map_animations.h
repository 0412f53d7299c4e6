// The run-long animation players that map records point at; the in-game screen assets fill them.
#pragma once

#include "assets/anim_player.h"

// Falling snow, the weather of map 9.
extern SpriteAnimPlayer gSnowAnimation;
// The lava floor, the backdrop of map 12.
extern SpriteAnimPlayer gLavaFloorAnimation;
