// The splash and title screens that open every run.
#include "frontend/splash_title.h"

#include <cstdio>

#include "core/game_state.h"
#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/paths.h"
#include "core/render_targets.h"
#include "assets/sprite.h"
#include "ui/text_draw.h"
#include "ui/transitions.h"
#include "ui/screen_draw.h"
#include "frontend/splash_timing.h"
#include "raylib.h"

// Runs the splash and title screens one frame per call. The splash asks StepSplashTiming whether
// to draw or hand over. The title keeps its pictures, twinkle player and a composed copy in
// gTitle: RunTitleScreen loads them when needed, advances the twinkle, refreshes the copy if the
// twinkle changed and shows it. A press starts the closing fade, and once that ends the pictures
// are freed and the main menu takes over.
TitleScreenState gTitle;

namespace {

constexpr int kGfxBlank = 1;
constexpr int kGfxMakerLogo = 6;
constexpr int kGfxPresents = 7;
constexpr Color kSmallPrintColour{200, 200, 200, 255};
constexpr const char* kSmallPrintLeft = "Thornquill Software";
constexpr const char* kSmallPrintRight = "A tale of Vellomire";

constexpr const char* kTitleLayerNames[TITLE_LAYER_COUNT] = {
    "backgr.png", "sword.png", "mask.png", "star2.png", "titletxt.png", "subtitle.png",
};

void DrawCentredPicture(int gfxId, int top) {
    // Start-up installs both pictures; a registered one that is still missing loads here once.
    EnsureGfxLoaded(gfxId);
    const SpriteImage* sprite = GetLoadedGfxSprite(gfxId);
    if (!sprite) return;
    // 320 is the middle of the screen, so a picture 200 wide starts at 320 - 100 = 220.
    DrawSpriteFrame(sprite, 320 - sprite->texture.width / 2, top, WHITE, 0, 0, 0, 0.0f, 1.0f);
}

void DrawLayer(const SpriteImage* layer) {
    if (layer) DrawSpriteFrame(layer, 0, 0, WHITE, 0, 0, 0, 0.0f, 1.0f);
}

void DrawTitleLayers() {
    ClearBackground(BLACK);
    DrawLayer(gTitle.layers[TITLE_BACKGROUND]);
    DrawSpriteAnimPlayer(&gTitle.twinkle, 0, 0, 1.0f, kAnchorTopLeft, false);
    // The twinkle has just been drawn over the background, and the remaining layers go on top in
    // enum order, so the sword and the lettering can cover it.
    for (int i = TITLE_SWORD; i < TITLE_LAYER_COUNT; ++i) DrawLayer(gTitle.layers[i]);
}

// Exact float comparison is enough here: an unchanged value compares equal, and the smallest
// change is meant to redraw.
bool SameKey(const TitleComposedKey& a, const TitleComposedKey& b) {
    return a.sprite == b.sprite && a.cell == b.cell && a.rotation == b.rotation && a.scale == b.scale;
}

// Six full-screen layers cost software GL far more than one copy: they are drawn again only when the twinkle
// changes. Called outside the screen target.
void ComposeTitle() {
    const SpriteAnimPlayer& t = gTitle.twinkle;
    const TitleComposedKey key{t.currentSprite, t.currentSheetCell, t.currentRotation, t.currentScale};
    // The valid flag is tested first because after a load the key may still describe a picture
    // that is no longer in the texture.
    if (gTitle.composedValid && SameKey(key, gTitle.composedKey)) return;
    BeginTextureMode(gTitle.composed);
    DrawTitleLayers();
    EndTextureMode();
    gTitle.composedKey = key;
    gTitle.composedValid = 1;
}

}  // namespace

void RunSplashScreen() {
    const bool pressed = GetKeyPressed() != 0 || IsMouseButtonPressed(MOUSE_BUTTON_LEFT) ||
                         IsMouseButtonPressed(MOUSE_BUTTON_RIGHT) ||
                         IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    // On the hand-over the frame draws nothing; the loop shows the last picture again.
    if (StepSplashTiming(&gSplash, pressed) == SPLASH_TO_TITLE) return;

    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawCentredPicture(kGfxMakerLogo, 15);
    DrawCentredPicture(kGfxPresents, 225);
    const Font font = GetGameFont(FONT_5X7);
    const int size = GameFontSize(FONT_5X7);
    DrawTextAligned(font, kSmallPrintLeft, 2, 349, size, 1.0f, kSmallPrintColour, 0, 0, 0);
    DrawTextAligned(font, kSmallPrintRight, 638, 349, size, 1.0f, kSmallPrintColour, 0, 0, 1);
    if (IsMouseActiveDevice()) DrawGamePointer();
    if (IsScreenFadeActive(&gScreenFade)) UpdateScreenFade(&gScreenFade);
    PresentScreenFrame();
}

