// Sprite animation players: timed or random sequences of 2D frames, stepped once per game frame.
#pragma once

#include <array>
#include <cstdint>

struct SpriteImage;

constexpr int kAnimPlayerMaxFrames = 99;

// Anchor codes of the draw calls: which corner or edge (x, y) names, by the whole texture's size.
constexpr uint8_t kAnchorTopLeft = 1;
constexpr uint8_t kAnchorBottomLeft = 7;

struct SpriteAnimPlayer;
using SpriteAnimCallback = void (*)(SpriteAnimPlayer* player);

// Frames hold sprite pointers owned by their loaders; a player owns nothing.
struct SpriteAnimPlayer {
    std::array<const SpriteImage*, kAnimPlayerMaxFrames> frameSprite;
    std::array<const void*, kAnimPlayerMaxFrames> frameSecond;  // reserved; carried, never filled
    std::array<int32_t, kAnimPlayerMaxFrames> frameSheetCell;   // -1: the whole picture
    std::array<uint8_t, kAnimPlayerMaxFrames> frameMarker;
    std::array<float, kAnimPlayerMaxFrames> frameScale;
    std::array<float, kAnimPlayerMaxFrames> frameRotation;
    std::array<int32_t, kAnimPlayerMaxFrames> frameStart;       // update count from which the frame shows
    uint8_t autoStartFlag;
    int32_t autoStartChance;
    int32_t autoStartDelay;
    int32_t idleCounter;
    uint8_t randomFrameFlag;
    uint8_t randomFrameChance;
    uint8_t randomFrameMinimum;
    int32_t length;
    int32_t counter;
    uint8_t frameCount;
    const SpriteImage* currentSprite;  // null: nothing is drawn
    const void* currentSecond;
    int32_t currentSheetCell;
    float currentScale;
    float currentRotation;
    uint8_t currentMarker;
    uint8_t running;
    uint8_t loop;
    SpriteAnimCallback onComplete;     // called once when a non-looping pass ends
};

struct GfxAnimPlayer;
using GfxAnimCallback = void (*)(GfxAnimPlayer* player);

// Frames hold GFX Registry ids; the current sprite lives in the registry and is found only when loaded.
struct GfxAnimPlayer {
    std::array<uint16_t, kAnimPlayerMaxFrames> frameGfxId;      // 0: none
    std::array<const void*, kAnimPlayerMaxFrames> frameSecond;
    std::array<int32_t, kAnimPlayerMaxFrames> frameSheetCell;
    std::array<uint8_t, kAnimPlayerMaxFrames> frameMarker;
    std::array<float, kAnimPlayerMaxFrames> frameScale;
    std::array<float, kAnimPlayerMaxFrames> frameRotation;
    std::array<int32_t, kAnimPlayerMaxFrames> frameStart;
    uint8_t autoStartFlag;
    int32_t autoStartChance;
    int32_t autoStartDelay;
    int32_t idleCounter;
    uint8_t randomFrameFlag;
    uint8_t randomFrameChance;
    uint8_t randomFrameMinimum;
    int32_t length;
    int32_t counter;
    uint8_t frameCount;
    uint16_t currentGfxId;             // 0: none
    const SpriteImage* currentSprite;  // the registry entry's sprite while it is loaded
    const void* currentSecond;
    int32_t currentSheetCell;
    float currentScale;
    float currentRotation;
    uint8_t currentMarker;
    uint8_t running;
    uint8_t loop;
    uint16_t sourceAnimId;             // Animation Registry id the player was made from, else 0
    GfxAnimCallback onComplete;
};

// Every operation below ignores a null player.

void InitSpriteAnimPlayer(SpriteAnimPlayer* player);
// A heap player with the Init defaults; null when memory is exhausted.
SpriteAnimPlayer* NewSpriteAnimPlayer();
void FreeSpriteAnimPlayer(SpriteAnimPlayer* player);
// Appends a frame (ignored once 99 are held); the first picture added becomes the current one.
void AddSpriteAnimFrame(SpriteAnimPlayer* player, const SpriteImage* sprite, int32_t start, int32_t sheetCell,
                        float scale, float rotation);
void StartSpriteAnimPlayer(SpriteAnimPlayer* player, SpriteAnimCallback onComplete);
// Stops without calling the callback; the current frame stays.
void StopSpriteAnimPlayer(SpriteAnimPlayer* player);
void UpdateSpriteAnimPlayer(SpriteAnimPlayer* player);
// A scale of exactly 1.0 takes the frame's own scale.
void DrawSpriteAnimPlayer(const SpriteAnimPlayer* player, int32_t x, int32_t y, float scale, uint8_t anchor,
                          bool mirrored);
void DrawSpriteAnimPlayerMirrored(const SpriteAnimPlayer* player, int32_t x, int32_t y, float scale, uint8_t anchor);
void CopySpriteAnimPlayer(const SpriteAnimPlayer* source, SpriteAnimPlayer* destination);

void InitGfxAnimPlayer(GfxAnimPlayer* player);
GfxAnimPlayer* NewGfxAnimPlayer();
void FreeGfxAnimPlayer(GfxAnimPlayer* player);
void AddGfxAnimFrame(GfxAnimPlayer* player, uint16_t gfxId, int32_t start, int32_t sheetCell, float scale,
                     float rotation, uint8_t marker);
void StartGfxAnimPlayer(GfxAnimPlayer* player, GfxAnimCallback onComplete);
void StopGfxAnimPlayer(GfxAnimPlayer* player);
void UpdateGfxAnimPlayer(GfxAnimPlayer* player);
void DrawGfxAnimPlayer(const GfxAnimPlayer* player, int32_t x, int32_t y, float scale, uint8_t anchor, bool mirrored);
void DrawGfxAnimPlayerMirrored(const GfxAnimPlayer* player, int32_t x, int32_t y, float scale, uint8_t anchor);
// Copies the record, then finds the current sprite again from the current GFX id (kept as copied for id 0).
void CopyGfxAnimPlayer(const GfxAnimPlayer* source, GfxAnimPlayer* destination);
