// Smooth-2D slides, the 3D glide and camera turn, and the view shake.
#include "exploration/view_motion.h"

#include <cmath>

#include "core/input.h"
#include "core/render_targets.h"
#include "exploration/party_movement.h"
#include "view/environment_sets.h"
#include "view/floor_pictures.h"
#include "view/view2d.h"
#include "view/view2d_draws.h"
#include "view/view2d_floor.h"
#include "view/view2d_front.h"
#include "view/world_gfx_sets.h"
#include "world/world_state.h"

namespace {

// Animates the view between two party places. In smooth 2D, TryStartViewSlide records a slide,
// RenderSlidePictures paints the old and new views into viewport1 and viewport2, and
// AdvanceViewSlide draws one frame per call and makes the real party move after the last.
// RenderSlidePictures must run while slideFrame is still 0, before the first advance. In 3D,
// AdvanceCameraMotion steers the eye and direction toward the targets in gViewCamera and updates
// the cell and facing in gWorld. The shake is computed separately as an amplitude and an offset.
constexpr float kPi = 3.14159f;
// Each cap is both the top speed per frame and the distance below which StepAxisToward sets the
// value onto its target.
constexpr float kGlideCap = 0.3f;
constexpr float kTurningGlideCap = 0.1f;
constexpr float kVelocityStep = 0.1f;
constexpr float kTurnCap = 0.1f;
constexpr float kTurnFacingNear = 0.4f;
constexpr int32_t kForwardSlideFrames = 6;
constexpr int32_t kSlideFrames = 4;
constexpr int32_t kPictureWidth = 420;
constexpr int32_t kPictureHeight = 261;
constexpr float kRiseShare = 0.28f;
constexpr int32_t kGradientTop = 60;
constexpr int32_t kGradientHeight = 150;
constexpr int32_t kSecondWaterFrame = 40;

// Per direction and facing: which world axis (0 x, 1 z) and which sense a shake moves the camera.
struct ShakeAxis {
    uint8_t axis;
    float sense;
};
// Indexed by shake direction, then facing. Rows 0 and 1 are opposites, as are rows 2 and 3:
// direction 0 at facing 1 moves along +x, direction 1 along -x.
constexpr ShakeAxis kShakeAxes[4][4] = {
    {{1, -1.0f}, {0, 1.0f}, {1, 1.0f}, {0, -1.0f}},
    {{1, 1.0f}, {0, -1.0f}, {1, -1.0f}, {0, 1.0f}},
    {{0, -1.0f}, {1, -1.0f}, {0, 1.0f}, {1, 1.0f}},
    {{0, 1.0f}, {1, 1.0f}, {0, -1.0f}, {1, -1.0f}},
};

// One axis moved toward its target by a velocity that grows by a step up to cap, and set onto the target
// once nearer than cap; true when it was set onto the target.
bool StepAxisToward(float* value, float target, float* velocity, float cap) {
    // From 0 to 1 with cap 0.3 and no starting speed, the value goes 0.1, 0.3, 0.6, 0.9 and is
    // then set to 1. It cannot overshoot, because a step is at most cap and is taken only while
    // the distance is at least cap.
    if (std::fabs(target - *value) >= cap) {
        *velocity += target > *value ? kVelocityStep : -kVelocityStep;
        if (*velocity > cap) *velocity = cap;
        if (*velocity < -cap) *velocity = -cap;
        *value += *velocity;
        return false;
    }
    *velocity = 0.0f;
    *value = target;
    return true;
}

// One glide axis; true when it is done.
bool AdvanceGlideAxis(float* position, float target, float* velocity, float cap) {
    return StepAxisToward(position, target, velocity, cap) || *velocity == 0.0f;
}

// One turn axis; true when it reached the target.
bool AdvanceTurnAxis(float* direction, float target, float* velocity) {
    return StepAxisToward(direction, target, velocity, kTurnCap);
}

// 3D wins when both flags are set.
bool IsSmooth2D() { return gViewCamera.isSmooth2D && !gViewCamera.is3D; }

Rectangle PictureSource() {
    // The negative height flips the picture, since raylib render textures are stored upside down.
    return Rectangle{0.0f, 0.0f, static_cast<float>(kPictureWidth), -static_cast<float>(kPictureHeight)};
}

void DrawPictureAt(const RenderTexture2D& picture, float x, float y) {
    DrawTexturePro(picture.texture, PictureSource(),
                   Rectangle{x, y, static_cast<float>(kPictureWidth), static_cast<float>(kPictureHeight)},
                   Vector2{0.0f, 0.0f}, 0.0f, WHITE);
}

void DrawPictureScaled(const RenderTexture2D& picture, float scale) {
    DrawTexturePro(picture.texture, PictureSource(), GetScaledSlideRect(scale), Vector2{0.0f, 0.0f}, 0.0f, WHITE);
}

void DrawVeil(int32_t alpha) {
    // Only indoor maps get the veil. The map must not be null; AdvanceViewSlide checks that before
    // drawing.
    if (gWorld.currentMap->indoor == 0) return;
    DrawRectangle(static_cast<int>(kViewRect.x), static_cast<int>(kViewRect.y), kPictureWidth, kPictureHeight,
                  Color{255, 255, 255, static_cast<unsigned char>(alpha)});
}

// The slides' own backdrop: floor, indoor gradient, ceiling or sky with clouds, horizon.
void PlanSlideBackdrop(const MapRecord* map, uint8_t facing, bool mirrored) {
    EnvironmentSet* set = FindEnvironmentSet(map->environmentSet);
    // Without a usable floor picture the whole backdrop is left out, sky and horizon included.
    if (!set || !set->floor || set->floor->texture.id == 0 || facing > 3) return;
    const int32_t ox = gTargets.viewOriginX;
    const int32_t oy = gTargets.viewOriginY;
    AddViewSprite(set->floor, ox, oy, kViewWhite, mirrored);
    if (map->indoor != 0) {
        // Fades from alpha 150 at row 60 of the view to nothing 150 rows further down.
        AddViewGradient(ox, oy + kGradientTop, kPictureWidth, kGradientHeight, Color{0, 0, 0, 150}, Color{0, 0, 0, 0});
    }
    // A ceiling replaces the sky and clouds, and only the floor and ceiling follow the step
    // mirroring.
    if (set->ceiling) {
        AddViewSprite(set->ceiling, ox, oy, kViewWhite, mirrored);
    } else if (gWorld.dayPhase < kDayPhaseCount) {
        const uint8_t phase = gWorld.dayPhase;
        AddViewSprite(set->sky[phase], ox, oy, kViewWhite, false);
        PlayViewAnimation(set->skyAnimation[phase], ox, oy, false);
        for (int32_t i = 0; i < kCloudCount; ++i) {
            const SpriteImage* cloud = set->clouds[phase][i];
            // Offsets are kept per facing, so each direction has its own cloud positions. A
            // missing cloud passes width 0.
            const float offset = SanitizeCloudOffset(set->cloudOffsets[facing][i], cloud ? cloud->texture.width : 0);
            const int32_t x = ox + static_cast<int32_t>(offset);
            AddViewSprite(cloud, x, oy, kViewWhite, false);
            PlayViewAnimation(set->cloudAnimations[phase][i], x, oy, false);
        }
    }
    AddViewSprite(set->horizon, ox, oy, kViewWhite, false);
    PlayViewAnimation(set->horizonAnimation, ox, oy, false);
}

// The floor seen from the cell a forward or back slide ends on.
void PlanSlideFloor(const MapRecord* map, int32_t x, int32_t y, uint8_t facing) {
    // The water shows its first picture set while the counter is below 40 and the second from then
    // on.
    const int32_t set = gWaterFrameCounter < kSecondWaterFrame ? 0 : 1;
    for (int32_t i = 0; i < kFloorPositionCount; ++i) {
        int64_t cx = 0, cy = 0;
        // A position that cannot be worked out ends the whole floor, while a cell that is not
        // there is merely skipped.
        if (!GetViewCell(x, y, facing, kViewPositions[i], &cx, &cy)) return;
        const MapCell* cell = ViewCellAt(map, cx, cy);
        if (!cell) continue;
        const Color tint = GetFloorTint(map->indoor, i);
        // Water hides an overlay on the same cell.
        if (cell->water == 1) {
            AddViewSprite(gWaterFrames[set][i], gTargets.viewOriginX, gTargets.viewOriginY, tint, false);
        } else if (cell->overlayA != 0) {
            AddViewSprite(GetFloorOverlaySprite(cell->overlayA, static_cast<uint8_t>(i)), gTargets.viewOriginX,
                          gTargets.viewOriginY, tint, false);
        }
    }
}

void DrawSlideLayers(int32_t kind, int32_t c) {
    const MapRecord* map = gWorld.currentMap;
    const uint8_t f = gWorld.facing;
    // A turn shows the backdrop of the new facing from its first frame: left of facing 0 is 3,
    // right of it is 1.
    uint8_t facing = f;
    if (kind == SLIDE_TURN_LEFT) facing = static_cast<uint8_t>((f + 3) % 4);
    if (kind == SLIDE_TURN_RIGHT) facing = static_cast<uint8_t>((f + 1) % 4);
    const int32_t toggle = gWorld.stepToggle != 0 ? 1 : 0;
    // A forward slide mirrors the other way round and takes the flipped toggle from its third frame.
    const bool mirrored = kind == SLIDE_FORWARD ? (c < 3 ? toggle : 1 - toggle) != 0 : toggle == 0;
    ClearViewDraws();
    PlanSlideBackdrop(map, facing, mirrored);
    if ((kind == SLIDE_FORWARD || kind == SLIDE_BACK) && f <= 3) {
        // d is the direction of motion, while the floor is still seen along f, because a back step
        // keeps the facing.
        const uint8_t d = kind == SLIDE_FORWARD ? f : static_cast<uint8_t>((f + 2) % 4);
        int32_t x = 0, y = 0;
        if (GetCellAhead(gWorld.x, gWorld.y, d, &x, &y)) PlanSlideFloor(map, x, y, f);
    }
    DrawViewDraws();
}

void DrawSlideFrame(int32_t kind, int32_t c) {
    const RenderTexture2D& a = gTargets.viewport1;
    const RenderTexture2D& b = gTargets.viewport2;
    // Enlarged and shifted pictures reach past the view, so drawing is clipped to it.
    BeginScissorMode(static_cast<int>(kViewRect.x), static_cast<int>(kViewRect.y), kPictureWidth, kPictureHeight);
    DrawSlideLayers(kind, c);
    const float fc = static_cast<float>(c);
    const float q = kViewRect.width / 4.0f;
    // Strafes travel a quarter of the view width in 4 frames. d is a sixteenth of the width at
    // frame 1 and equals q at frame 4, where picture B lies exactly in place.
    const float d = 0.25f * fc * q;
    switch (kind) {
        case SLIDE_BACK:
            // Shrinks B from 1.1875 at frame 1 to 1.0 at frame 4; picture A is not used.
            DrawPictureScaled(b, 1.25f - 0.0625f * fc);
            break;
        case SLIDE_FORWARD:
            // Frames 1 to 3 enlarge A to 1.05, 1.10 and 1.15; frames 4 to 6 bring B up through
            // 0.90 and 0.95 to 1.0.
            if (c < 4) {
                DrawPictureScaled(a, 1.0f + 0.15f * fc / 3.0f);
                // The alpha is cut to whole numbers: 0, 1 and 2 for frames 1, 2 and 3.
                DrawVeil(static_cast<int32_t>(2.0f * fc / 3.0f));
            } else {
                // The full-size B lies underneath because the smaller copy does not cover the
                // edges of the view.
                DrawPictureAt(b, kViewRect.x, kViewRect.y);
                DrawPictureScaled(b, 0.85f + 0.15f * (fc - 3.0f) / 3.0f);
            }
            break;
        case SLIDE_TURN_LEFT:
        case SLIDE_TURN_RIGHT:
            // Frames 1 and 2 enlarge A to 1.125 and 1.25; frames 3 and 4 show B at rest.
            if (c < 3) {
                DrawPictureScaled(a, 1.0f + 0.125f * fc);
                DrawVeil(c);
            } else {
                DrawPictureAt(b, kViewRect.x, kViewRect.y);
            }
            break;
        case SLIDE_STRAFE_LEFT:
            // B comes in from the left and A moves right over it; the right strafe is the mirror
            // image.
            DrawPictureAt(b, kViewRect.x + d - q, kViewRect.y);
            DrawPictureAt(a, kViewRect.x + d, kViewRect.y);
            break;
        case SLIDE_STRAFE_RIGHT:
            DrawPictureAt(b, kViewRect.x - d + q, kViewRect.y);
            DrawPictureAt(a, kViewRect.x - d, kViewRect.y);
            break;
        default:
            break;
    }
    EndScissorMode();
}

void MakeSlideMove(int32_t kind) {
    switch (kind) {
        case SLIDE_FORWARD: StepPartyForward(0, 0); break;
        case SLIDE_TURN_LEFT: TurnPartyLeft(); break;
        case SLIDE_TURN_RIGHT: TurnPartyRight(); break;
        case SLIDE_STRAFE_LEFT: StepPartyLeft(0); break;
        case SLIDE_STRAFE_RIGHT: StepPartyRight(0); break;
        case SLIDE_BACK: StepPartyBack(0); break;
        default: break;
    }
}

// One slide picture of the party's place, drawn at (0, 0) into a view picture.
void RenderSlidePicture(const RenderTexture2D& target, Color clear) {
    // Planned before the target is begun. The caller must have set the view origin to 0, as
    // RenderSlidePictures does.
    PlanDungeonView2D();
    BeginTextureMode(target);
    ClearBackground(clear);
    DrawViewDraws();
    EndTextureMode();
}

// Picture B: the party's place moved to (toX, toY) facing toFacing, the step toggle flipped; all restored.
void RenderMovedPicture(Color clear, int32_t toX, int32_t toY, uint8_t toFacing) {
    // The party has not moved yet: its place is changed only while the picture is planned and
    // drawn, and MakeSlideMove makes the real move later.
    const int32_t x = gWorld.x;
    const int32_t y = gWorld.y;
    const uint8_t facing = gWorld.facing;
    const int32_t toggle = gWorld.stepToggle;
    gWorld.x = toX;
    gWorld.y = toY;
    gWorld.facing = toFacing;
    gWorld.stepToggle ^= 1;
    RenderSlidePicture(gTargets.viewport2, clear);
    gWorld.x = x;
    gWorld.y = y;
    gWorld.facing = facing;
    gWorld.stepToggle = toggle;
}

// Picture B one cell away in the direction of motion, the facing kept.
void RenderSteppedPicture(Color clear, uint8_t direction) {
    int32_t x = 0, y = 0;
    if (GetCellAhead(gWorld.x, gWorld.y, direction, &x, &y)) RenderMovedPicture(clear, x, y, gWorld.facing);
}

}  // namespace

