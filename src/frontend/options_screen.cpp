// The options panel (placeholder until it exists).
#include "frontend/options_screen.h"

void LoadOptionsScreen() {}
void UnloadOptionsScreen() {}
