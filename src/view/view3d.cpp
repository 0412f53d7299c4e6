// The 3D view: a flat sky backdrop and the scene of the 20 x 20 cells around the party.
#include "view/view3d.h"

#include <cmath>

#include "core/render_targets.h"
#include "core/view_camera.h"
#include "view/view_records.h"
#include "view/environment_sets.h"
#include "view/front_lookups.h"
#include "view/mesh_draw.h"
#include "view/object_gfx_sets.h"
#include "party/party.h"
#include "view/view2d.h"
#include "view/view2d_draws.h"
#include "view/view3d_models.h"
#include "view/wall_sets.h"
#include "view/water_3d.h"
#include "view/world_gfx_sets.h"
#include "world/doors_chests.h"
#include "world/levers_fountains.h"
#include "world/map_record.h"
#include "world/portcullises.h"
#include "world/teleports_objects.h"
#include "world/world_state.h"

namespace {

constexpr int32_t kOriginX = 110;
constexpr int32_t kOriginY = 49;
constexpr int32_t kHorizonDrop = 55;
constexpr int32_t kWaterfallMapId = 13;
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kIndoorHorizon{50, 50, 50, 255};
constexpr Vector3 kZero{0.0f, 0.0f, 0.0f};
constexpr Vector3 kUnit{1.0f, 1.0f, 1.0f};
constexpr Vector3 kFittingScale{1.02f, 1.02f, 1.02f};
constexpr Vector3 kWaterOffset{0.0f, 0.015f, 0.0f};
constexpr Vector3 kWaterScale{0.52f, 0.52f, 0.52f};

void AdvanceClouds(EnvironmentSet* set, uint8_t phase) {
    for (auto& row : set->cloudOffsets) {
        for (int32_t i = 0; i < kCloudCount; ++i) {
            const SpriteImage* cloud = set->clouds[phase][i];
            const int32_t width = cloud ? cloud->texture.width : 0;
            float& offset = row[i];
            offset = SanitizeCloudOffset(offset, width);
            offset += set->cloudSpeeds[i];
            if (cloud && offset >= static_cast<float>(width)) offset = -static_cast<float>(width);
            offset = SanitizeCloudOffset(offset, width);
        }
    }
}

void DrawCeilingAndFloor(const MapRecord* map, const EnvironmentSet* set, uint8_t lit) {
    const int32_t px = gWorld.x;
    const int32_t py = gWorld.y;
    if (set->ceilingModel) {
        for (int32_t y = py - 12; y <= py + 10; y += 2) {
            for (int32_t x = px - 12; x <= px + 10; x += 2) {
                if (!IsOnMapGrid(x, y)) continue;
                const MapCell* cell = CellAt(map, x, y);
                if (map->indoor == 0 && !(cell && cell->roof == 1)) continue;
                DrawCeilingTile(set->ceilingModel, static_cast<float>(x), static_cast<float>(y), lit,
                                set->ceilingOffset, set->ceilingScale, set->ceilingTint);
            }
        }
    }
    if (!set->floorModel) return;
    if (set->floorScale.x == 1.0f) {
        // Two cells per tile, geometry only: no range test.
        for (int32_t y = py - 12; y <= py + 10; y += 2) {
            for (int32_t x = px - 12; x <= px + 10; x += 2) {
                DrawFloorTile(set->floorModel, static_cast<float>(x), static_cast<float>(y), lit, kZero, kUnit,
                              set->floorTint);
            }
        }
        return;
    }
    for (int32_t y = py - 10; y <= py + 9; ++y) {
        for (int32_t x = px - 10; x <= px + 9; ++x) {
            if (!IsOnMapGrid(x, y)) continue;
            DrawFloorTile(set->floorModel, static_cast<float>(x), static_cast<float>(y), lit, set->floorOffset,
                          set->floorScale, set->floorTint);
        }
    }
}

void DrawSide(const MapRecord* map, const MapCell& cell, int32_t x, int32_t y, uint8_t side, uint8_t lit) {
    const int32_t wall = cell.walls[side];
    if (wall > 0) {
        const WallSet* set = FindWallSet(wall);
        if (set && set->model) {
            DrawWallModel(set->model, x, y, side, lit, set->modelOffset, set->modelScale, set->grounded);
        }
        DoorRecord* door = FindDoorPlacementAt(map, x, y, side);
        const DoorKind* kind = door ? FindDoorKindById(door->kind) : nullptr;
        if (kind) {
            DrawDoorModel(kind->model, x, y, side, lit, kind->modelOffset, kind->modelScale, kind->grounded,
                          DoorOpeningAngle(*door, kind));
        }
    }
    if (cell.portcullises[side] > 0) {
        const PortcullisRecord* record = FindPortcullisById(static_cast<uint8_t>(cell.portcullises[side] & 0xFF));
        const PortcullisGfxSet* set = record ? FindPortcullisGfxSet(record->setCode) : nullptr;
        // The frame comes from saved games: one outside the set's frames draws nothing.
        Model* model = set && record->frame < kPortcullisFrameCount ? set->models[record->frame] : nullptr;
        if (model) DrawWallModel(model, x, y, side, lit, kZero, kFittingScale, 0);
    }
    const int32_t leverId = cell.levers[side] & 0xFF;
    if (leverId != 0) {
        const LeverRecord* lever = FindLeverById(leverId);
        const LeverGfxSet* set = lever ? FindLeverGfxSetForLever(static_cast<uint8_t>(leverId)) : nullptr;
        Model* model = set ? (lever->state != 0 ? set->downModel : set->upModel) : nullptr;
        if (model) DrawLeverModel(model, x, y, side, lit, kZero, kFittingScale);
    }
    if (cell.fountains[side] > 0) {
        const FountainRecord* fountain = FindFountainById(cell.fountains[side]);
        FountainGfxSet* set = fountain ? FindFountainGfxSet(fountain->setCode) : nullptr;
        if (set && set->model) DrawFountainModel(set, x, y, side, lit, kZero, kFittingScale);
    }
}

void DrawCellContents(const MapRecord* map, const MapCell& cell, int32_t x, int32_t y, uint8_t lit) {
    if (cell.teleport > 0 && !(x == gWorld.x && y == gWorld.y)) {
        const TeleportRecord* teleport = FindTeleportById(cell.teleport);
        PortalGfxSet* set = teleport && teleport->portalSet != 0 ? FindPortalGfxSet(teleport->portalSet) : nullptr;
        if (set && set->model) DrawPortalModel(set, x, y, lit, kZero);
    }
    if (const ChestRecord* chest = FindChestAt(map->id, x, y)) {
        const ChestGfxSet* set = FindChestGfxSet(static_cast<int32_t>(chest->picture));
        if (set && set->closedModel && set->openModel) {
            DrawChestModel(chest->opened != 0 ? set->openModel : set->closedModel, x, y, chest->side, lit,
                           set->modelOffset, set->modelScale);
        }
    }
    if (const WorldObject* object = FindObjectAtCell(x, y, map->id)) {
        const FloorObjectGfxSet* set = FindFloorObjectGfxSet(object->kind);
        if (set && set->model) {
            const int32_t facing = object == &gBoatObject ? gParty.boatFacing : object->facing;
            DrawFloorObjectModel(set->model, x, y, facing, lit, set->modelOffset, set->modelScale);
        }
    }
}

void DrawCells(const MapRecord* map, uint8_t lit) {
    for (int32_t y = gWorld.y - 10; y <= gWorld.y + 9; ++y) {
        for (int32_t x = gWorld.x - 10; x <= gWorld.x + 9; ++x) {
            if (!IsOnMapGrid(x, y)) continue;
            const MapCell* cell = CellAt(map, x, y);
            if (!cell) continue;
            if (cell->water != 0) DrawWaterCell(x, y, lit, kWaterOffset, kWaterScale);
            for (uint8_t side = 0; side < kCellSides; ++side) {
                if (side != gWorld.facing) DrawSide(map, *cell, x, y, side, lit);
            }
            DrawCellContents(map, *cell, x, y, lit);
        }
    }
}

}  // namespace

