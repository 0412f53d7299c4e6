// The creation screens' rules: focus tables, bar shade, attribute picks, skill rows, typing and Backspace.
#include "party/creation_rules.h"

#include "party/race_class_rules.h"
#include "party/skill_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Nine buttons in two columns leave the left column with five rows and the right with four, so the
// vertical wrap differs by column. Twelve fill both columns evenly.
constexpr int kRaces = 9;
constexpr int kProfessions = 12;
// The focus before a first move. Up and Left then land on a button at the end of the grid, Down
// and Right on button 0.
constexpr int kNone = -1;

TEST(CreationRules, FocusTablesOfBothScreens) {
    struct Case {
        int count, focus;
        FocusMove move;
        int expected;
        const char* what;
    };
    // Left and Right step by one through the whole list and wrap at its ends. Up and Down step by
    // two and wrap within a column: Down from 7 would reach 9, which is past the last race, so it
    // returns to 1, the top of the right column. A plain modulo by nine would give 0 and change
    // columns. Up without focus goes to the bottom of the left column, hence 10 for professions
    // but 8 for races.
    const Case cases[] = {
        {kRaces, 0, FOCUS_MOVE_LEFT, 8, "Left from Human wraps to Himsha"},
        {kRaces, 6, FOCUS_MOVE_DOWN, 8, "Down from Koranum goes to Himsha"},
        {kRaces, 7, FOCUS_MOVE_DOWN, 1, "Down from Kehk Grawur goes to Voolk"},
        {kRaces, 8, FOCUS_MOVE_DOWN, 0, "Down from Himsha goes to Human"},
        {kRaces, 0, FOCUS_MOVE_UP, 8, "Up from Human goes to Himsha"},
        {kRaces, 1, FOCUS_MOVE_UP, 7, "Up from Voolk goes to Kehk Grawur"},
        {kRaces, 8, FOCUS_MOVE_RIGHT, 0, "Right from Himsha wraps to Human"},
        {kRaces, 3, FOCUS_MOVE_RIGHT, 4, "Right steps on"},
        {kRaces, kNone, FOCUS_MOVE_UP, 8, "Up without focus"},
        {kRaces, kNone, FOCUS_MOVE_DOWN, 0, "Down without focus"},
        {kRaces, kNone, FOCUS_MOVE_LEFT, 8, "Left without focus"},
        {kRaces, kNone, FOCUS_MOVE_RIGHT, 0, "Right without focus"},
        {kProfessions, kNone, FOCUS_MOVE_UP, 10, "Up without focus goes to Pikeman"},
        {kProfessions, kNone, FOCUS_MOVE_LEFT, 11, "Left without focus goes to Bard"},
        {kProfessions, 0, FOCUS_MOVE_UP, 10, "Up from Fighter"},
        {kProfessions, 1, FOCUS_MOVE_UP, 11, "Up from Knight"},
        {kProfessions, 10, FOCUS_MOVE_DOWN, 0, "Down from Pikeman"},
        {kProfessions, 11, FOCUS_MOVE_DOWN, 1, "Down from Bard"},
        {kProfessions, 0, FOCUS_MOVE_LEFT, 11, "Left from Fighter"},
        {kProfessions, 11, FOCUS_MOVE_RIGHT, 0, "Right from Bard"},
        {kProfessions, 5, FOCUS_MOVE_UP, 3, "Up steps a row"},
    };
    for (const Case& c : cases) EXPECT_EQ(StepSelectionFocus(c.count, c.focus, c.move), c.expected) << c.what;
}

TEST(CreationRules, BarShadeCoversTheEmptyPart) {
    struct Case {
        int32_t current, maximum;
        int fill;
    };
    // The bar is 80 pixels wide and the result is its filled part. The ratio is rounded to a whole
    // percentage first, and the pixels are rounded again after that. Scaling in one step would
    // give 27 for 1/3 and 53 for 2/3, each one pixel off. Values outside 0 to the maximum are
    // clamped.
    const Case cases[] = {
        {5, 5, 80},    // full: no shade
        {4, 5, 64},    // shade from x 84, 16 wide
        {0, 10, 0},    //
        {1, 3, 26},    // round(33) x 0.8 = 26.4
        {2, 3, 54},    // round(67) x 0.8 = 53.6
        {7, 0, 80},    // no maximum: nothing to shade
        {-3, 10, 0},   //
        {12, 10, 80},  // above the maximum
    };
    for (const Case& c : cases) EXPECT_EQ(BarFillPixels(c.current, c.maximum), c.fill) << c.current << "/" << c.maximum;
}

// Builds a record with the given picks queued from place 0 and the remaining places free. The list
// must not be longer than pendingPicks, as the copy has no bound of its own. Attributes start at
// 10 so that raises are easy to count.
Character WithPicks(std::vector<uint8_t> picks) {
    Character c{};
    std::memset(c.pendingPicks, kFreePick, sizeof c.pendingPicks);
    for (size_t i = 0; i < picks.size(); ++i) c.pendingPicks[i] = picks[i];
    for (uint8_t& a : c.attributes) a = 10;
    return c;
}

