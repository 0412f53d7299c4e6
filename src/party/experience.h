// Experience thresholds, level-ups and the practice of Fighting skills.
#pragma once

#include <cstdint>

#include "party/party.h"

inline constexpr uint8_t kMaxLevel = 255;

// Experience at which a character of the level reaches the next; level 0 uses the per-level step.
uint64_t GetLevelThreshold(int characterClass, int level);
bool HasExperienceForNextLevel(const Character* character);
// Threshold of the current level minus experience; 0 or negative once reached.
int32_t GetExperienceToNextLevel(const Character* character);
// The smallest level whose threshold is above the experience; 255 when no level up to 255 is.
uint8_t GetLevelForExperience(const Character* character);

// One level: queues Hit Point, Stamina and Mana gains, attribute picks, skill and spell points.
void LevelUpCharacter(Character* character);

// One counted use of a Fighting skill; the 20th raises it by 1 up to 100.
void PracticeFightingSkill(Character* character, int skill);
