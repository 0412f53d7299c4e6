// Hover callbacks of the battle member-row buttons: the member of that slot becomes the chosen one.
#pragma once

void SelectBattleMember0();
void SelectBattleMember1();
void SelectBattleMember2();
void SelectBattleMember3();
void SelectBattleMember4();
void SelectBattleMember5();
