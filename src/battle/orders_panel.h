// The orders panel of the battle screen: each member's order, target group and other orders, Fight, Give up
// and the auto-battle buttons; the keyboard and pad road through them.
#pragma once

#include <cstdint>

// Once per battle frame; ends with the result panel.
void RunBattleOrdersPanel();
// Cancelling a choice and the keyboard and pad commands of the orders phase; nothing in other phases.
void ConfirmPendingOrder();
// The selected member's 13 order buttons back to normal.
void ClearOrderButtons();

// The saved order takes the given order with the member's argument, power level and protected member.
void SaveMemberOrder(int member, uint8_t order);
void RestoreMemberOrder(int member);
struct UiButton;
// The member's button that opens the targeting panel (21 x 20 beside its order).
UiButton* GetTargetingButton(int member);
// Opens the choice of an order (Use Item, Cast Spell, Fortify) for the member; other orders open nothing.
void OpenOrderChoice(int member, uint8_t order);
