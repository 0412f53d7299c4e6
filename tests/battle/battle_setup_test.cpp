// Battle set-up: spawning a block's groups, counts, recognition, the orders and the announcement.
#include "battle/battle_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_fixture.h"
#include "exploration/game_screen_assets.h"
#include "support/random_script.h"
#include "ui/ui_button.h"

namespace {

// Fills a block of monster groups, runs SetUpBattle on it and checks the monster slots, the two
// logs, the party's orders and the bounds asked of the random source. Group writes a block entry
// and SetLore fixes the party's mythology, so a test decides which monsters come and whether they
// are recognised. A ScopedRandomScript must exist before the call: it feeds the draws in sequence,
// and its request list then shows which draws were made and in what order. Slots, logs and doors
// are globals, so tests that set up several battles in a row also check that nothing of the
// previous one remains.
class BattleSetUp : public BattleTest {
protected:
    // Group g's entry 0.
    void Group(int g, int32_t actor, int32_t minimum, int32_t maximum, int32_t percent = 100) {
        // Entries of the groups lie end to end in flat arrays, so group g begins at g *
        // kMonsterGroupEntries.
        const int i = g * kMonsterGroupEntries;
        block.actorIds[i] = actor;
        block.percents[i] = percent;
        block.minCounts[i] = minimum;
        block.maxCounts[i] = maximum;
    }
    int Occupied(int g) const {
        int n = 0;
        // A slot counts as occupied by its definition pointer alone; hit points and death marks
        // play no part.
        for (int k = 0; k < kMonsterGroupSize; ++k) n += gBattleMonsters[g * 5 + k].definition ? 1 : 0;
        return n;
    }
    // Leaves member 1 as the one member with any mythology, so a recognition result can be traced
    // to a single number.
    void SetLore(uint8_t mythology) {
        for (Character& c : members) c.knowledgeSkills[SKILL_MYTHOLOGY] = 0;
        members[1].knowledgeSkills[SKILL_MYTHOLOGY] = mythology;
    }
    MonsterGroupBlock block;
};

// Two groups of the same actor merge into one entry: 3 + 2 gives x5. Recognition is still decided
// per group, and the entry takes its name from the earliest slot. With draws 24 and 25 group 0 is
// known and group 1 is not, so the plain name appears; with 25 and 24 the marked name does,
// although group 1 is known.
TEST_F(BattleSetUp, EqualTypesShareOneEntryNamedAsItsFirstSlot) {
    rat.def.identifyLevel = 80;
    SetLore(60);
    Group(0, 1, 3, 3);
    Group(1, 1, 2, 2);
    struct Case {
        int32_t firstDraw, secondDraw;
        const char* line;
    };
    for (const Case& c : {Case{24, 25, "Battle! testName x5"}, Case{25, 24, "Battle! ?? testNameID ?? x5"}}) {
        // Per group: entry, three or two Hit Point rolls, recognition.
        ScopedRandomScript script({0, 0, 0, 0, c.firstDraw, 0, 0, 0, c.secondDraw});
        SetUpBattle(&block);
        EXPECT_EQ(script.Requests(), (std::vector<int32_t>{100, 1, 1, 1, 100, 100, 1, 1, 100}));
        EXPECT_EQ(Occupied(0), 3);
        EXPECT_EQ(Occupied(1), 2);
        EXPECT_EQ(gBattleMonsters[0].identified, c.firstDraw < 25);
        EXPECT_EQ(gBattleMonsters[5].identified, c.secondDraw < 25);
        // The second pass also finds a single line, so setting up a battle must empty the battle
        // log before announcing.
        ASSERT_EQ(gBattleLog.count, 1);
        EXPECT_STREQ(GetBattleLogLine(0)->text, c.line);
        EXPECT_EQ(GetBattleLogLine(0)->kind, 4);
        ASSERT_NE(GetAdventureLogLineFromNewest(0), nullptr);
        EXPECT_STREQ(GetAdventureLogLineFromNewest(0)->text, c.line);
        EXPECT_EQ(GetAdventureLogLineFromNewest(0)->kind, 1);
    }
}

// Actor 2 fills groups 0 and 2, actor 1 fills group 1. The entries come out as 1 + 1 of actor 2,
// then 2 of actor 1, in order of first appearance. Both types print the same name yet stay apart,
// so merging goes by type and not by text.
TEST_F(BattleSetUp, ListEntriesInSlotOrderWithSeparators) {
    SetLore(100);
    Group(0, 2, 1, 1);
    Group(1, 1, 2, 2);
    Group(2, 2, 1, 1);
    SetUpBattle(&block);
    EXPECT_STREQ(gBattleGroupList, "testName x2, testName x2");
    EXPECT_STREQ(GetBattleLogLine(0)->text, "Battle! testName x2, testName x2");
}

// A single monster is listed without a count suffix. The empty groups 0 and 1 before it ask for no
// entry draw, which is why the request list begins with group 2's.
TEST_F(BattleSetUp, LoneUnrecognisedMonster) {
    rat.def.identifyLevel = 50;
    SetLore(10);
    Group(2, 1, 1, 1);
    ScopedRandomScript script({0});
    SetUpBattle(&block);
    EXPECT_EQ(script.Requests(), (std::vector<int32_t>{100, 1}));  // p = 20: no recognition draw
    EXPECT_STREQ(GetBattleLogLine(0)->text, "Battle! ?? testNameID ??");
    EXPECT_EQ(Occupied(2), 1);
}

// Lore equal to or above the level recognises without a draw, as does level 0 with lore 0. Below
// it, 60 against 80 draws from 100 and succeeds up to 24, 79 against 80 up to 72, while 59 against
// 80 fails without drawing.
TEST_F(BattleSetUp, RecognitionByLoreAgainstIdentifyLevel) {
    struct Case {
        uint8_t lore, level;
        int32_t draw;  // -1: no draw is made
        bool known;
    };
    const Case cases[] = {
        {60, 80, 24, true}, {60, 80, 25, false}, {79, 80, 72, true}, {79, 80, 73, false},
        {59, 80, -1, false}, {0, 0, -1, true},  {80, 80, -1, true},  {90, 80, -1, true},
    };
    Group(0, 1, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lore) + " against " + std::to_string(c.level));
        rat.def.identifyLevel = c.level;
        SetLore(c.lore);
        // The three values answer the entry, the Hit Point roll and the recognition. Cases without
        // a recognition draw still script a 0 there, so it is the request list that proves none
        // was made.
        ScopedRandomScript script({0, 0, c.draw < 0 ? 0 : c.draw});
        SetUpBattle(&block);
        const std::vector<int32_t> expected =
            c.draw < 0 ? std::vector<int32_t>{100, 1} : std::vector<int32_t>{100, 1, 100};
        EXPECT_EQ(script.Requests(), expected);
        EXPECT_EQ(gBattleMonsters[0].identified, c.known ? 1 : 0);
    }
}

