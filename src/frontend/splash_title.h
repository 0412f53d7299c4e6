// The splash and title screens that open every run.
#pragma once

#include <cstdint>

#include "assets/anim_player.h"
#include "frontend/title_twinkle.h"

struct SpriteImage;

enum TitleLayer : uint8_t {
    TITLE_BACKGROUND = 0,
    TITLE_SWORD,
    TITLE_MASK,
    TITLE_STAR,
    TITLE_TEXT,
    TITLE_SUBTITLE,
    TITLE_LAYER_COUNT,
};

struct TitleScreenState {
    SpriteImage* layers[TITLE_LAYER_COUNT];         // null: not loaded
    SpriteImage* twinkleFrames[kTwinkleFrameCount];  // null: not loaded
    SpriteAnimPlayer twinkle;
    uint8_t leaving;  // set once per run
    uint8_t loaded;
};

extern TitleScreenState gTitle;

void RunSplashScreen();
// Loads the layers and the twinkle pictures once per visit (freeing any earlier ones).
void LoadTitleScreen();
bool IsTitleScreenLoaded();
void RunTitleScreen();
void UnloadTitleScreen();
