// Accessors that read single bytes of an item's category data block.
#include "content/item_accessors.h"

#include <algorithm>
#include <cmath>

#include "content/songs.h"

namespace {

// Weapon block offsets.
constexpr int kWeaponHands = 0;
constexpr int kWeaponDamageMin = 1;
constexpr int kWeaponDamageMax = 2;
constexpr int kWeaponRange = 3;
// Nine bytes, 4 to 12, indexed by Race; a nonzero byte allows the race.
constexpr int kWeaponRaces = 4;
// Twelve bytes, 13 to 24, indexed by CharacterClass; nonzero allows the class.
constexpr int kWeaponClasses = 13;
constexpr int kWeaponIdentify = 25;
// Five pairs of minimum and maximum, bytes 26 to 35, in Element order: cold (2) is at 30 and 31.
constexpr int kWeaponElementDamage = 26;
constexpr int kWeaponResistance = 36;
// Seven triples of kind, chance and strength, bytes 41 to 61.
constexpr int kWeaponInflicts = 41;
constexpr int kWeaponSpell = 62;
constexpr int kWeaponType = 64;
constexpr int kWeaponSubtype = 65;

// Shield and armour block offsets.
constexpr int kArmorValue = 0;
// One byte with two meanings: the block chance of a shield, the slot of an armour.
constexpr int kArmorBlockOrSlot = 1;
constexpr int kArmorRaces = 2;
constexpr int kArmorClasses = 11;
constexpr int kArmorIdentify = 23;
constexpr int kArmorResistance = 24;
// Six bytes, 29 to 34, following the five element resistances at 24 to 28.
constexpr int kArmorAfflictionResistance = 29;

// Jewellery block offsets.
constexpr int kJewelryRaces = 1;
constexpr int kJewelryClasses = 10;
constexpr int kJewelryIdentify = 22;
constexpr int kJewelryResistance = 23;
// Four triples of kind, value and second value, bytes 28 to 39, ending right before the affliction
// resistances.
constexpr int kJewelryBonuses = 28;
constexpr int kJewelryAfflictionResistance = 40;
constexpr int kBonusCount = 4;

// Potion, scroll, book, instrument, key and missile offsets.
constexpr int kPotionIdentify = 0;
// Four triples of kind, amount and mode, bytes 1 to 12.
constexpr int kPotionEffects = 1;
constexpr int kPotionEffectCount = 4;
constexpr int kScrollSpell = 1;
constexpr int kScrollPowerLevel = 2;
constexpr int kScrollIdentify = 3;
constexpr int kBookIdentify = 1;
constexpr int kInstrumentSong = 0;
constexpr int kInstrumentIdentify = 1;
constexpr int kKeyIdentify = 2;
constexpr int kMissileKind = 0;
constexpr int kMissileDamageMin = 1;
constexpr int kMissileDamageMax = 2;
constexpr int kMissileIdentify = 3;
constexpr int kMissileElementDamage = 4;
// Same seven-triple shape as in the weapon block, so the inflict helpers serve both with a
// different base.
constexpr int kMissileInflicts = 14;

constexpr int kInflictCount = 7;
constexpr int kAfflictionResistanceCount = 6;
// Answers type queries on an item of the wrong category, because 0 is returned for an absent byte
// and could not be told apart.
constexpr uint8_t kNoValue = 255;
// The identify level of a category that GetItemIdentifyLevel does not list, such as ITEM_NONE.
constexpr uint8_t kUnlistedIdentifyLevel = 100;
constexpr int kMinBlockChance = 2;
constexpr int kMaxBlockChance = 70;

// The one bounded read every accessor goes through.
uint8_t DataByte(const ItemDef* def, int offset) {
    if (def == nullptr || def->categoryData == nullptr || offset < 0 ||
        static_cast<uint32_t>(offset) >= def->dataSize) {
        return 0;
    }
    return def->categoryData[offset];
}

// True for 1 to 127; bytes from 128 up are negative when signed and count as not set.
bool IsPositiveSigned(uint8_t value) { return static_cast<int8_t>(value) > 0; }
bool IsCategory(const ItemDef* def, int category) { return def != nullptr && def->category == category; }
bool IsElement(int element) { return element >= 0 && element < kElementCount; }

// A byte of a field of count bytes at base; 0 for an index outside the field.
uint8_t FieldByte(const ItemDef* def, int base, int index, int count) {
    return index >= 0 && index < count ? DataByte(def, base + index) : 0;
}

// A race or class outside the table reads 0 and is therefore refused, as is anyone when the slot
// is empty or the block too short.
bool IsAllowed(const ItemDef* def, int base, int index, int count) { return FieldByte(def, base, index, count) != 0; }

// Element -1 reads the physical byte, 0 to 4 the element pair's byte; anything else 0.
uint8_t DamageByte(const ItemDef* def, int physicalOffset, int pairBase, int which, int element) {
    if (element == -1) return DataByte(def, physicalOffset);
    return IsElement(element) ? DataByte(def, pairBase + 2 * element + which) : 0;
}

// The first of the seven triples at base of the kind with a chance 1 to 127; -1 when none.
int FindInflict(const ItemDef* def, int base, int kind) {
    for (int i = 0; i < kInflictCount; ++i) {
        if (DataByte(def, base + 3 * i) == kind && IsPositiveSigned(DataByte(def, base + 3 * i + 1))) return i;
    }
    return -1;
}

// which picks the byte within the triple: 1 the chance, 2 the strength. Without a matching triple
// the result is 0.
uint8_t InflictByte(const ItemDef* def, int base, int kind, int which) {
    const int i = FindInflict(def, base, kind);
    return i < 0 ? 0 : DataByte(def, base + 3 * i + which);
}

bool AnyInflict(const ItemDef* def, int base) {
    for (int i = 0; i < kInflictCount; ++i) {
        // Looks at the chance bytes alone, whatever the kinds.
        if (IsPositiveSigned(DataByte(def, base + 3 * i + 1))) return true;
    }
    return false;
}

// The first bonus triple of the kind; -1 when none.
int FindBonus(const ItemDef* def, int kind) {
    for (int k = 0; k < kBonusCount; ++k) {
        // Bytes outside the block read 0, so kind 0 matches even for a null item; a match tells
        // something only for kinds above 0.
        if (DataByte(def, kJewelryBonuses + 3 * k) == kind) return k;
    }
    return -1;
}

bool AnyBonus(const ItemDef* def) {
    for (int k = 0; k < kBonusCount; ++k) {
        // Tests the kind byte, not the value: a triple with a kind set counts even when its values
        // are 0.
        if (IsPositiveSigned(DataByte(def, kJewelryBonuses + 3 * k))) return true;
    }
    return false;
}

// which is 1 for the value and 2 for the second value. If a kind appears twice, only its first
// triple is read.
uint8_t BonusByte(const ItemDef* def, int kind, int which) {
    const int k = FindBonus(def, kind);
    return k < 0 ? 0 : DataByte(def, kJewelryBonuses + 3 * k + which);
}

// Returns the first matching triple, and as in FindBonus a kind of 0 also matches absent bytes.
int FindPotionEffect(const ItemDef* def, int kind) {
    for (int k = 0; k < kPotionEffectCount; ++k) {
        if (DataByte(def, kPotionEffects + 3 * k) == kind) return k;
    }
    return -1;
}

uint8_t PotionEffectByte(const ItemDef* def, int kind, int which) {
    const int k = FindPotionEffect(def, kind);
    return k < 0 ? 0 : DataByte(def, kPotionEffects + 3 * k + which);
}

bool IsArmorLike(const ItemDef* def) {
    // Relies on shield, armour, necklace and ring being numbered 2 to 5 without a gap.
    return def != nullptr && def->category >= ITEM_SHIELD && def->category <= ITEM_RING;
}
bool IsJewelry(const ItemDef* def) { return IsCategory(def, ITEM_NECKLACE) || IsCategory(def, ITEM_RING); }
bool IsShieldOrArmor(const ItemDef* def) { return IsCategory(def, ITEM_SHIELD) || IsCategory(def, ITEM_ARMOR); }

}  // namespace

