// The "Select item to use" window: the party backpack as a 5 x 8 grid over the
// view, opened by the battle screen for a member's item order and by
// exploration's Use Item. The host owns the open flag and the choice.
#pragma once

#include <cstdint>

struct Character;
struct ItemSlot;

struct UseItemPopup {
  int32_t originX = 0; // top-left corner, recomputed on every call; the hosts
                       // hit-test with the last value
  int32_t originY = 0;
};
extern UseItemPopup gUseItemPopup;

// Weapons, potions, scrolls, instruments and missiles the member's race and
// class may use.
bool ItemUsableInBattle(const Character &member, const ItemSlot &slot);

// Draws the window; with the filter on, items the popup's member cannot use in
// battle are dimmed.
void RunUseItemPopup(bool filter);
void RunBattleUseItemPopup();
void RunExplorationUseItemPopup();
