// Placement, shading and drawing of the 3D models of a cell.
#include "view/view3d_models.h"

#include <algorithm>
#include <cmath>

#include "core/view_camera.h"
#include "rlgl.h"
#include "view/cell_grid.h"
#include "view/mesh_draw.h"
#include "view/object_gfx_sets.h"
#include "view/world_gfx_sets.h"
#include "world/doors_chests.h"

namespace {

// Turns a cell, a side and an offset into a position and angle, picks the shader and draws the
// model there. Each draw function first shades the model, then gets a ModelPlacement from a Place
// function or, for tiles, computes the position itself. An unhandled side travels as a placement
// with draw false, which DrawPlaced skips, so callers need no side check of their own. Fountains
// and portals also advance their animation inside the draw, so their speed follows the number of
// draw calls. The last light values sent are shared by all lit draws through gLastLight.
constexpr float kWallHeight = 0.625f;
constexpr float kLeverHeight = 0.775f;
constexpr float kSideAngles[4] = {180.0f, 90.0f, 0.0f, 270.0f};
constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr Color kWhite{255, 255, 255, 255};

enum UnlitShader { UNLIT_CUTOUT, UNLIT_DEFAULT };

// Moves one unit from the cell centre along the side's direction, which is half of the two-unit
// cell spacing and so lands on the cell's edge. It indexes the direction tables unchecked; side
// must be 0..3.
Vector3 SidePoint(int32_t x, int32_t y, int32_t side, float height) {
    const Vector3 c = CellCentre(static_cast<float>(x), static_cast<float>(y));
    return Vector3{c.x + kFacingDirX[side], height, c.z + kFacingDirZ[side]};
}

// Also indexes by side unchecked, so every caller rejects or remaps other values first.
ModelPlacement Placed(Vector3 p, Vector3 offset, int32_t side) {
    return ModelPlacement{true, Vector3{p.x + offset.x, p.y + offset.y, p.z + offset.z}, kSideAngles[side]};
}

// The side point at that height, on side 0 moved 0.1 further out; sides 0..3.
ModelPlacement PlaceOutOnSide(int32_t x, int32_t y, int32_t side, float height, Vector3 offset) {
    if (side < 0 || side > 3) return ModelPlacement{};
    Vector3 p = SidePoint(x, y, side, height);
    if (side == 0) p.z -= 0.1f;
    return Placed(p, offset, side);
}

// The light uniforms go to the shader only when their values change; they stay with the program.
struct LightUniforms {
    // With this id and a radius of -1 the first comparison fails for any light radius that isn't
    // negative, so the first lit draw sends the uniforms.
    unsigned int shaderId = 0;
    float pos[3] = {0.0f, 0.0f, 0.0f};
    float radius = -1.0f;
};
LightUniforms gLastLight;

// The light sits at the eye's x and z but at a fixed height of 0.7. Since the eye is the same for
// the models of a frame, usually only the first lit draw has to send anything.
void SetLightUniforms() {
    ViewCamera& cam = gViewCamera;
    const float pos[3] = {cam.eyeX, 0.7f, cam.eyeZ};
    if (gLastLight.shaderId == cam.litShader.id && gLastLight.radius == cam.lightRadius &&
        gLastLight.pos[0] == pos[0] && gLastLight.pos[1] == pos[1] && gLastLight.pos[2] == pos[2]) {
        return;
    }
    SetShaderValue(cam.litShader, cam.lightPosLoc, pos, SHADER_UNIFORM_VEC3);
    SetShaderValue(cam.litShader, cam.lightRadiusLoc, &cam.lightRadius, SHADER_UNIFORM_FLOAT);
    // The program id is remembered too, because uniforms belong to one program: a lit shader with
    // another id has not received them yet. A reloaded program may get the same id again, and then
    // only ForgetViewLightUniforms forces a new send.
    gLastLight.shaderId = cam.litShader.id;
    gLastLight.radius = cam.lightRadius;
    std::copy(pos, pos + 3, gLastLight.pos);
}

// Gives every material of the model the lit shader, or the function's unlit one.
void ShadeModel(Model* model, uint8_t lit, UnlitShader unlit) {
    Shader shader;
    if (lit != 0) {
        SetLightUniforms();
        shader = gViewCamera.litShader;
    } else if (unlit == UNLIT_CUTOUT) {
        shader = gViewCamera.cutoutShader;
    } else {
        shader = Shader{rlGetShaderIdDefault(), rlGetShaderLocsDefault()};
    }
    // The shader stays in the materials after the draw, so a model shared by lit and unlit draws
    // must be shaded anew before each one.
    for (int i = 0; i < model->materialCount; ++i) model->materials[i].shader = shader;
}

void DrawPlaced(Model* model, const ModelPlacement& at, Vector3 scale, Color tint) {
    if (at.draw) DrawModelExAnyIndex(*model, at.position, kUp, at.angle, scale, tint);
}

}  // namespace

void ShadeViewModel(Model* model, uint8_t lit) { ShadeModel(model, lit, UNLIT_DEFAULT); }

