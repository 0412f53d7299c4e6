// The run-long animation players that the in-game screen assets fill; the maps' own are in world/.
#pragma once

#include "assets/anim_player.h"
#include "world/map_animations.h"

// The camp screen's fire.
extern SpriteAnimPlayer gCampFireAnimation;
// The battle result panel's effects.
extern SpriteAnimPlayer gNotesAnimation;
extern SpriteAnimPlayer gWarDanceAnimation;
extern SpriteAnimPlayer gSwooshAnimation;
