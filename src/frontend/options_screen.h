// The options panel.
#pragma once

void LoadOptionsScreen();
void UnloadOptionsScreen();
