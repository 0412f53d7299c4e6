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

// The party effect, the timed bonus and malus, then the 0..100 bounds.
int FinishDefence(int sum, int bonus, int malus) {
    return std::clamp(WithPartyShield(sum) + bonus - malus, 0, kMaxDefence);
}

// Sum of a value over the worn items.
template <typename Read>
int SumWorn(const Character* character, Read read) {
    int sum = 0;
    for (int slot = 0; slot < kEquipSlotCount; ++slot) {
        if (const ItemDef* def = WornItem(character, slot)) sum += read(slot, def);
    }
    return sum;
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
    const int sum = SumWorn(character, [character](int slot, const ItemDef* def) {
        if (slot == EQUIP_SHIELD) return GetItemArmorValueWithSkill(def, character->fightingSkills[SKILL_SHIELD]);
        return GetItemArmorValue(def);
    });
    return FinishDefence(sum, character->timedArmorBonus, character->timedArmorMalus);
}

int GetResistance(const Character* character, int element) {
    if (element < 0 || element >= kElementCount) return 0;
    const int sum = character->elementResistances[element] + SumWorn(character, [element](int, const ItemDef* def) {
                        return GetItemElementResistance(def, element);
                    });
    return FinishDefence(sum, character->timedResistanceBonus[element], character->timedResistanceMalus[element]);
}

int GetAfflictionResistance(const Character* character, int index) {
    if (index < 0 || index >= kSpecialResistanceCount) return 0;
    int sum = character->specialResistances[index] +
              SumWorn(character, [index](int, const ItemDef* def) { return GetItemAfflictionResistance(def, index); });
    // Way Of Mind steadies against sleep, fear and insanity.
    if (index == 0 || index == 2 || index == 4) sum += character->ancientSkills[SKILL_WAY_OF_MIND] / 2;
    return FinishDefence(sum, character->timedSpecialBonus[index], character->timedSpecialMalus[index]);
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
