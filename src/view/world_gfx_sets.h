// Graphics sets of portals, levers, door kinds and floor overlays.
#pragma once

#include <array>
#include <cstdint>

#include "assets/anim_player.h"
#include "assets/sprite.h"
#include "raylib.h"
#include "view/set_pictures.h"
#include "view/view_slots.h"

inline constexpr int kPortalGfxSetCount = 5;
inline constexpr int kPortalRangeCount = 4;
inline constexpr int kLeverGfxSetCount = 19;
inline constexpr int kDoorKindCount = 10;
inline constexpr int kFloorOverlaySetCount = 10;

// A still picture and a view animation for one view-distance range; the animation wins when present.
struct PortalRange {
    SpriteImage* still = nullptr;
    SpriteAnimPlayer* animation = nullptr;
};

struct PortalGfxSet {
    uint8_t code = 0;  // teleport records name it; 255: none
    std::array<PortalRange, kPortalRangeCount> ranges{};
    SpriteAnimPlayer* departureAnimation = nullptr;
    SpriteAnimPlayer* arrivalAnimation = nullptr;
    Model* model = nullptr;
    ModelAnimation* modelAnimations = nullptr;
    int32_t modelAnimationCount = 0;
    int32_t modelFrame = 0;
    Vector3 modelScale{1.02f, 1.02f, 1.02f};
};

// Always classic: one picture per classic view slot and state.
struct LeverGfxSet {
    uint8_t code = 0;
    std::array<SpriteImage*, kClassicSlotCount> offPictures{};
    std::array<SpriteImage*, kClassicSlotCount> onPictures{};
    Model* upModel = nullptr;
    Model* downModel = nullptr;
    Vector3 modelOffset{0.0f, 0.0f, 0.0f};
    Vector3 modelScale{1.02f, 1.02f, 1.02f};
    GfxSetSource source;
};

struct DoorKind {
    int32_t id = 0;  // -1 after the new-game reset
    SpriteImage* pictures = nullptr;  // the opening pictures in frame order
    SpriteAnimPlayer* openingAnimation = nullptr;
    Model* model = nullptr;
    Vector3 modelOffset{0.0f, 0.0f, 0.0f};
    Vector3 modelScale{1.02f, 1.02f, 1.02f};
    uint8_t grounded = 0;
};

// Named by a map cell's overlay byte; one picture per floor position.
struct FloorOverlaySet {
    uint8_t code = 0;
    std::array<SpriteImage*, kFloorPositionCount> pictures{};
    Model* model = nullptr;
    Vector3 modelOffset{0.0f, 0.0f, 0.0f};
    Vector3 modelScale{1.0f, 1.0f, 1.0f};
    GfxSetSource source;
};

extern std::array<PortalGfxSet, kPortalGfxSetCount> gPortalGfxSets;
extern std::array<LeverGfxSet, kLeverGfxSetCount> gLeverGfxSets;
extern std::array<DoorKind, kDoorKindCount> gDoorKinds;
extern std::array<FloorOverlaySet, kFloorOverlaySetCount> gFloorOverlaySetsA;
extern std::array<FloorOverlaySet, kFloorOverlaySetCount> gFloorOverlaySetsB;

// The code byte compared with the whole argument: codes outside 0..255 never match.
PortalGfxSet* FindPortalGfxSet(int32_t code);
DoorKind* FindDoorKindById(int32_t id);
LeverGfxSet* FindLeverGfxSetByCode(uint8_t code);

// Stores a non-zero code, then "%s-on-%s.png" and "%s-off-%s.png" (prefix, classic slot name).
void LoadLeverGfxSet(const char* archivePath, const char* prefix, LeverGfxSet* set, uint8_t code);

// Family A and family B: the first set whose code equals code, its picture of that floor position; null
// without a set or for a position outside 0..24.
const SpriteImage* GetFloorOverlaySprite(uint8_t code, uint8_t position);
const SpriteImage* GetSecondOverlaySprite(uint8_t code, uint8_t position);

// Lever lookups over the lever records: the first record with the lever's id whose setCode a lever set
// carries; records with an unknown setCode are passed over.
const LeverGfxSet* FindLeverGfxSetForLever(uint8_t leverId);
// The on picture of the slot while that record's state is not 0, else the off picture.
const SpriteImage* GetLeverSprite(uint8_t leverId, uint8_t slot);
