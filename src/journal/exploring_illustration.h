// The Exploring page's illustration: the action icons with their keys, or the pad's action wheel.
#pragma once

#include <cstdint>

#include "ui/message_window_state.h"

// The seven tutorial icon sheets; loads once (a picture that fails stays absent).
void LoadExploringIllustrationImages();
// 338 x 128, or 337 x 177 while a pad drives the game.
void ExploringIllustrationArea(int32_t* width, int32_t* height);
void DrawExploringIllustration(MessageWindow* window);
// The sentence above the list or beside the wheel for a control set (0 keys, 1 and 2 the pad families).
const char* GetExploringDemoSentence(int glyphFamily);
