// Sprite animation players: frame bookkeeping, the update step and drawing, shared by both players.
#include "assets/anim_player.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "raylib.h"

namespace {

// Both players share one layout apart from how a frame names its picture.
template <typename Player>
void InitCommonFields(Player& p) {
    // The players come from a plain new, which leaves their fields unset, so a field added to both
    // structs needs its default here.
    p.frameSecond.fill(nullptr);
    p.frameSheetCell.fill(-1);
    p.frameMarker.fill(1);
    p.frameScale.fill(1.0f);
    p.frameRotation.fill(0.0f);
    p.frameStart.fill(0);
    p.autoStartFlag = 0;
    // The chances and delays take effect only once their flag is set.
    p.autoStartChance = 200;
    p.autoStartDelay = 200;
    p.idleCounter = 0;
    p.randomFrameFlag = 0;
    p.randomFrameChance = 200;
    p.randomFrameMinimum = 20;
    p.length = 0;
    p.counter = 0;
    p.frameCount = 0;
    p.currentSprite = nullptr;
    p.currentSecond = nullptr;
    p.currentSheetCell = -1;
    p.currentScale = 1.0f;
    p.currentRotation = 0.0f;
    p.currentMarker = 1;
    p.running = 0;
    p.loop = 0;
    p.onComplete = nullptr;
}

template <typename Player>
void CopyCommonFrameFields(Player& p, int k) {
    p.currentSecond = p.frameSecond[k];
    p.currentSheetCell = p.frameSheetCell[k];
    p.currentScale = p.frameScale[k];
    p.currentRotation = p.frameRotation[k];
    p.currentMarker = p.frameMarker[k];
}

void CopyFrameToCurrent(SpriteAnimPlayer& p, int k) {
    p.currentSprite = p.frameSprite[k];
    CopyCommonFrameFields(p, k);
}

// The sprite is looked up each time a frame becomes current, not stored per frame, so a picture
// loaded later appears at the next copy.
void CopyFrameToCurrent(GfxAnimPlayer& p, int k) {
    p.currentGfxId = p.frameGfxId[k];
    p.currentSprite = GetLoadedGfxSprite(p.currentGfxId);
    CopyCommonFrameFields(p, k);
}

template <typename Player>
void EmptyCommonCurrent(Player& p) {
    // A null sprite is what makes DrawPlayer draw nothing.
    p.currentSprite = nullptr;
    p.currentSecond = nullptr;
    p.currentSheetCell = -1;
    p.currentScale = 1.0f;
    p.currentRotation = 0.0f;
    p.currentMarker = 1;
}

void EmptyCurrentFrame(SpriteAnimPlayer& p) { EmptyCommonCurrent(p); }

void EmptyCurrentFrame(GfxAnimPlayer& p) {
    EmptyCommonCurrent(p);
    p.currentGfxId = 0;
}

// A chance below 1 never fires.
bool DrawChance(int32_t chance, int32_t hit) { return chance >= 1 && rand() % chance == hit; }

template <typename Player>
void AppendCommonFrame(Player& p, int32_t start, int32_t sheetCell, float scale, float rotation) {
    // The slot is written but frameCount is not raised here: the caller checks for room, fills its
    // own arrays at the same slot and raises the count last.
    int slot = p.frameCount;
    p.frameStart[slot] = start;
    p.frameSheetCell[slot] = sheetCell;
    p.frameScale[slot] = scale;
    p.frameRotation[slot] = rotation;
    // A start equal to the length leaves it: a lone frame at 0 gives length 0.
    if (start > p.length) p.length = start == INT32_MAX ? start : start + 1;
}

template <typename Player>
void StepPlayer(Player& p) {
    // Auto-start works only on a stopped player. It sets no callback and leaves the counter alone,
    // which is already 0 after a stop or a finished pass.
    if (p.autoStartFlag == 1 && p.running == 0) {
        int32_t before = p.idleCounter;
        if (p.idleCounter < INT32_MAX) p.idleCounter++;
        // Any one value below the chance would do as the hit: with 200 it is 50, a 1 in 200 draw.
        // A chance of 1 gives 0 and fires at once after the delay.
        if (before >= p.autoStartDelay && DrawChance(p.autoStartChance, p.autoStartChance / 4)) {
            p.idleCounter = 0;
            p.running = 1;
        }
    }
    // Leaving here with no frames also protects the modulo by frameCount below.
    if (p.frameCount == 0 || p.running != 1) return;

    int64_t c = p.counter;  // the count before this update; t = c + 1 is the one after
    // The count stops at INT32_MAX instead of overflowing; t is 64-bit so that c + 1 cannot
    // overflow either.
    if (p.counter < INT32_MAX) p.counter++;

    if (p.randomFrameFlag != 0) {
        if (c + 1 < p.randomFrameMinimum) return;
        // The hit is 1, so a chance of 1 never picks a frame, since rand() % 1 is 0.
        if (!DrawChance(p.randomFrameChance, 1)) return;
        int k = rand() % p.frameCount;
        CopyFrameToCurrent(p, k);
        p.counter = 0;
        return;
    }

    int64_t t = c + 1;
    // With length 15, updates 1 to 15 give t = 1 to 15 and the 16th finds c = 15 and wraps to 0,
    // so a loop takes length + 1 updates.
    if (c >= p.length) {
        p.counter = 0;
        t = 0;
        if (p.loop == 0) {
            p.running = 0;
            // The callback is taken out and cleared before the call, so it may start the player
            // again with a new callback without losing it. Nothing reads the player after the
            // call. The last frame stays current because this path returns before it is emptied.
            auto callback = p.onComplete;
            p.onComplete = nullptr;
            if (callback) callback(&p);
            return;
        }
    }

    // If no frame has started yet, as when the first start is 10 and t is 4, the current frame
    // stays empty and nothing is drawn.
    EmptyCurrentFrame(p);
    // The search runs from the last frame back, so frames must be added in rising order of start.
    // With starts 0, 20 and 40, t = 25 picks the second; of two equal starts the later one wins.
    for (int k = p.frameCount - 1; k >= 0; --k) {
        if (p.frameStart[k] <= t) {
            CopyFrameToCurrent(p, k);
            break;
        }
    }
}

template <typename Player>
void DrawPlayer(const Player& p, int32_t x, int32_t y, float scale, uint8_t anchor, bool mirrored) {
    const SpriteImage* sprite = p.currentSprite;
    if (!sprite) return;
    float drawScale = scale == 1.0f ? p.currentScale : scale;
    // Anchors measure the whole texture, a whole sheet included; no code shifts x by half.
    int32_t w = sprite->texture.width;
    int32_t h = sprite->texture.height;
    // Codes 3, 6 and 9 put x at the right edge, 4 to 6 put y at the middle and 7 to 9 at the
    // bottom. A 100 by 40 texture with anchor 9 at (200, 100) is drawn from (100, 60). The draw
    // scale does not enter into this.
    if (anchor == 3 || anchor == 6 || anchor == 9) x -= w;
    if (anchor == 4 || anchor == 5 || anchor == 6) y -= h / 2;
    if (anchor == 7 || anchor == 8 || anchor == 9) y -= h;
    if (mirrored) {
        DrawSpriteFrameMirrored(sprite, x, y, WHITE, p.currentSheetCell, 0, 0, p.currentRotation, drawScale);
    } else {
        DrawSpriteFrame(sprite, x, y, WHITE, p.currentSheetCell, 0, 0, p.currentRotation, drawScale);
    }
}

// Starting a running player restarts it and replaces the old callback without calling it. The
// picture changes only at the next update.
template <typename Player>
void StartPlayer(Player* p, decltype(Player::onComplete) onComplete) {
    if (!p) return;
    p->running = 1;
    p->counter = 0;
    p->onComplete = onComplete;
}

// A player with auto-start on goes back to counting idle updates after this and may start again by
// itself.
template <typename Player>
void StopPlayer(Player* p) {
    if (!p) return;
    p->running = 0;
    p->counter = 0;
    p->onComplete = nullptr;
}

}  // namespace