bool IsThrowingWeapon(const ItemDef* def) {
    return IsCategory(def, ITEM_WEAPON) && DataByte(def, kWeaponType) == WEAPON_THROWING;
}
uint8_t GetWeaponType(const ItemDef* def) {
    return IsCategory(def, ITEM_WEAPON) ? DataByte(def, kWeaponType) : kNoValue;
}
uint8_t GetWeaponSubtype(const ItemDef* def) {
    return IsCategory(def, ITEM_WEAPON) ? DataByte(def, kWeaponSubtype) : kNoValue;
}
uint8_t GetWeaponHands(const ItemDef* def) { return IsCategory(def, ITEM_WEAPON) ? DataByte(def, kWeaponHands) : 0; }
// Does not check the category, so def must be a weapon; in another block the same offsets hold
// other fields.
bool WeaponInflictsAny(const ItemDef* def) { return AnyInflict(def, kWeaponInflicts); }

bool WeaponHasResistance(const ItemDef* def) {
    for (int e = 0; e < kElementCount; ++e) {
        if (IsPositiveSigned(DataByte(def, kWeaponResistance + e))) return true;
    }
    return false;
}

// As with the other slot accessors that skip the category check, an empty slot gives 0, but an
// item of another category gives an unrelated byte.
uint8_t GetWeaponRange(const ItemSlot& slot) { return DataByte(slot.item, kWeaponRange); }
// Element -1 asks for the physical damage, 0 to 4 for that element's damage.
uint8_t GetWeaponDamageMin(const ItemSlot& slot, int element) {
    return DamageByte(slot.item, kWeaponDamageMin, kWeaponElementDamage, 0, element);
}
uint8_t GetWeaponDamageMax(const ItemSlot& slot, int element) {
    return DamageByte(slot.item, kWeaponDamageMax, kWeaponElementDamage, 1, element);
}
// Stricter than GetWeaponDamageMin: the item must be a weapon, and element -1 gives 0 instead of
// the physical damage.
uint8_t GetWeaponElementDamageMin(const ItemSlot& slot, int element) {
    if (!IsCategory(slot.item, ITEM_WEAPON) || !IsElement(element)) return 0;
    return DataByte(slot.item, kWeaponElementDamage + 2 * element);
}
uint8_t GetWeaponElementDamageMax(const ItemSlot& slot, int element) {
    if (!IsCategory(slot.item, ITEM_WEAPON) || !IsElement(element)) return 0;
    return DataByte(slot.item, kWeaponElementDamage + 2 * element + 1);
}
uint8_t GetWeaponInflictChance(const ItemSlot& slot, int kind) {
    return InflictByte(slot.item, kWeaponInflicts, kind, 1);
}
uint8_t GetWeaponInflictStrength(const ItemSlot& slot, int kind) {
    return InflictByte(slot.item, kWeaponInflicts, kind, 2);
}
uint8_t GetWeaponElementResistance(const ItemSlot& slot, int element) {
    return FieldByte(slot.item, kWeaponResistance, element, kElementCount);
}
uint8_t GetWeaponSpell(const ItemSlot& slot) { return DataByte(slot.item, kWeaponSpell); }
bool IsWeaponRaceAllowed(const ItemSlot& slot, int race) {
    return IsAllowed(slot.item, kWeaponRaces, race, kRaceCount);
}
bool IsWeaponClassAllowed(const ItemSlot& slot, int characterClass) {
    return IsAllowed(slot.item, kWeaponClasses, characterClass, kClassCount);
}

