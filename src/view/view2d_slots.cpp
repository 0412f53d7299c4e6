// The 2D view's cell slots and wall faces.
#include "view/view2d_slots.h"

#include "core/render_targets.h"
#include "view/front_lookups.h"
#include "view/object_gfx_sets.h"
#include "view/view2d_draws.h"
#include "view/view2d_floor.h"
#include "view/view2d_objects.h"
#include "view/wall_sets.h"
#include "view/world_gfx_sets.h"
#include "world/doors_chests.h"
#include "world/levers_fountains.h"
#include "world/portcullises.h"
#include "world/teleports_objects.h"
#include "world/world_state.h"

// In FullViewSlots order.
const std::array<ClassicDerivation, kFullSlotCount> kClassicDerivation = {{
    {0, false, 0},      {0, true, 0},                                           // side0-l1, r1
    {1, false, 0},      {1, false, -290}, {1, false, 290},                      // front1-c, l1, r1
    {2, false, 0},      {2, true, 0},                                           // side1-l1, r1
    {3, false, 0},      {3, false, -184}, {3, false, 184},                      // front2-c, l1, r1
    {4, false, 0},      {5, false, 0},    {4, true, 0},     {5, true, 0},       // side2-l1, l2, r1, r2
    {6, false, 0},      {6, true, -112},  {6, true, -224},                      // front3-c, l1, l2
    {6, true, 112},     {6, true, 224},                                         // front3-r1, r2
    {7, false, 0},      {8, false, 0},    {9, false, 0},                        // side3-l1, l2, l3
    {7, true, 0},       {8, true, 0},     {9, true, 0},                         // side3-r1, r2, r3
    {10, false, 0},     {10, false, -70}, {10, false, -140}, {10, false, -210}, // front4-c, l1, l2, l3
    {10, false, 70},    {10, false, 140}, {10, false, 210},                     // front4-r1, r2, r3
    {11, false, 0},     {12, false, 0},   {13, false, 0},                       // side4-l1, l2, l3
    {11, true, 0},      {12, true, 0},    {13, true, 0},                        // side4-r1, r2, r3
}};

// In floor-position order (far row first).
const std::array<CellSlotFaces, kCellSlotCount> kCellSlotFaces = {{
    {34, 28}, {33, 27}, {32, 26}, {37, 31}, {36, 30}, {35, 29}, {kNoFace, 25},  // distance 4
    {21, kNoFace}, {20, 16}, {19, 15}, {24, kNoFace}, {23, 18}, {22, 17}, {kNoFace, 14},  // distance 3
    {11, kNoFace}, {10, 8}, {13, kNoFace}, {12, 9}, {kNoFace, 7},  // distance 2
    {5, 3}, {6, 4}, {kNoFace, 2},  // distance 1
    {0, kNoFace}, {1, kNoFace},    // distance 0
}};

// The side towards the party is the one opposite its facing: facing 1 shows side 3.
uint8_t FrontFaceSide(uint8_t facing) { return static_cast<uint8_t>((facing + 2) % 4); }

uint8_t SideFaceSide(uint8_t facing, int32_t lateral) {
    // A cell to the left shows the side turned to the centre column: facing 0 gives side 1 on the
    // left and 3 on the right. Lateral 0 would count as right, but kCellSlotFaces gives the centre
    // column no side face.
    return static_cast<uint8_t>((facing + (lateral < 0 ? 1 : 3)) % 4);
}

