// The 2D first-person view: entry points, order and backdrop.
#include "view/view2d.h"

#include <cmath>

#include "core/input.h"
#include "core/render_targets.h"
#include "view/environment_sets.h"
#include "view/view2d_draws.h"
#include "view/view2d_floor.h"
#include "view/view2d_front.h"
#include "view/view2d_slots.h"
#include "view/view_records.h"
#include "world/world_state.h"

// Plans a frame of the first-person view as a list of draws, then paints that list. The plan runs
// from back to front: backdrop, floor, cell slots, then what is right before the party, and the
// list is painted in the same order. Planning also moves clouds and animation players on, so each
// call advances the scene. Positions are taken from the view origin in gTargets while planning.
uint8_t gSkipSkyAndHorizon = 0;

namespace {

constexpr int32_t kViewWidth = 420;
constexpr int32_t kGradientTop = 60;
constexpr int32_t kGradientHeight = 150;
constexpr Color kGradientTopColour{0, 0, 0, 150};
constexpr Color kGradientBottomColour{0, 0, 0, 0};
constexpr int32_t kWaterfallMapId = 13;

void PlanClouds(EnvironmentSet* set, uint8_t facing, uint8_t phase) {
    const int32_t ox = gTargets.viewOriginX;
    const int32_t oy = gTargets.viewOriginY;
    for (int32_t i = 0; i < kCloudCount; ++i) {
        // A reference into the set, so the movement persists between frames. Each facing has its
        // own offsets, and only those of the current facing move.
        float& offset = set->cloudOffsets[facing][i];
        const SpriteImage* cloud = set->clouds[phase][i];
        const int32_t width = cloud ? cloud->texture.width : 0;
        // Cleaned before use, because the stored value may come from a saved game.
        offset = SanitizeCloudOffset(offset, width);
        offset += set->cloudSpeeds[i];
        // A cloud that has moved by its full width starts again on the left: with width 420, an
        // offset of 420.5 becomes -420.
        if (cloud && offset >= static_cast<float>(width)) offset = -static_cast<float>(width);
        // Speeds come from the set too: a wild one cannot push the offset out of int range either.
        offset = SanitizeCloudOffset(offset, width);
        const int32_t x = ox + static_cast<int32_t>(std::trunc(offset));
        AddViewSprite(cloud, x, oy, kViewWhite, false);
        PlayViewAnimation(set->cloudAnimations[phase][i], x, oy, false);
    }
}

void PlanHorizon(const MapRecord* map, EnvironmentSet* set, uint8_t facing, bool mirrored) {
    const int32_t ox = gTargets.viewOriginX;
    const int32_t oy = gTargets.viewOriginY;
    // A set without a horizon picture is treated like the waterfall map. In the other three
    // directions AddViewSprite then simply adds nothing for the null picture.
    if (map->id == kWaterfallMapId || !set->horizon) {
        if (facing == FACING_MINUS_Y) {
            AddViewSprite(&gWaterfallHorizon, ox, oy, kViewWhite, false);
            PlayViewAnimation(&gWaterfallAnimation, ox, oy, false);
        } else {
            AddViewSprite(set->horizon, ox, oy, kViewWhite, false);
        }
        return;
    }
    AddViewSprite(set->horizon, ox, oy, map->indoor != 0 ? kViewDarkDim : kViewWhite, false);
    PlayViewAnimation(set->horizonAnimation, ox, oy, mirrored);
}

}  // namespace

float SanitizeCloudOffset(float offset, int32_t textureWidth) {
    // Tested first, since NaN compares false with both limits and would pass through them.
    if (!std::isfinite(offset)) return 0.0f;
    // With a width of 100 the limit is 520, so 900 becomes 520 and -900 becomes -520.
    const float limit = static_cast<float>(kViewWidth) + static_cast<float>(textureWidth > 0 ? textureWidth : 0);
    if (offset > limit) return limit;
    if (offset < -limit) return -limit;
    return offset;
}

void PlanBackdrop(MapRecord* map, EnvironmentSet* set) {
    // The floor picture decides for the whole backdrop: without it neither sky, ceiling nor
    // horizon is planned.
    if (!set || !set->floor || set->floor->texture.id == 0) return;
    const int32_t ox = gTargets.viewOriginX;
    const int32_t oy = gTargets.viewOriginY;
    const bool mirrored = gWorld.stepToggle != 0;
    AddViewSprite(set->floor, ox, oy, kViewWhite, mirrored);
    PlayViewAnimation(set->floorAnimation, ox, oy, mirrored);

    bool ceilingWanted = false;
    if (map->indoor != 0) {
        AddViewGradient(ox, oy + kGradientTop, kViewWidth, kGradientHeight, kGradientTopColour,
                        kGradientBottomColour);
        ceilingWanted = true;
    } else {
        const MapCell* cell = CellAt(map, gWorld.x, gWorld.y);
        // Outdoors the ceiling depends on the party's own cell; a position with no cell counts as
        // having no roof.
        ceilingWanted = cell && cell->roof != 0;
    }

    // A wanted ceiling that the set lacks falls through to the sky. The day phase is checked there
    // because it indexes the sky and cloud arrays.
    if (ceilingWanted && set->ceiling) {
        AddViewSprite(set->ceiling, ox, oy, kViewWhite, mirrored);
        PlayViewAnimation(set->ceilingAnimation, ox, oy, mirrored);
    } else if (!gSkipSkyAndHorizon && gWorld.dayPhase < kDayPhaseCount) {
        const uint8_t phase = gWorld.dayPhase;
        AddViewSprite(set->sky[phase], ox, oy, kViewWhite, false);
        PlayViewAnimation(set->skyAnimation[phase], ox, oy, mirrored);
        PlanClouds(set, gWorld.facing, phase);
    }

    if (!gSkipSkyAndHorizon) PlanHorizon(map, set, gWorld.facing, mirrored);
}

bool PlanDungeonView2D(int32_t pointerX, int32_t pointerY) {
    ClearViewDraws();
    // Cleared before the early return, so a button from the previous frame does not stay hovered.
    gHoveredSecretButton = nullptr;
    MapRecord* map = gWorld.currentMap;
    // The facing indexes the cloud offsets, so anything above 3 must stop here.
    if (!map || gWorld.facing > 3) return false;
    PlanBackdrop(map, FindEnvironmentSet(map->environmentSet));
    PlanFloorPasses(map, gWorld.x, gWorld.y, gWorld.facing);
    PlanCellSlots(map, gWorld.x, gWorld.y, gWorld.facing);
    PlanPartyFront(map, pointerX, pointerY);
    return true;
}

void RenderDungeonView2D(bool offscreen) {
    const int32_t savedX = gTargets.viewOriginX;
    const int32_t savedY = gTargets.viewOriginY;
    if (offscreen) {
        // Draws store absolute positions, so the origin has to be zero during planning and can be
        // restored before the list is painted.
        gTargets.viewOriginX = 0;
        gTargets.viewOriginY = 0;
    }
    PlanDungeonView2D(GetPointerX(), GetPointerY());
    if (offscreen) {
        gTargets.viewOriginX = savedX;
        gTargets.viewOriginY = savedY;
        // Begun only after planning, and ended below, which in raylib returns to the default
        // framebuffer rather than to a target that was active before.
        BeginTextureMode(gTargets.viewport1);
    }
    DrawViewDraws();
    if (offscreen) EndTextureMode();
}

void DrawDungeonView2D() { RenderDungeonView2D(false); }
