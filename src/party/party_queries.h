// Read-only questions asked of the main party: protection, battle rows, best skills among able members.
#pragma once

#include <cstdint>

#include "party/party.h"

// A member not dead, not paralyzed, asleep or insane, with Hit Points, whose Fortify order guards the
// character's party index protects it.
bool IsMemberProtected(const Character* character);
Character* FindProtectorOfMember(const Character* character);
// Fortify skill of the first protector; 0 when there is none.
uint8_t GetProtectorFortifySkill(const Character* character);

// 1..3: the first two members are in row 1; later ones by the living members ahead of them.
int GetMemberBattleRow(const Character* character);
// Lowest level among living members, at most 100; 100 when nobody lives.
int GetLowestPartyLevel();

// The highest value of the skill among living members (Fighting, Ancient) or among members able to act
// (Physical: not dead, asleep, paralyzed or blinded); 0 when there is none.
uint8_t GetBestFightingSkill(int skill);
uint8_t GetBestAncientSkill(int skill);
uint8_t GetBestPhysicalSkill(int skill);
// The highest Knowledge skill among living members; 0 when nobody lives.
uint8_t GetBestKnowledgeSkill(int skill);
// The best Mich-An-Pot among living members.
uint8_t GetBestCraftingSkill();

// Index of the able member with the highest Locks & Traps, the earliest on a tie; -1 when none is able.
int FindBestLockpickerIndex();
// The able member with the highest Scouting, the earliest on a tie; null when none is able.
Character* FindBestScout();
