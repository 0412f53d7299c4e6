// The 3D view: a flat sky backdrop and the scene of the 20 x 20 cells around the party.
#include "view/view3d.h"

#include <algorithm>
#include <cmath>

#include "rlgl.h"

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

// Renders the view in two layers and joins them later. The sky goes through the 2D draw list into
// one target, and the models go through the camera into a second one cleared to transparent;
// DrawDungeonView3DTargets then lays the scene over the sky, so RenderDungeonView3D has to run
// first. Tiles and cells outside the camera's ground-plane view are skipped, but the fountains and
// portals in skipped cells still advance, so animation speed does not depend on where the party
// looks. The 2D draw list is shared and is emptied at the start of each render.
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

bool sSkipUnseenCells = true;
// Counts skipped floor and ceiling tiles as well as skipped cells, so it can exceed the number of
// cells around the party.
int32_t sSkippedLastFrame = 0;

// What the camera sees, on the ground plane: the near plane and the frustum's left and right planes. The
// camera looks level, so these planes stand upright and a box's height never decides; any other camera
// skips nothing.
struct GroundView {
    // While false, IsBoxUnseen answers false for every box and everything is drawn.
    bool active = false;
    float eyeX = 0, eyeZ = 0;
    float aheadX = 0, aheadZ = 0;  // unit view direction
    float tanHalfWidth = 0;        // half the horizontal field of view
    float nearDistance = 0;
};

GroundView MakeGroundView() {
    GroundView v;
    const Camera3D& c = gViewCamera.camera;
    const float dx = c.target.x - c.position.x;
    const float dz = c.target.z - c.position.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    const float width = static_cast<float>(gTargets.sceneWork.texture.width);
    const float height = static_cast<float>(gTargets.sceneWork.texture.height);
    // The tests are written as negated comparisons so that a NaN also fails them and turns
    // skipping off. A tilted or rolled camera ends here too, because the planes would no longer be
    // upright.
    if (!sSkipUnseenCells || c.projection != CAMERA_PERSPECTIVE || c.target.y != c.position.y || c.up.x != 0.0f ||
        c.up.z != 0.0f || !(c.up.y > 0.0f) || !(length > 0.0f) || !(height > 0.0f) || !(c.fovy > 0.0f) ||
        !(c.fovy < 180.0f)) {
        return v;
    }
    v.active = true;
    v.eyeX = c.position.x;
    v.eyeZ = c.position.z;
    v.aheadX = dx / length;
    v.aheadZ = dz / length;
    // BeginMode3D takes the aspect of the target drawn into.
    v.tanHalfWidth = std::tan(c.fovy * DEG2RAD * 0.5f) * width / height;
    // Read from rlgl so that the test uses the near distance in force for the projection.
    v.nearDistance = static_cast<float>(rlGetCullDistanceNear());
    return v;
}

// True when the box [x0, x1] x [z0, z1] lies wholly behind the near plane or wholly outside the left or the
// right plane.
bool IsBoxUnseen(const GroundView& v, float x0, float z0, float x1, float z1) {
    if (!v.active) return false;
    // Each flag starts true and is cleared by a single corner on the visible side of its plane.
    // The box is unseen only when all four corners lie outside the same plane, so one that merely
    // straddles two planes is kept and drawn: the test may draw too much but does not drop a
    // visible box.
    bool behind = true, left = true, right = true;
    const float xs[2] = {x0, x1};
    const float zs[2] = {z0, z1};
    for (float x : xs) {
        for (float z : zs) {
            const float dx = x - v.eyeX;
            const float dz = z - v.eyeZ;
            const float depth = dx * v.aheadX + dz * v.aheadZ;
            // Positive to the right of the view direction. Looking along -z from the origin with
            // tanHalfWidth 1, the point (5, -3) has depth 3, side 5 and reach 3, so it lies beyond
            // the right plane.
            const float side = dz * v.aheadX - dx * v.aheadZ;
            const float reach = depth * v.tanHalfWidth;
            if (depth >= v.nearDistance) behind = false;
            if (side <= reach) right = false;
            if (side >= -reach) left = false;
        }
    }
    return behind || left || right;
}

