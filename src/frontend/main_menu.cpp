// The main menu (placeholder until it exists).
#include "frontend/main_menu.h"

#include "core/stub_screen.h"

static bool gLoaded = false;

void LoadMainMenu() { gLoaded = true; }
bool IsMainMenuLoaded() { return gLoaded; }
void RunMainMenu() { RunPlaceholderScreen("Main menu"); }
void UnloadMainMenu() { gLoaded = false; }
