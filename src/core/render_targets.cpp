// The render targets every screen draws into, and presenting the finished frame.
#include "core/render_targets.h"

#include "core/game_state.h"
#include "rlgl.h"

// Holds the offscreen textures and carries one frame from drawing to the window. BeginScreenTarget
// directs drawing into the screen texture, CopyToScreenTarget can overwrite it from another
// target, and PresentScreenFrame stretches it over the window. One flag tracks whether texture
// mode is open, so it is ended just once; the other stays set after presenting until
// ClearFramePresented. The textures need an open window, so that must exist before
// CreateRenderTargets.
RenderTargets gTargets;

static bool gFramePresented = false;
static bool gScreenTargetActive = false;

static RenderTexture2D MakePointTarget(int w, int h) {
    RenderTexture2D t = LoadRenderTexture(w, h);
    SetTextureFilter(t.texture, TEXTURE_FILTER_POINT);
    return t;
}

static void SetWindowRects() {
    // OpenGL keeps render textures bottom-up; the negative source height turns the picture upright
    // when drawn.
    gTargets.screenSource = Rectangle{0, 0, 640, -360};
    gTargets.windowDest = Rectangle{0, 0, static_cast<float>(gWindowWidth), static_cast<float>(gWindowHeight)};
    gTargets.viewportSource = Rectangle{0, 0, 420, -261};
}

void CreateRenderTargets() {
    gTargets.skyWork = MakePointTarget(kScreenWidth, kScreenHeight);
    gTargets.sceneWork = MakePointTarget(kScreenWidth, kScreenHeight);
    gTargets.screen = MakePointTarget(kScreenWidth, kScreenHeight);
    gTargets.transition = LoadRenderTexture(kScreenWidth, kScreenHeight);
    gTargets.viewport1 = MakePointTarget(420, 261);
    gTargets.viewport2 = MakePointTarget(420, 261);
    gTargets.workSource = Rectangle{0, 0, 640, -360};
    gTargets.workDest = Rectangle{0, 0, 640, 360};
    SetWindowRects();
}

void RecreateWindowTargets() {
    // Unloaded before the handles are overwritten, or the old textures would leak. The two work
    // targets are kept.
    UnloadRenderTexture(gTargets.screen);
    UnloadRenderTexture(gTargets.transition);
    UnloadRenderTexture(gTargets.viewport1);
    UnloadRenderTexture(gTargets.viewport2);
    gTargets.screen = MakePointTarget(kScreenWidth, kScreenHeight);
    gTargets.transition = MakePointTarget(kScreenWidth, kScreenHeight);
    gTargets.viewport1 = MakePointTarget(420, 261);
    gTargets.viewport2 = MakePointTarget(420, 261);
    SetWindowRects();
}

void BeginScreenTarget() {
    // Texture mode does not nest, so an open one is ended before the screen target is bound again.
    if (gScreenTargetActive) EndTextureMode();
    BeginTextureMode(gTargets.screen);
    gScreenTargetActive = true;
}

bool IsScreenTargetBegun() { return gScreenTargetActive; }

void EndScreenTarget() {
    if (gScreenTargetActive) EndTextureMode();
    gScreenTargetActive = false;
}

void CopyToScreenTarget(const RenderTexture2D& source) {
    constexpr int kColourBufferBit = 0x4000;
    // What was drawn before lands first.
    rlDrawRenderBatchActive();
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, source.id);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, gTargets.screen.id);
    rlBlitFramebuffer(0, 0, source.texture.width, source.texture.height, 0, 0, source.texture.width,
                      source.texture.height, kColourBufferBit);
    // The two binds above split reading and drawing; this makes the screen target current for both
    // again, so later drawing still lands in it.
    rlEnableFramebuffer(gTargets.screen.id);
}

void PresentScreenFrame() {
    // Ending texture mode flushes the pending drawing into the screen texture before it is sampled
    // below.
    if (gScreenTargetActive) EndTextureMode();
    gScreenTargetActive = false;
    BeginDrawing();
    ClearBackground(Color{0, 0, 0, 255});
    DrawTexturePro(gTargets.screen.texture, gTargets.screenSource, gTargets.windowDest, Vector2{0, 0}, 0.0f,
                   WHITE);
    EndDrawing();
    gFramePresented = true;
}

bool WasFramePresented() { return gFramePresented; }
void ClearFramePresented() { gFramePresented = false; }