void LoadTitleScreen() {
    // Loading again frees the earlier pictures and texture first, since the assignments below
    // overwrite their pointers.
    UnloadTitleScreen();
    char archive[kPathSize];
    FormatGuiArchivePath(archive, sizeof archive);
    for (int i = 0; i < TITLE_LAYER_COUNT; ++i) {
        gTitle.layers[i] = NewSpriteImageFromArchive(SPRITE_SINGLE, archive, kTitleLayerNames[i], 0, 0);
    }
    for (int k = 0; k < kTwinkleFrameCount; ++k) {
        char name[32];
        // The array counts from 0 and the file names from 1: k = 0 loads star1_1.png and k = 7
        // loads star1_8.png.
        std::snprintf(name, sizeof name, "star1_%d.png", k + 1);
        gTitle.twinkleFrames[k] = NewSpriteImageFromArchive(SPRITE_SINGLE, archive, name, 0, 0);
    }
    // The player holds pointers to these pictures, so it is built after they are loaded and they
    // must outlive its use.
    BuildTwinklePlayer(&gTitle.twinkle, gTitle.twinkleFrames, GetLoadedGfxSprite(kGfxBlank));
    gTitle.composed = LoadRenderTexture(kScreenWidth, kScreenHeight);
    SetTextureFilter(gTitle.composed.texture, TEXTURE_FILTER_POINT);
    gTitle.composedValid = 0;
    gTitle.loaded = 1;
}

bool IsTitleScreenLoaded() { return gTitle.loaded != 0; }

void UnloadTitleScreen() {
    for (SpriteImage*& layer : gTitle.layers) FreeSpriteImage(&layer);
    for (SpriteImage*& frame : gTitle.twinkleFrames) FreeSpriteImage(&frame);
    // The player points at the freed pictures.
    InitSpriteAnimPlayer(&gTitle.twinkle);
    // An id of 0 means there is no texture. Clearing the struct afterwards makes a second call
    // skip this step.
    if (gTitle.composed.id != 0) UnloadRenderTexture(gTitle.composed);
    gTitle.composed = RenderTexture2D{};
    gTitle.composedValid = 0;
    gTitle.loaded = 0;
}

void RunTitleScreen() {
    if (!gTitle.loaded) LoadTitleScreen();
    UpdateSpriteAnimPlayer(&gTitle.twinkle);
    // Composing comes before the screen target is opened because raylib's texture modes do not
    // nest: EndTextureMode returns to the default framebuffer, not to the target that was active
    // before.
    if (gTitle.composed.id != 0) ComposeTitle();

    BeginScreenTarget();
    if (gTitle.composed.id != 0) {
        CopyToScreenTarget(gTitle.composed);
    } else {
        // Without a composed texture the layers are drawn straight to the screen each frame, which
        // costs more but shows the same picture.
        DrawTitleLayers();
    }
    if (IsPixelateFadeActive()) UpdatePixelateFade();
    if (IsMouseActiveDevice()) DrawGamePointer();
    PresentScreenFrame();

    const bool pressed = GetKeyPressed() != 0 || IsMouseButtonPressed(MOUSE_BUTTON_LEFT) ||
                         IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    // The pad button counts for as long as it is held, so the flag is what keeps the fade from
    // starting anew on each frame.
    if (pressed && !gTitle.leaving) {
        gTitle.leaving = 1;
        StartPixelateFade(FADE_OUT);
    }
    // The title goes on being drawn until the closing fade has ended; only then are its pictures
    // freed, after the frame that used them was presented.
    if (!gTitle.leaving || IsPixelateFadeActive()) return;
    UnloadTitleScreen();
    gGameState = STATE_MAIN_MENU;
    StartPixelateFade(FADE_IN);
}