float AdvanceViewShake(ViewCamera* cam) {
    if (cam->shakeFrames <= 0) return 0.0f;
    // Counts down before the sine is taken. Starting from 6 the amplitudes are 0.5, 0.87, 1, 0.87,
    // 0.5 and 0, a single swing out and back.
    --cam->shakeFrames;
    if (cam->shakeFrames <= 0) return 0.0f;
    return std::sin(static_cast<float>(cam->shakeFrames) * kPi / 6.0f);
}

Vector2 GetViewShakeOffset(int32_t direction, uint8_t facing, float amplitude) {
    // Only positive amplitudes move the camera; a negative sine or an index outside the table
    // gives no offset.
    if (amplitude <= 0.0f || direction < 0 || direction > 3 || facing > 3) return Vector2{0.0f, 0.0f};
    const ShakeAxis& a = kShakeAxes[direction][facing];
    const float amount = a.sense * kShakeReach * amplitude;
    // The second component is the world z offset, not a screen y.
    return a.axis == 0 ? Vector2{amount, 0.0f} : Vector2{0.0f, amount};
}

GlideArrival AdvanceViewGlide(ViewCamera* cam) {
    GlideArrival result;
    // Two zero steps mean that no glide runs, so a glide has to be started with a nonzero step.
    if (cam->glideStepX == 0.0f && cam->glideStepZ == 0.0f) return result;
    // While the camera also turns, the eye moves at a third of the usual top speed.
    const float cap = cam->turnStepX != 0.0f || cam->turnStepZ != 0.0f ? kTurningGlideCap : kGlideCap;
    // Both axes are advanced before either result is tested, so a finished axis does not hold up
    // the other. Both steps are 0 once both are done, so an arrival is reported in one frame only.
    const bool doneX = AdvanceGlideAxis(&cam->eyeX, cam->glideTargetX, &cam->glideStepX, cap);
    const bool doneZ = AdvanceGlideAxis(&cam->eyeZ, cam->glideTargetZ, &cam->glideStepZ, cap);
    if (!doneX || !doneZ) return result;
    result.arrived = true;
    result.cellX = cam->glideTargetCellX;
    result.cellY = cam->glideTargetCellY;
    return result;
}

