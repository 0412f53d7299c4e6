// Fixtures of the party tests: item definitions built with the item model's constructors, queue reading.
#pragma once

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "content/item_defs.h"
#include "party/party.h"

// Builds item definitions for the party tests and reads back a character's queued attribute picks.
// The builders fill a zeroed data block, add the shared basics from BasicsOf and pass both to the
// item model's constructors. The NewTest functions leave the permission bytes at zero, while most
// of the NewGame ones set them through AllowAll. What they return is a raw pointer that the caller
// owns; wrapping it in ItemDefPtr makes sure it is released through FreeItemDef.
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

// The members stand in the same order as the three bytes of a bonus row in JewelryData.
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
        // The data has four bonus rows, so a fifth entry in the list is ignored instead of being
        // written past the end. Rows not given stay zero.
        if (++i == 4) break;
    }
    return NewJewelryDef(BasicsOf(id), ITEM_RING, data);
}

// Items for the game's sheet, which tests the permission bytes: allowed for every race and profession unless
// a race or profession is named to forbid.
template <typename Data>
inline void AllowAll(Data& data) {
    std::memset(data.raceAllowed, 1, sizeof data.raceAllowed);
    std::memset(data.classAllowed, 1, sizeof data.classAllowed);
}

inline ItemDef* NewGameWeapon(int32_t id, uint8_t hands, bool stackable = false) {
    WeaponData data{};
    AllowAll(data);
    data.hands = hands;
    ItemBasics basics = BasicsOf(id);
    basics.stackable = stackable;
    return NewWeaponDef(basics, data);
}

// With -1 for race and profession the armour is allowed to all. Passing race 2, for example,
// clears only raceAllowed[2].
inline ItemDef* NewGameArmor(int32_t id, uint8_t slot, int race = -1, int profession = -1) {
    ArmorData data{};
    AllowAll(data);
    data.blockChanceOrSlot = slot;
    if (race >= 0) data.raceAllowed[race] = 0;
    if (profession >= 0) data.classAllowed[profession] = 0;
    return NewArmorDef(BasicsOf(id), data);
}

inline ItemDef* NewGameShield(int32_t id) {
    ArmorData data{};
    AllowAll(data);
    return NewShieldDef(BasicsOf(id), data);
}

inline ItemDef* NewGameJewel(int32_t id, int category, uint8_t hitPoints = 0) {
    JewelryData data{};
    AllowAll(data);
    // With 0 hit points the first row stays blank, so the jewel has no bonus at all.
    if (hitPoints) {
        data.bonuses[0][0] = BONUS_HP;
        data.bonuses[0][2] = hitPoints;
    }
    return NewJewelryDef(BasicsOf(id), static_cast<uint8_t>(category), data);
}

inline ItemDef* NewGameMissile(int32_t id) {
    ItemBasics basics = BasicsOf(id);
    basics.stackable = true;
    return NewMissileDef(basics, MissileData{});  // no permission bytes at all
}

// The attribute picks queued so far, in queue order.
inline std::vector<uint8_t> QueuedPicks(const Character& c) {
    std::vector<uint8_t> picks;
    // The whole array is searched, not just up to the first free slot: 2, free, 5 gives 2, 5.
    for (uint8_t pick : c.pendingPicks) {
        if (pick != kFreePick) picks.push_back(pick);
    }
    return picks;
}