void InitSpriteAnimPlayer(SpriteAnimPlayer* player) {
    if (!player) return;
    player->frameSprite.fill(nullptr);
    InitCommonFields(*player);
}

SpriteAnimPlayer* NewSpriteAnimPlayer() {
    SpriteAnimPlayer* player = new (std::nothrow) SpriteAnimPlayer;
    // A failed allocation gives null, which Init ignores, so null reaches the caller.
    InitSpriteAnimPlayer(player);
    return player;
}

void FreeSpriteAnimPlayer(SpriteAnimPlayer* player) { delete player; }

void AddSpriteAnimFrame(SpriteAnimPlayer* player, const SpriteImage* sprite, int32_t start, int32_t sheetCell,
                        float scale, float rotation) {
    if (!player || player->frameCount >= kAnimPlayerMaxFrames) return;
    player->frameSprite[player->frameCount] = sprite;
    AppendCommonFrame(*player, start, sheetCell, scale, rotation);
    // Only the picture is set; cell, scale and rotation keep their values until an update copies a
    // whole frame.
    if (!player->currentSprite) player->currentSprite = sprite;
    player->frameCount++;
}

void StartSpriteAnimPlayer(SpriteAnimPlayer* player, SpriteAnimCallback onComplete) {
    StartPlayer(player, onComplete);
}