// Jewellery counts as well, since its block also keeps the armour value at byte 0.
uint8_t GetItemArmorValue(const ItemDef* def) { return IsArmorLike(def) ? DataByte(def, kArmorValue) : 0; }

// Only shields gain from the skill, and a skill below 1 leaves the value as stored.
uint8_t GetItemArmorValueWithSkill(const ItemDef* def, int shieldSkill) {
    if (!IsArmorLike(def)) return 0;
    const uint8_t value = DataByte(def, kArmorValue);
    if (def->category != ITEM_SHIELD || shieldSkill < 1) return value;
    // Each skill point adds one percent, and halves round up: value 10 with skill 25 gives 12.5,
    // so 13.
    const float scaled = std::roundf((static_cast<float>(shieldSkill) / 100.0f + 1.0f) * static_cast<float>(value));
    // Capped before the cast, as converting a float above 255 to a byte is undefined: value 200
    // with skill 50 gives 300, returned as 255.
    return static_cast<uint8_t>(std::min(scaled, 255.0f));
}

uint8_t GetShieldBlockChance(const ItemSlot& slot) {
    return IsCategory(slot.item, ITEM_SHIELD) ? DataByte(slot.item, kArmorBlockOrSlot) : 0;
}

uint8_t GetShieldBlockChanceWithSkill(const ItemSlot& slot, int shieldSkill) {
    // Two skill points add one percent point, rounded down: chance 20 with skill 35 gives 20 + 17
    // = 37. A negative skill counts as 0.
    const int chance = GetShieldBlockChance(slot) + std::max(shieldSkill, 0) / 2;
    // The result is always 2 to 70, so even an empty slot yields 2; callers must check for a
    // shield themselves.
    return static_cast<uint8_t>(std::clamp(chance, kMinBlockChance, kMaxBlockChance));
}

