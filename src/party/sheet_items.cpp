// The item held on the pointer and the sheets' item moves.
#include "party/sheet_items.h"

#include "audio/sound.h"
#include "content/game_types.h"
#include "content/item_accessors.h"
#include "core/game_logs.h"
#include "core/settings.h"
#include "party/armor_rules.h"
#include "party/give_items.h"
#include "world/floor_items.h"
#include "world/world_state.h"

// Moves items between worn equipment, the backpack, the crafting pot, the held slot and the floor
// by copying or swapping whole ItemSlot values, where a null item means empty. Fit checks come
// first, then stacking or exchange. Around a move into or out of the necklace and ring slots,
// bonuses are removed before the slot changes and applied after it. The creation sheet uses the
// plain slot table, while the in-game sheet adds identification, profession, race and hands rules
// and then reuses the same movers. The functions at the end advance hold timers and the drop
// target's slide one frame per call.
ItemSlot gHeldItem;
ItemSlot gSheetLastMovedItem;

namespace {

bool HasJewelryBonuses(int slot) { return slot == EQUIP_NECKLACE || slot == EQUIP_RING_1 || slot == EQUIP_RING_2; }

bool IsEquipSlot(int slot) { return slot >= 0 && slot < kEquipSlotCount; }

}  // namespace

bool IsTwoHandedWeapon(const ItemDef* def) {
    // The first byte of a weapon's category data is its hand count, so the data pointer and size
    // are tested before it is read. A weapon without data counts as not two-handed.
    return def && def->category == ITEM_WEAPON && def->categoryData && def->dataSize > 0 && def->categoryData[0] == 2;
}

bool IsTwoHandedWeapon(const ItemSlot& slot) { return IsTwoHandedWeapon(slot.item); }

bool IsEquippableCategory(const ItemDef* item) {
    // A null item is mapped to ITEM_NONE so that it falls to the default and is refused.
    switch (item ? item->category : static_cast<uint8_t>(ITEM_NONE)) {
        case ITEM_WEAPON:
        case ITEM_SHIELD:
        case ITEM_ARMOR:
        case ITEM_NECKLACE:
        case ITEM_RING:
        case ITEM_MISSILE: return true;
        default: return false;
    }
}

int GetArmorKind(const ItemDef* item) {
    // The kind is the second data byte, hence the need for at least two bytes.
    if (!item || item->category != ITEM_ARMOR || !item->categoryData || item->dataSize < 2) return 0;
    const int kind = item->categoryData[1];
    return kind >= 1 && kind <= 5 ? kind : 0;
}

bool ItemFitsEquipSlot(const ItemDef* item, int slot, int profession) {
    if (!item) return false;
    switch (slot) {
        case EQUIP_HELM:
        case EQUIP_UPPER_ARMOR:
        case EQUIP_LOWER_ARMOR:
        case EQUIP_SHOES:
        // Armour kinds run one ahead of the slot numbers: kind 1 fits slot 0 and kind 5 fits slot
        // 4. Kind 0, meaning no armour, can therefore match none of these slots. ChooseEquipTarget
        // relies on the same offset.
        case EQUIP_GLOVES: return GetArmorKind(item) == slot + 1;
        case EQUIP_NECKLACE: return item->category == ITEM_NECKLACE;
        case EQUIP_RING_1:
        case EQUIP_RING_2: return item->category == ITEM_RING;
        case EQUIP_MISSILES: return item->category == ITEM_MISSILE;
        case EQUIP_WEAPON: return item->category == ITEM_WEAPON;
        case EQUIP_SHIELD: return item->category == ITEM_SHIELD;
        case EQUIP_SECOND_SHIELD: return item->category == ITEM_SHIELD && profession == CLASS_PIKEMAN;
        default: return false;
    }
}

bool StackHeldOnto(ItemSlot& slot, ItemSlot& held) {
    if (!slot.item || !held.item || slot.item->id != held.item->id || !held.item->stackable) return false;
    // A slot already at 99 declines, so the press functions go on to exchange the two stacks
    // instead.
    if (slot.count > kMaxStack - 1) return false;
    // A held count read from a file may be up to 255; the sum is taken before the cap.
    const int64_t sum = int64_t{slot.count} + int64_t{held.count};
    // With 60 in the slot and 50 held the sum is 110: the slot becomes 99 and 11 stay held. With
    // 60 and 30 the slot becomes 90 and the held slot is emptied.
    if (sum <= kMaxStack) {
        slot.count = static_cast<int32_t>(sum);
        held = ItemSlot{};
    } else {
        slot.count = kMaxStack;
        held.count = static_cast<int32_t>(sum - kMaxStack);
    }
    return true;
}

