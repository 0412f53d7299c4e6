// The splash and title screens (placeholders until they exist).
#include "frontend/splash_title.h"

#include "core/stub_screen.h"

static bool gTitleLoaded = false;

void RunSplashScreen() { RunPlaceholderScreen("Splash"); }
void LoadTitleScreen() { gTitleLoaded = true; }
bool IsTitleScreenLoaded() { return gTitleLoaded; }
void RunTitleScreen() { RunPlaceholderScreen("Title"); }
