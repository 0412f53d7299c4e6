// The frozen copy of the last drawn screen that the overlays draw over.
#include "journal/overlay_backdrop.h"

#include "core/game_state.h"
#include "core/render_targets.h"

namespace {

RenderTexture2D gBackdrop{};

constexpr Rectangle kWhole{0, 0, static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)};
// Render textures hold their rows bottom up: a negative source height draws them upright.
constexpr Rectangle kUpright{0, 0, static_cast<float>(kScreenWidth), -static_cast<float>(kScreenHeight)};

}  // namespace

void CaptureOverlayBackdrop() {
    if (gBackdrop.id == 0) {
        gBackdrop = LoadRenderTexture(kScreenWidth, kScreenHeight);
        if (gBackdrop.id == 0) return;
        SetTextureFilter(gBackdrop.texture, TEXTURE_FILTER_POINT);
    }
    BeginTextureMode(gBackdrop);
    ClearBackground(BLACK);
    DrawTexturePro(gTargets.screen.texture, kUpright, kWhole, Vector2{0, 0}, 0.0f, WHITE);
    EndTextureMode();
}

void DrawOverlayBackdrop() {
    if (gBackdrop.id == 0) return;
    DrawTexturePro(gBackdrop.texture, kUpright, kWhole, Vector2{0, 0}, 0.0f, WHITE);
}

bool IsOverlayBackdropMade() { return gBackdrop.id != 0; }

const RenderTexture2D& GetOverlayBackdrop() { return gBackdrop; }
