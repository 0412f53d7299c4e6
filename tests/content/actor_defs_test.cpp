/*
 * Tests the actor table, the filling of single records and the functions that read an action's
 * parameter block. The table tests place records directly in the global gActorTable or read them
 * from bytes, then look at what lookup, freeing and clearing leave there. Records marked as loaded
 * from a file are owned by the table, while others are only pointed to. The accessor tests need no
 * table: they set bytes in a bare ActorAction and compare the answers, including those for a null
 * action.
 */
#include "content/actor_defs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>

#include "actor_fixture.h"
#include "assets/anim_registry.h"

using actor_fixture::TestActor;

namespace {

class ActorTable : public ::testing::Test {
protected:
    void TearDown() override { ClearActorDefTable(); }
};

}  // namespace

TEST_F(ActorTable, FindStopsAtTheFirstGapAndTakesTheLowerSlotOfTwinIds) {
    // The twin shares id 7 with slot 0 but lies in slot 2, so a search from the front meets slot 0
    // first.
    TestActor a(7), b(8), twin(7), late(9);
    gActorTable[0] = &a.def;
    gActorTable[1] = &b.def;
    gActorTable[2] = &twin.def;
    gActorTable[4] = &late.def;  // after the gap at slot 3
    EXPECT_EQ(FindActorDef(7), &a.def);
    EXPECT_EQ(FindActorDef(8), &b.def);
    // The record with id 9 is in slot 4, but the search ends at the empty slot 3. A table with
    // holes therefore hides whatever lies behind them.
    EXPECT_EQ(FindActorDef(9), nullptr);
    EXPECT_EQ(FindActorDef(0), nullptr);
}

TEST_F(ActorTable, FreeLoadedFreesOnlyFileRecordsAndClearEmptiesEverySlot) {
    TestActor builtIn(1), fromFile(2), another(3);
    ActorDef* fileTable[] = {&fromFile.def, &another.def};
    // Going through file bytes is what marks the records as loaded, since the reader sets
    // loadedFromFile.
    const std::vector<uint8_t> bytes = actor_fixture::FileBytesOf(fileTable, 2);
    gActorTable[0] = &builtIn.def;
    // With false as the last argument the built-in record stays, and the two new ids go into the
    // next free slots, 1 and 2.
    ASSERT_TRUE(ReadActorDefBytes(bytes.data(), bytes.size(), gActorTable, kActorTableSize, false));
    ASSERT_NE(gActorTable[1], nullptr);
    ASSERT_EQ(gActorTable[1]->loadedFromFile, 1);
    ASSERT_NE(gActorTable[2], nullptr);

    FreeLoadedActorDefs();  // under ASan a built-in record freed here would fail the run
    EXPECT_EQ(gActorTable[0], &builtIn.def);
    EXPECT_EQ(gActorTable[1], nullptr);
    EXPECT_EQ(gActorTable[2], nullptr);
    EXPECT_EQ(FindActorDef(1), &builtIn.def);

    // The freed slots can be filled again by the same read.
    ASSERT_TRUE(ReadActorDefBytes(bytes.data(), bytes.size(), gActorTable, kActorTableSize, false));
    ClearActorDefTable();  // frees the file records it drops: no leak under LeakSanitizer
    // Unlike FreeLoadedActorDefs, the clear also empties the slot of the built-in record, though
    // it does not free that record.
    for (const ActorDef* def : gActorTable) EXPECT_EQ(def, nullptr);
}