namespace {

void PlanClassicExtras(const MapCell& cell, uint8_t side, const FountainRecord* fountain,
                       const ClassicDerivation& row, int32_t x, int32_t y) {
    const int32_t leverId = cell.levers[side];
    // Only the low byte is the lever's id, and 0 there means no lever.
    if ((leverId & 0xFF) != 0) {
        AddViewSprite(GetLeverSprite(static_cast<uint8_t>(leverId & 0xFF), row.classic), x, y, kViewWhite,
                      row.mirrored);
    }
    if (!fountain) return;
    AddViewSprite(GetFountainSprite(fountain->setCode, row.classic), x, y, kViewWhite, row.mirrored);
    SpriteAnimPlayer* player = GetFountainAnimation(fountain->setCode, row.classic);
    // The still picture is already in the list, so the running water is laid over it and is left
    // out once no uses remain.
    if (player && player->frameCount > 0 && fountain->usesLeft != 0) PlayViewAnimation(player, x, y, row.mirrored);
}

void PlanPortcullis(const MapCell& cell, uint8_t side, int32_t viewSlot) {
    const int32_t id = cell.portcullises[side];
    if (id <= 0) return;
    // The record is looked up by the low byte of the id alone.
    const PortcullisRecord* record = FindPortcullisById(static_cast<uint8_t>(id & 0xFF));
    if (!record) return;
    const PortcullisGfxSet* set = FindPortcullisGfxSet(record->setCode);
    if (!set) return;
    const int32_t ox = gTargets.viewOriginX;
    const int32_t oy = gTargets.viewOriginY;
    // Other layouts have a picture for each view slot and need no shift; a classic set derives the
    // slot from a shared picture, mirrored or moved.
    if (set->classic != kClassicLayout) {
        AddViewSprite(GetPortcullisSprite(record->setCode, static_cast<uint8_t>(viewSlot), record->frame), ox, oy,
                      kViewWhite, false);
        return;
    }
    const ClassicDerivation& row = kClassicDerivation[viewSlot];
    AddViewSprite(GetPortcullisSprite(record->setCode, row.classic, record->frame), ox + row.dx, oy, kViewWhite,
                  row.mirrored);
}

}  // namespace

void PlanWallFace(const MapCell& cell, uint8_t side, int32_t viewSlot) {
    // Rejects indices outside the cell's side arrays and the per-slot tables, all of which are
    // read below without further tests.
    if (side >= kCellSides || viewSlot < 0 || viewSlot >= kFullSlotCount) return;
    const int32_t ox = gTargets.viewOriginX;
    const int32_t oy = gTargets.viewOriginY;
    const int32_t code = cell.walls[side];
    if (code != 0) {
        const FountainRecord* fountain = cell.fountains[side] > 0 ? FindFountainById(cell.fountains[side]) : nullptr;
        const WallSet* set = FindWallSet(code);
        if (set && set->classic != kClassicLayout) {
            AddViewSprite(&set->fullPictures[viewSlot], ox, oy, kViewWhite, false);
        } else if (set) {
            const ClassicDerivation& row = kClassicDerivation[viewSlot];
            const int32_t x = ox + row.dx;
            // View slot 4 derives from {1, false, 290}: classic picture 1, unmirrored, 290 pixels
            // right of the view origin.
            AddViewSprite(&set->classicPictures[row.classic], x, oy, kViewWhite, row.mirrored);
            // Levers and fountains take the same derivation row and x as the wall, so they stay
            // aligned with it. They are added on this classic branch only.
            PlanClassicExtras(cell, side, fountain, row, x, oy);
        }
    }
    // Outside the wall test, so a portcullis also shows on a side with no wall, and covers the
    // wall where there is one.
    PlanPortcullis(cell, side, viewSlot);
}

void PlanCellSlots(const MapRecord* map, int32_t x, int32_t y, uint8_t facing) {
    if (!map || facing > 3) return;
    // Far slots come first, so nearer cells paint over them. The party's own cell, position 24, is
    // not among these slots.
    for (int32_t s = 0; s < kCellSlotCount; ++s) {
        int64_t cx = 0, cy = 0;
        if (!GetViewCell(x, y, facing, kViewPositions[s], &cx, &cy)) return;
        const MapCell* cell = ViewCellAt(map, cx, cy);
        if (!cell) continue;
        const int32_t cellX = static_cast<int32_t>(cx);
        const int32_t cellY = static_cast<int32_t>(cy);
        // A slot without a place passes -1, which DrawPortalSprite turns away.
        if (cell->teleport > 0) DrawPortalSprite(FindTeleportById(cell->teleport), GetPortalViewPos(s));
        const int32_t chestIndex = GetPortalViewPos(s);
        if (chestIndex >= 0) DrawChestSprite(FindChestAt(map->id, cellX, cellY), chestIndex);
        // Floor objects use a layout of their own, so their index differs from the chest's for the
        // same slot.
        const int32_t objectIndex = GetBoatViewPos(s);
        if (objectIndex >= 0) DrawFloorObjectSprite(FindObjectAtCell(cellX, cellY, map->id), objectIndex);
        const CellSlotFaces& faces = kCellSlotFaces[s];
        // The side face goes in before the front face. Slot 15, at distance 2 and one column left,
        // draws view slot 10 and then 8.
        if (faces.side != kNoFace) PlanWallFace(*cell, SideFaceSide(facing, kViewPositions[s].lateral), faces.side);
        if (faces.front != kNoFace) PlanWallFace(*cell, FrontFaceSide(facing), faces.front);
    }
}
