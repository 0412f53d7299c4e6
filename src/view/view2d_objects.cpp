// The 2D view's portal, chest and floor-object sprites.
#include "view/view2d_objects.h"

#include <array>

#include "core/render_targets.h"
#include "party/party.h"
#include "view/object_gfx_sets.h"
#include "view/view2d_draws.h"
#include "view/view_records.h"
#include "view/world_gfx_sets.h"
#include "world/world_state.h"

namespace {

// Places portals, chests and floor objects in the view and appends their pictures to the shared
// draw list. A cell slot is first turned into a layout index, which counts from the party outwards
// and decides the x offset, the row and the tint. The object's side relative to the party's facing
// then picks which of its pictures is shown. The party's facing and the current map are read from
// gWorld, so they must be set before any draw call.
constexpr int32_t kPortalSlots = 22;

// Slots run far to near, as in kViewPositions. Slot 5, one column right at distance 4, gives index
// 16, whose offset below is 58. The -1 entries are columns at distances 3 and 2 where nothing is
// placed.
constexpr std::array<int32_t, kPortalSlots> kChestLayout = {
    15, 14, 13, 18, 17, 16, 12,  -1, 9, 8, -1, 11, 10, 7,  -1, 5, -1, 6, 4,  2, 3, 1,
};

constexpr std::array<int32_t, kFloorPositionCount> kFloorObjectLayout = {
    17, 16, 15, 20, 19, 18, 14,  -1, 11, 10, -1, 13, 12, 9,  -1, 7, -1, 8, 6,  4, 5, 3,  1, 2, 0,
};

constexpr std::array<int32_t, kChestSlotCount> kChestOffsets = {
    0, 0, -228, 228, 0, -149, 149, 0, -90, -149, 90, 149, 0, -58, -90, -149, 58, 90, 149,
};

constexpr std::array<int32_t, kFloorObjectSlotCount> kFloorObjectOffsets = {
    0, -290, 290, 0, -228, 228, 0, -149, 149, 0, -90, -149, 90, 149, 0, -58, -90, -149, 58, 90, 149,
};

bool IsIndoorOne() { return gWorld.currentMap && gWorld.currentMap->indoor == 1; }

// The row (distance 0..4) of a layout index: the last row whose centre slot is not above it. Each row's
// centre slot is its first index.
int32_t LayoutRow(int32_t index, const std::array<int, 5>& centreSlots) {
    // If the centres were 0, 1, 4, 7 and 12, index 5 would pass 1 and 4 but not 7, giving row 2.
    int32_t row = 0;
    while (row + 1 < static_cast<int32_t>(centreSlots.size()) && index >= centreSlots[row + 1]) ++row;
    return row;
}

}  // namespace

int32_t GetPortalViewPos(int32_t cellSlot) {
    if (cellSlot < 0 || cellSlot >= kPortalSlots) return -1;
    return kChestLayout[cellSlot];
}

int32_t GetBoatViewPos(int32_t position) {
    if (position < 0 || position >= kFloorPositionCount) return -1;
    return kFloorObjectLayout[position];
}

Color GetObjectTint(uint8_t indoor, int32_t index) {
    // In the chest layout 4 to 6 are the cells at distance 2, and 7 onwards those at distances 3
    // and 4.
    if (indoor != 1 || index < 4) return kViewWhite;
    return index <= 6 ? kViewLightDim : kViewDarkDim;
}

uint8_t GetRelativeSide(uint8_t side, uint8_t facing) {
    // C++ remainders keep the sign, hence the added 4: side 0 with facing 3 gives -3, then 1.
    return static_cast<uint8_t>(((static_cast<int32_t>(side) - facing) % 4 + 4) % 4);
}

void DrawPortalSprite(const TeleportRecord* teleport, int32_t index) {
    // Index 0 is refused because the ranges start at row 1 and are read with row - 1 below; this
    // also turns away the -1 of a slot without a place.
    if (!teleport || index < 1 || index >= kChestSlotCount || teleport->portalSet == 0) return;
    const PortalGfxSet* set = FindPortalGfxSet(teleport->portalSet);
    if (!set) return;
    const PortalRange& range = set->ranges[LayoutRow(index, kChestCentreSlots) - 1];
    const int32_t x = gTargets.viewOriginX + kChestOffsets[index];
    const int32_t y = gTargets.viewOriginY;
    // An animation takes the place of the still picture and is played untinted, even indoors.
    if (range.animation) {
        PlayViewAnimation(range.animation, x, y, false);
        return;
    }
    AddViewSprite(range.still, x, y, GetObjectTint(IsIndoorOne() ? 1 : 0, index), false);
}

void DrawChestSprite(const ChestRecord* chest, int32_t index) {
    if (!chest || index < 0 || index >= kChestSlotCount) return;
    const ChestGfxSet* set = FindChestGfxSet(static_cast<int32_t>(chest->picture));
    if (!set) return;
    const uint8_t relative = GetRelativeSide(chest->side, gWorld.facing);
    static constexpr std::array<uint8_t, 4> kClosedVariant = {CHEST_CLOSED_BACK, CHEST_CLOSED_SIDE2,
                                                              CHEST_CLOSED_FRONT, CHEST_CLOSED_SIDE1};
    // Adding one shift works only while the open variants follow the same order as the closed
    // ones.
    static constexpr uint8_t kOpenShift = CHEST_OPEN_FRONT - CHEST_CLOSED_FRONT;
    const uint8_t variant = static_cast<uint8_t>(kClosedVariant[relative] + (chest->opened != 0 ? kOpenShift : 0));
    // The side columns reuse the picture of their row's centre slot, moved sideways by the offset.
    const SpriteImage* picture = set->pictures[variant][kChestCentreSlots[LayoutRow(index, kChestCentreSlots)]];
    AddViewSprite(picture, gTargets.viewOriginX + kChestOffsets[index], gTargets.viewOriginY,
                  GetObjectTint(IsIndoorOne() ? 1 : 0, index), relative == 0);
}

void DrawFloorObjectSprite(WorldObject* object, int32_t index) {
    if (!object || index < 0 || index >= kFloorObjectSlotCount) return;
    // The boat's facing is kept in gParty, so it is copied into the shared object before the side
    // is worked out.
    if (object == &gBoatObject) object->facing = gParty.boatFacing;
    const FloorObjectGfxSet* set = FindFloorObjectGfxSet(object->kind);
    if (!set) return;
    int32_t slot = index;
    int32_t offset = 0;
    // A classic set reuses the row's centre picture and shifts it; other sets have a picture for
    // each index, drawn at the view origin.
    if (set->classic == 1) {
        slot = kFloorObjectCentreSlots[LayoutRow(index, kFloorObjectCentreSlots)];
        offset = kFloorObjectOffsets[index];
    }
    const SpriteImage* picture = nullptr;
    switch (GetRelativeSide(object->facing, gWorld.facing)) {
        case 0: picture = set->back[slot]; break;
        case 1: picture = set->left[slot]; break;
        case 2: picture = set->front[slot]; break;
        default: picture = set->right[slot]; break;
    }
    AddViewSprite(picture, gTargets.viewOriginX + offset, gTargets.viewOriginY,
                  GetObjectTint(IsIndoorOne() ? 1 : 0, index), false);
}