// Shields and armour share one layout, so the shield and armour versions of these checks read the
// same bytes.
bool IsShieldRaceAllowed(const ItemSlot& slot, int race) { return IsAllowed(slot.item, kArmorRaces, race, kRaceCount); }
bool IsShieldClassAllowed(const ItemSlot& slot, int characterClass) {
    return IsAllowed(slot.item, kArmorClasses, characterClass, kClassCount);
}
bool IsArmorRaceAllowed(const ItemSlot& slot, int race) { return IsAllowed(slot.item, kArmorRaces, race, kRaceCount); }
bool IsArmorClassAllowed(const ItemSlot& slot, int characterClass) {
    return IsAllowed(slot.item, kArmorClasses, characterClass, kClassCount);
}
uint8_t GetShieldElementResistance(const ItemSlot& slot, int element) {
    return FieldByte(slot.item, kArmorResistance, element, kElementCount);
}
uint8_t GetArmorElementResistance(const ItemSlot& slot, int element) {
    return FieldByte(slot.item, kArmorResistance, element, kElementCount);
}
uint8_t GetArmorSlot(const ItemSlot& slot) { return DataByte(slot.item, kArmorBlockOrSlot); }

// Picks the resistance field by category, so it suits items of unknown category; those without
// such a field give 0.
uint8_t GetItemElementResistance(const ItemDef* def, int element) {
    if (IsCategory(def, ITEM_WEAPON)) return FieldByte(def, kWeaponResistance, element, kElementCount);
    if (IsShieldOrArmor(def)) return FieldByte(def, kArmorResistance, element, kElementCount);
    if (IsJewelry(def)) return FieldByte(def, kJewelryResistance, element, kElementCount);
    return 0;
}

// Weapons have no such field here and give 0, as does an index outside 0 to 5.
uint8_t GetItemAfflictionResistance(const ItemDef* def, int index) {
    if (IsShieldOrArmor(def)) return FieldByte(def, kArmorAfflictionResistance, index, kAfflictionResistanceCount);
    if (IsJewelry(def)) return FieldByte(def, kJewelryAfflictionResistance, index, kAfflictionResistanceCount);
    return 0;
}

