// The splash and title screens.
#pragma once

void RunSplashScreen();
void LoadTitleScreen();
bool IsTitleScreenLoaded();
void RunTitleScreen();
