// The 2D view's list of draws: planned first, in order, then drawn out in one go.
#pragma once

#include <array>
#include <cstdint>

#include "assets/anim_player.h"
#include "assets/sprite.h"
#include "raylib.h"

inline constexpr Color kViewWhite{255, 255, 255, 255};
inline constexpr Color kViewLightDim{165, 165, 165, 255};
inline constexpr Color kViewDarkDim{50, 50, 50, 255};

enum ViewDrawKind : uint8_t {
    VIEW_DRAW_SPRITE = 0,
    VIEW_DRAW_GRADIENT = 1,  // a vertical gradient rectangle from tint (top) to bottomColour
};

struct ViewDraw {
    uint8_t kind = VIEW_DRAW_SPRITE;
    const SpriteImage* sprite = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    Color tint = kViewWhite;
    bool mirrored = false;
    int32_t frame = -1;      // sheet frame; -1 with column and row 0: the first cell
    float rotation = 0.0f;
    float scale = 1.0f;
    int32_t width = 0;       // gradients only
    int32_t height = 0;
    Color bottomColour{0, 0, 0, 0};
};

// The whole view's worst case: backdrop, 3 floor passes, 24 cell slots with every face and object, the
// front of the party with 999 secret buttons and 99 overlays.
inline constexpr int kViewDrawCapacity = 2048;

struct ViewDrawList {
    std::array<ViewDraw, kViewDrawCapacity> draws;
    int32_t count = 0;
};

extern ViewDrawList gViewDraws;

void ClearViewDraws();
// "Draw": the picture whole (a sheet's first cell), rotation 0, scale 1. Null or empty sprites add nothing.
void AddViewSprite(const SpriteImage* sprite, int32_t x, int32_t y, Color tint, bool mirrored);
// Sheet frame n of a picture (0 the first), untinted, unmirrored.
void AddViewSpriteFrame(const SpriteImage* sprite, int32_t x, int32_t y, int32_t frame);
void AddViewGradient(int32_t x, int32_t y, int32_t width, int32_t height, Color top, Color bottom);
// "Play": starts a stopped player, updates it and adds its current sprite untinted with its frame,
// rotation and scale. With start false ("update and draw") a stopped player is updated but not drawn.
void PlayViewAnimation(SpriteAnimPlayer* player, int32_t x, int32_t y, bool mirrored, bool start = true);
// Draws the list onto the active target, in order.
void DrawViewDraws();