void ExchangeItemSlots(ItemSlot& a, ItemSlot& b) {
    const ItemSlot between = a;
    a = b;
    b = between;
}

bool PressCreationItemSlot(Character* character, int equipSlot, ItemSlot& slot, ItemSlot& held, uint8_t& pickLatch,
                           uint8_t& dropLatch) {
    // Either latch blocks the press, so one press cannot pick an item up and put it straight back
    // down. This function only sets the latches; clearing them is left to the caller.
    if (!character || pickLatch || dropLatch) return false;
    const bool equipment = IsEquipSlot(equipSlot);
    if (!held.item) {
        if (!slot.item) return false;
        pickLatch = 1;
        // RemoveEquipmentBonuses is given only the character and the slot number, so it has to run
        // while the item still lies in the slot. For an equipment slot, `slot` must therefore be
        // that character's own equipment entry.
        if (equipment && HasJewelryBonuses(equipSlot)) RemoveEquipmentBonuses(character, equipSlot);
        held = slot;
        slot = ItemSlot{};
        return true;
    }
    // Checked before the drop latch is set, so a refused item leaves both the slots and the
    // latches untouched.
    if (equipment && !ItemFitsEquipSlot(held.item, equipSlot, character->characterClass)) return false;
    dropLatch = 1;
    const bool bonuses = equipment && HasJewelryBonuses(equipSlot);
    if (!slot.item) {
        slot = held;
        held = ItemSlot{};
        if (bonuses) ApplyEquipmentBonuses(character, equipSlot);
        return true;
    }
    // Stacking leaves the same item in the slot, so it returns before the bonuses are touched.
    if (StackHeldOnto(slot, held)) return true;
    if (bonuses) RemoveEquipmentBonuses(character, equipSlot);
    ExchangeItemSlots(slot, held);
    if (bonuses) ApplyEquipmentBonuses(character, equipSlot);
    return true;
}

int ChooseEquipTarget(const Character* character, const ItemDef* item) {
    if (!character || !item) return -1;
    const ItemSlot* worn = character->equipment;
    switch (item->category) {
        case ITEM_WEAPON:
            // A two-handed weapon is refused while a shield is worn; the shield is not moved away
            // here, unlike in PressSheetEquipSlot.
            return worn[EQUIP_SHIELD].item && IsTwoHandedWeapon(item) ? -1 : EQUIP_WEAPON;
        case ITEM_NECKLACE: return EQUIP_NECKLACE;
        case ITEM_ARMOR: {
            const int kind = GetArmorKind(item);
            return kind > 0 ? kind - 1 : -1;
        }
        case ITEM_SHIELD:
            // A Pikeman's shield goes to the second shield slot before the hands rule is looked
            // at, so a two-handed weapon does not block it.
            if (character->characterClass == CLASS_PIKEMAN) return EQUIP_SECOND_SHIELD;
            return IsTwoHandedWeapon(worn[EQUIP_WEAPON]) ? -1 : EQUIP_SHIELD;
        case ITEM_MISSILE: return EQUIP_MISSILES;
        // The first ring slot is used while it is empty. Otherwise the second is chosen even if
        // occupied, and its ring is then exchanged.
        case ITEM_RING: return worn[EQUIP_RING_1].item ? EQUIP_RING_2 : EQUIP_RING_1;
        default: return -1;
    }
}

bool EquipFromBackpack(Character* character, ItemSlot& cell) {
    if (!character || !cell.item) return false;
    const int target = ChooseEquipTarget(character, cell.item);
    if (!IsEquipSlot(target)) return false;
    const bool bonuses = HasJewelryBonuses(target);
    if (bonuses) RemoveEquipmentBonuses(character, target);
    // An exchange needs no spare backpack cell, because the old item takes the cell the new one
    // came from. An empty equipment slot simply leaves the cell empty.
    ExchangeItemSlots(character->equipment[target], cell);
    if (bonuses) ApplyEquipmentBonuses(character, target);
    return true;
}

