// The intro cutscene (placeholder until it exists).
#include "frontend/intro_cutscene.h"

#include "core/stub_screen.h"
#include "ui/transitions.h"
#include "world/world_state.h"

static bool gLoaded = false;

void LoadIntroCutscene() { gLoaded = true; }
bool IsIntroCutsceneLoaded() { return gLoaded; }
// Ends in its first frame as a finished cutscene does: unloaded, a fade in, then exploration.
void RunIntroCutscene() {
    RunPlaceholderScreen("Intro");
    gLoaded = false;
    StartPixelateFade(FADE_IN);
    gWorld.inGameScreen = SCREEN_EXPLORATION;
}
