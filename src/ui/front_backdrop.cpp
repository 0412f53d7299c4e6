// The front end's backdrop: the main menu's picture and panel, which the creation screens also draw under
// their own panels.
#include "ui/front_backdrop.h"

#include "core/render_targets.h"

FrontBackdrop gFrontBackdrop;

namespace {

constexpr Color kMenuClearColour{245, 245, 245, 255};

bool HasPicture(const SpriteImage& sprite) { return sprite.texture.id != 0; }

void DrawBackdropPictures() {
    const FrontBackdrop& b = gFrontBackdrop;
    ClearBackground(kMenuClearColour);
    if (HasPicture(b.background)) DrawSpriteFrame(&b.background, 0, 0, WHITE, 0, 0, 0, 0.0f, 1.0f);
    if (HasPicture(b.panel)) DrawSpriteFrame(&b.panel, kMenuPanelX, kMenuPanelY, WHITE, 0, 0, 0, 0.0f, 1.0f);
}

}  // namespace

void PrepareFrontBackdrop() {
    FrontBackdrop& b = gFrontBackdrop;
    if (b.target.id == 0 || b.drawn) return;
    BeginTextureMode(b.target);
    DrawBackdropPictures();
    EndTextureMode();
    b.drawn = 1;
}

void DrawFrontBackdrop() {
    const FrontBackdrop& b = gFrontBackdrop;
    if (b.drawn) {
        CopyToScreenTarget(b.target);
    } else {
        DrawBackdropPictures();
    }
}