// A cell's square widened by one cell on every side (models stand on its sides and reach over).
bool IsCellUnseen(const GroundView& v, int32_t x, int32_t y) {
    // A cell is 2 units wide and map y runs towards -z. Cell (3, 4) covers x 6 to 8 and z -10 to
    // -8, which widens to x 4 to 10 and z -12 to -6.
    const float left = 2.0f * static_cast<float>(x);
    const float top = -2.0f * static_cast<float>(y);
    const bool unseen = IsBoxUnseen(v, left - 2.0f, top - 4.0f, left + 4.0f, top + 2.0f);
    sSkippedLastFrame += unseen ? 1 : 0;
    return unseen;
}

// A tile model's footprint around the cell centre: its model box scaled and moved, widened by one cell.
struct TileReach {
    float minX, maxX, minZ, maxZ;
};

// The bounding box is computed from the model's vertices, so callers measure once before their
// loops and not once per tile.
TileReach MeasureTile(const Model* model, Vector3 offset, Vector3 scale) {
    const BoundingBox box = GetModelBoundingBox(*model);
    const float xs[2] = {box.min.x * scale.x, box.max.x * scale.x};
    const float zs[2] = {box.min.z * scale.z, box.max.z * scale.z};
    // A negative scale swaps the two ends of the box, hence the min and max. The 2 units on each
    // side are one cell.
    return TileReach{std::min(xs[0], xs[1]) + offset.x - 2.0f, std::max(xs[0], xs[1]) + offset.x + 2.0f,
                     std::min(zs[0], zs[1]) + offset.z - 2.0f, std::max(zs[0], zs[1]) + offset.z + 2.0f};
}

bool IsTileUnseen(const GroundView& v, const TileReach& r, int32_t x, int32_t y) {
    // The cell's centre: cell (3, 4) gives x 7 and z -9, the middle of its square.
    const float cx = 2.0f * static_cast<float>(x) + 1.0f;
    const float cz = -1.0f - 2.0f * static_cast<float>(y);
    const bool unseen = IsBoxUnseen(v, cx + r.minX, cz + r.minZ, cx + r.maxX, cz + r.maxZ);
    sSkippedLastFrame += unseen ? 1 : 0;
    return unseen;
}

// Moves every row of offsets by one step. The phase indexes the cloud pictures directly, so it
// must be below kDayPhaseCount, which PlanSky3D checks before calling.
void AdvanceClouds(EnvironmentSet* set, uint8_t phase) {
    for (auto& row : set->cloudOffsets) {
        for (int32_t i = 0; i < kCloudCount; ++i) {
            const SpriteImage* cloud = set->clouds[phase][i];
            const int32_t width = cloud ? cloud->texture.width : 0;
            float& offset = row[i];
            offset = SanitizeCloudOffset(offset, width);
            offset += set->cloudSpeeds[i];
            // A cloud that has moved its full width starts again one width to the left: with width
            // 400, 399.5 plus a speed of 1 becomes -400. A missing cloud has no width to wrap at.
            if (cloud && offset >= static_cast<float>(width)) offset = -static_cast<float>(width);
            offset = SanitizeCloudOffset(offset, width);
        }
    }
}

