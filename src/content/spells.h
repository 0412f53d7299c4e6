// Spell definitions.
#pragma once

void BuildSpellTable();
void FreeSpellTable();