TEST_F(BattleSetUp, DeadMembersLoreDoesNotCount) {
    rat.def.identifyLevel = 30;
    SetLore(0);
    // Lore 90 against level 30 would recognise the rat at once if this member were alive; the
    // others have 0.
    members[0].knowledgeSkills[SKILL_MYTHOLOGY] = 90;
    members[0].deadMarker = 1;
    Group(0, 1, 1, 1);
    SetUpBattle(&block);
    EXPECT_EQ(gBattleMonsters[0].identified, 0);
}

// The count starts as minimum plus a draw below the span, maximum - minimum + 1: for 1 to 4 a draw
// of 2 gives 3. Difficulty then adjusts it, a unique monster is cut to one, and the result is held
// to five. The span wraps like a byte: 0 to 255 spans 256, which becomes 0 and gives the minimum
// undrawn, and 2 to 258 spans 257, which becomes 1.
TEST_F(BattleSetUp, CountsByRangeDifficultyAndUniqueness) {
    struct Case {
        const char* what;
        uint8_t difficulty;
        int32_t minimum, maximum;
        bool unique;
        std::vector<int32_t> draws;  // after the entry draw
        std::vector<int32_t> countRequests;
        int expected;
    };
    const Case cases[] = {
        {"range", 2, 1, 4, false, {2}, {4}, 3},
        {"easy four falls by one", 1, 4, 4, false, {0}, {2}, 3},
        {"easy four falls by two", 1, 4, 4, false, {1}, {2}, 2},
        {"easy two becomes one", 1, 2, 2, false, {}, {}, 1},
        {"easy one stays", 1, 1, 1, false, {}, {}, 1},
        {"hard one grows by one", 3, 1, 1, false, {0}, {2}, 2},
        {"hard one grows by two", 3, 1, 1, false, {1}, {2}, 3},
        {"hard three becomes four", 3, 3, 3, false, {}, {}, 4},
        {"hard five stays", 3, 5, 5, false, {}, {}, 5},
        {"unique comes alone after the difficulty draw", 3, 1, 1, true, {1}, {2}, 1},
        {"reversed range gives the minimum", 2, 4, 2, false, {}, {}, 4},
        {"span of 256 gives the minimum without a draw", 2, 0, 255, false, {}, {}, 0},
        {"span 257 wraps to one value", 2, 2, 258, false, {0}, {1}, 2},
        {"count 300 keeps to five", 2, 300, 300, false, {}, {}, 5},
        {"count 9 keeps to five", 2, 9, 9, false, {}, {}, 5},
    };
    // Level 0 is recognised without a draw, which keeps recognition out of the request lists
    // below.
    rat.def.identifyLevel = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gSettings.difficulty = c.difficulty;
        rat.def.unique = c.unique ? 1 : 0;
        block = MonsterGroupBlock{};
        Group(0, 1, c.minimum, c.maximum);
        // The leading 0 picks entry 0; the case's own draws follow because the count is settled
        // next, before any Hit Points are rolled.
        std::vector<int32_t> draws = {0};
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        ScopedRandomScript script(draws);
        SetUpBattle(&block);
        std::vector<int32_t> expected = {100};
        expected.insert(expected.end(), c.countRequests.begin(), c.countRequests.end());
        expected.insert(expected.end(), c.expected, 1);  // one Hit Point roll per monster
        EXPECT_EQ(script.Requests(), expected);
        EXPECT_EQ(Occupied(0), c.expected);
        // The previous case may have filled more slots, so this also catches monsters left over
        // from it.
        for (int k = c.expected; k < kBattleMonsterCount; ++k) EXPECT_EQ(gBattleMonsters[k].definition, nullptr);
    }
    rat.def.unique = 0;
}

