// Screen transitions: the black fade rectangle and the pixelating fade of the screen target.
#include "ui/transitions.h"

#include "core/game_state.h"
#include "core/render_targets.h"
#include "raylib.h"

ScreenFade gScreenFade;
PixelateFade gPixelateFade;

static void StartScreenFade(uint8_t kind, float alpha, float speed, int width, int height) {
    gScreenFade.kind = kind;
    gScreenFade.alpha = alpha;
    gScreenFade.speed = speed;
    // The window-sized rectangle covers the whole virtual screen.
    gScreenFade.x = 0;
    gScreenFade.y = 0;
    gScreenFade.width = width;
    gScreenFade.height = height;
}

void ResetScreenFade(int width, int height) { StartScreenFade(FADE_NONE, 0.0f, 0.0f, width, height); }

void StartScreenFadeIn(float speed) {
    StartScreenFade(FADE_IN, 255.0f, speed, gWindowWidth, gWindowHeight);
}

void StartScreenFadeOut(float speed) {
    StartScreenFade(FADE_OUT, 0.0f, speed, gWindowWidth, gWindowHeight);
}

bool IsScreenFadeActive(const ScreenFade* fade) {
    return (fade->kind == FADE_IN && fade->alpha > 0.0f) ||
           (fade->kind == FADE_OUT && fade->alpha < 255.0f);
}

int StepScreenFade(ScreenFade* fade) {
    if (fade->kind == FADE_IN && fade->alpha > 0.0f) {
        fade->alpha -= fade->speed;
        if (fade->alpha <= 0.0f) {
            fade->alpha = 0.0f;
            fade->kind = FADE_NONE;
            return 0;
        }
    } else if (fade->kind == FADE_OUT && fade->alpha < 255.0f) {
        fade->alpha += fade->speed;
        // Completed: callers act on a fade out before it reaches black.
        if (fade->alpha >= 255.0f) {
            fade->alpha = 0.0f;
            fade->kind = FADE_NONE;
        }
    } else {
        return 0;
    }
    return static_cast<int>(fade->alpha);
}

void UpdateScreenFade(ScreenFade* fade) {
    const int alpha = StepScreenFade(fade);
    if (alpha > 0)
        DrawRectangle(fade->x, fade->y, fade->width, fade->height,
                      Color{0, 0, 0, static_cast<unsigned char>(alpha)});
}

void StartPixelateFade(FadeKind kind) {
    gPixelateFade.kind = kind;
    gPixelateFade.alpha = kind == FADE_IN ? 255.0f : 0.0f;
    gPixelateFade.speed = kPixelateFadeSpeed;
}

bool IsPixelateFadeActive() {
    return (gPixelateFade.kind == FADE_IN && gPixelateFade.alpha > 0.0f) ||
           (gPixelateFade.kind == FADE_OUT && gPixelateFade.alpha < 255.0f);
}

PixelateFrame StepPixelateFade(PixelateFade* fade) {
    if (fade->kind == FADE_OUT) {
        fade->alpha += kPixelateFadeSpeed;
        if (fade->alpha > 255.0f) fade->alpha = 255.0f;  // stays black until a new fade starts
    } else if (fade->kind == FADE_IN) {
        fade->alpha -= kPixelateFadeSpeed;
        if (fade->alpha < 0.0f) fade->alpha = 0.0f;
    }
    if (fade->alpha <= 0.0f) return {0, 1};
    // Levels 0-5: from alpha 51 blocks of 2, from 102 of 4, ... at 255 of 32 pixels.
    const int level = static_cast<int>(fade->alpha * 5.0f / 255.0f);
    return {static_cast<int>(fade->alpha), 1 << level};
}

void PixelateScreenTarget(int blockSize) {
    const float w = static_cast<float>(kScreenWidth / blockSize);
    const float h = static_cast<float>(kScreenHeight / blockSize);
    // raylib does not nest texture modes: leave the screen target to shrink it into the scratch one.
    EndTextureMode();
    BeginTextureMode(gTargets.transition);
    ClearBackground(BLACK);
    DrawTexturePro(gTargets.screen.texture, Rectangle{0, 0, kScreenWidth, -kScreenHeight},
                   Rectangle{0, 0, w, h}, Vector2{0, 0}, 0.0f, WHITE);
    EndTextureMode();
    SetTextureFilter(gTargets.transition.texture, TEXTURE_FILTER_POINT);
    BeginTextureMode(gTargets.screen);
    ClearBackground(BLACK);
    // The small picture lies at the top of the stored (bottom-up) texture.
    DrawTexturePro(gTargets.transition.texture, Rectangle{0, kScreenHeight - h, w, -h},
                   Rectangle{0, 0, kScreenWidth, kScreenHeight}, Vector2{0, 0}, 0.0f, WHITE);
}

void UpdatePixelateFade() {
    const PixelateFrame frame = StepPixelateFade(&gPixelateFade);
    if (frame.alpha <= 0) return;
    if (frame.blockSize > 1) PixelateScreenTarget(frame.blockSize);
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight,
                  Color{0, 0, 0, static_cast<unsigned char>(frame.alpha)});
}
