// The 2D view's list of draws.
#include "view/view2d_draws.h"

// Collects draws in one fixed-size list and paints them in the order added, so later ones cover
// earlier ones. The adding functions share NextViewDraw, which hands out the next entry. Sprite
// entries keep a pointer to the picture, not a copy, so it must stay loaded until DrawViewDraws
// has run.
ViewDrawList gViewDraws;

static ViewDraw* NextViewDraw() {
    // Sized for the worst case; a full list drops the rest rather than overrun.
    if (gViewDraws.count >= kViewDrawCapacity) return nullptr;
    // Entries are reused after a clear, so the reset below keeps fields of an older draw from
    // leaking into this one.
    ViewDraw* draw = &gViewDraws.draws[gViewDraws.count++];
    *draw = ViewDraw{};
    return draw;
}

static ViewDraw* NextSpriteDraw(const SpriteImage* sprite, int32_t x, int32_t y, bool mirrored) {
    // Pictures without a texture are dropped here and take up no entry.
    if (!sprite || sprite->texture.id == 0) return nullptr;
    ViewDraw* draw = NextViewDraw();
    if (!draw) return nullptr;
    draw->sprite = sprite;
    draw->x = x;
    draw->y = y;
    draw->mirrored = mirrored;
    return draw;
}

// Only the count is reset; the old entries stay in place until they are overwritten.
void ClearViewDraws() { gViewDraws.count = 0; }

void AddViewSprite(const SpriteImage* sprite, int32_t x, int32_t y, Color tint, bool mirrored) {
    if (ViewDraw* draw = NextSpriteDraw(sprite, x, y, mirrored)) draw->tint = tint;
}

void AddViewSpriteFrame(const SpriteImage* sprite, int32_t x, int32_t y, int32_t frame) {
    if (ViewDraw* draw = NextSpriteDraw(sprite, x, y, false)) draw->frame = frame;
}

void AddViewGradient(int32_t x, int32_t y, int32_t width, int32_t height, Color top, Color bottom) {
    ViewDraw* draw = NextViewDraw();
    if (!draw) return;
    draw->kind = VIEW_DRAW_GRADIENT;
    draw->x = x;
    draw->y = y;
    draw->width = width;
    draw->height = height;
    draw->tint = top;
    draw->bottomColour = bottom;
}

void PlayViewAnimation(SpriteAnimPlayer* player, int32_t x, int32_t y, bool mirrored, bool start) {
    if (!player) return;
    // With start set, a stopped player is started again on each call that finds it stopped.
    if (start && player->running == 0) StartSpriteAnimPlayer(player, nullptr);
    UpdateSpriteAnimPlayer(player);
    // Checked after the update, so a player that has just stopped is not drawn. With start set,
    // its current picture is still drawn.
    if (!start && player->running == 0) return;
    ViewDraw* draw = NextSpriteDraw(player->currentSprite, x, y, mirrored);
    if (!draw) return;
    draw->frame = player->currentSheetCell;
    draw->rotation = player->currentRotation;
    draw->scale = player->currentScale;
}

void DrawViewDraws() {
    for (int32_t i = 0; i < gViewDraws.count; ++i) {
        const ViewDraw& d = gViewDraws.draws[i];
        if (d.kind == VIEW_DRAW_GRADIENT) {
            DrawRectangleGradientV(d.x, d.y, d.width, d.height, d.tint, d.bottomColour);
        } else if (d.mirrored) {
            DrawSpriteFrameMirrored(d.sprite, d.x, d.y, d.tint, d.frame, 0, 0, d.rotation, d.scale);
        } else {
            DrawSpriteFrame(d.sprite, d.x, d.y, d.tint, d.frame, 0, 0, d.rotation, d.scale);
        }
    }
}
