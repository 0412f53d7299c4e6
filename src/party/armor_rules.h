// Armour class, element and special resistances, and the bonuses of worn jewellery.
#pragma once

#include "party/party.h"

// 0..100; the first effect of the main party raises it by a quarter.
int GetArmorClass(const Character* character);
// 0..100 for an Element; 0 for an index outside 0..4.
int GetResistance(const Character* character, int element);
// 0..100 for sleep, paralysis, fear, blindness, insanity, death (0..5); 0 outside.
int GetAfflictionResistance(const Character* character, int index);

// Right after a necklace or ring is put into the slot: raises maxima and attributes.
void ApplyEquipmentBonuses(Character* character, int slot);
// Right before it leaves the slot: lowers them again, current values to the new maxima.
void RemoveEquipmentBonuses(Character* character, int slot);
// After Higher Magic changed from oldValue: one Mana point per five levels of the skill.
void AdjustManaForHigherMagic(Character* character, int oldValue);
