/*
 * Checks the rules behind the group list and the targeting panel by calling them directly, without
 * drawing anything. Most tests run a table of inputs set on both sides of a limit, so a change of
 * rounding or of a bound shows up as one failing row. The hit tests and the lore test share a
 * fixture with living, dead and missing monsters, because both rules depend on who is alive. The
 * rest need no battle state and check plain numbers: lore thresholds, bar lengths and colours, and
 * alphas.
 */
#include "battle/targeting_rules.h"

#include <gtest/gtest.h>

#include "battle/battle_fixture.h"
#include "battle/battle_monster.h"
#include "exploration/exploration_state.h"

namespace {

// Sets up one group of each kind: groups 0 and 2 have a living monster, group 1 holds only a dead
// one, and group 3 has none.
class GroupRowTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SpawnBattleMonster(&gBattleMonsters[0], &rat.def);   // group 0
        SpawnBattleMonster(&gBattleMonsters[12], &ghoul.def);  // group 2, not at the front of its group
        gBattleMonsters[5].definition = &rat.def;            // group 1: only a dead monster
        // The slot has a definition but is flagged dead, so a test that looked at the definition
        // alone would wrongly count it.
        gBattleMonsters[5].deadFlag = 1;
    }
};

TEST_F(GroupRowTest, LinesAreHitOnlyWhereAGroupHasAPresentMonster) {
    constexpr int32_t kPanelY = 298;
    struct Case {
        int32_t x, y;
        uint8_t group;
    };
    // Line g covers 12 rows from 14 + 11 x g below the panel's top, and columns 190 to 445
    // inclusive. Group 2 therefore starts at row 36 and gives up row 47 to group 3.
    const Case cases[] = {
        {190, kPanelY + 14, 0},  {445, kPanelY + 23, 0},  {300, kPanelY + 18, 0},
        {189, kPanelY + 18, kNoGroupRow},  // left of the lines
        {446, kPanelY + 18, kNoGroupRow},
        {300, kPanelY + 13, kNoGroupRow},  // above the first line
        {300, kPanelY + 26, kNoGroupRow},  // group 1 holds only the dead
        {300, kPanelY + 36, 2},  {300, kPanelY + 45, 2},
        {300, kPanelY + 47, kNoGroupRow},  // group 3 is empty
        {-50, kPanelY + 18, kNoGroupRow},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitTestGroupRowAt(c.x, c.y, kPanelY), c.group) << c.x << ", " << c.y;
    }
    // Lines overlap by one pixel: the lower group wins the shared row.
    EXPECT_EQ(HitTestGroupRowAt(300, kPanelY + 25, kPanelY), kNoGroupRow);
}

TEST_F(GroupRowTest, FollowsTheResultPanel) {
    const int32_t saved = gExploration.panelBackdropY;
    gExploration.panelBackdropY = 200;
    // The first line follows the panel to 200 + 14 = 214.
    EXPECT_EQ(HitTestGroupRow(300, 214), 0);
    // Row 312 was the first line with the panel at 298, so a hit here would mean the old place was
    // still in use.
    EXPECT_EQ(HitTestGroupRow(300, 312), kNoGroupRow);
    gExploration.panelBackdropY = saved;
}

TEST(LoreThreshold, RoundsHalfAwayAndCapsAt99) {
    struct Case {
        uint8_t level;
        int32_t hp, elements, special, attributes;
    };
    // The factors are 1.1, 1.2, 1.35 and 1.6. Level 62 gives 68.2, 74.4, 83.7 and 99.2, so the
    // last is the first to meet the cap. Level 255 would give 280.5, more than a byte holds, and
    // still ends at 99.
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {5, 6, 6, 7, 8},      // 5.5, 6, 6.75, 8
        {10, 11, 12, 14, 16},  // 13.5 rounds up
        {15, 17, 18, 20, 24},  // 16.5 rounds up
        {30, 33, 36, 41, 48},  // 40.5 rounds up
        {62, 68, 74, 84, 99},  // 99.2 capped
        {90, 99, 99, 99, 99},
        {255, 99, 99, 99, 99},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetLoreThreshold(LORE_HIT_POINTS, c.level), c.hp) << int(c.level);
        EXPECT_EQ(GetLoreThreshold(LORE_ELEMENTS, c.level), c.elements) << int(c.level);
        EXPECT_EQ(GetLoreThreshold(LORE_SPECIAL, c.level), c.special) << int(c.level);
        EXPECT_EQ(GetLoreThreshold(LORE_ATTRIBUTES, c.level), c.attributes) << int(c.level);
    }
}