// Necklaces and rings share one layout; the paired accessors below differ only in name.
bool IsNecklaceRaceAllowed(const ItemSlot& slot, int race) {
    return IsAllowed(slot.item, kJewelryRaces, race, kRaceCount);
}
bool IsNecklaceClassAllowed(const ItemSlot& slot, int characterClass) {
    return IsAllowed(slot.item, kJewelryClasses, characterClass, kClassCount);
}
bool IsRingRaceAllowed(const ItemSlot& slot, int race) { return IsAllowed(slot.item, kJewelryRaces, race, kRaceCount); }
bool IsRingClassAllowed(const ItemSlot& slot, int characterClass) {
    return IsAllowed(slot.item, kJewelryClasses, characterClass, kClassCount);
}
uint8_t GetNecklaceElementResistance(const ItemSlot& slot, int element) {
    return FieldByte(slot.item, kJewelryResistance, element, kElementCount);
}
uint8_t GetRingElementResistance(const ItemSlot& slot, int element) {
    return FieldByte(slot.item, kJewelryResistance, element, kElementCount);
}
bool NecklaceHasBonuses(const ItemSlot& slot) { return AnyBonus(slot.item); }
bool RingHasBonuses(const ItemSlot& slot) { return AnyBonus(slot.item); }
bool NecklaceHasBonus(const ItemSlot& slot, int kind) { return FindBonus(slot.item, kind) >= 0; }
bool RingHasBonus(const ItemSlot& slot, int kind) { return FindBonus(slot.item, kind) >= 0; }
uint8_t GetNecklaceBonusValue(const ItemSlot& slot, int kind) { return BonusByte(slot.item, kind, 1); }
uint8_t GetNecklaceBonusValue2(const ItemSlot& slot, int kind) { return BonusByte(slot.item, kind, 2); }
uint8_t GetRingBonusValue(const ItemSlot& slot, int kind) { return BonusByte(slot.item, kind, 1); }
uint8_t GetRingBonusValue2(const ItemSlot& slot, int kind) { return BonusByte(slot.item, kind, 2); }

bool PotionHasEffect(const ItemSlot& slot, int kind) { return FindPotionEffect(slot.item, kind) >= 0; }
uint8_t GetPotionEffectKind(const ItemSlot& slot, int number) {
    // number counts from 1: number 2 reads byte 1 + 3 * 1 = 4. Unlike the amount and mode, which
    // are looked up by kind, this goes by position.
    return number >= 1 && number <= kPotionEffectCount ? DataByte(slot.item, kPotionEffects + 3 * (number - 1)) : 0;
}
uint8_t GetPotionEffectAmount(const ItemSlot& slot, int kind) { return PotionEffectByte(slot.item, kind, 1); }
uint8_t GetPotionEffectMode(const ItemSlot& slot, int kind) { return PotionEffectByte(slot.item, kind, 2); }

uint8_t GetPotionEffectCount(const ItemSlot& slot) {
    uint8_t count = 0;
    for (int k = 0; k < kPotionEffectCount; ++k) {
        // Counts triples with a kind of 1 to 127, wherever they stand; used triples need not come
        // first.
        if (IsPositiveSigned(DataByte(slot.item, kPotionEffects + 3 * k))) ++count;
    }
    return count;
}

uint8_t GetScrollSpell(const ItemSlot& slot) { return DataByte(slot.item, kScrollSpell); }
uint8_t GetScrollPowerLevel(const ItemSlot& slot) { return DataByte(slot.item, kScrollPowerLevel); }

bool MissileInflictsAny(const ItemDef* def) { return AnyInflict(def, kMissileInflicts); }
uint8_t GetMissileKind(const ItemDef* def) {
    return IsCategory(def, ITEM_MISSILE) ? DataByte(def, kMissileKind) : kNoValue;
}
// Takes elements as GetWeaponDamageMin does, with -1 for the physical damage.
uint8_t GetMissileDamageMin(const ItemSlot& slot, int element) {
    return DamageByte(slot.item, kMissileDamageMin, kMissileElementDamage, 0, element);
}
uint8_t GetMissileDamageMax(const ItemSlot& slot, int element) {
    return DamageByte(slot.item, kMissileDamageMax, kMissileElementDamage, 1, element);
}
// Gives 0 for a non-missile and for element -1, unlike GetMissileDamageMin.
uint8_t GetMissileElementDamageMin(const ItemSlot& slot, int element) {
    if (!IsCategory(slot.item, ITEM_MISSILE) || !IsElement(element)) return 0;
    return DataByte(slot.item, kMissileElementDamage + 2 * element);
}
uint8_t GetMissileElementDamageMax(const ItemSlot& slot, int element) {
    if (!IsCategory(slot.item, ITEM_MISSILE) || !IsElement(element)) return 0;
    return DataByte(slot.item, kMissileElementDamage + 2 * element + 1);
}
uint8_t GetMissileInflictChance(const ItemSlot& slot, int kind) {
    return InflictByte(slot.item, kMissileInflicts, kind, 1);
}
uint8_t GetMissileInflictStrength(const ItemSlot& slot, int kind) {
    return InflictByte(slot.item, kMissileInflicts, kind, 2);
}

