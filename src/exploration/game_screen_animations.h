// The run-long animation players that the in-game screen assets fill and the map builders point at.
#pragma once

#include "assets/anim_player.h"

// Falling snow, the weather of map 9.
extern SpriteAnimPlayer gSnowAnimation;
// The lava floor, the backdrop of map 12.
extern SpriteAnimPlayer gLavaFloorAnimation;
// The camp screen's fire.
extern SpriteAnimPlayer gCampFireAnimation;
// The battle result panel's effects.
extern SpriteAnimPlayer gNotesAnimation;
extern SpriteAnimPlayer gWarDanceAnimation;
extern SpriteAnimPlayer gSwooshAnimation;
