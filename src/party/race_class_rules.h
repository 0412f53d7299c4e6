// The race and profession tables and the operations that make a new character from them.
#pragma once

#include <cstdint>

#include "party/party.h"

// English-only names; "" outside the tables.
const char* GetRaceName(int race);
const char* GetClassName(int characterClass);
const char* GetAttributeLabel(int attribute);  // "STR" ... "CHA"
const char* GetAttributeName(int attribute);   // "Strength" ... "Charisma"
const char* GetSkillAreaName(int area);
const char* GetSkillName(int area, int index);

bool IsClassAllowedForRace(int race, int characterClass);

// 0: the profession never raises the skill; v: it may from level v on. 0 outside the tables.
uint8_t GetSkillAvailability(int characterClass, int area, int index);

// Resets the record for a race: tables, race skill starts, no equipment, no spells. Leaves the Fighting
// practice counters and the target, availability, hidden and saved-order battle fields alone.
void InitCharacterForRace(Character* character, int race);
// Sets the profession, rolls Hit Points, Stamina and Mana, adds the class skills, equips the kit and
// gives the party the backpack items.
void ApplyCharacterClass(Party* party, Character* character, int characterClass);
// Five attribute picks queued towards the profession's minimums, then at random; starting skill and
// spell points.
void AssignStartingBonuses(Character* character);
// Empties the 12 equipment slots and equips the profession's kit.
void EquipStartingKit(Character* character);
// The profession's backpack stack into the party's first free backpack slot.
void GiveStartingBackpackItems(const Character* character, Party* party);
