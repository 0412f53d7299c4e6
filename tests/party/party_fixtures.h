// Fixtures of the party tests: item definitions built with the item model's constructors, queue reading.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "content/item_defs.h"
#include "party/party.h"

struct ItemDefDeleter {
    void operator()(ItemDef* def) const { FreeItemDef(def); }
};
using ItemDefPtr = std::unique_ptr<ItemDef, ItemDefDeleter>;

inline ItemBasics BasicsOf(int32_t id) {
    ItemBasics basics;
    basics.id = id;
    basics.name = "Test item";
    return basics;
}

inline ItemDef* NewTestWeapon(int32_t id, uint8_t charges = 0, uint8_t hands = 1) {
    WeaponData data{};
    data.hands = hands;
    data.initialCharges = charges;
    return NewWeaponDef(BasicsOf(id), data);
}

inline ItemDef* NewTestShield(int32_t id, uint8_t armorValue) {
    ArmorData data{};
    data.armorValue = armorValue;
    return NewShieldDef(BasicsOf(id), data);
}

inline ItemDef* NewTestArmor(int32_t id, uint8_t armorValue, uint8_t armorSlot) {
    ArmorData data{};
    data.armorValue = armorValue;
    data.blockChanceOrSlot = armorSlot;
    return NewArmorDef(BasicsOf(id), data);
}

struct BonusTriple {
    uint8_t kind, period, amount;
};

inline ItemDef* NewTestRing(int32_t id, std::initializer_list<BonusTriple> bonuses, uint8_t armorValue = 0) {
    JewelryData data{};
    data.armorValue = armorValue;
    int i = 0;
    for (const BonusTriple& b : bonuses) {
        data.bonuses[i][0] = b.kind;
        data.bonuses[i][1] = b.period;
        data.bonuses[i][2] = b.amount;
        if (++i == 4) break;
    }
    return NewJewelryDef(BasicsOf(id), ITEM_RING, data);
}

// The attribute picks queued so far, in queue order.
inline std::vector<uint8_t> QueuedPicks(const Character& c) {
    std::vector<uint8_t> picks;
    for (uint8_t pick : c.pendingPicks) {
        if (pick != kFreePick) picks.push_back(pick);
    }
    return picks;
}
