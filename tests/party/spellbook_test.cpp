// The spellbook's page lists and the four cursor walks.
#include "party/spellbook.h"

#include <gtest/gtest.h>

#include "content/spells.h"

namespace {

// A small spell table in place of the built-in one for one test.
class SpellTableFixture : public ::testing::Test {
protected:
    // The spell table is global, so its pointers are set aside and each slot emptied. The
    // spellbook state is cleared too, since the page and cursors would otherwise carry over from
    // another test.
    void SetUp() override {
        for (int i = 0; i < kSpellTableSize; ++i) {
            saved_[i] = gSpellTable[i];
            gSpellTable[i] = nullptr;
        }
        ClearSpellbookState();
    }
    // Each test spell is freed before the saved pointer returns to its slot; the other way round
    // would free the built-in spells. Slots a test left empty go through FreeSpellDef as null.
    void TearDown() override {
        for (int i = 0; i < kSpellTableSize; ++i) {
            FreeSpellDef(gSpellTable[i]);
            gSpellTable[i] = saved_[i];
        }
    }
    // The slot and the id are separate on purpose: the page lists hold slots, so a mix-up of the
    // two shows in the expected values.
    void Put(int slot, uint8_t id, uint8_t school, uint8_t required, uint8_t level) {
        const uint8_t effect[kSpellEffectSize] = {};
        gSpellTable[slot] = NewSpellDef(id, "Spell", "Text", 0, school, required, 1, level, effect, 0, 0, 0);
    }
    SpellDef* saved_[kSpellTableSize] = {};
};

constexpr uint8_t kMagic = 1;
constexpr uint8_t kDivine = 2;

TEST_F(SpellTableFixture, PagesListTheSchoolsTheCharacterHasAndChooseByRequirement) {
    Put(0, 1, kMagic, 1, 1);
    Put(1, 2, kDivine, 1, 1);   // no Divine Magic: not listed
    Put(2, 3, kMagic, 4, 3);    // listed, not choosable with Magic 3
    Put(3, 4, kMagic, 3, 5);
    Put(4, 5, kMagic, 1, 6);    // right page
    Put(6, 6, kMagic, 1, 2);    // after an empty slot
    Put(7, 7, kMagic, 1, 11);   // page 2
    Character mage{};
    mage.knowledgeSkills[kMagic] = 3;
    FillSpellbookPages(&mage);
    // Levels 1 to 5 go left and level 6 goes right. Slot 1 takes no row, while slot 2 takes one
    // that holds -1, because it needs 4 and the mage has 3. Slot 3 needs exactly 3 and can be
    // chosen.
    const int32_t left[kSpellbookRows] = {0, -1, 3, 6, -1, -1};
    const int32_t right[kSpellbookRows] = {4, -1, -1, -1, -1, -1};
    for (int r = 0; r < kSpellbookRows; ++r) {
        EXPECT_EQ(gSpellbook.left[r], left[r]) << r;
        EXPECT_EQ(gSpellbook.right[r], right[r]) << r;
    }
    // The page is read only when the lists are filled, so a page change needs another fill.
    gSpellbook.page = 2;
    FillSpellbookPages(&mage);
    EXPECT_EQ(gSpellbook.left[0], 7);
    EXPECT_EQ(gSpellbook.right[0], -1);
}

TEST_F(SpellTableFixture, APageHoldsSixRows) {
    for (int i = 0; i < 8; ++i) Put(i, static_cast<uint8_t>(i + 1), kMagic, 1, 2);
    Character mage{};
    mage.knowledgeSkills[kMagic] = 1;
    FillSpellbookPages(&mage);
    for (int r = 0; r < kSpellbookRows; ++r) EXPECT_EQ(gSpellbook.left[r], r);
    int32_t rows[kSpellbookRows];
    // Eight spells match, but the count stops at six, the size of the caller's array.
    EXPECT_EQ(ListSpellbookBand(&mage, 1, 5, rows), kSpellbookRows);
}

TEST(Spellbook, WalksFindTheNextFilledEntry) {
    const int32_t some[kSpellbookRows] = {-1, 3, -1, -1, 7, -1};
    const int32_t none[kSpellbookRows] = {-1, -1, -1, -1, -1, -1};
    const int32_t ends[kSpellbookRows] = {2, -1, -1, -1, -1, 9};
    struct Case {
        const int32_t* entries;
        int cursor;
        bool next;
        uint8_t expected;
        const char* what;
    };
    // A walk tries the other rows in turn, wraps at the end and comes back to the cursor last.
    // From 4 in the first list it passes 5 and 0 and stops at 1.
    const Case cases[] = {
        {some, 4, true, 1, "from the last filled entry to the first"},
        {some, 1, true, 4, "on to the next"},
        {some, -1, true, 1, "no cursor: the first"},
        {some, 255, true, 1, "255 is no cursor too"},
        {some, 1, false, 4, "back from the first wraps to the last"},
        {some, -1, false, 4, "no cursor: the last"},
        {none, 2, true, 2, "nothing filled: the cursor itself"},
        {none, 2, false, 2, "nothing filled backwards: the cursor itself"},
        {none, -1, true, kNoSpellbookEntry, "nothing filled, no cursor"},
        {none, -1, false, kNoSpellbookEntry, "nothing filled, no cursor, backwards"},
        {ends, 5, true, 0, "from 5 on to 0"},
        {ends, 0, false, 5, "from 0 back to 5"},
        {ends, 0, true, 5, "from 0 over the gaps"},
    };
    for (const Case& c : cases) {
        int32_t entries[kSpellbookRows];
        for (int r = 0; r < kSpellbookRows; ++r) entries[r] = c.entries[r];
        const uint8_t got = c.next ? NextSpellbookEntry(entries, c.cursor) : PrevSpellbookEntry(entries, c.cursor);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(Spellbook, StateWalksUseTheStoredCursor) {
    ClearSpellbookState();
    gSpellbook.right[3] = 12;
    EXPECT_EQ(NextLeftSpellbookEntry(), kNoSpellbookEntry);
    // The walks return an unsigned byte, so "no entry" has to be turned back into the cursor value
    // -1.
    EXPECT_EQ(SpellbookCursorOf(NextLeftSpellbookEntry()), -1);
    EXPECT_EQ(NextRightSpellbookEntry(), 3);
    gSpellbook.rightCursor = 3;
    // Row 3 is the only filled one on the right, so walking back from it wraps round to itself.
    EXPECT_EQ(PrevRightSpellbookEntry(), 3);
    EXPECT_EQ(PrevLeftSpellbookEntry(), kNoSpellbookEntry);
}

}  // namespace