void StopSpriteAnimPlayer(SpriteAnimPlayer* player) { StopPlayer(player); }

void UpdateSpriteAnimPlayer(SpriteAnimPlayer* player) {
    if (player) StepPlayer(*player);
}

void DrawSpriteAnimPlayer(const SpriteAnimPlayer* player, int32_t x, int32_t y, float scale, uint8_t anchor,
                          bool mirrored) {
    if (player) DrawPlayer(*player, x, y, scale, anchor, mirrored);
}

void DrawSpriteAnimPlayerMirrored(const SpriteAnimPlayer* player, int32_t x, int32_t y, float scale, uint8_t anchor) {
    DrawSpriteAnimPlayer(player, x, y, scale, anchor, true);
}

// The copy takes over the counter, running state and callback as well, so a copy of a running
// player goes on from the same point and calls the same callback.
void CopySpriteAnimPlayer(const SpriteAnimPlayer* source, SpriteAnimPlayer* destination) {
    if (!source || !destination) return;
    *destination = *source;
}

void InitGfxAnimPlayer(GfxAnimPlayer* player) {
    if (!player) return;
    player->frameGfxId.fill(0);
    InitCommonFields(*player);
    player->currentGfxId = 0;
    player->sourceAnimId = 0;
}

GfxAnimPlayer* NewGfxAnimPlayer() {
    GfxAnimPlayer* player = new (std::nothrow) GfxAnimPlayer;
    InitGfxAnimPlayer(player);
    return player;
}

void FreeGfxAnimPlayer(GfxAnimPlayer* player) { delete player; }

void AddGfxAnimFrame(GfxAnimPlayer* player, uint16_t gfxId, int32_t start, int32_t sheetCell, float scale,
                     float rotation, uint8_t marker) {
    if (!player || player->frameCount >= kAnimPlayerMaxFrames) return;
    player->frameGfxId[player->frameCount] = gfxId;
    player->frameMarker[player->frameCount] = marker;
    AppendCommonFrame(*player, start, sheetCell, scale, rotation);
    // Id 0 counts as no picture, so a first frame with id 0 leaves the place to the next one
    // added.
    if (player->currentGfxId == 0) {
        player->currentGfxId = gfxId;
        player->currentSprite = GetLoadedGfxSprite(gfxId);
    }
    player->frameCount++;
}

void StartGfxAnimPlayer(GfxAnimPlayer* player, GfxAnimCallback onComplete) { StartPlayer(player, onComplete); }

void StopGfxAnimPlayer(GfxAnimPlayer* player) { StopPlayer(player); }

void UpdateGfxAnimPlayer(GfxAnimPlayer* player) {
    if (player) StepPlayer(*player);
}

void DrawGfxAnimPlayer(const GfxAnimPlayer* player, int32_t x, int32_t y, float scale, uint8_t anchor, bool mirrored) {
    if (player) DrawPlayer(*player, x, y, scale, anchor, mirrored);
}

void DrawGfxAnimPlayerMirrored(const GfxAnimPlayer* player, int32_t x, int32_t y, float scale, uint8_t anchor) {
    DrawGfxAnimPlayer(player, x, y, scale, anchor, true);
}

void CopyGfxAnimPlayer(const GfxAnimPlayer* source, GfxAnimPlayer* destination) {
    if (!source || !destination) return;
    *destination = *source;
    // The source may hold a sprite looked up some time ago, so the copy asks the registry again.
    if (destination->currentGfxId != 0) destination->currentSprite = GetLoadedGfxSprite(destination->currentGfxId);
}