ModelPlacement PlaceWallModel(int32_t x, int32_t y, int32_t side, Vector3 offset, uint8_t grounded) {
    if (side < 0 || side > 3) return ModelPlacement{};
    return Placed(SidePoint(x, y, side, grounded == 1 ? 0.0f : kWallHeight), offset, side);
}

ModelPlacement PlaceDoorModel(int32_t x, int32_t y, int32_t side, Vector3 offset, uint8_t grounded) {
    // Remapping before the range check means a door is placed for any side value; side 7, for
    // example, stands and turns like side 3.
    return PlaceWallModel(x, y, side >= 0 && side <= 2 ? side : 3, offset, grounded);
}

ModelPlacement PlaceLeverModel(int32_t x, int32_t y, int32_t side, Vector3 offset) {
    return PlaceOutOnSide(x, y, side, kLeverHeight, offset);
}

ModelPlacement PlaceFountainModel(int32_t x, int32_t y, int32_t side, Vector3 offset) {
    return PlaceOutOnSide(x, y, side, side == 3 ? kLeverHeight : kWallHeight, offset);
}

ModelPlacement PlaceCentreModel(int32_t x, int32_t y, int32_t side, Vector3 offset) {
    if (side < 0 || side > 3) return ModelPlacement{};
    return Placed(CellCentre(static_cast<float>(x), static_cast<float>(y)), offset, side);
}

// The swing moves in steps of 15 degrees. Frame 5 of a length of 12 gives 5 * 0.417 = 2.08, step
// 2, 30 degrees. The last step is capped at 4, since full progress would give 5 and 75 degrees. An
// opening door without a usable animation counts as fully progressed and stands at 60 at once.
float DoorOpeningAngle(const DoorRecord& door, const DoorKind* kind) {
    if (door.opening != 1) return 0.0f;
    float progress = 1.0f;
    if (kind != nullptr && kind->openingAnimation != nullptr && kind->openingAnimation->length > 0) {
        progress = static_cast<float>(door.frame) / static_cast<float>(kind->openingAnimation->length);
    }
    progress = std::clamp(progress, 0.0f, 1.0f);
    const int32_t step = std::min(4, static_cast<int32_t>(5.0f * progress));
    return 15.0f * static_cast<float>(step);
}

// Turns and scales both x edges of the bounds, taken at mid depth, as the draw will, then keeps
// the one lying further along the wall: larger x on side 0, larger z on side 1, smaller x on side
// 2, smaller z on side 3. Example: side 0 turns by 180 degrees, so with x bounds -1 and 1, scale 1
// and position x 10 the edges land at 11 and 9, and 11 wins. A tie keeps the minimum edge.
Vector2 ChooseDoorHinge(BoundingBox bounds, int32_t side, Vector3 position, Vector3 scale) {
    const int32_t placedSide = side >= 0 && side <= 2 ? side : 3;
    const float theta = kSideAngles[placedSide] * DEG2RAD;
    const float cz = (bounds.min.z + bounds.max.z) * 0.5f;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    Vector2 edge[2];
    float score[2];
    const float xs[2] = {bounds.min.x, bounds.max.x};
    for (int i = 0; i < 2; ++i) {
        const float ox = c * scale.x * xs[i] + s * scale.z * cz;
        const float oz = -s * scale.x * xs[i] + c * scale.z * cz;
        edge[i] = Vector2{position.x + ox, position.z + oz};
        switch (placedSide) {
            case 0: score[i] = ox; break;
            case 2: score[i] = -ox; break;
            case 1: score[i] = oz; break;
            default: score[i] = -oz; break;
        }
    }
    return score[1] > score[0] ? edge[1] : edge[0];
}

float CloudPan(float dirX, float dirZ) {
    float heading = std::atan2(dirX, -dirZ);
    // atan2 returns negative angles for the left half turn; adding a full turn keeps the pan from
    // jumping below zero. Direction (-1, 0) gives -90, then 270 degrees, and a pan of 1260.
    if (heading < 0.0f) heading += 2.0f * PI;
    return heading / (PI / 2.0f) * 420.0f;
}

bool StepFountainAnimation(FountainGfxSet* set) {
    if (set->modelAnimations == nullptr || set->modelAnimationCount <= 0) return false;
    // The value before the increment is compared, so a delay of 2 lets two calls pass and moves
    // the frame on the third; a delay of 0 moves it on every call.
    const int32_t before = set->modelFrameCounter++;
    if (before < set->modelFrameDelay) return false;
    set->modelFrameCounter = 0;
    ++set->modelFrame;
    if (set->modelFrame >= set->modelAnimations[0].keyframeCount) set->modelFrame = 0;
    return true;
}

