// Derived defensive values and jewellery bonuses.
#include "party/armor_rules.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/item_accessors.h"

namespace {

constexpr float kPartyShieldFactor = 1.25f;
constexpr int kMaxDefence = 100;
constexpr int kBonusTriples = 4;

// A slot counts only with an item whose id is not 0.
const ItemDef* WornItem(const Character* character, int slot) {
    const ItemDef* def = character->equipment[slot].item;
    return (def && def->id != 0) ? def : nullptr;
}

// The first party effect of the main party applies to everyone, scratch characters included.
int WithPartyShield(int value) {
    if (gParty.effects[0] == 0) return value;
    return static_cast<int>(std::roundf(static_cast<float>(value) * kPartyShieldFactor));
}

bool IsJewelry(const ItemDef* def) { return def->category == ITEM_NECKLACE || def->category == ITEM_RING; }

int AttributeOfBonus(int kind) { return (kind >= BONUS_STR && kind <= BONUS_CHA) ? kind - BONUS_STR : -1; }

// Applies each bonus triple of the worn jewellery with sign +1 or -1.
void ChangeBonuses(Character* character, int slot, int sign) {
    if (slot < 0 || slot >= kEquipSlotCount) return;
    const ItemDef* def = WornItem(character, slot);
    if (!def || !IsJewelry(def) || !def->categoryData || def->dataSize < sizeof(JewelryData)) return;
    JewelryData data;
    std::memcpy(&data, def->categoryData, sizeof data);
    for (int i = 0; i < kBonusTriples; ++i) {
        const int kind = data.bonuses[i][0];
        const int amount = data.bonuses[i][2];
        if (kind == 0 || amount == 0) continue;
        if (kind == BONUS_HP || kind == BONUS_ST || kind == BONUS_MP) {
            int32_t* current = kind == BONUS_HP ? &character->hitPoints
                               : kind == BONUS_ST ? &character->stamina
                                                  : &character->mana;
            int32_t* maximum = kind == BONUS_HP ? &character->hitPointsMax
                               : kind == BONUS_ST ? &character->staminaMax
                                                  : &character->manaMax;
            if (sign > 0) {
                *maximum = static_cast<int32_t>(std::min<int64_t>(int64_t{*maximum} + amount, INT32_MAX));
            } else {
                const int32_t floor = kind == BONUS_MP ? 0 : 1;
                *maximum = static_cast<int32_t>(std::max<int64_t>(int64_t{*maximum} - amount, floor));
                if (*current > *maximum) *current = *maximum;
            }
            continue;
        }
        const int attribute = AttributeOfBonus(kind);
        if (attribute < 0) continue;  // over-time and resistance kinds act elsewhere
        uint8_t& value = character->attributes[attribute];
        value = static_cast<uint8_t>(sign > 0 ? std::min(value + amount, 255) : std::max(value - amount, 1));
    }
}

}  // namespace

int GetArmorClass(const Character* character) {
    int sum = 0;
    for (int slot = 0; slot < kEquipSlotCount; ++slot) {
        const ItemDef* def = WornItem(character, slot);
        if (!def) continue;
        if (slot == EQUIP_SHIELD) {
            sum += GetItemArmorValueWithSkill(def, character->fightingSkills[SKILL_SHIELD]);
        } else {
            sum += GetItemArmorValue(def);
        }
    }
    sum = WithPartyShield(sum) + character->timedArmorBonus - character->timedArmorMalus;
    return std::clamp(sum, 0, kMaxDefence);
}

int GetResistance(const Character* character, int element) {
    if (element < 0 || element >= kElementCount) return 0;
    int sum = character->elementResistances[element];
    for (int slot = 0; slot < kEquipSlotCount; ++slot) {
        if (const ItemDef* def = WornItem(character, slot)) sum += GetItemElementResistance(def, element);
    }
    sum = WithPartyShield(sum) + character->timedResistanceBonus[element] - character->timedResistanceMalus[element];
    return std::clamp(sum, 0, kMaxDefence);
}

int GetAfflictionResistance(const Character* character, int index) {
    if (index < 0 || index >= kSpecialResistanceCount) return 0;
    int sum = character->specialResistances[index];
    for (int slot = 0; slot < kEquipSlotCount; ++slot) {
        if (const ItemDef* def = WornItem(character, slot)) sum += GetItemAfflictionResistance(def, index);
    }
    // Way Of Mind steadies against sleep, fear and insanity.
    if (index == 0 || index == 2 || index == 4) sum += character->ancientSkills[SKILL_WAY_OF_MIND] / 2;
    sum = WithPartyShield(sum) + character->timedSpecialBonus[index] - character->timedSpecialMalus[index];
    return std::clamp(sum, 0, kMaxDefence);
}

void ApplyEquipmentBonuses(Character* character, int slot) { ChangeBonuses(character, slot, +1); }

void RemoveEquipmentBonuses(Character* character, int slot) { ChangeBonuses(character, slot, -1); }

void AdjustManaForHigherMagic(Character* character, int oldValue) {
    const int change = character->ancientSkills[SKILL_HIGHER_MAGIC] / 5 - oldValue / 5;
    if (change > 0) {
        character->mana += change;
        character->manaMax += change;
    } else if (change < 0) {
        character->manaMax = std::max(character->manaMax + change, 0);
        if (character->mana > character->manaMax) character->mana = character->manaMax;
    }
}