bool IsView3DClosed(const MapRecord* map) {
    if (map->indoor == 1) return true;
    const MapCell* cell = CellAt(map, gWorld.x, gWorld.y);
    return cell && cell->roof != 0;
}

Color PlanSky3D(const MapRecord*, EnvironmentSet* set) {
    const uint8_t phase = gWorld.dayPhase;
    if (phase >= kDayPhaseCount) return kBlack;
    const SpriteImage* sky3d = set->sky3d[phase];
    const Color clear = sky3d ? kBlack : set->skyColours[phase];
    AddViewSprite(sky3d ? sky3d : set->sky[phase], kOriginX, kOriginY, kViewWhite, false);
    PlayViewAnimation(set->skyAnimation[phase], kOriginX, kOriginY, gWorld.stepToggle != 0);
    AdvanceClouds(set, phase);
    const float pan = CloudPan(gViewCamera.dirX, gViewCamera.dirZ);
    for (int32_t i = 0; i < kCloudCount; ++i) {
        const int32_t x = static_cast<int32_t>(std::trunc(set->cloudOffsets[0][i] - pan)) + kOriginX;
        AddViewSprite(set->clouds[phase][i], x, kOriginY, kViewWhite, false);
        PlayViewAnimation(set->cloudAnimations[phase][i], x, kOriginY, false);
    }
    return clear;
}

