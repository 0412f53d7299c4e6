/*
 * Checks the limits on the power of a cast spell and the movement of the highlight over the two
 * spell pages. The power limit is tested first with plain numbers and then through a member and a
 * spell definition, which separates errors in the arithmetic from errors in reading the records.
 * The other tests pin the edges of the power bar and the fallback for stored power levels. No
 * battle is set up, because the functions get what they need as arguments.
 */
#include "battle/cast_spell_rules.h"

#include <gtest/gtest.h>

#include "content/spells.h"
#include "party/party.h"

namespace {

TEST(MaxPowerLevel, SkillAndManaLimits) {
    struct Case {
        int32_t skill, level, mana, cost;
        int32_t most;
    };
    // Power n from 2 to 9 needs a skill of at least the spell level plus 5n, and mana for n times
    // the cost; the lower of the two limits wins. Skill 300 at level 255 meets the last threshold
    // exactly, since 255 + 45 is 300.
    const Case cases[] = {
        {20, 1, 100, 1, 3},    // reaches 11 and 16, not 21
        {0, 1, 100, 1, 1},
        {255, 1, 7, 3, 2},     // the mana allows two levels
        {255, 1, 2, 3, 1},     // none affordable: still 1
        {300, 50, 1000, 1, 9}, // every threshold up to level 50
        {300, 255, 1000, 1, 9},
        {54, 10, 1000, 1, 8},  // L + 45 is 55
        {55, 10, 1000, 1, 9},
        {300, 1, 0, 0, 9},     // a spell that costs nothing: the skill alone
        {20, 1, -4, 0, 3},
        {300, 1, -4, 2, 1},    // mana below zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetMaxPowerLevelFor(c.skill, c.level, c.mana, c.cost), c.most)
            << "S " << c.skill << " L " << c.level << " mana " << c.mana << " cost " << c.cost;
    }
}

TEST(MaxPowerLevel, ReadsTheMemberAndTheSpell) {
    uint8_t bytes[kSpellEffectSize] = {};
    // Byte 51 is the mana cost of one power level. At cost 3, 100 mana would pay for 33 levels, so
    // the skill decides until the mana drops to 7, which pays for two.
    bytes[51] = 3;
    SpellDef* plain = NewSpellDef(30, "x", "y", SPELL_SUPPORT, 1, 1, 1, 1, bytes, 0, 0, 0);
    SpellDef* higher = NewSpellDef(31, "x", "y", SPELL_SUPPORT, 1, 1, 2, 1, bytes, 0, 0, 0);
    Character c{};
    c.mana = 100;
    c.physicalSkills[SKILL_MAGIC_CASTING] = 20;
    EXPECT_EQ(GetMaxPowerLevel(&c, plain), 3);
    EXPECT_EQ(GetMaxPowerLevel(&c, higher), 1);  // power mode 2 counts Higher Magic alone
    c.ancientSkills[SKILL_HIGHER_MAGIC] = 20;
    EXPECT_EQ(GetMaxPowerLevel(&c, plain), 9);    // 20 + 2 x 20
    EXPECT_EQ(GetMaxPowerLevel(&c, higher), 3);
    c.mana = 7;
    EXPECT_EQ(GetMaxPowerLevel(&c, plain), 2);
    EXPECT_EQ(GetMaxPowerLevel(nullptr, plain), 1);
    EXPECT_EQ(GetMaxPowerLevel(&c, nullptr), 1);
    FreeSpellDef(plain);
    FreeSpellDef(higher);
}

TEST(PowerLevel, StoredLevelsOutOfRangeBecomeOne) {
    // Zero and values above 9 fall back to 1, not to the nearest limit: 10 gives 1 and not 9.
    EXPECT_EQ(SanitizePowerLevel(0), 1);
    EXPECT_EQ(SanitizePowerLevel(1), 1);
    EXPECT_EQ(SanitizePowerLevel(9), 9);
    EXPECT_EQ(SanitizePowerLevel(10), 1);
    EXPECT_EQ(SanitizePowerLevel(255), 1);
}

TEST(PowerBar, XBandsAndHitBox) {
    struct Case {
        int32_t dx, level;
    };
    // Both edges of the nine bands. Their widths vary from 5 to 9, so dividing the offset by a
    // fixed width would give wrong levels.
    const Case cases[] = {{83, 1},  {88, 1},  {89, 2},  {96, 2},  {97, 3},  {103, 3}, {104, 4}, {110, 4},
                          {111, 5}, {115, 5}, {116, 6}, {124, 6}, {125, 7}, {131, 7}, {132, 8}, {138, 8},
                          {139, 9}, {147, 9}};
    for (const Case& c : cases) EXPECT_EQ(GetPowerLevelFromBar(c.dx), c.level) << c.dx;
    // The borders belong to the box, x 83 to 147 and y 211 to 223. The four false checks lie one
    // step outside each side.
    EXPECT_TRUE(IsOnPowerBar(83, 211));
    EXPECT_TRUE(IsOnPowerBar(147, 223));
    EXPECT_FALSE(IsOnPowerBar(82, 215));
    EXPECT_FALSE(IsOnPowerBar(148, 215));
    EXPECT_FALSE(IsOnPowerBar(100, 210));
    EXPECT_FALSE(IsOnPowerBar(100, 224));
}

TEST(SpellHighlight, WalksThePagesAsTheTableSays) {
    // An entry of -1 is a row the highlight skips, so the left page offers rows 1 and 3 and the
    // right page rows 2 and 4. Changing pages lands on the first usable row, and Up and Down wrap
    // within a page.
    const int32_t left[6] = {-1, 4, -1, 7, -1, -1};
    const int32_t right[6] = {-1, -1, 9, -1, 11, -1};
    const int32_t empty[6] = {-1, -1, -1, -1, -1, -1};
    struct Case {
        SpellHighlight from;
        SpellNavDirection direction;
        SpellHighlight to;
    };
    const Case cases[] = {
        {{0, -1}, SPELL_NAV_RIGHT, {1, 2}}, {{0, 3}, SPELL_NAV_RIGHT, {1, 2}}, {{1, 4}, SPELL_NAV_RIGHT, {0, 1}},
        {{0, -1}, SPELL_NAV_LEFT, {0, 1}},  {{0, 1}, SPELL_NAV_LEFT, {1, 2}},  {{1, 2}, SPELL_NAV_LEFT, {0, 1}},
        {{0, -1}, SPELL_NAV_DOWN, {0, 1}},  {{0, 1}, SPELL_NAV_DOWN, {0, 3}},  {{0, 3}, SPELL_NAV_DOWN, {0, 1}},
        {{1, 4}, SPELL_NAV_DOWN, {1, 2}},   {{0, -1}, SPELL_NAV_UP, {0, 3}},   {{0, 1}, SPELL_NAV_UP, {0, 3}},
        {{1, 2}, SPELL_NAV_UP, {1, 4}},
    };
    for (const Case& c : cases) {
        const SpellHighlight to = StepSpellHighlight(c.from, c.direction, left, right);
        EXPECT_EQ(to.page, c.to.page) << int(c.from.page) << "/" << int(c.from.row) << " dir " << int(c.direction);
        EXPECT_EQ(to.row, c.to.row) << int(c.from.page) << "/" << int(c.from.row) << " dir " << int(c.direction);
    }
    // Nothing castable on the left: Left from no highlight goes to the right page.
    const SpellHighlight to = StepSpellHighlight({0, -1}, SPELL_NAV_LEFT, empty, right);
    EXPECT_EQ(to.page, 1);
    EXPECT_EQ(to.row, 2);
    // Down does not change pages: with no usable row on the left, the highlight stays absent.
    EXPECT_EQ(StepSpellHighlight({0, -1}, SPELL_NAV_DOWN, empty, right).row, -1);
}

}  // namespace
