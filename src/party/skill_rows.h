// Which skill rows a character may raise: a new one with its starting points, a member on the game's sheet.
#pragma once

#include "party/party.h"

// Open when the profession's availability of the skill is exactly 1; Shozumu, Nah'Zar and every Ancient
// skill only when already above 0.
bool IsCreationSkillRowOpen(const Character* character, int area, int row);
// The first open row of the area; -1 when none is.
int FindFirstOpenSkillRow(const Character* character, int area);
// The number of rows of a skill area; 0 outside 0..3.
int GetSkillRowCount(int area);

// The game's sheet: entry e of the profession's table opens the skill when e is not 0 and at most the level.
// Shozumu, Nah'Zar and every Ancient skill open only at entry exactly 1 and a value above 0.
bool IsFightingSkillOpen(const Character* character, int index);
bool IsPhysicalSkillOpen(const Character* character, int index);
bool IsKnowledgeSkillOpen(const Character* character, int index);
bool IsAncientSkillOpen(const Character* character, int index);
// The test of the row's area; false outside the areas.
bool IsSheetSkillRowOpen(const Character* character, int area, int row);