void AdvanceViewTurn(ViewCamera* cam, uint8_t* facing) {
    // Idle needs the direction on its target as well as zero steps, so a new target alone is
    // enough to start a turn.
    if (cam->turnStepX == 0.0f && cam->turnStepZ == 0.0f && cam->dirX == cam->turnTargetDirX &&
        cam->dirZ == cam->turnTargetDirZ) {
        return;
    }
    // Measured before the step: the facing changes as soon as the x direction is within 0.4 of its
    // target, whereas z has to reach it.
    const bool nearX = std::fabs(cam->turnTargetDirX - cam->dirX) < kTurnFacingNear;
    // The advance stands left of the || so that it runs even when nearX already decides the
    // result.
    if (AdvanceTurnAxis(&cam->dirX, cam->turnTargetDirX, &cam->turnStepX) || nearX) *facing = cam->targetFacing;
    if (AdvanceTurnAxis(&cam->dirZ, cam->turnTargetDirZ, &cam->turnStepZ)) *facing = cam->targetFacing;
}

void AdvanceCameraMotion() {
    ViewCamera& cam = gViewCamera;
    const GlideArrival arrival = AdvanceViewGlide(&cam);
    if (arrival.arrived) {
        // Compared before the cell is overwritten. A glide back to the same cell, or one ending
        // during a turn, does not complete a step.
        const bool changed = arrival.cellX != gWorld.x || arrival.cellY != gWorld.y;
        gWorld.x = arrival.cellX;
        gWorld.y = arrival.cellY;
        if (changed && cam.turnStepX == 0.0f && cam.turnStepZ == 0.0f) CompletePartyStep(1, 0, -1);
        gInput.keyboardLatch = kGlideArrivalLatch;
    }
    // Runs after the glide, so the glide's cap depends on the turn steps left by the previous
    // frame.
    AdvanceViewTurn(&cam, &gWorld.facing);
}

