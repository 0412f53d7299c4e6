// The splash and title screens that open every run.
#pragma once

#include <cstdint>

#include "assets/anim_player.h"
#include "frontend/title_twinkle.h"
#include "raylib.h"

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

// What the twinkle shows; the composed title is reused while it stays the same.
struct TitleComposedKey {
    const SpriteImage* sprite;
    int32_t cell;
    float rotation;
    float scale;
};

struct TitleScreenState {
    SpriteImage* layers[TITLE_LAYER_COUNT];         // null: not loaded
    SpriteImage* twinkleFrames[kTwinkleFrameCount];  // null: not loaded
    SpriteAnimPlayer twinkle;
    uint8_t leaving;  // set once per run
    uint8_t loaded;
    // The layers and the twinkle as last drawn, redrawn only when the twinkle shows something else.
    RenderTexture2D composed;
    TitleComposedKey composedKey;
    uint8_t composedValid;
};

extern TitleScreenState gTitle;

void RunSplashScreen();
// Loads the layers and the twinkle pictures once per visit (freeing any earlier ones).
void LoadTitleScreen();
bool IsTitleScreenLoaded();
void RunTitleScreen();
void UnloadTitleScreen();
