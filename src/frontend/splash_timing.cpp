// The splash screen's clock and fades, apart from drawing and input reading.
#include "frontend/splash_timing.h"

#include "core/game_state.h"
#include "ui/transitions.h"

// StepSplashTiming counts calls here, starts each fade once by means of two flags, and finally
// switches the state to the title.
SplashScreenState gSplash;

SplashStep StepSplashTiming(SplashScreenState* s, bool pressed) {
    const int32_t n = s->frameCounter;
    if (s->frameCounter < INT32_MAX) s->frameCounter++;
    if (!IsScreenFadeActive(&gScreenFade) && !s->fadeInStarted) {
        StartScreenFadeIn(kSplashFadeSpeed);
        s->fadeInStarted = 1;
    }
    // The count on entry is compared, so 299 means the 300th call; leaving stops later presses
    // from restarting the fade.
    if ((n == kSplashLastFrame || pressed) && !s->leaving) {
        StartScreenFadeOut(kSplashFadeSpeed);
        s->leaving = 1;
    }
    if (s->leaving && gScreenFade.alpha > kSplashLeaveAlpha) {
        gGameState = STATE_TITLE;
        StartPixelateFade(FADE_IN);
        return SPLASH_TO_TITLE;
    }
    return SPLASH_DRAW;
}