int32_t GetSlideLength(int32_t kind) { return kind == SLIDE_FORWARD ? kForwardSlideFrames : kSlideFrames; }

Rectangle GetScaledSlideRect(float scale) {
    const int32_t w = static_cast<int32_t>(static_cast<float>(kPictureWidth) * scale);
    const int32_t h = static_cast<int32_t>(static_cast<float>(kPictureHeight) * scale);
    // Growth spreads evenly to the sides but only 28 percent of it goes upward. At scale 1.25 the
    // picture is 525 by 326 and moves 52 pixels left and 18 up.
    const int32_t x = static_cast<int32_t>(kViewRect.x) - (w - kPictureWidth) / 2;
    const int32_t y = static_cast<int32_t>(kViewRect.y) - static_cast<int32_t>(static_cast<float>(h - kPictureHeight) * kRiseShare);
    return Rectangle{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
}

bool TryStartViewSlide(int32_t kind) {
    ViewCamera& cam = gViewCamera;
    // One slide at a time: a request during a running slide is refused, not queued.
    if (!IsSmooth2D() || cam.slideKind != SLIDE_NONE) return false;
    bool open = true;
    switch (kind) {
        case SLIDE_FORWARD: open = CanStepForward(); break;
        case SLIDE_BACK: open = CanStepBack(); break;
        case SLIDE_STRAFE_LEFT: open = CanStepLeft(); break;
        case SLIDE_STRAFE_RIGHT: open = CanStepRight(); break;
        case SLIDE_TURN_LEFT:
        // Turning needs no free cell, so open stays true.
        case SLIDE_TURN_RIGHT: break;
        default: return false;
    }
    if (!open) return false;
    cam.slideKind = kind;
    cam.slideFrame = 0;
    return true;
}

void RenderSlidePictures() {
    ViewCamera& cam = gViewCamera;
    const MapRecord* map = gWorld.currentMap;
    const uint8_t f = gWorld.facing;
    // Frame 0 is the only time the pictures may be made; from frame 1 on they are being shown.
    if (!IsSmooth2D() || cam.slideKind == SLIDE_NONE || cam.slideFrame != 0 || !map || f > 3) return;
    cam.slideRender = map->indoor != 0 ? 0 : 1;
    // Outdoors the walls are drawn without sky and horizon, which DrawSlideLayers supplies behind
    // them.
    gSkipSkyAndHorizon = cam.slideRender;
    // Outdoors the slide's own backdrop shows through around the walls.
    const Color clear = map->indoor != 0 ? Color{0, 0, 0, 255} : Color{0, 0, 0, 0};
    const int32_t originX = gTargets.viewOriginX;
    const int32_t originY = gTargets.viewOriginY;
    // The pictures fill their own targets from (0, 0), so the screen origin is set aside here and
    // put back below.
    gTargets.viewOriginX = 0;
    gTargets.viewOriginY = 0;
    const uint8_t back = static_cast<uint8_t>((f + 2) % 4);
    const uint8_t left = static_cast<uint8_t>((f + 3) % 4);
    const uint8_t right = static_cast<uint8_t>((f + 1) % 4);
    switch (cam.slideKind) {
        case SLIDE_FORWARD:
            RenderSlidePicture(gTargets.viewport1, clear);
            RenderSteppedPicture(clear, f);
            break;
        // A back slide draws only B, so A is not rendered.
        case SLIDE_BACK: RenderSteppedPicture(clear, back); break;
        case SLIDE_STRAFE_LEFT:
            RenderSlidePicture(gTargets.viewport1, clear);
            RenderSteppedPicture(clear, left);
            break;
        case SLIDE_STRAFE_RIGHT:
            RenderSlidePicture(gTargets.viewport1, clear);
            RenderSteppedPicture(clear, right);
            break;
        case SLIDE_TURN_LEFT:
            RenderSlidePicture(gTargets.viewport1, clear);
            // A turn keeps the cell and changes only the facing.
            RenderMovedPicture(clear, gWorld.x, gWorld.y, left);
            break;
        case SLIDE_TURN_RIGHT:
            RenderSlidePicture(gTargets.viewport1, clear);
            RenderMovedPicture(clear, gWorld.x, gWorld.y, right);
            break;
        default: break;
    }
    gTargets.viewOriginX = originX;
    gTargets.viewOriginY = originY;
    cam.slideRender = 0;
    gSkipSkyAndHorizon = 0;
}

bool AdvanceViewSlide() {
    ViewCamera& cam = gViewCamera;
    const int32_t kind = cam.slideKind;
    if (kind == SLIDE_NONE) return false;
    // Counted up before drawing, so the frames shown run from 1 to the slide's length.
    const int32_t c = ++cam.slideFrame;
    // If smooth 2D is switched off midway, drawing stops but the count goes on and the move is
    // still made.
    if (IsSmooth2D() && gWorld.currentMap) DrawSlideFrame(kind, c);
    if (c >= GetSlideLength(kind)) {
        // Cleared before the move, so the step runs with no slide active.
        cam.slideKind = SLIDE_NONE;
        cam.slideFrame = 0;
        MakeSlideMove(kind);
    }
    // Also true in the frame that ends the slide, since that frame was still taken by it.
    return true;
}

void DrawSecretButtons3D(int32_t pointerX, int32_t pointerY) {
    // Cleared before the map test, so no button stays hovered when there is no map.
    gHoveredSecretButton = nullptr;
    MapRecord* map = gWorld.currentMap;
    if (!map) return;
    ClearViewDraws();
    PlanSecretButtons(map, pointerX, pointerY);
    DrawViewDraws();
}