bool StepPortalAnimation(PortalGfxSet* set) {
    if (set->modelAnimations == nullptr || set->modelAnimationCount <= 0) return false;
    // Tested before the frame moves, so a portal whose animation doesn't fit keeps its frame,
    // while a fountain's counter runs on regardless.
    if (!IsModelAnimationValid(*set->model, set->modelAnimations[0])) return false;
    // With 10 keyframes the frames run 0, 3, 6, 9 and then 0 again, because 12 is past the end;
    // the remainder is not carried over.
    const int32_t next = set->modelFrame + 3;
    set->modelFrame = next >= set->modelAnimations[0].keyframeCount ? 0 : next;
    return true;
}

void DrawWallModel(Model* model, int32_t x, int32_t y, int32_t side, uint8_t lit, Vector3 offset, Vector3 scale,
                   uint8_t grounded) {
    ShadeModel(model, lit, UNLIT_CUTOUT);
    DrawPlaced(model, PlaceWallModel(x, y, side, offset, grounded), scale, kWhite);
}

void DrawDoorModel(Model* model, int32_t x, int32_t y, int32_t side, uint8_t lit, Vector3 offset, Vector3 scale,
                   uint8_t grounded, float angle) {
    if (model == nullptr) return;
    ShadeModel(model, lit, UNLIT_DEFAULT);
    const ModelPlacement at = PlaceDoorModel(x, y, side, offset, grounded);
    // The hinge is computed from the same position, side and scale as the draw below; if they
    // differed, the door would swing about a point off its edge.
    const Vector2 hinge = ChooseDoorHinge(GetModelBoundingBox(*model), side, at.position, scale);
    // rlgl applies the last transform first: the hinge moves to the origin, the door turns there,
    // then it moves back. The hinge needs no height, as a turn about y leaves y alone.
    rlPushMatrix();
    rlTranslatef(hinge.x, 0.0f, hinge.y);
    rlRotatef(angle, 0.0f, 1.0f, 0.0f);
    rlTranslatef(-hinge.x, 0.0f, -hinge.y);
    DrawPlaced(model, at, scale, kWhite);
    rlPopMatrix();
}

void DrawLeverModel(Model* model, int32_t x, int32_t y, int32_t side, uint8_t lit, Vector3 offset, Vector3 scale) {
    ShadeModel(model, lit, UNLIT_DEFAULT);
    DrawPlaced(model, PlaceLeverModel(x, y, side, offset), scale, kWhite);
}

void DrawFountainModel(FountainGfxSet* set, int32_t x, int32_t y, int32_t side, uint8_t lit, Vector3 offset,
                       Vector3 scale) {
    if (set == nullptr || set->model == nullptr) return;
    ShadeModel(set->model, lit, UNLIT_DEFAULT);
    // Posed only when the animation fits the model's skeleton; drawn either way.
    if (StepFountainAnimation(set) && IsModelAnimationValid(*set->model, set->modelAnimations[0])) {
        UpdateModelAnimation(*set->model, set->modelAnimations[0], static_cast<float>(set->modelFrame));
    }
    DrawPlaced(set->model, PlaceFountainModel(x, y, side, offset), scale, kWhite);
}

void DrawPortalModel(PortalGfxSet* set, int32_t x, int32_t y, uint8_t lit, Vector3 offset) {
    if (set == nullptr || set->model == nullptr) return;
    ShadeModel(set->model, lit, UNLIT_DEFAULT);
    if (StepPortalAnimation(set)) {
        UpdateModelAnimation(*set->model, set->modelAnimations[0], static_cast<float>(set->modelFrame));
    }
    ModelPlacement at = PlaceCentreModel(x, y, 2, offset);  // side 2: angle 0
    DrawPlaced(set->model, at, set->modelScale, kWhite);
}

void DrawChestModel(Model* model, int32_t x, int32_t y, int32_t side, uint8_t lit, Vector3 offset, Vector3 scale) {
    ShadeModel(model, lit, UNLIT_DEFAULT);
    DrawPlaced(model, PlaceCentreModel(x, y, side, offset), scale, kWhite);
}

void DrawFloorObjectModel(Model* model, int32_t x, int32_t y, int32_t facing, uint8_t lit, Vector3 offset,
                          Vector3 scale) {
    DrawChestModel(model, x, y, facing, lit, offset, scale);
}

void DrawFloorTile(Model* model, float x, float y, uint8_t lit, Vector3 offset, Vector3 scale, Color tint) {
    ShadeModel(model, lit, UNLIT_CUTOUT);
    const Vector3 c = CellCentre(x, y);
    // Only x and z come from the cell centre; the height is the offset alone, and 1.3 plus the
    // offset for ceilings.
    DrawModelExAnyIndex(*model, Vector3{c.x + offset.x, offset.y, c.z + offset.z}, kUp, 0.0f, scale, tint);
}

void DrawCeilingTile(Model* model, float x, float y, uint8_t lit, Vector3 offset, Vector3 scale, Color tint) {
    ShadeModel(model, lit, UNLIT_DEFAULT);
    const Vector3 c = CellCentre(x, y);
    DrawModelExAnyIndex(*model, Vector3{c.x + offset.x, 1.3f + offset.y, c.z + offset.z}, kUp, 0.0f, scale, tint);
}

void ForgetViewLightUniforms() { gLastLight = LightUniforms{}; }
