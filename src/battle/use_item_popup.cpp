// Use-item popup (stand-in window: the filter is real, the window draws nothing
// yet).
#include "battle/use_item_popup.h"

#include "content/game_types.h"
#include "content/item_accessors.h"
#include "party/party.h"

UseItemPopup gUseItemPopup;

// An empty slot is never usable. The category is checked first, then the race and the class must
// both allow the item.
bool ItemUsableInBattle(const Character &member, const ItemSlot &slot) {
  if (slot.item == nullptr)
    return false;
  // Categories not listed here fall to the default and are refused, so a new usable category must
  // be added to this list.
  switch (slot.item->category) {
  case ITEM_WEAPON:
  case ITEM_POTION:
  case ITEM_SCROLL:
  case ITEM_INSTRUMENT:
  case ITEM_MISSILE:
    break;
  default:
    return false;
  }
  return IsItemAllowedForRace(member.race, slot) &&
         IsItemAllowedForClass(member.characterClass, slot);
}

void RunUseItemPopup(bool) {}
void RunBattleUseItemPopup() { RunUseItemPopup(true); }
void RunExplorationUseItemPopup() { RunUseItemPopup(false); }