TEST(ActorDef, InitFillsTheRecordAndZeroesWhatItDoesNotTake) {
    ActorDef def;
    // Fills the record with a non-zero pattern, so a field that InitActorDef forgets to set shows
    // up below.
    std::memset(&def, 0x5A, sizeof def);
    const uint8_t stats[kActorStatCount] = {1, 2, 3, 4, 5, 6, 7};
    const uint8_t res[kElementCount] = {10, 20, 30, 40, 50};
    const uint8_t special[kSpecialResistanceCount] = {61, 62, 63, 64, 65, 66};
    // The key has 49 characters and is cut to its first 38, still with a closing zero.
    const char* longKey = "aKeyThatIsFarLongerThanThirtyEightCharactersInAll";
    InitActorDef(&def, 42, 1, 24, longKey, "pl", "id", "plid", 3, 8, stats, 500, 12, 1, res, special, 9);
    EXPECT_EQ(def.id, 42);
    EXPECT_EQ(def.kind, 24);
    EXPECT_EQ(std::strlen(def.nameKey), 38u);
    EXPECT_EQ(std::string(def.nameKey), std::string(longKey, 38));
    EXPECT_STREQ(def.unidentifiedPluralKey, "plid");
    // Shows the order of the stats: speed comes from index 1 and skill from index 6.
    EXPECT_EQ(def.speed, 2);
    EXPECT_EQ(def.skill, 7);
    EXPECT_EQ(def.resistances[4], 50);
    EXPECT_EQ(def.specialResistances[5], 66);
    EXPECT_EQ(def.spareFlag, 1);
    EXPECT_EQ(def.identifyLevel, 9);
    EXPECT_EQ(def.unique, 0);
    // The icon frame is the exception among the fields not passed in: it becomes -1 instead of 0.
    EXPECT_EQ(def.iconFrame, -1);
    EXPECT_EQ(def.idleAnimId, 0);
    EXPECT_EQ(def.deathAnimId, 0);
    EXPECT_EQ(def.attackSoundId, 0);
    EXPECT_EQ(def.loadedFromFile, 0);
    for (const ActorAction* a : def.actions) EXPECT_EQ(a, nullptr);
    for (int i = 0; i < kActorDropSlots; ++i) {
        EXPECT_EQ(def.dropItemIds[i], 0);
        EXPECT_EQ(def.dropChances[i], 0.0f);
    }
    for (uint8_t b : def.reserved) EXPECT_EQ(b, 0);
}

TEST(ActorAction, ResetSetsThePlayerUpOnlyFromANonZeroAnimation) {
    ResetAnimRegistry();
    RegisterBuiltinAnims();
    TestActor t(1);
    ActorAction* withAnim = t.AddAction(0, "bites", 213);
    ActorAction* without = t.AddAction(2, "lashes", 0);
    // Dirties the player and sets the flag, so the test can tell a real clearing from a player
    // that was empty all along.
    std::memset(&without->player, 0x33, sizeof without->player);
    without->hasAnim = 1;
    ResetActorDefAnimations(&t.def);
    EXPECT_EQ(withAnim->hasAnim, 1);
    EXPECT_EQ(withAnim->player.sourceAnimId, 213);
    EXPECT_GT(withAnim->player.frameCount, 0);
    // Animation id 0 stands for no animation: the flag goes back to 0 and the old contents of the
    // player are wiped.
    EXPECT_EQ(without->hasAnim, 0);
    EXPECT_EQ(without->player.frameCount, 0);
    EXPECT_EQ(without->player.sourceAnimId, 0);
    // Null is accepted by both functions and does nothing that the test could trip over.
    ResetActionAnimation(nullptr);
    ResetActorDefAnimations(nullptr);
}

TEST(ActionAccessors, NullActionGivesTheDefaults) {
    // Without an action the answers describe a plain strike with reach 1 and no damage, and the
    // threshold is 1 rather than 0.
    EXPECT_EQ(GetActionSelectThreshold(nullptr), 1);
    EXPECT_TRUE(IsActionStrikeAtMember(nullptr));
    EXPECT_EQ(GetActionReach(nullptr), 1);
    EXPECT_EQ(GetActionMinDamage(nullptr), 0);
    EXPECT_EQ(GetActionMaxDamage(nullptr), 0);
    EXPECT_EQ(RollActionElementDamage(nullptr, ELEMENT_FIRE), 0);
    EXPECT_EQ(GetActionInflictChance(nullptr, AFFLICTION_POISONED), 0);
    EXPECT_EQ(GetActionInflictStrength(nullptr, AFFLICTION_POISONED), 0);
}

TEST(ActionAccessors, ReadTheParameterBlock) {
    ActorAction a{};
    a.params[PARAM_THRESHOLD] = 75;
    a.params[PARAM_STRIKE] = 0;
    a.params[PARAM_REACH] = 3;
    a.params[PARAM_DAMAGE_MIN] = 6;
    a.params[PARAM_DAMAGE_MAX] = 10;
    EXPECT_EQ(GetActionSelectThreshold(&a), 75);
    EXPECT_FALSE(IsActionStrikeAtMember(&a));
    EXPECT_EQ(GetActionReach(&a), 3);
    EXPECT_EQ(GetActionMinDamage(&a), 6);
    EXPECT_EQ(GetActionMaxDamage(&a), 10);
}

