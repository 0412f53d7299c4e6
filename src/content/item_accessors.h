// Accessors that read single bytes of an item's category data block.
//
// Every read is bounded: a missing definition, block or byte reads as 0, and an index outside its
// field (element, affliction, race, class, potion number) gives the fallback instead of a neighbour's
// byte. Accessors with a category test return their fallback for other categories; the others read
// the block as their category's layout. "1 to 127" tests read the byte as signed.
#pragma once

#include <cstdint>

#include "content/item_defs.h"

struct SongDef;

// Weapons.
bool IsThrowingWeapon(const ItemDef* def);           // weapon only; false
uint8_t GetWeaponType(const ItemDef* def);           // weapon only; 255
uint8_t GetWeaponSubtype(const ItemDef* def);        // weapon only; 255
uint8_t GetWeaponHands(const ItemDef* def);          // weapon only; 0
bool WeaponInflictsAny(const ItemDef* def);
bool WeaponHasResistance(const ItemDef* def);
uint8_t GetWeaponRange(const ItemSlot& slot);        // byte 3 of any block
// element -1: physical damage; 0 to 4: that element's pair.
uint8_t GetWeaponDamageMin(const ItemSlot& slot, int element);
uint8_t GetWeaponDamageMax(const ItemSlot& slot, int element);
uint8_t GetWeaponElementDamageMin(const ItemSlot& slot, int element);  // weapon only; 0
uint8_t GetWeaponElementDamageMax(const ItemSlot& slot, int element);  // weapon only; 0
// The first triple of the kind whose chance is 1 to 127; 0 when none.
uint8_t GetWeaponInflictChance(const ItemSlot& slot, int kind);
uint8_t GetWeaponInflictStrength(const ItemSlot& slot, int kind);
uint8_t GetWeaponElementResistance(const ItemSlot& slot, int element);
uint8_t GetWeaponSpell(const ItemSlot& slot);
bool IsWeaponRaceAllowed(const ItemSlot& slot, int race);
bool IsWeaponClassAllowed(const ItemSlot& slot, int characterClass);

// Shields, armour and jewellery.
uint8_t GetItemArmorValue(const ItemDef* def);  // shield, armour, necklace, ring; 0
// A shield's armour value grows with the Shield skill: round((s / 100 + 1) x v), at most 255.
uint8_t GetItemArmorValueWithSkill(const ItemDef* def, int shieldSkill);
uint8_t GetShieldBlockChance(const ItemSlot& slot);  // shield only; 0
// (a shield's block chance) + skill / 2, clamped to 2 ... 70 for every item.
uint8_t GetShieldBlockChanceWithSkill(const ItemSlot& slot, int shieldSkill);
bool IsShieldRaceAllowed(const ItemSlot& slot, int race);
bool IsShieldClassAllowed(const ItemSlot& slot, int characterClass);
bool IsArmorRaceAllowed(const ItemSlot& slot, int race);
bool IsArmorClassAllowed(const ItemSlot& slot, int characterClass);
uint8_t GetShieldElementResistance(const ItemSlot& slot, int element);
uint8_t GetArmorElementResistance(const ItemSlot& slot, int element);
uint8_t GetArmorSlot(const ItemSlot& slot);  // byte 1 of any block
// Weapon, shield, armour, necklace or ring; 0 otherwise.
uint8_t GetItemElementResistance(const ItemDef* def, int element);
// index 0 to 5: sleep, paralyze, fear, blindness, insanity, critical; shield, armour, jewellery.
uint8_t GetItemAfflictionResistance(const ItemDef* def, int index);
bool IsNecklaceRaceAllowed(const ItemSlot& slot, int race);
bool IsNecklaceClassAllowed(const ItemSlot& slot, int characterClass);
bool IsRingRaceAllowed(const ItemSlot& slot, int race);
bool IsRingClassAllowed(const ItemSlot& slot, int characterClass);
uint8_t GetNecklaceElementResistance(const ItemSlot& slot, int element);
uint8_t GetRingElementResistance(const ItemSlot& slot, int element);
bool NecklaceHasBonuses(const ItemSlot& slot);
bool RingHasBonuses(const ItemSlot& slot);
bool NecklaceHasBonus(const ItemSlot& slot, int kind);
bool RingHasBonus(const ItemSlot& slot, int kind);
// Value: the period of the first triple of the kind; Value2: its amount. 0 when absent.
uint8_t GetNecklaceBonusValue(const ItemSlot& slot, int kind);
uint8_t GetNecklaceBonusValue2(const ItemSlot& slot, int kind);
uint8_t GetRingBonusValue(const ItemSlot& slot, int kind);
uint8_t GetRingBonusValue2(const ItemSlot& slot, int kind);

// Potions and scrolls.
bool PotionHasEffect(const ItemSlot& slot, int kind);
uint8_t GetPotionEffectKind(const ItemSlot& slot, int number);  // number 1 to 4; 0 outside
uint8_t GetPotionEffectAmount(const ItemSlot& slot, int kind);
uint8_t GetPotionEffectMode(const ItemSlot& slot, int kind);
uint8_t GetPotionEffectCount(const ItemSlot& slot);
uint8_t GetScrollSpell(const ItemSlot& slot);
uint8_t GetScrollPowerLevel(const ItemSlot& slot);

// Missiles.
bool MissileInflictsAny(const ItemDef* def);
uint8_t GetMissileKind(const ItemDef* def);  // missile only; 255
uint8_t GetMissileDamageMin(const ItemSlot& slot, int element);
uint8_t GetMissileDamageMax(const ItemSlot& slot, int element);
uint8_t GetMissileElementDamageMin(const ItemSlot& slot, int element);  // missile only; 0
uint8_t GetMissileElementDamageMax(const ItemSlot& slot, int element);  // missile only; 0
uint8_t GetMissileInflictChance(const ItemSlot& slot, int kind);
uint8_t GetMissileInflictStrength(const ItemSlot& slot, int kind);

// The song of an instrument, searched in song-slot order; null for anything else.
const SongDef* GetInstrumentSong(const ItemSlot& slot);

// Permissions by category; an instrument is for the Bard only, other categories for everyone.
// A race above 8 or a class above 11 is not allowed where a permission byte would be read.
bool IsItemAllowedForRace(int race, const ItemSlot& slot);
bool IsItemAllowedForClass(int characterClass, const ItemSlot& slot);

// The Artifacts skill needed to identify the item: ingredient and unknown 0, unlisted categories 100.
uint8_t GetItemIdentifyLevel(const ItemDef* def);
uint8_t GetSlotItemIdentifyLevel(const ItemSlot& slot);

// Weapon, shield, armour, necklace, ring and missile.
bool IsEquippableItem(const ItemDef* def);