void DrawCeilingAndFloor(const MapRecord* map, const EnvironmentSet* set, uint8_t lit, const GroundView& view) {
    const int32_t px = gWorld.x;
    const int32_t py = gWorld.y;
    if (set->ceilingModel) {
        const TileReach reach = MeasureTile(set->ceilingModel, set->ceilingOffset, set->ceilingScale);
        // Tiles are placed every second cell, counted from the party's own cell, so the grid of
        // tiles moves along with the party.
        for (int32_t y = py - 12; y <= py + 10; y += 2) {
            for (int32_t x = px - 12; x <= px + 10; x += 2) {
                if (!IsOnMapGrid(x, y)) continue;
                const MapCell* cell = CellAt(map, x, y);
                // With the indoor flag at 0, only a cell whose roof is exactly 1 gets a ceiling;
                // otherwise being on the map is enough. Tested before visibility so that the skip
                // count holds only tiles that would have been drawn.
                if (map->indoor == 0 && !(cell && cell->roof == 1)) continue;
                if (IsTileUnseen(view, reach, x, y)) continue;
                DrawCeilingTile(set->ceilingModel, static_cast<float>(x), static_cast<float>(y), lit,
                                set->ceilingOffset, set->ceilingScale, set->ceilingTint);
            }
        }
    }
    if (!set->floorModel) return;
    // An x scale of exactly 1 selects large floor tiles drawn with no offset and unit scale,
    // whatever else the set holds. Any other value draws one tile per cell with the set's own
    // offset and scale.
    if (set->floorScale.x == 1.0f) {
        // Two cells per tile, geometry only: no range test.
        const TileReach reach = MeasureTile(set->floorModel, kZero, kUnit);
        for (int32_t y = py - 12; y <= py + 10; y += 2) {
            for (int32_t x = px - 12; x <= px + 10; x += 2) {
                // Without a map test, this floor carries on past the edge of the map.
                if (IsTileUnseen(view, reach, x, y)) continue;
                DrawFloorTile(set->floorModel, static_cast<float>(x), static_cast<float>(y), lit, kZero, kUnit,
                              set->floorTint);
            }
        }
        return;
    }
    const TileReach reach = MeasureTile(set->floorModel, set->floorOffset, set->floorScale);
    for (int32_t y = py - 10; y <= py + 9; ++y) {
        for (int32_t x = px - 10; x <= px + 9; ++x) {
            if (!IsOnMapGrid(x, y)) continue;
            if (IsTileUnseen(view, reach, x, y)) continue;
            DrawFloorTile(set->floorModel, static_cast<float>(x), static_cast<float>(y), lit, set->floorOffset,
                          set->floorScale, set->floorTint);
        }
    }
}

// Draws everything fixed to one side of a cell. Each fitting is looked up on its own, so a missing
// record, set or model leaves out that piece alone.
void DrawSide(const MapRecord* map, const MapCell& cell, int32_t x, int32_t y, uint8_t side, uint8_t lit) {
    const int32_t wall = cell.walls[side];
    if (wall > 0) {
        const WallSet* set = FindWallSet(wall);
        if (set && set->model) {
            DrawWallModel(set->model, x, y, side, lit, set->modelOffset, set->modelScale, set->grounded);
        }
        // Looked up only where there is a wall code, so a door record on a side without one is not
        // drawn.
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
        // Any non-zero state counts as down.
        Model* model = set ? (lever->state != 0 ? set->downModel : set->upModel) : nullptr;
        if (model) DrawLeverModel(model, x, y, side, lit, kZero, kFittingScale);
    }
    if (cell.fountains[side] > 0) {
        const FountainRecord* fountain = FindFountainById(cell.fountains[side]);
        FountainGfxSet* set = fountain ? FindFountainGfxSet(fountain->setCode) : nullptr;
        // The set is passed as non-const because drawing a fountain also advances its animation.
        // StepUnseenCellAnimations does the same for cells that are not drawn.
        if (set && set->model) DrawFountainModel(set, x, y, side, lit, kZero, kFittingScale);
    }
}

void DrawCellContents(const MapRecord* map, const MapCell& cell, int32_t x, int32_t y, uint8_t lit) {
    // The portal on the party's own cell is left out, since the camera would be standing in it.
    if (cell.teleport > 0 && !(x == gWorld.x && y == gWorld.y)) {
        const TeleportRecord* teleport = FindTeleportById(cell.teleport);
        PortalGfxSet* set = teleport && teleport->portalSet != 0 ? FindPortalGfxSet(teleport->portalSet) : nullptr;
        if (set && set->model) DrawPortalModel(set, x, y, lit, kZero);
    }
    if (const ChestRecord* chest = FindChestAt(map->id, x, y)) {
        const ChestGfxSet* set = FindChestGfxSet(static_cast<int32_t>(chest->picture));
        // Both models must be present before either is drawn, so a set with only one of them shows
        // no chest at all.
        if (set && set->closedModel && set->openModel) {
            DrawChestModel(chest->opened != 0 ? set->openModel : set->closedModel, x, y, chest->side, lit,
                           set->modelOffset, set->modelScale);
        }
    }
    if (const WorldObject* object = FindObjectAtCell(x, y, map->id)) {
        const FloorObjectGfxSet* set = FindFloorObjectGfxSet(object->kind);
        if (set && set->model) {
            // The boat's facing is taken from gParty directly, so this does not rely on the 2D
            // view having copied it into the object.
            const int32_t facing = object == &gBoatObject ? gParty.boatFacing : object->facing;
            DrawFloorObjectModel(set->model, x, y, facing, lit, set->modelOffset, set->modelScale);
        }
    }
}

