// Run-long records the view draws; the in-game screens' asset loader fills them.
#include "view/view_records.h"

WorldObject gBoatObject;
SpriteImage gWaterfallHorizon{SPRITE_SINGLE, 0, 0, Texture2D{}};
SpriteAnimPlayer gWaterfallAnimation = [] {
    SpriteAnimPlayer player;
    InitSpriteAnimPlayer(&player);
    return player;
}();
const SpriteImage* gBoatOverlayPicture = nullptr;

const SpriteImage* GetBoatOverlayPicture() { return gBoatOverlayPicture; }
