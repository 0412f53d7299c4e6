// The intro cutscene.
#pragma once

void LoadIntroCutscene();
bool IsIntroCutsceneLoaded();
void RunIntroCutscene();
