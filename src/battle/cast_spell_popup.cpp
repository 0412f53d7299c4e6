// Spell window (stand-in: draws nothing yet).
#include "battle/cast_spell_popup.h"

void RunCastSpellPopup(bool) {}
