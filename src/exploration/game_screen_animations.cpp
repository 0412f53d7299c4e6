// The run-long animation players that the in-game screen assets fill.
#include "exploration/game_screen_animations.h"

// Zero until the in-game screen assets fill them: no frames, nothing drawn.
SpriteAnimPlayer gCampFireAnimation{};
SpriteAnimPlayer gNotesAnimation{};
SpriteAnimPlayer gWarDanceAnimation{};
SpriteAnimPlayer gSwooshAnimation{};
