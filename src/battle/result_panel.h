// The action result panel below the view, until its own steps exist: the parchment, the group list in the
// orders phase, one shown action per frame in a round and the way out after a victory.
#pragma once

void RunActionResultPanel();
// What the panel does when it has shown the last action: damage, deaths and the end of the action.
void ApplyShownBattleAction();
