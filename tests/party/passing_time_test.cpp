// Afflictions, party effects, jewellery restoration and timed modifiers in clock and battle mode.
#include "party/passing_time.h"

#include <gtest/gtest.h>

#include "party/party_fixtures.h"
#include "world/world_state.h"

namespace {

// Checks what passing time does to a party by calling the tick functions directly and reading the
// results back from the characters. SetUp points gParty at the fixture's own members, so a test
// prepares a member, moves gWorld.clockTicks, makes the call and looks at that same member. The
// bool argument picks the mode: with true the clock decides whether something is due, with false
// the call counts as one battle round. TearDown resets both globals while the members still exist.
class PassingTime : public ::testing::Test {
protected:
    void SetUp() override {
        ResetParty(&gParty);
        for (int i = 0; i < kPartySize; ++i) {
            members[i] = Character{};
            // Hit points must start above 0, because TickTimedModifiers passes over a member who
            // has none.
            members[i].hitPoints = members[i].hitPointsMax = 20;
            gParty.members[i] = &members[i];
        }
        gWorld.clockTicks = 0;
    }
    void TearDown() override {
        ResetParty(&gParty);
        gWorld.clockTicks = 0;
    }
    Character& first() { return members[0]; }

    Character members[kPartySize];
};

TEST_F(PassingTime, PoisonHurtsAndWearsDownByResistanceAndVitality) {
    first().afflictions[AFFLICTION_POISONED] = 12;
    first().elementResistances[ELEMENT_POISON] = 25;
    first().attributes[ATTR_VITALITY] = 8;
    gWorld.clockTicks = 600;
    TickAfflictions(true);
    // The loss is taken from the strength before it wears down: 12 gives 3, while the remaining 8
    // would give only 2.
    EXPECT_EQ(first().hitPoints, 17);  // ceil(12 / 5)
    EXPECT_EQ(first().afflictions[AFFLICTION_POISONED], 8);  // 12 - 1 - 1 - 2
    EXPECT_EQ(first().deadMarker, 0);
}

TEST_F(PassingTime, PoisonStrengthStopsAtZeroInsteadOfWrapping) {
    first().afflictions[AFFLICTION_POISONED] = 2;
    first().attributes[ATTR_VITALITY] = 200;
    TickAfflictions(false);
    EXPECT_EQ(first().afflictions[AFFLICTION_POISONED], 0);
    // Strength 2 still costs ceil(2 / 5) = 1 hit point, although none of it is left after the
    // call.
    EXPECT_EQ(first().hitPoints, 19);
}

TEST_F(PassingTime, PoisonThatTakesTheLastHitPointsKills) {
    first().afflictions[AFFLICTION_POISONED] = 50;
    first().hitPoints = 4;
    TickAfflictions(false);
    EXPECT_EQ(first().hitPoints, 0);
    EXPECT_EQ(first().deadMarker, 10);
    // Death clears the poison outright. The damage of 50 / 5 = 10 exceeds the 4 hit points, and
    // wear alone would not bring 50 down to 0.
    EXPECT_EQ(first().afflictions[AFFLICTION_POISONED], 0);
}

TEST_F(PassingTime, AfflictionsFollowTheirPeriodsOnTheClock) {
    struct Case {
        int32_t tick;
        int sleep, paralysis, insanity;  // strengths after one call, each from 5
    };
    // Sleep is due at 600, but paralysis and insanity are not due until 1200. Tick 0 counts as due
    // for all three.
    const Case cases[] = {{599, 5, 5, 5}, {600, 4, 5, 5}, {1200, 4, 4, 4}, {0, 4, 4, 4}};
    for (const Case& c : cases) {
        first().afflictions[AFFLICTION_ASLEEP] = 5;
        first().afflictions[AFFLICTION_PARALYZED] = 5;
        first().afflictions[AFFLICTION_INSANE] = 5;
        gWorld.clockTicks = c.tick;
        TickAfflictions(true);
        EXPECT_EQ(first().afflictions[AFFLICTION_ASLEEP], c.sleep) << "tick " << c.tick;
        EXPECT_EQ(first().afflictions[AFFLICTION_PARALYZED], c.paralysis) << "tick " << c.tick;
        EXPECT_EQ(first().afflictions[AFFLICTION_INSANE], c.insanity) << "tick " << c.tick;
    }
}

TEST_F(PassingTime, BattleTicksEveryAfflictionOnceWhateverTheClock) {
    gWorld.clockTicks = 7;
    for (int a = 0; a < kAfflictionCount; ++a) members[1].afflictions[a] = 30;
    members[1].attributes[ATTR_VITALITY] = 10;
    TickAfflictions(false);
    const int expected[kAfflictionCount] = {27, 29, 27, 29, 29, 29};  // Vitality also wears poison and paralysis
    for (int a = 0; a < kAfflictionCount; ++a) EXPECT_EQ(members[1].afflictions[a], expected[a]) << a;
    EXPECT_EQ(members[1].hitPoints, 14);  // ceil(30 / 5)
}

TEST_F(PassingTime, PartyEffectsDropOnTheirPeriodOrEveryBattleRound) {
    gParty.effects[0] = 2;
    gParty.effects[3] = 1;
    gWorld.clockTicks = 300;
    TickPartyEffects(true);
    EXPECT_EQ(gParty.effects[0], 2);
    gWorld.clockTicks = 0;
    TickPartyEffects(true);
    EXPECT_EQ(gParty.effects[0], 1);
    // Effect 0 stands at 1 here, so the second round also shows that it stops at 0.
    TickPartyEffects(false);
    TickPartyEffects(false);
    EXPECT_EQ(gParty.effects[0], 0);
    EXPECT_EQ(gParty.effects[3], 0);
}

TEST_F(PassingTime, RingRestoresOnItsPeriodInBattleAndOnTheClock) {
    ItemDefPtr ring(NewTestRing(7, {{BONUS_HP_RESTORE, 150, 5}}));
    first().equipment[EQUIP_RING_2] = ItemSlot{ring.get(), 1, 1, 0};
    // The ring's period of 150 means every second round in battle, here 0, 2 and 4, but 150 * 60 =
    // 9000 ticks on the clock. Unlike for afflictions, tick 0 is not due.
    for (int32_t round = 0; round <= 5; ++round) {
        first().hitPoints = 10;
        ApplyItemRegeneration(false, round);
        EXPECT_EQ(first().hitPoints, round % 2 == 0 ? 15 : 10) << "round " << round;
    }
    for (int32_t tick : {0, 600, 8999, 9000, 18000}) {
        first().hitPoints = 10;
        gWorld.clockTicks = tick;
        // Round 1 would restore nothing in battle, so a gain here can only come from the clock.
        ApplyItemRegeneration(true, 1);
        EXPECT_EQ(first().hitPoints, tick == 9000 || tick == 18000 ? 15 : 10) << "tick " << tick;
    }
    first().hitPoints = 18;
    ApplyItemRegeneration(false, 0);
    EXPECT_EQ(first().hitPoints, 20);  // never above the maximum
}

TEST_F(PassingTime, RestorationSkipsTheDeadAndOtherBonusKinds) {
    // Period 1 makes the mana bonus work in round 3, from 1 to 4. The stamina bonus has period 0
    // and restores nothing, and BONUS_HP is not a restoring kind.
    ItemDefPtr necklace(NewTestRing(8, {{BONUS_HP, 1, 5}, {BONUS_MP_RESTORE, 1, 3}, {BONUS_ST_RESTORE, 0, 3}}));
    necklace->category = ITEM_NECKLACE;
    for (Character* c : {&members[0], &members[1]}) {
        c->equipment[EQUIP_NECKLACE] = ItemSlot{necklace.get(), 1, 1, 0};
        c->hitPoints = c->stamina = c->mana = 1;
        c->staminaMax = c->manaMax = 20;
    }
    members[1].deadMarker = 1;
    ApplyItemRegeneration(false, 3);
    EXPECT_EQ(members[0].mana, 4);
    EXPECT_EQ(members[0].hitPoints, 1);
    EXPECT_EQ(members[0].stamina, 1);
    EXPECT_EQ(members[1].mana, 1);
}

TEST_F(PassingTime, TimedModifiersRunDownEverySixtyTicksAboveZero) {
    first().timedAttributeBonus[ATTR_SPEED] = 4;
    first().timedAttributeBonusDuration[ATTR_SPEED] = 1;
    first().timedSpecialMalus[2] = -3;
    first().timedSpecialMalusDuration[2] = 2;
    for (int32_t tick : {0, 59}) {
        gWorld.clockTicks = tick;
        TickTimedModifiers(true);
    }
    EXPECT_EQ(first().timedAttributeBonusDuration[ATTR_SPEED], 1);
    gWorld.clockTicks = 60;
    TickTimedModifiers(true);
    EXPECT_EQ(first().timedAttributeBonusDuration[ATTR_SPEED], 0);
    // The bonus is zeroed together with its duration, while the malus keeps its full -3 with 1
    // still to run.
    EXPECT_EQ(first().timedAttributeBonus[ATTR_SPEED], 0);
    EXPECT_EQ(first().timedSpecialMalusDuration[2], 1);
    EXPECT_EQ(first().timedSpecialMalus[2], -3);
}

// Either sign of death is enough: member 2 has a deadMarker but still has hit points, member 3 has
// no marker but no hit points.
TEST_F(PassingTime, DeadMembersTimedModifiersStandStill) {
    members[2].timedArmorBonus = 5;
    members[2].timedArmorBonusDuration = 1;
    members[2].deadMarker = 3;
    members[3].timedArmorBonus = 5;
    members[3].timedArmorBonusDuration = 1;
    members[3].hitPoints = 0;
    TickTimedModifiers(false);
    EXPECT_EQ(members[2].timedArmorBonusDuration, 1);
    EXPECT_EQ(members[3].timedArmorBonus, 5);
}

// The value is replaced by each of these calls, but the duration only grows: max(10, 4) = 10, then
// max(10, 25) = 25.
TEST_F(PassingTime, SetTimedModifierKeepsTheLongerDuration) {
    int8_t value = 0;
    int16_t duration = 10;
    SetTimedModifier(&value, &duration, 3, 4);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(duration, 10);
    SetTimedModifier(&value, &duration, 6, 25);
    EXPECT_EQ(value, 6);
    EXPECT_EQ(duration, 25);
}

}  // namespace