TEST(CreationRules, PickStartShiftsOnlyTheFirstNinePlaces) {
    Character c = WithPicks({ATTR_SPEED, ATTR_DEXTERITY, 0, 0, 0, 0, 0, 0, ATTR_CHARISMA, ATTR_VITALITY});
    // Attribute -1 with frame 0 is the idle state, the one in which a new pick may start.
    PickAnimation pick{-1, 0};
    ASSERT_TRUE(StartNextPick(&c, &pick));
    EXPECT_EQ(pick.attribute, ATTR_SPEED);
    EXPECT_EQ(pick.frame, 1);
    EXPECT_EQ(c.pendingPicks[0], ATTR_DEXTERITY);
    EXPECT_EQ(c.pendingPicks[7], ATTR_CHARISMA);
    // The shift moves places 1 to 8 down by one, so Charisma goes from 8 to 7 and place 8 becomes
    // free. Place 9 is neither moved down nor cleared.
    EXPECT_EQ(c.pendingPicks[8], kFreePick);
    EXPECT_EQ(c.pendingPicks[9], ATTR_VITALITY);  // place ten stays
    // While a pick is shown no other starts.
    EXPECT_FALSE(StartNextPick(&c, &pick));
    EXPECT_EQ(c.pendingPicks[0], ATTR_DEXTERITY);
}

TEST(CreationRules, FivePicksRaiseOnePerSecondWithTheirGlow) {
    Character c = WithPicks({ATTR_STRENGTH, ATTR_STRENGTH, ATTR_STRENGTH, ATTR_STRENGTH, ATTR_STRENGTH});
    PickAnimation pick{-1, 0};
    std::vector<int> raisedAt;
    std::vector<int> drawnFrames;
    // Five picks of 60 frames take 300 frames; the other 20 show that an empty queue leaves the
    // animation idle and the attribute alone.
    for (int frame = 0; frame < 320; ++frame) {
        // Starting comes before advancing, so a pick that starts in a frame is also raised in it.
        // With the two swapped, the first raise would come at frame 1 instead of 0.
        StartNextPick(&c, &pick);
        // Read between start and advance, where the drawing would happen. The first raise follows
        // in the same pass, so this list gets a single entry.
        if (pick.attribute >= 0 && raisedAt.size() == 0) drawnFrames.push_back(pick.frame);
        const int before = c.attributes[ATTR_STRENGTH];
        AdvancePick(&c, &pick);
        if (c.attributes[ATTR_STRENGTH] != before) raisedAt.push_back(frame);
    }
    EXPECT_EQ(c.attributes[ATTR_STRENGTH], 15);
    EXPECT_EQ(raisedAt, (std::vector<int>{0, 60, 120, 180, 240}));
    // The first pick is drawn with frames 1..60; the raise comes after its first drawing.
    EXPECT_EQ(drawnFrames.front(), 1);
    EXPECT_EQ(pick.attribute, -1);
    EXPECT_EQ(pick.frame, 0);
}

TEST(CreationRules, PickGlowRisesAndFades) {
    struct Case {
        int frame, alpha;
    };
    // Alpha climbs by 4 a frame up to 30 x 4 = 120, then falls as (60 - frame) x 4: frame 31 gives
    // 29 x 4 = 116 and frame 45 gives 15 x 4 = 60.
    const Case cases[] = {{1, 4}, {30, 120}, {31, 116}, {45, 60}, {60, 0}};
    for (const Case& c : cases) EXPECT_EQ(PickGlowAlpha(c.frame), c.alpha) << c.frame;
}

TEST(CreationRules, PlusAndMinusReturnPointsExactly) {
    Character c{};
    c.skillPoints[SKILL_AREA_FIGHTING] = 2;
    c.fightingSkills[SKILL_SWORD] = 3;
    // Counts the points put into this row on the current visit. Lowering needs it above zero,
    // which protects the 3 levels the character came with.
    uint8_t added = 0;
    EXPECT_FALSE(LowerSkillRow(&c, SKILL_AREA_FIGHTING, SKILL_SWORD, &added));  // nothing added on this visit
    EXPECT_TRUE(RaiseSkillRow(&c, SKILL_AREA_FIGHTING, SKILL_SWORD, &added));
    EXPECT_TRUE(RaiseSkillRow(&c, SKILL_AREA_FIGHTING, SKILL_SWORD, &added));
    EXPECT_FALSE(RaiseSkillRow(&c, SKILL_AREA_FIGHTING, SKILL_SWORD, &added));  // no points left
    EXPECT_EQ(c.fightingSkills[SKILL_SWORD], 5);
    EXPECT_EQ(added, 2);
    EXPECT_TRUE(LowerSkillRow(&c, SKILL_AREA_FIGHTING, SKILL_SWORD, &added));
    EXPECT_TRUE(LowerSkillRow(&c, SKILL_AREA_FIGHTING, SKILL_SWORD, &added));
    EXPECT_FALSE(LowerSkillRow(&c, SKILL_AREA_FIGHTING, SKILL_SWORD, &added));  // never below the start
    EXPECT_EQ(c.fightingSkills[SKILL_SWORD], 3);
    EXPECT_EQ(c.skillPoints[SKILL_AREA_FIGHTING], 2);
    // Both points are back by now, so the refusal comes from the row number and not from a lack of
    // points.
    EXPECT_FALSE(RaiseSkillRow(&c, SKILL_AREA_FIGHTING, 10, &added));  // no such row
}

