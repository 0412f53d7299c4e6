// Pages, cursor tables, holds, fades and the refusal rule of party selection.
#include "party/party_selection_rules.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Pages are the count divided by six, rounded up, and never fewer than one: 13 needs three, while
// 0 and -3 still give one. Pages count from 1 and places from 0, so page 3, place 5 is entry 2 * 6
// + 5 = 17.
TEST(PartySelectionPages, CountEntriesAndClamp) {
    struct Case {
        int count, pages;
    } cases[] = {{0, 1}, {1, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}, {99, 17}, {-3, 1}};
    for (const Case& c : cases) EXPECT_EQ(PartyPageCount(c.count), c.pages) << c.count;
    EXPECT_EQ(RosterEntryIndex(1, 0), 0);
    EXPECT_EQ(RosterEntryIndex(2, 0), 6);
    EXPECT_EQ(RosterEntryIndex(3, 5), 17);
    EXPECT_EQ(ClampPage(3, 2), 2);
    EXPECT_EQ(ClampPage(0, 2), 1);
    EXPECT_EQ(ClampPage(2, 2), 2);
}

// Up and down wrap through the six places, and across moves three places to the other page, so 5
// goes to 2. From -1, where no place is chosen, up enters at 5 and the other two at 0.
TEST(PartySelectionCursor, RosterCursorTables) {
    struct Case {
        int8_t from, up, down, across;
    } cases[] = {
        {-1, 5, 0, 0}, {0, 5, 1, 3}, {2, 1, 3, 5}, {3, 2, 4, 0}, {5, 4, 0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RosterCursorUp(c.from), c.up) << int(c.from);
        EXPECT_EQ(RosterCursorDown(c.from), c.down) << int(c.from);
        EXPECT_EQ(RosterCursorAcross(c.from), c.across) << int(c.from);
    }
}

TEST(PartySelectionCursor, PartyCursorWraps) {
    EXPECT_EQ(PartyCursorStep(5, 1), 0);
    EXPECT_EQ(PartyCursorStep(0, -1), 5);
    EXPECT_EQ(PartyCursorStep(2, 1), 3);
    // With no cursor set, the step counts from slot 0.
    EXPECT_EQ(PartyCursorStep(-1, 1), 1);
}

TEST(PartySelectionFades, PulseTurnsAtItsBounds) {
    int32_t value = 0;
    int8_t step = 4;
    int32_t highest = 0, lowestAfterTop = 1000;
    bool turned = false;
    for (int i = 0; i < 200; ++i) {
        StepPulse(&value, &step);
        if (value > highest) highest = value;
        if (step < 0) turned = true;
        // The first climb starts at 0, below the lower bound, so values count towards the lowest
        // only after the pulse has turned.
        if (turned && value < lowestAfterTop) lowestAfterTop = value;
    }
    EXPECT_EQ(highest, 144);
    EXPECT_EQ(lowestAfterTop, 8);
}

// The dim level moves by 4 towards 124 or 0 and stops exactly there: 122 goes to 124, not 126, and
// 2 goes to 0.
TEST(PartySelectionFades, DimAndHoldAndIdle) {
    EXPECT_EQ(StepDim(124, false), 124);
    EXPECT_EQ(StepDim(122, false), 124);
    EXPECT_EQ(StepDim(124, true), 120);
    EXPECT_EQ(StepDim(2, true), 0);

    uint8_t hold = 0;
    for (int i = 0; i < 39; ++i) hold = StepHold(hold, true);
    EXPECT_EQ(hold, 39);
    EXPECT_EQ(StepHold(hold, false), 0);  // a release at 39 starts again
    // The count reaches 40 for a single step and then starts over, so a key that stays down acts
    // once per full round.
    hold = StepHold(hold, true);
    EXPECT_EQ(hold, 40);
    EXPECT_EQ(StepHold(hold, true), 0);

    int32_t idle = 0;
    int fired = 0;
    for (int i = 0; i < 19; ++i) fired += StepIdleCount(&idle, true);
    EXPECT_EQ(fired, 0);
    // One busy frame drops the 19 collected so far. Without that, the next run would fire on its
    // first frame instead of its twentieth.
    StepIdleCount(&idle, false);
    for (int i = 0; i < 19; ++i) fired += StepIdleCount(&idle, true);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(StepIdleCount(&idle, true));
    EXPECT_EQ(idle, 0);
}

TEST(PartySelectionRefusal, SameCharacterRefusedOtherClassAccepted) {
    Character a{}, b{};
    std::strcpy(a.name, "Brann");
    a.hitPointsMax = 30;
    a.staminaMax = 20;
    a.race = 1;
    a.characterClass = 2;
    Party party{};
    party.members[4] = &a;
    // A copy at another address, so the match must come from the contents and not from the
    // pointer.
    Character candidate = a;
    EXPECT_TRUE(IsAlreadyInParty(party, candidate));
    // Each entry alters one compared field, which shows that a difference in any single one of
    // them is enough for acceptance.
    struct Change {
        void (*apply)(Character*);
    } changes[] = {
        {[](Character* c) { c->characterClass = 3; }}, {[](Character* c) { c->race = 2; }},
        {[](Character* c) { c->hitPointsMax = 31; }},  {[](Character* c) { c->staminaMax = 21; }},
        {[](Character* c) { std::strcpy(c->name, "Bran"); }},
    };
    for (const Change& change : changes) {
        Character other = a;
        change.apply(&other);
        EXPECT_FALSE(IsAlreadyInParty(party, other));
    }
    // A record that does not match now comes first, and the search must go on past it to slot 4.
    // Before this the other slots were null.
    party.members[0] = &b;
    EXPECT_TRUE(IsAlreadyInParty(party, candidate));
}

}  // namespace