TEST_F(GroupRowTest, LoreIsTheBestMythologyOfTheLiving) {
    members[1].knowledgeSkills[SKILL_MYTHOLOGY] = 40;
    members[3].knowledgeSkills[SKILL_MYTHOLOGY] = 25;
    // The best skill counts, not the sum, which would be 65.
    EXPECT_EQ(GetMonsterLore(), 40);
    members[1].deadMarker = 1;
    EXPECT_EQ(GetMonsterLore(), 25);
    members[3].deadMarker = 1;
    EXPECT_EQ(GetMonsterLore(), 0);
}

TEST(HealthBar, LengthAndColourByShare) {
    struct Case {
        int32_t hp, max;
        int32_t percent, markerLength, boxLength;
        Color upper;
    };
    const Color green{0, 255, 0, 255}, orange{255, 150, 0, 255}, red{255, 0, 0, 255};
    // The percentage is cut to 0 to 100, and the length is size x percent / 100 rounded down: 74
    // of 24 pixels is 17.76, so 17. Green starts at 75 and orange at 30. A maximum of 0 counts as
    // full, which avoids a division by zero.
    const Case cases[] = {
        {75, 100, 75, 18, 60, green},  {74, 100, 74, 17, 59, orange}, {30, 100, 30, 7, 24, orange},
        {29, 100, 29, 6, 23, red},     {120, 100, 100, 24, 80, green}, {0, 100, 0, 0, 0, red},
        {-5, 100, 0, 0, 0, red},       {1, 3, 33, 7, 26, orange},       {5, 0, 100, 24, 80, green},
    };
    for (const Case& c : cases) {
        const int32_t p = GetHealthPercent(c.hp, c.max);
        EXPECT_EQ(p, c.percent) << c.hp << "/" << c.max;
        EXPECT_EQ(GetHealthBarLength(p, 24), c.markerLength) << c.hp << "/" << c.max;
        EXPECT_EQ(GetHealthBarLength(p, 80), c.boxLength) << c.hp << "/" << c.max;
        const HealthBarColours colours = GetHealthBarColours(p, true);
        // Red and green are enough to tell the three colours apart.
        EXPECT_EQ(colours.upper.r, c.upper.r) << c.hp;
        EXPECT_EQ(colours.upper.g, c.upper.g) << c.hp;
    }
    // False means the monster's health is not known, and the bar is grey whatever the share.
    const HealthBarColours unknown = GetHealthBarColours(100, false);
    EXPECT_EQ(unknown.upper.r, 150);
    EXPECT_EQ(unknown.lower.r, 100);
}

TEST(TargetingTints, IconAndMarkerAlphas) {
    // The alpha is percent x 255 / 100 rounded down, but at least 25: 11 gives 28 and 50 gives
    // 127.
    EXPECT_EQ(GetResistanceIconAlpha(0), 25);
    EXPECT_EQ(GetResistanceIconAlpha(10), 25);
    EXPECT_EQ(GetResistanceIconAlpha(11), 28);
    EXPECT_EQ(GetResistanceIconAlpha(50), 127);
    EXPECT_EQ(GetResistanceIconAlpha(100), 255);
    EXPECT_EQ(GetResistanceIconAlpha(200), 255);  // out-of-range bytes do not wrap
    EXPECT_EQ(GetStateIconAlpha(19), 180);
    EXPECT_EQ(GetStateIconAlpha(20), 210);
    EXPECT_EQ(GetStateIconAlpha(30), 255);
    // The alpha moves 10 a call and stops on its goal instead of passing it. The goal is 255 with
    // the first flag, 205 with the second and 125 with neither, so 200 and 210 both end at 205.
    EXPECT_EQ(StepMarkerAlpha(250, true, false), 255);
    EXPECT_EQ(StepMarkerAlpha(125, false, true), 135);
    EXPECT_EQ(StepMarkerAlpha(200, false, true), 205);
    EXPECT_EQ(StepMarkerAlpha(255, false, true), 245);
    EXPECT_EQ(StepMarkerAlpha(210, false, true), 205);
    EXPECT_EQ(StepMarkerAlpha(130, false, false), 125);
    EXPECT_EQ(StepMarkerAlpha(255, false, false), 245);
}

}  // namespace
