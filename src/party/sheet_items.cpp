// The item held on the pointer and the sheets' item moves.
#include "party/sheet_items.h"

#include "content/game_types.h"
#include "party/armor_rules.h"

ItemSlot gHeldItem;

namespace {

bool HasJewelryBonuses(int slot) { return slot == EQUIP_NECKLACE || slot == EQUIP_RING_1 || slot == EQUIP_RING_2; }

bool IsEquipSlot(int slot) { return slot >= 0 && slot < kEquipSlotCount; }

}  // namespace

bool IsTwoHandedWeapon(const ItemDef* def) {
    return def && def->category == ITEM_WEAPON && def->categoryData && def->dataSize > 0 && def->categoryData[0] == 2;
}

bool IsTwoHandedWeapon(const ItemSlot& slot) { return IsTwoHandedWeapon(slot.item); }

int GetArmorKind(const ItemDef* item) {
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
    if (slot.count > kMaxStack - 1) return false;
    // A held count read from a file may be up to 255; the sum is taken before the cap.
    const int64_t sum = int64_t{slot.count} + int64_t{held.count};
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
    if (!character || pickLatch || dropLatch) return false;
    const bool equipment = IsEquipSlot(equipSlot);
    if (!held.item) {
        if (!slot.item) return false;
        pickLatch = 1;
        if (equipment && HasJewelryBonuses(equipSlot)) RemoveEquipmentBonuses(character, equipSlot);
        held = slot;
        slot = ItemSlot{};
        return true;
    }
    if (equipment && !ItemFitsEquipSlot(held.item, equipSlot, character->characterClass)) return false;
    dropLatch = 1;
    const bool bonuses = equipment && HasJewelryBonuses(equipSlot);
    if (!slot.item) {
        slot = held;
        held = ItemSlot{};
        if (bonuses) ApplyEquipmentBonuses(character, equipSlot);
        return true;
    }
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
            return worn[EQUIP_SHIELD].item && IsTwoHandedWeapon(item) ? -1 : EQUIP_WEAPON;
        case ITEM_NECKLACE: return EQUIP_NECKLACE;
        case ITEM_ARMOR: {
            const int kind = GetArmorKind(item);
            return kind > 0 ? kind - 1 : -1;
        }
        case ITEM_SHIELD:
            if (character->characterClass == CLASS_PIKEMAN) return EQUIP_SECOND_SHIELD;
            return IsTwoHandedWeapon(worn[EQUIP_WEAPON]) ? -1 : EQUIP_SHIELD;
        case ITEM_MISSILE: return EQUIP_MISSILES;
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
    ExchangeItemSlots(character->equipment[target], cell);
    if (bonuses) ApplyEquipmentBonuses(character, target);
    return true;
}

bool UnequipToBackpack(Character* character, int slot, ItemSlot (&backpack)[kBackpackSize]) {
    if (!character || !IsEquipSlot(slot) || !character->equipment[slot].item) return false;
    for (ItemSlot& cell : backpack) {
        if (cell.item) continue;
        if (HasJewelryBonuses(slot)) RemoveEquipmentBonuses(character, slot);
        cell = character->equipment[slot];
        character->equipment[slot] = ItemSlot{};
        return true;
    }
    return false;
}
