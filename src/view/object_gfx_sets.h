// Graphics sets of fountains, floor objects, chests and portcullises: 2D pictures per view slot and the
// 3D model with its placement.
#pragma once

#include <array>
#include <cstdint>

#include "assets/anim_player.h"
#include "assets/sprite.h"
#include "raylib.h"
#include "view/set_pictures.h"
#include "view/view_slots.h"

inline constexpr int kFountainGfxSetCount = 9;
inline constexpr int kFloorObjectGfxSetCount = 20;
inline constexpr int kChestGfxSetCount = 5;
inline constexpr int kPortcullisGfxSetCount = 9;
inline constexpr int kPortcullisFrameCount = 4;
inline constexpr int kChestVariantCount = 8;

// Frame times of a fountain slot's two-picture animation.
inline constexpr int32_t kFountainSecondFrameStart = 20;
inline constexpr int32_t kFountainAnimationLength = 40;

struct FountainGfxSet {
    int32_t code = 0;  // the low byte is compared
    uint8_t classic = 0;
    std::array<SpriteImage, kClassicSlotCount> classicStills{};
    std::array<SpriteImage, kFullSlotCount> fullStills{};
    std::array<std::array<SpriteImage, 2>, kClassicSlotCount> classicFrames{};
    std::array<std::array<SpriteImage, 2>, kFullSlotCount> fullFrames{};
    std::array<SpriteAnimPlayer, kClassicSlotCount> classicAnimations{};
    std::array<SpriteAnimPlayer, kFullSlotCount> fullAnimations{};
    Model* model = nullptr;
    ModelAnimation* modelAnimations = nullptr;
    int32_t modelAnimationCount = 0;
    int32_t modelFrame = 0;
    int32_t modelFrameDelay = 0;  // frames between two model-animation frames
    int32_t modelFrameCounter = 0;
    Vector3 modelOffset{0.0f, 0.0f, 0.0f};
    Vector3 modelScale{1.02f, 1.02f, 1.02f};
    GfxSetSource source;
};

struct FloorObjectGfxSet {
    int32_t kind = 0;  // -1 after the new-game reset
    uint8_t classic = 0;  // not 0: only the five centre slots are loaded
    std::array<SpriteImage*, kFloorObjectSlotCount> front{};
    std::array<SpriteImage*, kFloorObjectSlotCount> left{};
    std::array<SpriteImage*, kFloorObjectSlotCount> right{};
    std::array<SpriteImage*, kFloorObjectSlotCount> back{};
    Model* model = nullptr;
    Vector3 modelOffset{0.0f, 0.0f, 0.0f};
    Vector3 modelScale{1.02f, 1.02f, 1.02f};
    GfxSetSource source;
};

// The variants of a chest picture, in record order.
enum ChestVariant : uint8_t {
    CHEST_CLOSED_FRONT = 0,
    CHEST_CLOSED_SIDE2 = 1,
    CHEST_CLOSED_SIDE1 = 2,
    CHEST_CLOSED_BACK = 3,
    CHEST_OPEN_FRONT = 4,
    CHEST_OPEN_SIDE2 = 5,
    CHEST_OPEN_SIDE1 = 6,
    CHEST_OPEN_BACK = 7,
};

struct ChestGfxSet {
    int32_t id = 0;
    std::array<std::array<SpriteImage*, kChestSlotCount>, kChestVariantCount> pictures{};  // [variant][slot]
    Model* closedModel = nullptr;
    Model* openModel = nullptr;
    Vector3 modelOffset{0.0f, 0.0f, 0.0f};
    Vector3 modelScale{1.02f, 1.02f, 1.02f};
    GfxSetSource source;
};

struct PortcullisGfxSet {
    uint8_t code = 0;
    uint8_t classic = 0;
    std::array<std::array<SpriteImage, kPortcullisFrameCount>, kClassicSlotCount> classicFrames{};
    std::array<std::array<SpriteImage, kPortcullisFrameCount>, kFullSlotCount> fullFrames{};
    std::array<Model*, kPortcullisFrameCount> models{};
    Vector3 modelOffset{0.0f, 0.0f, 0.0f};
    Vector3 modelScale{1.02f, 1.02f, 1.02f};
    GfxSetSource source;
};

extern std::array<FountainGfxSet, kFountainGfxSetCount> gFountainGfxSets;
extern std::array<FloorObjectGfxSet, kFloorObjectGfxSetCount> gFloorObjectGfxSets;
extern std::array<ChestGfxSet, kChestGfxSetCount> gChestGfxSets;
extern std::array<PortcullisGfxSet, kPortcullisGfxSetCount> gPortcullisGfxSets;

// Fountains: matched on the low byte of code; the getters read the classic arrays when classic is 1.
// A slot outside the selected array gives null.
FountainGfxSet* FindFountainGfxSet(int32_t code);
const SpriteImage* GetFountainSprite(int32_t code, uint8_t slot);
SpriteAnimPlayer* GetFountainAnimation(int32_t code, uint8_t slot);
void LoadFountainGfxSet(const char* archivePath, const char* prefix, FountainGfxSet* set, uint8_t code,
                        uint8_t classic);

// Floor objects: matched on the whole kind.
FloorObjectGfxSet* FindFloorObjectGfxSet(int32_t kind);
// Loads "front-%s%s.png", "back-...", "left-..." and "right-..." (name, floor-object slot); nothing when the
// set already has this kind and its first front picture.
void LoadFloorObjectGfxSet(const char* name, const char* archivePath, FloorObjectGfxSet* set, int32_t kind,
                           uint8_t classic);
void UnloadFloorObjectGfxSet(FloorObjectGfxSet* set);
// Developer mode: "<archive base>/<folder>/front/<name><slot>.png" and the like, centre slots only.
void LoadFloorObjectGfxSetFromFolder(const char* folder, const char* name, FloorObjectGfxSet* set, int32_t kind);

// Chests: matched on the whole id; only the five centre chest slots are loaded.
ChestGfxSet* FindChestGfxSet(int32_t id);
void LoadChestGfxSet(const char* prefix, const char* archivePath, ChestGfxSet* set, int32_t id);
// Developer mode: "<archive base>/<prefix>-cb<slot>.png" and the like.
void LoadChestGfxSetFromFolder(const char* prefix, ChestGfxSet* set, int32_t id);

// Portcullises: matched on the low byte of code. A frame above 3 or a slot outside the selected array
// gives null (the frame comes from saved games).
PortcullisGfxSet* FindPortcullisGfxSet(int32_t code);
const SpriteImage* GetPortcullisSprite(int32_t code, uint8_t slot, uint8_t frame);
// Frame-outer, slot-inner: "%s%s-%d.png" (prefix, slot name, frame).
void LoadPortcullisGfxSet(const char* archivePath, const char* prefix, PortcullisGfxSet* set, uint8_t code,
                          uint8_t classic);
