// The targeting panel, until its own markers and monster details exist: it closes on Escape or the pad's
// right face button.
#pragma once

void HandleMonsterTargeting();
void DrawMonsterInfoPanel();