// The animation steps of a skipped cell's fountains and portals: their sets advance per model as if drawn.
void StepUnseenCellAnimations(const MapCell& cell, int32_t x, int32_t y) {
    for (uint8_t side = 0; side < kCellSides; ++side) {
        // These conditions must match those in DrawCells, DrawSide and DrawCellContents. If they
        // drift apart, a fountain or portal runs faster or slower as its cell passes in and out of
        // view.
        if (side == gWorld.facing || cell.fountains[side] <= 0) continue;
        const FountainRecord* fountain = FindFountainById(cell.fountains[side]);
        FountainGfxSet* set = fountain ? FindFountainGfxSet(fountain->setCode) : nullptr;
        if (set && set->model) StepFountainAnimation(set);
    }
    if (cell.teleport > 0 && !(x == gWorld.x && y == gWorld.y)) {
        const TeleportRecord* teleport = FindTeleportById(cell.teleport);
        PortalGfxSet* set = teleport && teleport->portalSet != 0 ? FindPortalGfxSet(teleport->portalSet) : nullptr;
        if (set && set->model) StepPortalAnimation(set);
    }
}

void DrawCells(const MapRecord* map, uint8_t lit, const GroundView& view) {
    for (int32_t y = gWorld.y - 10; y <= gWorld.y + 9; ++y) {
        for (int32_t x = gWorld.x - 10; x <= gWorld.x + 9; ++x) {
            if (!IsOnMapGrid(x, y)) continue;
            const MapCell* cell = CellAt(map, x, y);
            if (!cell) continue;
            // Comes after the map and cell tests, so only existing cells are counted as skipped or
            // have their animations stepped.
            if (IsCellUnseen(view, x, y)) {
                StepUnseenCellAnimations(*cell, x, y);
                continue;
            }
            if (cell->water != 0) DrawWaterCell(x, y, lit, kWaterOffset, kWaterScale);
            for (uint8_t side = 0; side < kCellSides; ++side) {
                // The side that matches the party's facing is the far side of a cell ahead, turned
                // away from the party: facing 0 leaves out side 0 of every cell.
                if (side != gWorld.facing) DrawSide(map, *cell, x, y, side, lit);
            }
            DrawCellContents(map, *cell, x, y, lit);
        }
    }
}

}  // namespace

// Closed means no sky is planned, so the clouds also stand still meanwhile. Outdoors, any non-zero
// roof over the party's own cell is enough.
bool IsView3DClosed(const MapRecord* map) {
    if (map->indoor == 1) return true;
    const MapCell* cell = CellAt(map, gWorld.x, gWorld.y);
    return cell && cell->roof != 0;
}

// Adds the sky, its animation and then the clouds to the draw list, and returns the colour the
// target must be cleared to before that list is drawn.
Color PlanSky3D(const MapRecord*, EnvironmentSet* set) {
    const uint8_t phase = gWorld.dayPhase;
    // Checked before the phase indexes any of the set's arrays; a bad phase gives plain black with
    // no sky or clouds.
    if (phase >= kDayPhaseCount) return kBlack;
    const SpriteImage* sky3d = set->sky3d[phase];
    // A dedicated 3D sky picture wins and is laid on black. Without one, the ordinary sky picture
    // is used over the phase's own colour.
    const Color clear = sky3d ? kBlack : set->skyColours[phase];
    AddViewSprite(sky3d ? sky3d : set->sky[phase], kOriginX, kOriginY, kViewWhite, false);
    PlayViewAnimation(set->skyAnimation[phase], kOriginX, kOriginY, gWorld.stepToggle != 0);
    // Must come before the offsets are read below, so the clouds are drawn where this frame has
    // moved them.
    AdvanceClouds(set, phase);
    const float pan = CloudPan(gViewCamera.dirX, gViewCamera.dirZ);
    for (int32_t i = 0; i < kCloudCount; ++i) {
        // Only the first row of offsets is used here. An offset of 50.7 with a pan of 20 truncates
        // to 30 and lands at x 140.
        const int32_t x = static_cast<int32_t>(std::trunc(set->cloudOffsets[0][i] - pan)) + kOriginX;
        AddViewSprite(set->clouds[phase][i], x, kOriginY, kViewWhite, false);
        PlayViewAnimation(set->cloudAnimations[phase][i], x, kOriginY, false);
    }
    return clear;
}

