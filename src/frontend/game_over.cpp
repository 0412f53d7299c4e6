// The game-over screen (placeholder until it exists).
#include "frontend/game_over.h"

#include "core/stub_screen.h"

static bool gLoaded = false;

void LoadGameOverScreen() { gLoaded = true; }
bool IsGameOverScreenLoaded() { return gLoaded; }
void RunGameOverScreen() { RunPlaceholderScreen("Game over"); }
