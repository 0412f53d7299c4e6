// The splash screen's clock and fades, apart from drawing and input reading.
#pragma once

#include <cstdint>

struct SplashScreenState {
    int32_t frameCounter;
    uint8_t fadeInStarted;
    uint8_t leaving;
};

extern SplashScreenState gSplash;

// The splash leaves on its 300th frame at the latest.
constexpr int32_t kSplashLastFrame = 299;
constexpr float kSplashFadeSpeed = 4.0f;
// The hand-over happens once the closing fade stands above this alpha.
constexpr float kSplashLeaveAlpha = 250.0f;

enum SplashStep : uint8_t {
    SPLASH_DRAW,      // the frame goes on to draw the splash
    SPLASH_TO_TITLE,  // the state is now the title; nothing is drawn this frame
};

// Counts the frame, starts the opening and closing fades of gScreenFade and hands over to the
// title (state and pixelate fade-in) once the closing fade is nearly black.
SplashStep StepSplashTiming(SplashScreenState* splash, bool pressed);
