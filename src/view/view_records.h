// Run-long records the view draws; the in-game screens' asset loader fills them.
#pragma once

#include "assets/anim_player.h"
#include "assets/sprite.h"
#include "world/teleports_objects.h"

// The party's boat as a world object outside the object table (id 5, graphics kind 1); recognised by identity.
extern WorldObject gBoatObject;
// "falls-horizon2.png" and its looping animation; empty, drawing nothing, until the assets load.
extern SpriteImage gWaterfallHorizon;
extern SpriteAnimPlayer gWaterfallAnimation;
// "viewport-boat-over.png", drawn over the view while the party sits in its boat; null until loaded.
extern const SpriteImage* gBoatOverlayPicture;

const SpriteImage* GetBoatOverlayPicture();
