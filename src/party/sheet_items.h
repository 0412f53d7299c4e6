// The item held on the pointer and the sheets' item moves.
#pragma once

#include <cstdint>

#include "content/item_defs.h"
#include "party/party.h"

// The item carried with the pointer on the character sheets; it survives closing a sheet.
extern ItemSlot gHeldItem;
// The item an equipment switch last took out of the equipment (the battle's Switch Equipment writes it).
extern ItemSlot gSheetLastMovedItem;

inline constexpr int kMaxStack = 99;

// A weapon whose weapon data says two hands.
bool IsTwoHandedWeapon(const ItemDef* def);
bool IsTwoHandedWeapon(const ItemSlot& slot);
// The armour kind 1..5 of an armour piece; 0 for anything else.
int GetArmorKind(const ItemDef* item);
// Weapon, shield, armour, necklace, ring or missile: what the equip hold may put on.
bool IsEquippableCategory(const ItemDef* item);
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

// --- The in-game sheet ---------------------------------------------------------------------------------------

inline constexpr int kCraftHoldFrames = 60;
inline constexpr int kDropHoldFrames = 80;
inline constexpr int kDropLogKind = 5;
inline constexpr int kDropSound = 22;
inline constexpr int kDropTargetY = 147;
inline constexpr int kDropTargetWidth = 42;   // hit box x .. x + 42
inline constexpr int kDropTargetHeight = 41;  // hit box y 147 .. 188

// Where a dropped item lands: a map and a cell.
struct FloorPlace {
    int32_t map, x, y;
};
// The party's map and cell.
FloorPlace GetPartyFloorPlace();

// Whether equipment slot 0..11 takes the item on the in-game sheet: the slot table by category and ArmorSlot,
// identified, the member's profession and race flags (a flag of 0 forbids; missiles for anyone); the shield
// slot only while the weapon slot is empty or holds a one-handed weapon; the second shield only for a Pikeman.
bool SheetSlotAcceptsItem(const Character* member, int slot, const ItemSlot& item);
// The first empty slot of the backpack (0..39); -1 when it is full.
int FindEmptyBackpackSlot(const ItemSlot (&backpack)[kBackpackSize]);

// Drops the slot's item on the floor: the floor first (a full floor list refuses with nothing changed), then
// "Dropped %s." in the Adventure Log, sound 22 with the effects on, and the slot emptied.
bool DropSheetItem(ItemSlot& slot, const FloorPlace& place);
// Drops a worn item; the necklace and rings lose their bonuses first, and keep them when the floor is full.
bool DropWornItem(Character* member, int slot, const FloorPlace& place);

// One press of the pointer over equipment slot 0..11 of the in-game sheet. Nothing held: with `dropKey` the
// item is dropped, else picked up. Held and accepted: a two-hander beside a shield first moves the shield to
// the backpack (refused without two empty backpack slots); then stack, put or exchange, with the bonuses of
// slots 5..7. Nothing while a latch is set; a refusal changes nothing. True when it did something.
bool PressSheetEquipSlot(Character* member, int slot, ItemSlot (&backpack)[kBackpackSize], ItemSlot& held,
                         uint8_t& pickLatch, uint8_t& dropLatch, bool dropKey, const FloorPlace& place);
// The same over one of the party's 44 backpack and pot slots, which take any item.
bool PressSheetPartySlot(Character* member, ItemSlot& slot, ItemSlot& held, uint8_t& pickLatch, uint8_t& dropLatch,
                         bool dropKey, const FloorPlace& place);

// The slot the in-game equip hold puts the item into: identified, allowed for the profession and the race,
// then the creation sheet's category and hands rules; -1 refused.
int ChooseSheetEquipTarget(const Character* member, const ItemSlot& item);
// The in-game equip hold's move from a backpack slot; false when the slot is empty or the item refused.
bool EquipSheetItemFromBackpack(Character* member, ItemSlot& cell);

// The item of a backpack slot into the first empty pot slot; false when the slot is empty or the pot full.
bool MoveItemIntoPot(ItemSlot& cell, ItemSlot (&pot)[kCraftingPotSize]);
// Each pot slot in order into the first empty backpack slot; an item stays when the backpack is full.
// Returns how many moved.
int EmptyCraftingPot(Party* party);
bool IsCraftingPotEmpty(const Party* party);

// One frame of the Craft hold: while pressed and not done it counts, and on its 60th frame it is done (true,
// once); released, both return to 0.
bool StepCraftHold(int32_t& frames, uint8_t& done, bool pressed);
// One frame of a drop hold: counts while down, true on the 80th frame (the hold restarts at 0); 0 when up.
bool StepDropHold(int32_t& frames, bool down);
// One frame of the drop target's slide 0..1: 0.22 of the way toward 1 while an item is held, else toward 0;
// below 0.001 it is 0, above 0.999 it is 1.
float StepDropTargetSlide(float slide, bool itemHeld);
// Left edge of the drop target: 640 - 44 s.
int GetDropTargetX(float slide);
// Whether a screen point lies on the drop target's hit box, x .. x + 42, y 147 .. 188.
bool IsOnDropTarget(float slide, int x, int y);
