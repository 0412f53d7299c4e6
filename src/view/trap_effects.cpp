// The effect players of the two built-in traps.
#include "view/trap_effects.h"

SpriteAnimPlayer gMagicMissileTrapEffect = {};
SpriteAnimPlayer gPoisonDartsTrapEffect = {};
