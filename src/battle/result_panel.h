// The action result panel below the view: each action of a round shown step by step with its effects,
// sounds and damage, the group list in the orders phase and the victory sequence; and the battle's text
// lines, drawn and recorded for the Battle Log.
#pragma once

#include <cstdint>

#include "battle/result_lines.h"
#include "battle/result_rules.h"
#include "raylib.h"

inline constexpr int32_t kResultPanelX = 173;

// The frame's work without drawing: the steps, their effects, sounds and damage, the victory sequence, and
// the lines recorded for the Battle Log.
void UpdateActionResultPanel();
// The parchment and the lines.
void DrawActionResultPanel();
// Both; called by the orders panel every battle frame.
void RunActionResultPanel();

// The x the lines are centred on: 173 + half the parchment's width (294 without the picture).
int32_t GetResultLineCentreX();

// Records a line for the Battle Log as drawing it does: the round's first line, the band, key and kind.
void RecordBattleTextLine(const char* text, int32_t y, bool red);
// Draws a line (centred: moved left by half its width) and records it.
void DrawBattleText(const Font& font, const char* text, int32_t x, int32_t y, float size, float spacing, Color colour,
                    bool centred);