// Null for anything but an instrument; otherwise the result of looking up the song byte.
const SongDef* GetInstrumentSong(const ItemSlot& slot) {
    if (!IsCategory(slot.item, ITEM_INSTRUMENT)) return nullptr;
    return FindSongDef(DataByte(slot.item, kInstrumentSong));
}

// An empty slot and categories without a race table are open to everyone. For the others, a race
// outside 0 to 8 is refused.
bool IsItemAllowedForRace(int race, const ItemSlot& slot) {
    const ItemDef* def = slot.item;
    if (def == nullptr) return true;
    switch (def->category) {
        case ITEM_WEAPON: return IsAllowed(def, kWeaponRaces, race, kRaceCount);
        case ITEM_SHIELD:
        case ITEM_ARMOR: return IsAllowed(def, kArmorRaces, race, kRaceCount);
        case ITEM_NECKLACE:
        case ITEM_RING: return IsAllowed(def, kJewelryRaces, race, kRaceCount);
        default: return true;
    }
}

bool IsItemAllowedForClass(int characterClass, const ItemSlot& slot) {
    const ItemDef* def = slot.item;
    if (def == nullptr) return true;
    switch (def->category) {
        case ITEM_WEAPON: return IsAllowed(def, kWeaponClasses, characterClass, kClassCount);
        case ITEM_SHIELD:
        case ITEM_ARMOR: return IsAllowed(def, kArmorClasses, characterClass, kClassCount);
        case ITEM_NECKLACE:
        case ITEM_RING: return IsAllowed(def, kJewelryClasses, characterClass, kClassCount);
        // Decided by the class alone, without reading the instrument's data block.
        case ITEM_INSTRUMENT: return characterClass == CLASS_BARD;
        default: return true;
    }
}

// The identify byte sits at a different offset in each block. Ingredients and unknown items give
// 0, as does a null item, while an unlisted category gives 100.
uint8_t GetItemIdentifyLevel(const ItemDef* def) {
    if (def == nullptr) return 0;
    switch (def->category) {
        case ITEM_WEAPON: return DataByte(def, kWeaponIdentify);
        case ITEM_SHIELD:
        case ITEM_ARMOR: return DataByte(def, kArmorIdentify);
        case ITEM_NECKLACE:
        case ITEM_RING: return DataByte(def, kJewelryIdentify);
        case ITEM_POTION: return DataByte(def, kPotionIdentify);
        case ITEM_SCROLL: return DataByte(def, kScrollIdentify);
        case ITEM_MISSILE: return DataByte(def, kMissileIdentify);
        case ITEM_BOOK: return DataByte(def, kBookIdentify);
        case ITEM_INSTRUMENT: return DataByte(def, kInstrumentIdentify);
        case ITEM_KEY: return DataByte(def, kKeyIdentify);
        case ITEM_INGREDIENT:
        case ITEM_UNKNOWN: return 0;
        default: return kUnlistedIdentifyLevel;
    }
}

uint8_t GetSlotItemIdentifyLevel(const ItemSlot& slot) { return GetItemIdentifyLevel(slot.item); }

bool IsEquippableItem(const ItemDef* def) {
    // Relies on weapon to ring being numbered 1 to 5; missiles stand apart at 12 and are added by
    // name.
    return def != nullptr && ((def->category >= ITEM_WEAPON && def->category <= ITEM_RING) ||
                              def->category == ITEM_MISSILE);
}
