// Wall graphics sets: per wall code the 2D picture of every view slot and the 3D wall model.
#pragma once

#include <array>
#include <cstdint>

#include "assets/sprite.h"
#include "raylib.h"
#include "view/set_pictures.h"
#include "view/view_slots.h"

inline constexpr int kWallSetCount = 99;

struct WallSet {
    uint8_t code = 0;     // the wall code of map cell sides; 0: not in use
    uint8_t classic = 0;  // 1: classicPictures, else fullPictures
    std::array<SpriteImage, kClassicSlotCount> classicPictures{};
    std::array<SpriteImage, kFullSlotCount> fullPictures{};
    Model* model = nullptr;  // shared through the model cache
    Vector3 modelOffset{0.0f, 0.0f, 0.0f};
    Vector3 modelScale{1.02f, 1.02f, 1.02f};
    uint8_t grounded = 0;  // 1: placed without the standard lift
    GfxSetSource source;
};

extern std::array<WallSet, kWallSetCount> gWallSets;

// The first set whose code equals the low byte of code.
WallSet* FindWallSet(int32_t code);
// Picture slot of that set's selected array; null without a set or for a slot outside the array.
const SpriteImage* GetWallSprite(int32_t code, uint8_t slot);

// Stores the classic flag and a non-zero code, then fills the array the flag selects from "%s%s.png"
// (prefix, slot name) entries.
void LoadWallSet(const char* archivePath, const char* prefix, WallSet* set, uint8_t code, uint8_t classic);
// Developer mode: loose files "<archive base>/<prefix><slot>.png"; a missing file leaves its slot as it was.
void LoadWallSetFromFolder(const char* prefix, WallSet* set, uint8_t code, uint8_t classic);
