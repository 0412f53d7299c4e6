// Screen transitions: the black fade rectangle and the pixelating fade of the screen target.
#pragma once

#include <cstdint>

enum FadeKind : uint8_t { FADE_NONE = 0, FADE_IN = 1, FADE_OUT = 2 };

struct ScreenFade {
    uint8_t kind = FADE_NONE;
    float alpha = 0.0f;   // 0-255
    float speed = 0.0f;   // alpha units per update
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// Alpha 255 is reached in 22 updates of 12.
inline constexpr float kPixelateFadeSpeed = 12.0f;

struct PixelateFade {
    uint8_t kind = FADE_NONE;
    float alpha = 0.0f;
    float speed = 0.0f;
};

extern ScreenFade gScreenFade;
extern PixelateFade gPixelateFade;

// No fade, sized to the window.
void ResetScreenFade(int width, int height);
void StartScreenFadeIn(float speed);
void StartScreenFadeOut(float speed);
bool IsScreenFadeActive(const ScreenFade* fade);
// One step of the fade; returns the alpha to draw the rectangle at, 0 for nothing.
int StepScreenFade(ScreenFade* fade);
// One step, drawn into the current target after the screen's own drawing.
void UpdateScreenFade(ScreenFade* fade);

void StartPixelateFade(FadeKind kind);
bool IsPixelateFadeActive();

// What one update of the pixelate fade draws: black at alpha (0 = nothing) over blocks of
// blockSize pixels (1 = the image as it is).
struct PixelateFrame {
    int alpha;
    int blockSize;
};

PixelateFrame StepPixelateFade(PixelateFade* fade);
// Redraws the screen target in blocks of blockSize (2..32) pixels; the screen target must be the
// active drawing target and stays so.
void PixelateScreenTarget(int blockSize);
// One step applied to the finished screen target, before the frame is presented.
void UpdatePixelateFade();
