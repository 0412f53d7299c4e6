// The run-long animation players that the in-game screen assets fill and the map builders point at.
#include "exploration/game_screen_animations.h"

// Zero until the in-game screen assets fill them: no frames, nothing drawn.
SpriteAnimPlayer gSnowAnimation{};
SpriteAnimPlayer gLavaFloorAnimation{};
SpriteAnimPlayer gCampFireAnimation{};
SpriteAnimPlayer gNotesAnimation{};
SpriteAnimPlayer gWarDanceAnimation{};
SpriteAnimPlayer gSwooshAnimation{};
