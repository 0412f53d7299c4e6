// The spell window: the current member's spellbook with the power level, opened
// for a cast order in battle and by exploration's cast flow.
#pragma once

// outsideBattle: false from the battle screen, true from exploration.
void RunCastSpellPopup(bool outsideBattle);
