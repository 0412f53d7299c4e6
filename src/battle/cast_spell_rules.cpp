// The power level's limits, the power bar's bands and the highlight's walk of the spell window.
#include "battle/cast_spell_rules.h"

#include "battle/spell_casting.h"
#include "content/spells.h"
#include "party/party.h"
#include "party/spellbook.h"

uint8_t SanitizePowerLevel(uint8_t level) { return level == 0 || level > kMaxPowerLevel ? 1 : level; }

// Eight steps from 10 to 45 bound the result at 9. Skill 30 with a level 5 spell reaches 15, 20,
// 25 and 30, which gives 5.
int32_t GetSkillPowerLimit(int32_t castingSkill, int32_t spellLevel) {
    int32_t limit = 1;
    for (int32_t step = 10; step <= 45; step += 5) {
        if (castingSkill >= spellLevel + step) ++limit;
    }
    return limit;
}

// Mana 17 at cost 5 allows level 3. Mana 3 at cost 5 gives 0, which is raised to 1, so a result of
// 1 does not prove that the spell can be paid for.
int32_t GetMaxPowerLevelFor(int32_t castingSkill, int32_t spellLevel, int32_t mana, int32_t manaCost) {
    int32_t most = GetSkillPowerLimit(castingSkill, spellLevel);
    if (manaCost > 0) {
        const int32_t byMana = mana / manaCost;
        if (byMana < most) most = byMana;
    }
    return most < 1 ? 1 : most;
}

int32_t GetMaxPowerLevel(const Character* member, const SpellDef* spell) {
    if (!member || !spell) return 1;
    return GetMaxPowerLevelFor(GetCastingSkill(member, spell), spell->level, member->mana,
                               GetSpellManaCostByte(spell));
}

// The band ends are exclusive: 89 to 96 is level 2, 97 to 103 level 3, 132 to 138 level 8, and 139
// onward level 9.
int32_t GetPowerLevelFromBar(int32_t dx) {
    if (dx <= 88) return 1;
    static constexpr int32_t kBandEnds[] = {97, 104, 111, 116, 125, 132, 139};
    int32_t level = 2;
    for (int32_t end : kBandEnds) {
        if (dx < end) return level;
        ++level;
    }
    return kMaxPowerLevel;
}

bool IsOnPowerBar(int32_t dx, int32_t dy) {
    return dx >= kPowerBarLeft && dx <= kPowerBarRight && dy >= kPowerBarTop && dy <= kPowerBarBottom;
}

namespace {

int8_t Row(uint8_t entry) { return SpellbookCursorOf(entry); }

}  // namespace

// Left and right both jump to the first castable row of the other page; up and down stay on the
// page and search from the current row. Passing -1 starts the search at the top.
SpellHighlight StepSpellHighlight(SpellHighlight from, SpellNavDirection direction, const int32_t (&left)[6],
                                  const int32_t (&right)[6]) {
    const bool none = from.row < 0;
    const bool onRight = !none && from.page == 1;
    switch (direction) {
        case SPELL_NAV_RIGHT:
            if (onRight) return {0, Row(NextSpellbookEntry(left, -1))};
            return {1, Row(NextSpellbookEntry(right, -1))};
        case SPELL_NAV_LEFT:
            if (none) {
                const int8_t row = Row(NextSpellbookEntry(left, -1));
                // With nothing highlighted, left prefers the left page and falls back to the right
                // one when the left has no castable row.
                if (row >= 0) return {0, row};
                return {1, Row(NextSpellbookEntry(right, -1))};
            }
            if (onRight) return {0, Row(NextSpellbookEntry(left, -1))};
            return {1, Row(NextSpellbookEntry(right, -1))};
        case SPELL_NAV_DOWN:
            if (onRight) return {1, Row(NextSpellbookEntry(right, from.row))};
            return {0, Row(NextSpellbookEntry(left, none ? -1 : from.row))};
        case SPELL_NAV_UP:
            if (onRight) return {1, Row(PrevSpellbookEntry(right, from.row))};
            return {0, Row(PrevSpellbookEntry(left, none ? -1 : from.row))};
    }
    // Reached only for a direction outside the enum; the highlight then stays.
    return from;
}
