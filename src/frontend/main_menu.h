// The main menu.
#pragma once

void LoadMainMenu();
bool IsMainMenuLoaded();
void RunMainMenu();
void UnloadMainMenu();