void PlanHorizon3D(const MapRecord* map, EnvironmentSet* set) {
    if (map->id == kWaterfallMapId || !set->horizon) {
        if (gWorld.facing == FACING_MINUS_Y) {
            AddViewSprite(&gWaterfallHorizon, kOriginX, kOriginY, kViewWhite, false);
            PlayViewAnimation(&gWaterfallAnimation, kOriginX, kOriginY, false);
        } else {
            AddViewSprite(set->horizon, kOriginX, kOriginY, kViewWhite, false);
        }
        return;
    }
    AddViewSprite(set->horizon, kOriginX, kOriginY + kHorizonDrop, map->indoor != 0 ? kIndoorHorizon : kViewWhite,
                  false);
    PlayViewAnimation(set->horizonAnimation, 0, 0, false);
}

void RenderDungeonView3D() {
    const MapRecord* map = gWorld.currentMap;
    if (!map) return;
    EnvironmentSet* set = FindEnvironmentSet(map->environmentSet);
    if (!set) return;
    StepWater3D();

    ClearViewDraws();
    const Color clear = IsView3DClosed(map) ? kBlack : PlanSky3D(map, set);
    PlanHorizon3D(map, set);
    BeginTextureMode(gTargets.skyWork);
    ClearBackground(clear);
    DrawViewDraws();
    EndTextureMode();

    const uint8_t lit = map->indoor != 0 ? 1 : 0;
    ForgetViewLightUniforms();  // once a frame: a rebuilt shader may reuse the old program id
    BeginTextureMode(gTargets.sceneWork);
    ClearBackground(Color{0, 0, 0, 0});
    BeginMode3D(gViewCamera.camera);
    BeginMeshDrawPass();
    DrawCeilingAndFloor(map, set, lit);
    DrawCells(map, lit);
    EndMeshDrawPass();
    EndMode3D();
    EndTextureMode();
}

void DrawDungeonView3DTargets(Color tint) {
    ClearBackground(kBlack);
    DrawTexturePro(gTargets.skyWork.texture, gTargets.workSource, gTargets.workDest, Vector2{0.0f, 0.0f}, 0.0f, tint);
    DrawTexturePro(gTargets.sceneWork.texture, gTargets.workSource, gTargets.workDest, Vector2{0.0f, 0.0f}, 0.0f,
                   tint);
}
