// The spellbook demonstration: power levels, row choice, fades, the spell lists and its clock.
#include "journal/spellbook_illustration.h"

#include <gtest/gtest.h>

#include <cstring>

#include "content/spells.h"
#include "journal/tutorial_flags.h"
#include "journal/tutorial_window.h"

namespace {

// Checks the demonstration as a set of functions of the frame number, with no drawing: level,
// chosen row, fades, click and cursor place all follow from the frame and a few arguments. Most
// tests walk a table of cases placed on both sides of each change, so a shift by one frame fails.
// The list tests swap the global spell table for a small one and put it back. The last test steps
// the clock and looks the page up in the illustration table.
TEST(SpellbookDemo, PowerLevelWithTheMouse) {
    struct Case {
        int frame, level;
    };
    const Case cases[] = {{0, 4}, {121, 4}, {122, 3}, {186, 3}, {187, 5}, {246, 5}, {247, 4}, {479, 4}};
    for (const Case& c : cases) {
        const SpellbookDemoStep step = GetSpellbookDemoStep(c.frame, false);
        EXPECT_EQ(step.level, c.level) << c.frame;
        EXPECT_FALSE(step.lowering || step.raising) << "the mouse shows no pad presses";
    }
}

TEST(SpellbookDemo, PowerLevelWithThePadStopsAtFive) {
    struct Case {
        int frame, level;
        bool lowering, raising;
    };
    // A press shows before its effect: lowering is on from 118 at the latest, but the level drops
    // at 122. Raises then take it from 3 to 4 and 5 by frame 176.
    const Case cases[] = {
        {0, 4, false, false},   {118, 4, true, false},  {121, 4, true, false}, {122, 3, true, false},
        {126, 3, false, false}, {160, 3, false, true},  {164, 4, false, true}, {176, 5, false, true},
        {188, 5, false, true},  // the third raise changes nothing
        {192, 5, false, false}, {243, 5, true, false},  {247, 4, true, false}, {479, 4, false, false},
    };
    for (const Case& c : cases) {
        const SpellbookDemoStep step = GetSpellbookDemoStep(c.frame, true);
        EXPECT_EQ(step.level, c.level) << c.frame;
        EXPECT_EQ(step.lowering, c.lowering) << c.frame;
        EXPECT_EQ(step.raising, c.raising) << c.frame;
    }
}

TEST(SpellbookDemo, RowChoice) {
    struct Case {
        int frame, leftCount;
        bool pad;
        int row;
    };
    const Case cases[] = {
        {65, 6, false, -1}, {66, 6, false, 4}, {66, 1, false, 0}, {66, 0, false, 0},  // fewer than three: row 0
        {19, 6, true, -1},  {20, 6, true, 0},  {32, 6, true, 1},  {68, 6, true, 4},  {200, 6, true, 4},
        {200, 2, true, 0},  {469, 6, false, 4}, {470, 6, false, -1}, {470, 6, true, -1},  // gone from 470
    };
    for (const Case& c : cases) {
        // The row depends on the number of spells on the left page: with six the choice is row 4,
        // with two or fewer it is row 0.
        EXPECT_EQ(GetSpellbookDemoSelectedRow(c.frame, c.leftCount, c.pad), c.row)
            << c.frame << " j " << c.leftCount << " pad " << c.pad;
    }
    EXPECT_EQ(GetSpellbookDemoRow(19, 4), -1);
    // The focus reaches row 0 at frame 20 and moves one row every 12 frames, so frame 44 gives (44
    // - 20) / 12 = 2. It stops at the target row given as second argument.
    EXPECT_EQ(GetSpellbookDemoRow(44, 4), 2);
    EXPECT_EQ(GetSpellbookDemoRow(1000, 4), 4);
    EXPECT_EQ(GetSpellbookDemoRow(1000, -1), -1);
}

TEST(SpellbookDemo, FadesAndClicks) {
    struct Case {
        int frame;
        float selection, cursor;
        bool click;
    };
    // The cursor fades in over 15 frames. Both fades go out over the 30 frames from 440 to 470, so
    // 455 gives 0.5. The click at 62 lasts eight frames, up to 69.
    const Case cases[] = {
        {0, 1.0f, 0.0f, false},   {7, 1.0f, 7.0f / 15.0f, false}, {62, 1.0f, 1.0f, true}, {69, 1.0f, 1.0f, true},
        {70, 1.0f, 1.0f, false},  {318, 1.0f, 1.0f, true},        {439, 1.0f, 1.0f, false},
        {455, 0.5f, 0.5f, false}, {470, 0.0f, 0.0f, false},       {479, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GetSpellbookDemoSelectionFade(c.frame), c.selection) << c.frame;
        EXPECT_FLOAT_EQ(GetSpellbookDemoCursorFade(c.frame), c.cursor) << c.frame;
        EXPECT_EQ(IsSpellbookDemoClick(c.frame), c.click) << c.frame;
    }
}

TEST(SpellbookDemo, CursorAndFallbackTops) {
    EXPECT_EQ(GetSpellbookDemoTop(nullptr), 161);
    EXPECT_EQ(GetSpellbookDemoBarTop(nullptr), 157);
    // Only kind and size are filled in, so no window or graphics context is needed. A height of
    // 220 gives 220 - 50 = 170, and the bar top is 4 less.
    SpriteImage book{};
    book.kind = SPRITE_SINGLE;
    book.texture.width = 300;
    book.texture.height = 220;
    EXPECT_EQ(GetSpellbookDemoTop(&book), 170);
    EXPECT_EQ(GetSpellbookDemoBarTop(&book), 166);
    // The height is 15 * (row + 2) + 13. Six spells choose row 4, giving 103, and one spell
    // chooses row 0, giving 43.
    const Vector2 onRow = GetSpellbookDemoCursor(60, 6, 220, 35);
    EXPECT_FLOAT_EQ(onRow.x, 83.0f);
    EXPECT_FLOAT_EQ(onRow.y, 15.0f * 6 + 13);
    const Vector2 onFewRows = GetSpellbookDemoCursor(60, 1, 220, 35);
    EXPECT_FLOAT_EQ(onFewRows.y, 15.0f * 2 + 13) << "row 0 with fewer than two spells";
    const Vector2 onSelect = GetSpellbookDemoCursor(400, 6, 220, 35);
    EXPECT_FLOAT_EQ(onSelect.x, 236.0f);
    EXPECT_FLOAT_EQ(onSelect.y, 175.0f);
}

// Spells built for the test in chosen slots; the table is restored afterwards.
class SpellbookDemoList : public ::testing::Test {
protected:
    // The table holds pointers, so the copy saves the pointers and not the spells. Every slot is
    // then cleared so that only spells added by Put are found.
    void SetUp() override {
        std::memcpy(saved_, gSpellTable, sizeof saved_);
        for (SpellDef*& slot : gSpellTable) slot = nullptr;
    }
    // Must run before the fixture is destroyed, since the table points into defs_ until then.
    void TearDown() override { std::memcpy(gSpellTable, saved_, sizeof saved_); }
    // Takes the next free entry of defs_, so a test may call it at most 16 times. The slot must be
    // below kSpellTableSize.
    void Put(int slot, uint8_t school, uint8_t level, const char* name) {
        SpellDef& def = defs_[count_++];
        def.id = static_cast<uint8_t>(slot);
        def.school = school;
        def.level = level;
        std::snprintf(def.name, sizeof def.name, "%s", name);
        gSpellTable[slot] = &def;
    }
    SpellDef* saved_[kSpellTableSize];
    SpellDef defs_[16];
    int count_ = 0;
};

TEST_F(SpellbookDemoList, FirstSixOfSchoolOneInSlotOrder) {
    // Seven spells fit school 1 and levels 1 to 5. This one is added first but has the highest
    // slot, so the limit of six drops it.
    Put(299, 1, 3, "last slot");
    Put(2, 1, 1, "a");
    Put(5, 2, 1, "other school");
    Put(7, 1, 6, "too high");
    Put(8, 1, 5, "b");
    Put(9, 1, 2, "c");
    Put(10, 1, 4, "d");
    Put(40, 1, 1, "e");
    Put(41, 1, 1, "f");
    Put(3, 1, 0, "level 0");
    const SpellDef* left[kSpellbookDemoRows] = {};
    ASSERT_EQ(ListSpellsForDemo(1, 5, left), 6);
    const char* expected[] = {"a", "b", "c", "d", "e", "f"};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(left[i]->name, expected[i]) << i;
    const SpellDef* right[kSpellbookDemoRows] = {};
    // The same table with levels 6 to 10 finds only slot 7, which the first call passed over.
    ASSERT_EQ(ListSpellsForDemo(6, 10, right), 1);
    EXPECT_STREQ(right[0]->name, "too high");
}

TEST_F(SpellbookDemoList, AnEmptyTableListsNothing) {
    const SpellDef* left[kSpellbookDemoRows] = {};
    EXPECT_EQ(ListSpellsForDemo(1, 5, left), 0);
}

TEST(SpellbookDemo, ClockWrapsAfter479AndThePageNeedsTheBook) {
    MessageWindow window{};
    gTutorialClocks[CLOCK_SPELLBOOK] = 478;
    // Two ticks from 478 cover both the last frame, 479, and the return to 0.
    TickSpellbookDemo(&window);
    EXPECT_EQ(gTutorialClocks[CLOCK_SPELLBOOK], 479);
    TickSpellbookDemo(&window);
    EXPECT_EQ(gTutorialClocks[CLOCK_SPELLBOOK], 0);
    const TutorialIllustration* row = FindTutorialIllustration(TUTORIAL_CASTING_SPELLS, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->clock, CLOCK_SPELLBOOK);
    int32_t w = -1, h = -1;
    row->areaSize(&w, &h);  // no assets loaded here
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

}  // namespace
