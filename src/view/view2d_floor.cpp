// The 2D view's floor positions and passes.
#include "view/view2d_floor.h"

#include "core/render_targets.h"
#include "view/floor_pictures.h"
#include "view/view2d_draws.h"
#include "view/world_gfx_sets.h"

// Turns the party's position and facing into 25 map cells and appends their water and floor
// pictures to the shared draw list. PlanFloorPasses finds the cells first through GetViewCell and
// ViewCellAt, then walks them three times from far to near, so that later pictures cover earlier
// ones. The water counter is shared state that moves once per planning call, so the rate of those
// calls sets the speed of the water.
const std::array<ViewPosition, kFloorPositionCount> kViewPositions = {{
    {4, -3}, {4, -2}, {4, -1}, {4, 3}, {4, 2}, {4, 1}, {4, 0},
    {3, -3}, {3, -2}, {3, -1}, {3, 3}, {3, 2}, {3, 1}, {3, 0},
    {2, -2}, {2, -1}, {2, 2}, {2, 1}, {2, 0},
    {1, -1}, {1, 1}, {1, 0},
    {0, -1}, {0, 1}, {0, 0},
}};

int32_t gWaterFrameCounter = 0;

namespace {

constexpr int64_t kForwardX[4] = {0, 1, 0, -1};
constexpr int64_t kForwardY[4] = {1, 0, -1, 0};
constexpr int32_t kWaterCycleEnd = 80;
constexpr int32_t kWaterSecondFrame = 40;
constexpr int32_t kDimmedFloorPositions = 14;

struct FloorCell {
    const MapCell* cell = nullptr;
    bool inLastPass = false;  // pass 3 leaves out column and row 298
};

}  // namespace

bool GetViewCell(int32_t x, int32_t y, uint8_t facing, ViewPosition position, int64_t* cellX, int64_t* cellY) {
    if (facing > 3) return false;
    // Lateral steps run along the facing one turn clockwise. A party at (5, 5) facing 1 sees
    // position {2, -1} at (7, 6): two steps along +x, one against -y.
    const uint8_t right = static_cast<uint8_t>((facing + 1) % 4);
    *cellX = int64_t{x} + kForwardX[facing] * position.distance + kForwardX[right] * position.lateral;
    *cellY = int64_t{y} + kForwardY[facing] * position.distance + kForwardY[right] * position.lateral;
    return true;
}

const MapCell* ViewCellAt(const MapRecord* map, int64_t cellX, int64_t cellY, int32_t limit) {
    // The range test comes before the narrowing casts, so a far-off 64-bit coordinate cannot wrap
    // onto a real cell.
    if (cellX < 0 || cellX > limit || cellY < 0 || cellY > limit) return nullptr;
    return CellAt(map, static_cast<int32_t>(cellX), static_cast<int32_t>(cellY));
}

int32_t AdvanceWaterFrame() {
    // A negative counter also restarts at 0. A full cycle takes 81 calls: 40 give frame 0 and 41
    // give frame 1.
    if (gWaterFrameCounter >= kWaterCycleEnd || gWaterFrameCounter < 0) {
        gWaterFrameCounter = 0;
    } else {
        ++gWaterFrameCounter;
    }
    return gWaterFrameCounter >= kWaterSecondFrame ? 1 : 0;
}

Color GetFloorTint(uint8_t indoor, int32_t position) {
    return indoor == 1 && position < kDimmedFloorPositions ? kViewLightDim : kViewWhite;
}

void PlanFloorPasses(MapRecord* map, int32_t x, int32_t y, uint8_t facing) {
    const int32_t frame = AdvanceWaterFrame();
    const int32_t ox = gTargets.viewOriginX;
    const int32_t oy = gTargets.viewOriginY;

    std::array<FloorCell, kFloorPositionCount> cells{};
    for (int32_t i = 0; i < kFloorPositionCount; ++i) {
        int64_t cx = 0, cy = 0;
        // A bad facing leaves before anything is added, though the water counter has already
        // moved.
        if (!GetViewCell(x, y, facing, kViewPositions[i], &cx, &cy)) return;
        cells[i].cell = ViewCellAt(map, cx, cy);
        cells[i].inLastPass = ViewCellAt(map, cx, cy, kMapSize - 2) != nullptr;
    }

    for (int32_t i = 0; i < kFloorPositionCount; ++i) {
        const MapCell* cell = cells[i].cell;
        if (cell && cell->water == 1) AddViewSprite(gWaterFrames[frame][i], ox, oy, GetFloorTint(map->indoor, i), false);
    }
    for (int32_t i = 0; i < kFloorPositionCount; ++i) {
        const MapCell* cell = cells[i].cell;
        if (!cell) continue;
        const uint8_t position = static_cast<uint8_t>(i);
        const Color tint = GetFloorTint(map->indoor, i);
        if (cell->overlayA != 0) AddViewSprite(GetFloorOverlaySprite(cell->overlayA, position), ox, oy, tint, false);
        if (cell->overlayB != 0) AddViewSprite(GetSecondOverlaySprite(cell->overlayB, position), ox, oy, tint, false);
    }
    for (int32_t i = 0; i < kFloorPositionCount; ++i) {
        const MapCell* cell = cells[i].cell;
        // This pass paints again over the second one: a cell with water 1 and an overlayA gets
        // water, overlay, then water on top.
        if (!cell || !cells[i].inLastPass) continue;
        const Color tint = GetFloorTint(map->indoor, i);
        if (cell->water == 1) {
            AddViewSprite(gWaterFrames[frame][i], ox, oy, tint, false);
        } else if (cell->overlayA != 0) {
            AddViewSprite(GetFloorOverlaySprite(cell->overlayA, static_cast<uint8_t>(i)), ox, oy, tint, false);
        }
    }

    PlayViewAnimation(map->backdropAnimation, ox, oy, false);
}
