// Floor pictures of the 2D view: the two water frames per floor position and the pictures of the
// floor-overlay sets.
#pragma once

#include <array>
#include <cstdint>

#include "assets/sprite.h"
#include "view/view_slots.h"
#include "view/world_gfx_sets.h"

inline constexpr int kWaterFrameCount = 2;

// [frame][floor position]; null where a picture is missing.
extern std::array<std::array<SpriteImage*, kFloorPositionCount>, kWaterFrameCount> gWaterFrames;

// "%s-w%d%s.png" (prefix, frame, position name), frame 0 then frame 1.
void LoadWaterFrames(const char* prefix, const char* archivePath);
void UnloadWaterFrames();
// Developer mode: "<archive base>/<folder>/w<frame><position>.png", each only when the file exists.
void LoadWaterFramesFromFolder(const char* folder);

// Stores the code, then "%s-floor%s.png" (prefix, position name) for the 25 positions.
void LoadFloorOverlaySet(const char* prefix, const char* archivePath, FloorOverlaySet* set, uint8_t code);
// Frees the pictures; the code stays.
void UnloadFloorOverlaySet(FloorOverlaySet* set);
// Developer mode: "<archive base>/<folder>/floor<position>.png".
void LoadFloorOverlaySetFromFolder(const char* folder, FloorOverlaySet* set, uint8_t code);
// Family A back to code 0 before the in-game assets load it again. Code 0 is never drawn; the pictures stay
// with their source so that loading the same set again reuses them.
void ResetFloorOverlayCodes();