TEST(ActionAccessors, ElementDamageNeedsBothBoundsAndStaysInRange) {
    struct Case {
        uint8_t element;
        uint8_t lo;
        uint8_t hi;
        int expectLow;
        int expectHigh;
    };
    // A zero in either bound turns the element off, so 0 and 2 deal nothing instead of rolling up
    // to 2.
    const Case cases[] = {
        {ELEMENT_POISON, 0, 2, 0, 0},
        {ELEMENT_FIRE, 2, 0, 0, 0},
        {ELEMENT_MAGIC, 3, 5, 3, 5},
        {ELEMENT_COLD, 7, 7, 7, 7},
        {ELEMENT_ELECTRICITY, 9, 4, 9, 9},  // reversed: the minimum
        {ELEMENT_POISON, 1, 255, 1, 255},
    };
    // A fixed seed gives std::rand the same sequence on every run.
    std::srand(99);
    for (const Case& c : cases) {
        ActorAction a{};
        a.params[PARAM_ELEMENTS + 2 * c.element] = c.lo;
        a.params[PARAM_ELEMENTS + 2 * c.element + 1] = c.hi;
        std::set<int> seen;
        // 300 rolls make it practically certain that each value of a range as small as 3 to 5
        // appears.
        for (int i = 0; i < 300; ++i) {
            const int v = RollActionElementDamage(&a, c.element);
            ASSERT_GE(v, c.expectLow) << int(c.lo) << "," << int(c.hi);
            ASSERT_LE(v, c.expectHigh) << int(c.lo) << "," << int(c.hi);
            seen.insert(v);
        }
        if (c.lo == 3 && c.hi == 5) {
            // Both bounds can be rolled, so 3 to 5 gives exactly three values.
            EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
        }
        // Another element of the same action deals nothing.
        EXPECT_EQ(RollActionElementDamage(&a, static_cast<uint8_t>((c.element + 1) % kElementCount)), 0);
    }
    ActorAction a{};
    // An element index equal to the count is already out of range and must give 0.
    EXPECT_EQ(RollActionElementDamage(&a, kElementCount), 0);
}

TEST(ActionAccessors, InflictTakesTheFirstCountingTripleOfTheKind) {
    ActorAction a{};
    // Each triple holds the kind, the chance and the strength. The chance counts only when it is
    // above 0 as a signed byte, so 127 is the highest usable value and 200 reads as 200 - 256 =
    // -56.
    const uint8_t triples[kInflictTripleCount][3] = {
        {AFFLICTION_FRIGHTENED, 0, 90},    // chance 0: ignored
        {AFFLICTION_POISONED, 200, 80},    // chance -56 as a signed byte: ignored
        {AFFLICTION_FRIGHTENED, 30, 20},   // decides fear
        {AFFLICTION_FRIGHTENED, 60, 40},
        {AFFLICTION_POISONED, 127, 5},
        {kInflictCritical, 1, 100},
        {AFFLICTION_INSANE, 0, 0},
    };
    std::memcpy(a.params + PARAM_INFLICTS, triples, sizeof triples);
    // The later fear triple with 60 and 40 is neither added nor preferred, although it is
    // stronger. Chance and strength come from the same triple.
    EXPECT_EQ(GetActionInflictChance(&a, AFFLICTION_FRIGHTENED), 30);
    EXPECT_EQ(GetActionInflictStrength(&a, AFFLICTION_FRIGHTENED), 20);
    EXPECT_EQ(GetActionInflictChance(&a, AFFLICTION_POISONED), 127);
    EXPECT_EQ(GetActionInflictStrength(&a, AFFLICTION_POISONED), 5);
    EXPECT_EQ(GetActionInflictChance(&a, kInflictCritical), 1);
    EXPECT_EQ(GetActionInflictChance(&a, AFFLICTION_INSANE), 0);
    EXPECT_EQ(GetActionInflictStrength(&a, AFFLICTION_INSANE), 0);
    // No triple names this kind, so the chance is 0.
    EXPECT_EQ(GetActionInflictChance(&a, AFFLICTION_ASLEEP), 0);
}
