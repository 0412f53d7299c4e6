// The item held on the pointer and the sheets' item moves.
#pragma once

#include <cstdint>

#include "content/item_defs.h"
#include "party/party.h"

// The item carried with the pointer on the character sheets; it survives closing a sheet.
extern ItemSlot gHeldItem;

inline constexpr int kMaxStack = 99;

// A weapon whose weapon data says two hands.
bool IsTwoHandedWeapon(const ItemDef* def);
bool IsTwoHandedWeapon(const ItemSlot& slot);
// The armour kind 1..5 of an armour piece; 0 for anything else.
int GetArmorKind(const ItemDef* item);
// Whether the item may lie in the equipment slot by the slot table alone: armour by kind in 0..4, necklace,
// rings, missiles, weapon, shield, and the second shield only for a Pikeman.
bool ItemFitsEquipSlot(const ItemDef* item, int slot, int profession);

// Adds the held stack onto a slot with the same stackable item holding at most 98: the slot takes the sum up
// to 99 and the rest stays held. False, with nothing changed, when the two do not stack.
bool StackHeldOnto(ItemSlot& slot, ItemSlot& held);
void ExchangeItemSlots(ItemSlot& a, ItemSlot& b);

// One press of the pointer over a slot of the creation sheet; equipSlot is the EquipSlot of an equipment slot
// or -1 for a backpack cell. Picks the slot's item up or puts the held one down (into an empty slot, onto a
// stack, else in exchange), with the bonuses of slots 5..7. Does nothing while a latch is set or when the held
// item does not fit the equipment slot. True when it did something; it then sets its latch.
bool PressCreationItemSlot(Character* character, int equipSlot, ItemSlot& slot, ItemSlot& held, uint8_t& pickLatch,
                           uint8_t& dropLatch);

// The slot the equip hold puts an item into for this character, by category and the hands rule; -1 refused.
int ChooseEquipTarget(const Character* character, const ItemDef* item);
// The equip hold's move: the backpack cell's item into its target slot, the slot's old content into the cell,
// with the bonuses of the necklace and rings. False when the cell is empty or the item is refused.
bool EquipFromBackpack(Character* character, ItemSlot& cell);
// The unequip hold's move: the slot's item into the first empty backpack cell; false when the slot is empty or
// the backpack full.
bool UnequipToBackpack(Character* character, int slot, ItemSlot (&backpack)[kBackpackSize]);