void PlanHorizon3D(const MapRecord* map, EnvironmentSet* set) {
    // A set without a horizon takes this branch on any map: the waterfall shows when facing minus
    // y, and in other directions a null horizon adds nothing.
    if (map->id == kWaterfallMapId || !set->horizon) {
        if (gWorld.facing == FACING_MINUS_Y) {
            AddViewSprite(&gWaterfallHorizon, kOriginX, kOriginY, kViewWhite, false);
            PlayViewAnimation(&gWaterfallAnimation, kOriginX, kOriginY, false);
        } else {
            AddViewSprite(set->horizon, kOriginX, kOriginY, kViewWhite, false);
        }
        return;
    }
    // Placed at y 104, which is 49 plus the drop of 55, and darkened when the indoor flag is
    // non-zero.
    AddViewSprite(set->horizon, kOriginX, kOriginY + kHorizonDrop, map->indoor != 0 ? kIndoorHorizon : kViewWhite,
                  false);
    PlayViewAnimation(set->horizonAnimation, 0, 0, false);
}

void RenderDungeonView3D() {
    const MapRecord* map = gWorld.currentMap;
    if (!map) return;
    EnvironmentSet* set = FindEnvironmentSet(map->environmentSet);
    if (!set) return;
    // Stepped once per render, and only after a map and its set have been found.
    StepWater3D();

    ClearViewDraws();
    // Planning runs before the target is opened because it also yields the clear colour.
    const Color clear = IsView3DClosed(map) ? kBlack : PlanSky3D(map, set);
    PlanHorizon3D(map, set);
    BeginTextureMode(gTargets.skyWork);
    ClearBackground(clear);
    DrawViewDraws();
    EndTextureMode();

    const uint8_t lit = map->indoor != 0 ? 1 : 0;
    ForgetViewLightUniforms();  // once a frame: a rebuilt shader may reuse the old program id
    BeginTextureMode(gTargets.sceneWork);
    // Transparent, so the sky layer shows wherever no model is drawn.
    ClearBackground(Color{0, 0, 0, 0});
    BeginMode3D(gViewCamera.camera);
    BeginMeshDrawPass();
    const GroundView view = MakeGroundView();
    // Reset ahead of both drawing calls, since each adds to the count.
    sSkippedLastFrame = 0;
    DrawCeilingAndFloor(map, set, lit, view);
    DrawCells(map, lit, view);
    // The mesh pass, 3D mode and target are closed in the reverse of the order in which they were
    // opened.
    EndMeshDrawPass();
    EndMode3D();
    EndTextureMode();
}

// Takes effect at the next render, when MakeGroundView reads it.
void SetView3DSkipsUnseenCells(bool skip) { sSkipUnseenCells = skip; }
int32_t CountView3DSkipsLastFrame() { return sSkippedLastFrame; }

void DrawDungeonView3DTargets(Color tint) {
    // Clears whichever target is active, so the caller must have its destination open, and
    // anything to be kept on top has to be drawn afterwards.
    ClearBackground(kBlack);
    DrawTexturePro(gTargets.skyWork.texture, gTargets.workSource, gTargets.workDest, Vector2{0.0f, 0.0f}, 0.0f, tint);
    // Uses the same rectangles and tint as the sky, so the layers line up and fade together;
    // swapping the two draws would hide the scene behind the sky.
    DrawTexturePro(gTargets.sceneWork.texture, gTargets.workSource, gTargets.workDest, Vector2{0.0f, 0.0f}, 0.0f,
                   tint);
}
