// The skill rows a new character may raise on the creation sheet.
#include "party/skill_rows.h"

#include <gtest/gtest.h>

#include "party/race_class_rules.h"

namespace {

// Checks when a creation row counts as open: its availability for the class must be 1, and a gated
// row also needs a value above 0. FindFirstOpenSkillRow must agree with that row by row.
TEST(SkillRows, OpenOnlyAtAvailabilityOneAndGatedRowsNeedAValue) {
    Character mage{};
    mage.characterClass = CLASS_MAGE;
    // Makes sure the closed result below comes from the zero value, not from the class.
    ASSERT_EQ(GetSkillAvailability(CLASS_MAGE, SKILL_AREA_KNOWLEDGE, SKILL_SHOZUMU), 1);
    EXPECT_FALSE(IsCreationSkillRowOpen(&mage, SKILL_AREA_KNOWLEDGE, SKILL_SHOZUMU));
    mage.knowledgeSkills[SKILL_SHOZUMU] = 1;
    EXPECT_TRUE(IsCreationSkillRowOpen(&mage, SKILL_AREA_KNOWLEDGE, SKILL_SHOZUMU));
    for (int area = 0; area < kSkillAreaCount; ++area) {
        for (int row = 0; row < GetSkillRowCount(area); ++row) {
            if (GetSkillAvailability(CLASS_MAGE, area, row) == 1) continue;
            EXPECT_FALSE(IsCreationSkillRowOpen(&mage, area, row)) << area << " " << row;
        }
        const int first = FindFirstOpenSkillRow(&mage, area);
        // With -1 for no open row this loop doesn't run, and the next check passes on first < 0.
        for (int row = 0; row < first; ++row) EXPECT_FALSE(IsCreationSkillRowOpen(&mage, area, row));
        EXPECT_TRUE(first < 0 || IsCreationSkillRowOpen(&mage, area, first));
    }
    EXPECT_FALSE(IsCreationSkillRowOpen(&mage, SKILL_AREA_FIGHTING, -1));
    EXPECT_FALSE(IsCreationSkillRowOpen(&mage, 4, 0));
    EXPECT_FALSE(IsCreationSkillRowOpen(nullptr, SKILL_AREA_FIGHTING, 0));
}

TEST(SkillRows, AncientRowsStayClosedAtZero) {
    Character c{};
    for (int cls = 0; cls < kClassCount; ++cls) {
        c.characterClass = static_cast<uint8_t>(cls);
        // A zeroed character has no value in any ancient row, so each class gets -1.
        EXPECT_EQ(FindFirstOpenSkillRow(&c, SKILL_AREA_ANCIENT), -1) << cls;
    }
}

}  // namespace
