/*
 * Checks adding and finding locks in gLocks and the two built-in traps that ResetTraps writes into
 * gTraps. Locks take the first free slot and, unless an id is given, the id after that of the slot
 * before. Trap names come from the text table in the language current at the reset, so the Traps
 * fixture restores English and empties the table after each test.
 */
#include "world/locks_traps.h"

#include <gtest/gtest.h>

#include "core/text_table.h"
#include "view/trap_effects.h"

namespace {

class Locks : public ::testing::Test {
protected:
    void SetUp() override { gLocks.fill(LockRecord{}); }
    void TearDown() override { gLocks.fill(LockRecord{}); }
};

TEST_F(Locks, NewIdsFollowTheSlotBeforeUnlessGiven) {
    // The last argument is the wanted id; -1 asks for the next one, which is 1 in an empty table.
    LockRecord* first = AddLock(120, 5, 33, 2, -1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(first->difficulty, 120);
    EXPECT_EQ(first->pins, 5);
    EXPECT_EQ(first->keyItem, 33);
    EXPECT_EQ(first->trap, 2);
    EXPECT_EQ(first->unlocked, 0);

    // An unlocked lock still occupies its slot, so the next free one is slot 2.
    gLocks[0].unlocked = 1;
    gLocks[1].id = 7;
    // Slot 1 holds id 7, so the new lock gets 7 + 1 = 8. The call after it asks for 40 and gets
    // exactly that.
    EXPECT_EQ(AddLock(1, 1, 0, 0, -1)->id, 8);
    EXPECT_EQ(AddLock(1, 1, 0, 0, 40)->id, 40);
    EXPECT_EQ(FindLockById(8), &gLocks[2]);
    EXPECT_EQ(FindLockById(40), &gLocks[3]);
    EXPECT_EQ(FindLockById(41), nullptr);
    EXPECT_EQ(FindLockById(-1), nullptr);  // never a free slot
}

TEST_F(Locks, AFullTableGivesNull) {
    for (int i = 0; i < kLockSlots; ++i) ASSERT_NE(AddLock(1, 1, 0, 0, -1), nullptr);
    EXPECT_EQ(AddLock(1, 1, 0, 0, -1), nullptr);
    // Automatic ids start at 1, so the last slot has an id one above its index, and the refused
    // call left it unchanged.
    EXPECT_EQ(gLocks[kLockSlots - 1].id, kLockSlots);
}

class Traps : public ::testing::Test {
protected:
    void TearDown() override {
        gLanguage = LANGUAGE_ENGLISH;
        gTraps.fill(TrapRecord{});
    }
};

TEST_F(Traps, ResetWritesTheTwoBuiltInTraps) {
    // A leftover trap outside the two built-in slots; the reset must empty it as well as write
    // slots 0 and 1.
    gTraps[5].id = 6;
    gTraps[5].spell = 3;
    ResetTraps();
    EXPECT_EQ(gTraps[5].id, 0);
    EXPECT_EQ(gTraps[5].spell, 0);

    const TrapRecord* missile = FindTrapById(1);
    ASSERT_EQ(missile, &gTraps[0]);
    EXPECT_EQ(missile->spell, 1);
    EXPECT_STREQ(missile->name, GetText(LANGUAGE_ENGLISH, "magicMissileTXT"));
    // The literal backs up the comparison before it, which would also pass if the lookup returned
    // the same wrong text twice.
    EXPECT_STREQ(missile->name, "Magic Missile");
    EXPECT_EQ(missile->effect, &gMagicMissileTrapEffect);
    EXPECT_EQ(missile->fallbackSound, nullptr);

    const TrapRecord* darts = FindTrapById(2);
    ASSERT_EQ(darts, &gTraps[1]);
    EXPECT_EQ(darts->spell, 11);
    EXPECT_STREQ(darts->name, "Poison Darts");
    EXPECT_EQ(darts->effect, &gPoisonDartsTrapEffect);
    EXPECT_EQ(darts->secondEffect, nullptr);

    EXPECT_EQ(FindTrapById(0), nullptr);  // the free marker finds nothing
    EXPECT_EQ(FindTrapById(3), nullptr);
}

TEST_F(Traps, NamesFollowTheCurrentLanguage) {
    // Set before the reset, because the names are filled in during ResetTraps.
    gLanguage = LANGUAGE_SLOVENIAN;
    ResetTraps();
    EXPECT_STREQ(FindTrapById(1)->name, GetText(LANGUAGE_SLOVENIAN, "magicMissileTXT"));
    EXPECT_STREQ(FindTrapById(1)->name, "");
    EXPECT_STREQ(FindTrapById(2)->name, "");
}

}  // namespace