TEST(CreationRules, HigherMagicChangesMoveTheMana) {
    Character c{};
    c.skillPoints[SKILL_AREA_ANCIENT] = 1;
    c.ancientSkills[SKILL_HIGHER_MAGIC] = 4;
    // Current and maximum mana start equal, so the test sees that both follow the skill up and
    // back down.
    c.mana = c.manaMax = 6;
    uint8_t added = 0;
    ASSERT_TRUE(RaiseSkillRow(&c, SKILL_AREA_ANCIENT, SKILL_HIGHER_MAGIC, &added));
    EXPECT_EQ(c.manaMax, 7);
    EXPECT_EQ(c.mana, 7);
    ASSERT_TRUE(LowerSkillRow(&c, SKILL_AREA_ANCIENT, SKILL_HIGHER_MAGIC, &added));
    EXPECT_EQ(c.manaMax, 6);
    EXPECT_EQ(c.mana, 6);
}

TEST(CreationRules, DoneWaitsForEveryPointButNotForQueuedPicks) {
    Character c = WithPicks({ATTR_SPEED});
    EXPECT_TRUE(IsCreationComplete(&c));
    for (int area = 0; area < kSkillAreaCount; ++area) {
        // A fresh copy for each area keeps one area's point from hiding a missing check on
        // another.
        Character d = c;
        d.skillPoints[area] = 1;
        EXPECT_FALSE(IsCreationComplete(&d)) << area;
    }
    Character e = c;
    e.spellPoints = 1;
    EXPECT_FALSE(IsCreationComplete(&e));
    // Clears the spell point set above; otherwise it alone would keep the record incomplete and
    // the bonus pick would go untested.
    e = c;
    e.bonusPicks = 1;
    EXPECT_FALSE(IsCreationComplete(&e));
}

TEST(CreationRules, TypingKeepsFourteenPrintableCharacters) {
    char name[kCharacterNameSize] = "";
    for (char ch : std::string("abcdefghijklmnopqrst")) AppendNameChar(name, ch);
    EXPECT_STREQ(name, "abcdefghijklmn");
    char other[kCharacterNameSize] = "";
    // Codes 32 to 125 are accepted, and both ends are tried here. 31 and 126 lie just outside, and
    // the refused codes leave no gap in the name.
    for (int code : {233, 31, 126, 127, 0x010D, 32, 125, 65}) AppendNameChar(other, code);
    EXPECT_STREQ(other, " }A");
}

TEST(CreationRules, BackspaceRemovesOneThenWaitsThirtyThenEveryTen) {
    char name[kCharacterNameSize] = "abcdefghijklmn";
    // The hold counter lives with the caller and must be passed to each call, since the delay is
    // measured through it.
    int32_t repeat = 0;
    std::vector<int> removedAt;
    for (int frame = 0; frame < 200; ++frame) {
        const size_t before = std::strlen(name);
        StepNameBackspace(name, &repeat, true);
        if (std::strlen(name) != before) removedAt.push_back(frame);
    }
    std::vector<int> expected{0};
    // One removal at frame 0 and 13 more at 30, 40 and so on up to 150 empty the 14 letters. The
    // key stays held until frame 199, which also covers Backspace on an empty name.
    for (int k = 0; k < 13; ++k) expected.push_back(30 + 10 * k);
    EXPECT_EQ(removedAt, expected);
    EXPECT_STREQ(name, "");
    // Letting go starts over: the next press removes at once.
    StepNameBackspace(name, &repeat, false);
    EXPECT_EQ(repeat, 0);
    std::strcpy(name, "ab");
    StepNameBackspace(name, &repeat, true);
    EXPECT_STREQ(name, "a");
}

// Done needs every starting point spent: each area that gets points must have a row open to take them.
TEST(CreationRules, EveryAllowedCharacterCanSpendItsStartingPoints) {
    for (int race = 0; race < kRaceCount; ++race) {
        for (int profession = 0; profession < kClassCount; ++profession) {
            if (!IsClassAllowedForRace(race, profession)) continue;
            // New records for each pair, so points or items from one combination cannot reach the
            // next.
            Character c{};
            Party party{};
            InitCharacterForRace(&c, race);
            ApplyCharacterClass(&party, &c, profession);
            AssignStartingBonuses(&c);
            for (int area = 0; area < kSkillAreaCount; ++area) {
                if (c.skillPoints[area] == 0) continue;
                // A negative row means that no row in the area is open. Points there could never
                // be spent, and IsCreationComplete would stay false for that character.
                EXPECT_GE(FindFirstOpenSkillRow(&c, area), 0)
                    << GetRaceName(race) << " " << GetClassName(profession) << " area " << area;
            }
        }
    }
}

}  // namespace
