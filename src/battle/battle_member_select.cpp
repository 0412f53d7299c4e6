// Hover callbacks of the battle member-row buttons (nothing to choose until the battle screen exists).
#include "battle/battle_member_select.h"

void SelectBattleMember0() {}
void SelectBattleMember1() {}
void SelectBattleMember2() {}
void SelectBattleMember3() {}
void SelectBattleMember4() {}
void SelectBattleMember5() {}