// The percents of a group's entries form consecutive bands for one draw from 100: 0 to 29 picks
// the first entry, 30 to 59 the second, and 60 upwards leaves the group empty. An actor id without
// a definition leaves its group empty too.
TEST_F(BattleSetUp, EntryChoiceAndUnknownActors) {
    const int i = 1 * kMonsterGroupEntries;
    block.actorIds[i] = 2;
    block.percents[i] = 30;
    block.minCounts[i] = block.maxCounts[i] = 1;
    block.actorIds[i + 1] = 1;
    block.percents[i + 1] = 30;
    block.minCounts[i + 1] = block.maxCounts[i + 1] = 2;
    Group(2, 77, 3, 3);  // no such actor
    struct Case {
        int32_t draw;
        const ActorDef* def;
        int count;
    };
    for (const Case& c : {Case{29, &ghoul.def, 1}, Case{30, &rat.def, 2}, Case{59, &rat.def, 2}, Case{60, nullptr, 0}}) {
        SCOPED_TRACE(c.draw);
        ScopedRandomScript script({c.draw});
        SetUpBattle(&block);
        EXPECT_EQ(Occupied(1), c.count);
        EXPECT_EQ(gBattleMonsters[5].definition, c.def);
        EXPECT_EQ(Occupied(2), 0);
    }
}