bool UnequipToBackpack(Character* character, int slot, ItemSlot (&backpack)[kBackpackSize]) {
    if (!character || !IsEquipSlot(slot) || !character->equipment[slot].item) return false;
    for (ItemSlot& cell : backpack) {
        if (cell.item) continue;
        // Bonuses come off only once an empty cell is found, so a full backpack leaves the item
        // worn with its bonuses intact.
        if (HasJewelryBonuses(slot)) RemoveEquipmentBonuses(character, slot);
        cell = character->equipment[slot];
        character->equipment[slot] = ItemSlot{};
        return true;
    }
    return false;
}

// --- The in-game sheet ---------------------------------------------------------------------------------------

FloorPlace GetPartyFloorPlace() {
    // The loaded map's own id takes precedence; the world's stored map id serves when no map is
    // loaded.
    return FloorPlace{gWorld.currentMap ? gWorld.currentMap->id : gWorld.mapId, gWorld.x, gWorld.y};
}

bool SheetSlotAcceptsItem(const Character* member, int slot, const ItemSlot& item) {
    if (!member || !item.item || !IsEquipSlot(slot)) return false;
    if (!ItemFitsEquipSlot(item.item, slot, member->characterClass) || !item.identified) return false;
    // Missiles skip the profession and race flags but must still be identified.
    if (slot != EQUIP_MISSILES && (!IsItemAllowedForClass(member->characterClass, item) ||
                                   !IsItemAllowedForRace(member->race, item))) {
        return false;
    }
    if (slot == EQUIP_SHIELD) {
        const ItemDef* weapon = member->equipment[EQUIP_WEAPON].item;
        // The hand count must be exactly 1, which is stricter than not being two-handed: a weapon
        // with missing data or another value also keeps the shield out.
        const bool oneHanded = weapon && weapon->category == ITEM_WEAPON && weapon->categoryData &&
                               weapon->dataSize > 0 && weapon->categoryData[0] == 1;
        if (weapon && !oneHanded) return false;
    }
    return true;
}

int FindEmptyBackpackSlot(const ItemSlot (&backpack)[kBackpackSize]) {
    for (int i = 0; i < kBackpackSize; ++i) {
        if (!backpack[i].item) return i;
    }
    return -1;
}

bool DropSheetItem(ItemSlot& slot, const FloorPlace& place) {
    if (!slot.item) return false;
    // The floor first: with every floor slot taken the item stays where it is and nothing is said.
    if (!DropItemOnFloor(slot, place.map, place.x, place.y)) return false;
    // The log line reads the name and count from the slot, so it must come before the slot is
    // cleared.
    AddAdventureLogLine(kDropLogKind, "Dropped %s.", GetItemDisplayName(slot.item, slot.identified != 0, slot.count));
    if (gSettings.effectsOn) PlaySoundSlot(FindSoundSlot(kDropSound), true);
    slot = ItemSlot{};
    return true;
}

bool DropWornItem(Character* member, int slot, const FloorPlace& place) {
    if (!member || !IsEquipSlot(slot) || !member->equipment[slot].item) return false;
    // Looks for floor room before the bonuses are removed, since DropSheetItem can still refuse
    // once they are gone.
    if (FindFreeFloorItemIndex() < 0) return false;
    if (HasJewelryBonuses(slot)) RemoveEquipmentBonuses(member, slot);
    return DropSheetItem(member->equipment[slot], place);
}

bool PressSheetEquipSlot(Character* member, int slot, ItemSlot (&backpack)[kBackpackSize], ItemSlot& held,
                         uint8_t& pickLatch, uint8_t& dropLatch, bool dropKey, const FloorPlace& place) {
    if (!member || !IsEquipSlot(slot) || pickLatch || dropLatch) return false;
    ItemSlot& target = member->equipment[slot];
    const bool bonuses = HasJewelryBonuses(slot);
    if (!held.item) {
        if (!target.item) return false;
        // This path returns without setting a latch.
        if (dropKey) return DropWornItem(member, slot, place);
        pickLatch = 1;
        if (bonuses) RemoveEquipmentBonuses(member, slot);
        held = target;
        target = ItemSlot{};
        return true;
    }
    if (!SheetSlotAcceptsItem(member, slot, held)) return false;
    // The shield slot has no jewellery bonuses, so the shield can be moved without touching them.
    if (slot == EQUIP_WEAPON && IsTwoHandedWeapon(held) && member->equipment[EQUIP_SHIELD].item) {
        const int first = FindEmptyBackpackSlot(backpack);
        int empty = 0;
        for (const ItemSlot& cell : backpack) empty += cell.item ? 0 : 1;
        // `first` is -1 when the backpack is full, so this test must precede its use as an index.
        // One empty slot is also refused, before anything has moved.
        if (empty < 2) return false;
        backpack[first] = member->equipment[EQUIP_SHIELD];
        member->equipment[EQUIP_SHIELD] = ItemSlot{};
    }
    dropLatch = 1;
    if (StackHeldOnto(target, held)) return true;
    if (bonuses) RemoveEquipmentBonuses(member, slot);
    ExchangeItemSlots(target, held);
    if (bonuses) ApplyEquipmentBonuses(member, slot);
    return true;
}

