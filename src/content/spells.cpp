// Spell definitions.
#include "content/spells.h"

void BuildSpellTable() {}
void FreeSpellTable() {}
