// The intro cutscene (placeholder until it exists).
#include "frontend/intro_cutscene.h"

#include "core/stub_screen.h"

static bool gLoaded = false;

void LoadIntroCutscene() { gLoaded = true; }
bool IsIntroCutsceneLoaded() { return gLoaded; }
void RunIntroCutscene() { RunPlaceholderScreen("Intro"); }
