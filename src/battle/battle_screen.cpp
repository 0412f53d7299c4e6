// The battle screen (placeholder until it exists).
#include "battle/battle_screen.h"

#include "core/stub_screen.h"

void RunBattleScreen() { RunPlaceholderScreen("Battle"); }
