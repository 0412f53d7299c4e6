// The effect players of the two built-in traps, filled when the wall sets load.
#pragma once

#include "assets/anim_player.h"

extern SpriteAnimPlayer gMagicMissileTrapEffect;  // "mmissile-trap%d.png"
extern SpriteAnimPlayer gPoisonDartsTrapEffect;   // "pdarts-trap%d.png"