bool PressSheetPartySlot(Character* member, ItemSlot& slot, ItemSlot& held, uint8_t& pickLatch, uint8_t& dropLatch,
                         bool dropKey, const FloorPlace& place) {
    if (!member || pickLatch || dropLatch) return false;
    if (!held.item && slot.item && dropKey) return DropSheetItem(slot, place);
    // Passing -1 marks the slot as no equipment slot, which skips the fit check and the bonuses,
    // so the shared press code accepts any item.
    return PressCreationItemSlot(member, -1, slot, held, pickLatch, dropLatch);
}

int ChooseSheetEquipTarget(const Character* member, const ItemSlot& item) {
    if (!member || !item.item || !item.identified) return -1;
    if (!IsItemAllowedForClass(member->characterClass, item) || !IsItemAllowedForRace(member->race, item)) return -1;
    return ChooseEquipTarget(member, item.item);
}

bool EquipSheetItemFromBackpack(Character* member, ItemSlot& cell) {
    // Applies the in-game rules first; EquipFromBackpack then works out the same target again and
    // does the exchange.
    if (ChooseSheetEquipTarget(member, cell) < 0) return false;
    return EquipFromBackpack(member, cell);
}

bool MoveItemIntoPot(ItemSlot& cell, ItemSlot (&pot)[kCraftingPotSize]) {
    if (!cell.item) return false;
    for (ItemSlot& place : pot) {
        if (place.item) continue;
        place = cell;
        cell = ItemSlot{};
        return true;
    }
    return false;
}

int EmptyCraftingPot(Party* party) {
    if (!party) return 0;
    int moved = 0;
    for (ItemSlot& item : party->craftingPot) {
        if (!item.item) continue;
        const int cell = FindEmptyBackpackSlot(party->backpack);
        // Items already moved stay in the backpack, and the rest remain in the pot. With three pot
        // items and two free cells the result is 2.
        if (cell < 0) break;
        party->backpack[cell] = item;
        item = ItemSlot{};
        ++moved;
    }
    return moved;
}

bool IsCraftingPotEmpty(const Party* party) {
    if (!party) return true;
    for (const ItemSlot& item : party->craftingPot) {
        if (item.item) return false;
    }
    return true;
}

bool StepCraftHold(int32_t& frames, uint8_t& done, bool pressed) {
    if (!pressed) {
        frames = 0;
        done = 0;
        return false;
    }
    // After completion `done` holds the timer still until release, so holding on does not craft
    // again.
    if (done) return false;
    if (++frames < kCraftHoldFrames) return false;
    done = 1;
    return true;
}

bool StepDropHold(int32_t& frames, bool down) {
    if (!down) {
        frames = 0;
        return false;
    }
    if (++frames < kDropHoldFrames) return false;
    // No done flag here: if the button stays down, the count starts over and the next true comes
    // 80 frames later.
    frames = 0;
    return true;
}

float StepDropTargetSlide(float slide, bool itemHeld) {
    const float goal = itemHeld ? 1.0f : 0.0f;
    // Each step covers a share of the remaining distance: from 0 toward 1 it gives 0.22, then
    // about 0.39. Steps keep shrinking near the goal, so the two limits below snap the slide to
    // its end value.
    slide += (goal - slide) * 0.22f;
    if (slide < 0.001f) return 0.0f;
    if (slide > 0.999f) return 1.0f;
    return slide;
}

// The edge moves from 640 at slide 0 to 596 at slide 1; at 0.22 it is 630.32, cut to 630.
int GetDropTargetX(float slide) { return static_cast<int>(640.0f - 44.0f * slide); }

bool IsOnDropTarget(float slide, int x, int y) {
    const int left = GetDropTargetX(slide);
    // The hit box follows the slide, and both edges count as inside.
    return x >= left && x <= left + kDropTargetWidth && y >= kDropTargetY && y <= kDropTargetY + kDropTargetHeight;
}
