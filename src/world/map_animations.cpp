// The run-long animation players that map records point at.
#include "world/map_animations.h"

// Zero until the in-game screen assets fill them: no frames, nothing drawn.
SpriteAnimPlayer gSnowAnimation{};
SpriteAnimPlayer gLavaFloorAnimation{};
