// The "Select item to use" window: the party backpack as a 5 x 8 grid over the
// view, opened by the battle screen for a member's item order and by
// exploration's Use Item. The host owns the open flag and the choice.
#pragma once

#include <cstdint>

#include "raylib.h"

struct Character;
struct ItemSlot;
struct SpriteImage;
struct UiButton;

// The title's colour and the counts' on their tags.
inline constexpr Color kUseItemTitleColour{255, 244, 182, 255};
inline constexpr Color kUseItemCountColour{0, 0, 0, 255};

struct UseItemPopupOrigin {
  int32_t x, y;
};
// The top-left corner of a window of that size centred on the view.
UseItemPopupOrigin PlaceUseItemPopup(int32_t width, int32_t height);

struct UseItemPopup {
  int32_t originX = 0; // top-left corner, recomputed on every call; the hosts
                       // hit-test with the last value
  int32_t originY = 0;
  // The in-game screen assets' pictures and close button, taken on every call;
  // null while missing.
  const SpriteImage *background = nullptr;
  UiButton *closeButton = nullptr;
  const SpriteImage *quantityTag = nullptr;
};
extern UseItemPopup gUseItemPopup;

// The keyboard and pad selection the host moves: 0..39 (row x 8 + column),
// negative for none.
extern int32_t gBackpackGridSelection;

// Weapons, potions, scrolls, instruments and missiles the member's race and
// class may use.
bool ItemUsableInBattle(const Character &member, const ItemSlot &slot);

// Draws the window; with the filter on, items the popup's member cannot use in
// battle are dimmed.
void RunUseItemPopup(bool filter);
// With the filter on, for the battle screen's item-popup member.
void RunBattleUseItemPopup();
// With the filter off, on exploration's chosen backpack slot.
void RunExplorationUseItemPopup();
