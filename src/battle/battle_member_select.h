// Hover callbacks of the order buttons: each makes its column's member the one whose orders show, unless
// an item, spell or protection choice is open.
#pragma once

void SelectBattleMember0();
void SelectBattleMember1();
void SelectBattleMember2();
void SelectBattleMember3();
void SelectBattleMember4();
void SelectBattleMember5();
