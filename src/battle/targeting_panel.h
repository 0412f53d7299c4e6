// The target choice of the orders phase: the group list in the result panel and the targeting panel, a
// parchment over the view with a marker per living monster and the detail box of the member's target.
#pragma once

#include "raylib.h"

// The group list's lines on the result panel, and the panel's texts on the parchment.
inline constexpr Color kGroupListColour{255, 244, 182, 255};
inline constexpr Color kTargetingTextColour{0, 0, 0, 255};

// The group list's input and lines; the result panel runs it in the orders phase.
void RunBattleGroupList();
// Hover, clicks and keys of the open panel.
void HandleMonsterTargeting();
// Draws the open panel.
void DrawMonsterInfoPanel();
// HandleMonsterTargeting, then DrawMonsterInfoPanel.
void RunTargetingPanel();
// Lays the markers out again and opens the panel for the member.
void OpenTargetingPanel(int member);
