// Run-long records of the in-game screen assets.
#include "exploration/game_screen_assets.h"

WorldObject gBoatObject;
SpriteImage gWaterfallHorizon{SPRITE_SINGLE, 0, 0, Texture2D{}};
SpriteAnimPlayer gWaterfallAnimation = [] {
    SpriteAnimPlayer player;
    InitSpriteAnimPlayer(&player);
    return player;
}();

const SpriteImage* GetBoatOverlayPicture() { return nullptr; }
