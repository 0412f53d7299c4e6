// Which skill rows a new character may raise with its starting skill points.
#pragma once

#include "party/party.h"

// Open when the profession's availability of the skill is exactly 1; Shozumu, Nah'Zar and every Ancient
// skill only when already above 0.
bool IsCreationSkillRowOpen(const Character* character, int area, int row);
// The first open row of the area; -1 when none is.
int FindFirstOpenSkillRow(const Character* character, int area);
// The number of rows of a skill area; 0 outside 0..3.
int GetSkillRowCount(int area);