// Starts from values that differ from the expected ones: an opening door, a running step counter,
// old targets and an open order menu. Orders must be copied to their saved fields unchanged, while
// targets return to group 0 and monster 255, which stands for no target.
TEST_F(BattleSetUp, PreparesTheBattleAroundTheMonsters) {
    gDoors[3].id = 3;
    gDoors[3].opening = 1;
    gDoors[3].frame = 7;
    map->encounterStepCounter = 9;
    for (int i = 0; i < kPartySize; ++i) {
        members[i].battleOrder = static_cast<uint8_t>(i);
        members[i].orderArgument = 100 + i;
        members[i].powerLevel = static_cast<uint8_t>(i + 1);
        members[i].protectedMember = static_cast<uint8_t>(5 - i);
        members[i].targetGroup = 2;
        members[i].targetMonster = 7;
    }
    members[4].fightingSkills[SKILL_HANDS_FEET] = 3;
    UiButton buttons[2] = {};
    // Two buttons at opposite corners of the order table are enough to see them moved: even
    // columns go to x 76, odd ones to 531. The target table is checked for every order and column,
    // with or without a button.
    gGameButtons.battleOrders[0][0] = &buttons[0];
    gGameButtons.battleOrders[12][5] = &buttons[1];
    gBattleScreen.orderMenuMember = 2;
    Group(0, 1, 3, 3);
    SetUpBattle(&block);
    // The table is global and the buttons are locals, so the pointers must go before this test
    // returns.
    gGameButtons.battleOrders[0][0] = nullptr;
    gGameButtons.battleOrders[12][5] = nullptr;

    EXPECT_EQ(buttons[0].x, 76);
    EXPECT_EQ(buttons[1].x, 531);
    for (int o = 0; o < kBattleOrderCount; ++o) {
        for (int s = 0; s < kPartySize; ++s) EXPECT_EQ(gBattleScreen.orderTargetX[o][s], s % 2 ? 531 : 76);
    }
    EXPECT_EQ(gBattleScreen.orderMenuMember, -1);
    for (int i = 0; i < kPartySize; ++i) {
        EXPECT_EQ(members[i].savedOrder, members[i].battleOrder);
        EXPECT_EQ(members[i].savedArgument, members[i].orderArgument);
        EXPECT_EQ(members[i].savedPowerLevel, members[i].powerLevel);
        EXPECT_EQ(members[i].savedProtectedMember, members[i].protectedMember);
        EXPECT_EQ(members[i].targetGroup, 0);
        EXPECT_EQ(members[i].targetMonster, 255);
        EXPECT_EQ(members[i].orderAvailable[ORDER_USE_ITEM], 1);
    }
    EXPECT_EQ(members[4].orderAvailable[ORDER_PUNCH], 1);
    EXPECT_EQ(gDoors[3].opening, 0);
    EXPECT_EQ(gDoors[3].frame, 0);
    EXPECT_EQ(map->encounterStepCounter, 0);
    EXPECT_EQ(gBattleState.phase, PHASE_OPENING);
    // Laid out for walking in: the three-monster front row.
    EXPECT_EQ(gBattleMonsters[0].targetX, 31);
    EXPECT_EQ(gBattleMonsters[2].xNow, 235);
    gDoors[3] = DoorRecord{};
}

TEST_F(BattleSetUp, NoBlockOrAnEmptyOneStillStartsABattle) {
    SetUpBattle(nullptr);
    EXPECT_STREQ(GetBattleLogLine(0)->text, "Battle! ");
    SetUpBattle(&block);
    EXPECT_EQ(gBattleLog.count, 1);
    for (const BattleMonster& m : gBattleMonsters) EXPECT_EQ(m.definition, nullptr);
}

// Four distinct types share one 38-letter name, so four entries result: 4 * (38 + 3) characters
// plus three separators of 2 make 170, and the terminator must fit as well.
TEST_F(BattleSetUp, GroupListStaysWithinItsBounds) {
    static const std::string longKey(38, 'k');
    actor_fixture::TestActor types[4] = {actor_fixture::TestActor(11), actor_fixture::TestActor(12),
                                         actor_fixture::TestActor(13), actor_fixture::TestActor(14)};
    for (int t = 0; t < 4; ++t) {
        std::snprintf(types[t].def.nameKey, sizeof types[t].def.nameKey, "%s", longKey.c_str());
        for (int k = 0; k < 5; ++k) {
            gBattleMonsters[t * 5 + k].definition = &types[t].def;
            gBattleMonsters[t * 5 + k].identified = 1;
        }
    }
    char list[kBattleGroupListSize];
    BuildBattleGroupList(list, sizeof list);
    EXPECT_EQ(std::string(list), longKey + " x5, " + longKey + " x5, " + longKey + " x5, " + longKey + " x5");
    // With 20 bytes the list is cut inside the first name: 19 characters and the terminator.
    char small[20];
    BuildBattleGroupList(small, sizeof small);
    EXPECT_EQ(std::string(small), longKey.substr(0, 19));
}

}  // namespace
