// View mode switching (Tab or a held left stick press) and the waypoint picture.
#include "exploration/view_mode.h"

#include <cmath>

#include "core/render_targets.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/exploration_state.h"
#include "raylib.h"
#include "ui/status_toast.h"
#include "view/view2d.h"
#include "view/world_loading.h"

// Switches between the three view modes and takes waypoint pictures. HandleViewModeKey, run once a
// frame, calls CycleViewMode on Tab or when StepViewModeHold reports a completed hold, with the
// count kept in gViewModeHold. CaptureWaypointPicture stands apart: it renders the 2D view,
// shrinks it and stores it in the waypoint.
int32_t gViewModeHold = 0;

namespace {

constexpr const char* kModeKeys[3] = {"viewportEngine2DTXT", "viewportEngine2DSmoothTXT", "viewportEngine3DTXT"};
constexpr float kStickPushed = 0.5f;

}  // namespace

void CycleViewMode() {
    gSettings.viewMode = static_cast<uint8_t>((gSettings.viewMode + 1) % 3);
    ApplyViewModeFlags();
    SaveSettings();  // a failed write keeps the new mode for this run
    ShowStatusToast(kStatusDefaultFrames, "%s: %s", GetText(gLanguage, "viewportEngineTXT"),
                    GetText(gLanguage, kModeKeys[gSettings.viewMode]));
}

bool StepViewModeHold(int32_t* counter, bool held, bool stickPushed, bool popupOpen) {
    if (!held) {
        *counter = 0;
        return false;
    }
    // After a switch the counter stays at -1 until release, so one long press switches only once.
    if (*counter < 0) return false;
    if (stickPushed || popupOpen) {
        *counter = 0;
        return false;
    }
    // The first held frame counts from 0 to 1; the 30th finds 29 and switches.
    if ((*counter)++ != kViewModeHoldFrames - 1) return false;
    *counter = -1;
    return true;
}

void HandleViewModeKey() {
    if (IsKeyPressed(KEY_TAB)) CycleViewMode();
    const bool held = IsGamepadAvailable(0) && IsGamepadButtonDown(0, kViewModeHoldButton);
    const bool pushed = std::fabs(GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_X)) >= kStickPushed ||
                        std::fabs(GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_Y)) >= kStickPushed;
    if (StepViewModeHold(&gViewModeHold, held, held && pushed, held && IsPopupOpen())) CycleViewMode();
}

void CaptureWaypointPicture(int32_t slot) {
    if (slot < 0 || slot >= kWaypointCount) return;
    WaypointRecord& waypoint = gWaypoints[slot];
    // The old texture is freed first, so a failure further down leaves the slot without a picture.
    if (waypoint.picture.id != 0) {
        UnloadTexture(waypoint.picture);
        waypoint.picture = Texture2D{};
    }
    RenderTexture2D small = LoadRenderTexture(kWaypointPictureWidth, kWaypointPictureHeight);
    if (!IsRenderTextureValid(small)) return;
    // Rendered before BeginTextureMode, because raylib's texture modes do not nest.
    RenderDungeonView2D(true);
    // Drawn unflipped and read back unflipped: the two flips cancel and the picture is upright.
    const Texture2D& view = gTargets.viewport1.texture;
    BeginTextureMode(small);
    ClearBackground(Color{0, 0, 0, 0});
    DrawTexturePro(view, Rectangle{0, 0, static_cast<float>(view.width), static_cast<float>(view.height)},
                   Rectangle{0, 0, kWaypointPictureWidth, kWaypointPictureHeight}, Vector2{0, 0}, 0.0f, WHITE);
    EndTextureMode();
    // Copied through an image so that the waypoint owns a texture that outlives the render target.
    Image image = LoadImageFromTexture(small.texture);
    UnloadRenderTexture(small);
    if (!image.data) return;
    waypoint.picture = LoadTextureFromImage(image);
    UnloadImage(image);
}
