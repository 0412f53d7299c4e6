// Rules of the spell window without drawing: the power level's limits, the power bar's x bands and the
// highlight's walk over the two pages.
#pragma once

#include <cstdint>

struct Character;
struct SpellDef;

inline constexpr int32_t kMaxPowerLevel = 9;
// The power bar's hit box, relative to the window's corner (inclusive).
inline constexpr int32_t kPowerBarLeft = 83;
inline constexpr int32_t kPowerBarRight = 147;
inline constexpr int32_t kPowerBarTop = 211;
inline constexpr int32_t kPowerBarBottom = 223;

// A stored power level of 0 or above 9 becomes 1.
uint8_t SanitizePowerLevel(uint8_t level);
// 1 plus one for each of L + 10, L + 15, .. L + 45 that the casting skill reaches: 1..9.
int32_t GetSkillPowerLimit(int32_t castingSkill, int32_t spellLevel);
// min(skill limit, floor(mana / cost)), at least 1; a spell that costs nothing is held by the skill alone.
int32_t GetMaxPowerLevelFor(int32_t castingSkill, int32_t spellLevel, int32_t mana, int32_t manaCost);
int32_t GetMaxPowerLevel(const Character* member, const SpellDef* spell);
// The level a pointer at window x + dx picks on the bar, for dx inside the bar's hit box.
int32_t GetPowerLevelFromBar(int32_t dx);
bool IsOnPowerBar(int32_t dx, int32_t dy);

// The highlight over the two pages: page 0 left, 1 right; row 0..5, or -1 for none.
struct SpellHighlight {
    int8_t page;
    int8_t row;
};
enum SpellNavDirection : uint8_t { SPELL_NAV_RIGHT, SPELL_NAV_LEFT, SPELL_NAV_DOWN, SPELL_NAV_UP };
// One move of the keyboard or pad over entries (-1 for a row that cannot be cast) from the highlight;
// row -1 in the result when nothing castable is found there.
SpellHighlight StepSpellHighlight(SpellHighlight from, SpellNavDirection direction, const int32_t (&left)[6],
                                  const int32_t (&right)[6]);
