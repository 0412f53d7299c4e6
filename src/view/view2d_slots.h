// The 2D view's 24 cell slots: what stands in each cell and its wall faces, with the classic derivation.
#pragma once

#include <array>
#include <cstdint>

#include "view/view_slots.h"
#include "world/map_record.h"

inline constexpr int kCellSlotCount = 24;
inline constexpr int8_t kNoFace = -1;

// How a view slot is drawn from a classic set: classic picture, mirrored, x offset from the view origin.
struct ClassicDerivation {
    uint8_t classic;
    bool mirrored;
    int32_t dx;
};

// Indexed by FullViewSlots index.
extern const std::array<ClassicDerivation, kFullSlotCount> kClassicDerivation;

// The FullViewSlots index of a cell slot's side face and front face, or kNoFace.
struct CellSlotFaces {
    int8_t side;
    int8_t front;
};
extern const std::array<CellSlotFaces, kCellSlotCount> kCellSlotFaces;

// Cell side shown by a face: front faces (f + 2) mod 4; side faces (f + 1) mod 4 left of the centre and
// (f + 3) mod 4 right of it (lateral is the slot's column, negative left).
uint8_t FrontFaceSide(uint8_t facing);
uint8_t SideFaceSide(uint8_t facing, int32_t lateral);

// One wall face of a cell side: wall, lever, fountain still, fountain player, then portcullis.
void PlanWallFace(const MapCell& cell, uint8_t side, int32_t viewSlot);
// The 24 slots far to near: portal, chest, floor object (or boat), side face, front face.
void PlanCellSlots(const MapRecord* map, int32_t x, int32_t y, uint8_t facing);
