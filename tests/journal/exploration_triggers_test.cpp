// The exploration, battle and NPC tutorial triggers over small situation records, and the water test on
// small maps.
#include <gtest/gtest.h>

#include <memory>

#include "journal/tutorial_book.h"
#include "journal/tutorial_flags.h"
#include "journal/tutorial_triggers.h"
#include "party/party.h"
#include "world/map_record.h"

namespace {

// Topic numbers serve as bit positions in the word of seen topics. The shift is only defined for 0
// to 31, so TUTORIAL_NONE, which is -1, must not be passed.
constexpr uint32_t Bit(int n) { return 1u << n; }

// The braces clear every condition, so a test sets only what it is about. Without onExploration
// this would not be the quiet frame that the exploring count needs.
ExplorationTutorialSituation Idle() {
    ExplorationTutorialSituation s{};
    s.onExploration = true;
    return s;
}

// Frames until the triggers open a topic (at most limit); the topic, or -1.
int RunUntilOpen(const ExplorationTutorialSituation& s, uint32_t word, int limit, int* frames,
                 ExplorationTutorialCounters* c, int32_t* lock) {
    for (int f = 1; f <= limit; ++f) {
        // The word is passed by value and stays the same throughout the run: opening a topic marks
        // nothing as seen here. Tests that go on to the next topic add the bit themselves.
        const int topic = StepExplorationTutorials(s, word, TUTORIAL_NONE, c, lock);
        if (topic != TUTORIAL_NONE) {
            *frames = f;
            return topic;
        }
    }
    *frames = 0;
    // Frame 0 goes with no topic, as frames are counted from 1.
    return TUTORIAL_NONE;
}

// Each case holds its situation still and counts the calls until a topic opens. The limit of 200
// is well above the longest wait of 60, so TUTORIAL_NONE means that the trigger does not fire, not
// that it is late.
TEST(ExplorationTutorialTriggers, EachTopicOpensOnItsFrame) {
    struct Case {
        const char* name;
        ExplorationTutorialSituation s;
        uint32_t word;
        int topic, frame;
    };
    const uint32_t seen = Bit(TUTORIAL_EXPLORING) | Bit(TUTORIAL_TIP_BOOK);
    ExplorationTutorialSituation water = Idle(), globe = Idle(), tired = Idle(), lock = Idle(), spell = Idle();
    water.atWater = true;
    globe.globe = true;
    tired.needsRest = true;
    lock.closedLockAhead = true;
    spell.spellList = true;
    // Some rows depend on the word more than on the situation. Resting needs the exploring bit:
    // the last row has the tip bit only, so the tired party gets exploring at 60 instead of
    // resting at 30. The skip flag also holds back water, which would otherwise open on frame 1,
    // and leaves only the tip. 0x3FFF sets the bits of topics 0 to 13.
    const Case cases[] = {
        {"exploring after 60 quiet frames", Idle(), 0, TUTORIAL_EXPLORING, 60},
        {"water at once", water, 0, TUTORIAL_WATER, 1},
        {"the spell list on its second frame", spell, 0, TUTORIAL_CASTING_SPELLS, 2},
        {"waypoints with the globe", globe, seen, TUTORIAL_WAYPOINTS, 20},
        {"resting once exploring was seen", tired, seen, TUTORIAL_RESTING, 30},
        {"picking locks facing a closed lock", lock, seen, TUTORIAL_PICKING_LOCKS, 20},
        {"the tip alone while skipping", water, TUTORIAL_FLAG_SKIP, TUTORIAL_TIP_BOOK, 60},
        {"nothing once every topic was seen", water, 0x3FFFu, TUTORIAL_NONE, 0},
        {"nothing while skipping with the tip seen", Idle(), TUTORIAL_FLAG_SKIP | Bit(TUTORIAL_TIP_BOOK),
         TUTORIAL_NONE, 0},
        {"no resting before exploring", tired, Bit(TUTORIAL_TIP_BOOK), TUTORIAL_EXPLORING, 60},
    };
    for (const Case& c : cases) {
        // Both counters start at zero for every case; counts left from the case before would make
        // a topic open early.
        ExplorationTutorialCounters counters{};
        int32_t lockCounter = 0;
        int frames = 0;
        EXPECT_EQ(RunUntilOpen(c.s, c.word, 200, &frames, &counters, &lockCounter), c.topic) << c.name;
        EXPECT_EQ(frames, c.frame) << c.name;
    }
}

// All conditions hold at once, so the result shows which topic has priority and which is merely
// ready sooner. Each stage then adds the bit of the topic that opened, which lets the next in line
// through.
TEST(ExplorationTutorialTriggers, TheFirstThatFiresWinsInTheirOrder) {
    ExplorationTutorialSituation s = Idle();
    s.spellList = s.atWater = s.globe = s.needsRest = s.closedLockAhead = true;
    ExplorationTutorialCounters c{};
    int32_t lock = 0;
    // The spell trigger is on its first frame here and needs two, so water gets its turn. On the
    // next call both are ready and the spells win.
    EXPECT_EQ(StepExplorationTutorials(s, 0, TUTORIAL_NONE, &c, &lock), TUTORIAL_WATER) << "water needs no count";
    EXPECT_EQ(StepExplorationTutorials(s, 0, TUTORIAL_NONE, &c, &lock), TUTORIAL_CASTING_SPELLS)
        << "the spell trigger comes first once its second frame arrives";
    uint32_t word = Bit(TUTORIAL_CASTING_SPELLS) | Bit(TUTORIAL_WATER);
    int frames = 0;
    c = ExplorationTutorialCounters{};
    EXPECT_EQ(RunUntilOpen(s, word, 200, &frames, &c, &lock), TUTORIAL_WAYPOINTS) << "waypoints at 20 before exploring";
    word |= Bit(TUTORIAL_WAYPOINTS);
    c = ExplorationTutorialCounters{};
    // The lock count lives outside the counters struct and needs its own reset. Without it, frames
    // counted in the runs above could open the topic before frame 20.
    lock = 0;
    EXPECT_EQ(RunUntilOpen(s, word, 200, &frames, &c, &lock), TUTORIAL_PICKING_LOCKS);
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(c.exploring, 20) << "exploring kept counting meanwhile";
    word |= Bit(TUTORIAL_PICKING_LOCKS);
    // The counters are kept on purpose: exploring stands at 20 from the run before, so 40 more
    // frames bring it to the 60 it needs.
    EXPECT_EQ(RunUntilOpen(s, word, 200, &frames, &c, &lock), TUTORIAL_EXPLORING);
    EXPECT_EQ(frames, 40);
    word |= Bit(TUTORIAL_EXPLORING);
    EXPECT_EQ(RunUntilOpen(s, word, 200, &frames, &c, &lock), TUTORIAL_RESTING);
    // The run just above opened resting with this same word, so the party standing in water is
    // what stops it now.
    s.standingInWater = true;
    c = ExplorationTutorialCounters{};
    EXPECT_EQ(RunUntilOpen(s, word, 200, &frames, &c, &lock), TUTORIAL_NONE) << "no resting in the water";
}

// Two kinds of interruption are told apart. A pause, the open book or an open topic only suspends
// the count, while another overlay sets it back to zero.
TEST(ExplorationTutorialTriggers, AFailingFrameRestartsAndABlockedOneKeepsTheCount) {
    ExplorationTutorialCounters c{};
    int32_t lock = 0;
    ExplorationTutorialSituation s = Idle();
    // 59 frames is one short of opening, so a single further counted frame gives the game away.
    for (int f = 0; f < 59; ++f) StepExplorationTutorials(s, 0, TUTORIAL_NONE, &c, &lock);
    ExplorationTutorialSituation blocked = s;
    blocked.paused = true;
    EXPECT_EQ(StepExplorationTutorials(blocked, 0, TUTORIAL_NONE, &c, &lock), TUTORIAL_NONE);
    blocked = s;
    blocked.bookOpen = true;
    EXPECT_EQ(StepExplorationTutorials(blocked, 0, TUTORIAL_NONE, &c, &lock), TUTORIAL_NONE);
    EXPECT_EQ(StepExplorationTutorials(s, 0, TUTORIAL_BATTLES, &c, &lock), TUTORIAL_NONE) << "a topic is open";
    EXPECT_EQ(c.exploring, 59);
    // This is the 60th quiet frame. It opens the topic only because the three blocked calls
    // neither added to the count nor cleared it.
    EXPECT_EQ(StepExplorationTutorials(s, 0, TUTORIAL_NONE, &c, &lock), TUTORIAL_EXPLORING);

    c = ExplorationTutorialCounters{};
    for (int f = 0; f < 59; ++f) StepExplorationTutorials(s, 0, TUTORIAL_NONE, &c, &lock);
    ExplorationTutorialSituation busy = s;
    busy.otherOverlay = true;
    EXPECT_EQ(StepExplorationTutorials(busy, 0, TUTORIAL_NONE, &c, &lock), TUTORIAL_NONE);
    EXPECT_EQ(c.exploring, 0) << "an overlay restarts the count";

    // Water opens on its first frame, so one call is enough to show that the popup holds it back.
    ExplorationTutorialSituation water = s;
    water.atWater = true;
    water.popupOpen = true;
    EXPECT_EQ(StepExplorationTutorials(water, 0, TUTORIAL_NONE, &c, &lock), TUTORIAL_NONE) << "no water under a popup";
}

TEST(BattleTutorialTriggers, BattlesOnTheFirstQuietOrdersFrameAndSpellsOnTheSecond) {
    struct Case {
        const char* name;
        BattleTutorialSituation s;
        uint32_t word;
        int first, second;
    };
    // The four flags are filled by position and are all of type bool, so reordering the fields
    // would still compile and quietly change the cases. The last row has the same open choice that
    // stops battles in the second, yet the spells open on its second frame.
    const Case cases[] = {
        {"orders phase", {false, true, false, false}, 0, TUTORIAL_BATTLES, TUTORIAL_BATTLES},
        {"a choice open", {false, true, true, false}, 0, TUTORIAL_NONE, TUTORIAL_NONE},
        {"an effect running", {false, true, false, true}, 0, TUTORIAL_NONE, TUTORIAL_NONE},
        {"battles seen", {false, true, false, false}, Bit(TUTORIAL_BATTLES), TUTORIAL_NONE, TUTORIAL_NONE},
        {"skipped", {false, true, false, false}, TUTORIAL_FLAG_SKIP, TUTORIAL_NONE, TUTORIAL_NONE},
        {"the spell popup", {true, true, true, false}, Bit(TUTORIAL_BATTLES), TUTORIAL_NONE, TUTORIAL_CASTING_SPELLS},
    };
    for (const Case& c : cases) {
        // The counter is shared by the two calls of a case, as the spell topic needs both. Battles
        // opens on both calls because the word is not updated in between.
        int32_t counter = 0;
        EXPECT_EQ(StepBattleTutorials(c.s, c.word, TUTORIAL_NONE, &counter), c.first) << c.name;
        EXPECT_EQ(StepBattleTutorials(c.s, c.word, TUTORIAL_NONE, &counter), c.second) << c.name;
    }
}

// The attack question has to clear the count. Had the one good frame before it been kept, the next
// good frame would be the second and open the topic one call too soon.
TEST(NpcTutorialTrigger, OpensOnTheSecondMenuFrameAfterTheCooldown) {
    int32_t counter = 0;
    EXPECT_FALSE(StepNpcTutorialTrigger({true, false, 3}, 0, TUTORIAL_NONE, &counter));
    EXPECT_FALSE(StepNpcTutorialTrigger({true, false, 0}, 0, TUTORIAL_NONE, &counter));
    EXPECT_FALSE(StepNpcTutorialTrigger({true, true, 0}, 0, TUTORIAL_NONE, &counter)) << "the attack question";
    EXPECT_FALSE(StepNpcTutorialTrigger({true, false, 0}, 0, TUTORIAL_NONE, &counter));
    EXPECT_TRUE(StepNpcTutorialTrigger({true, false, 0}, 0, TUTORIAL_NONE, &counter));
    EXPECT_FALSE(StepNpcTutorialTrigger({true, false, 0}, Bit(TUTORIAL_MEETING_NPCS), TUTORIAL_NONE, &counter));
}

class PartyAtWater : public ::testing::Test {
protected:
    void SetUp() override {
        // A new record reads as having no cells at all, so they are opened before a test can put
        // water on them. Each test gets its own map.
        map = std::make_unique<MapRecord>();
        OpenAllMapCells(map.get());
    }
    // The result is used without a check, so pass coordinates on the grid only.
    MapCell* Cell(int x, int y) { return WritableCellAt(map.get(), x, y); }
    std::unique_ptr<MapRecord> map;
};

// Water is changed step by step on one map, so each check builds on the lines before it. The
// party's own cell counts with any water. A neighbour needs water 1 and an open side facing the
// party, which for the cell at x 11 is side 3.
TEST_F(PartyAtWater, OwnCellOrAnOpenNeighbourWithWater) {
    EXPECT_FALSE(IsPartyAtWaterOn(map.get(), 10, 10, false));
    Cell(10, 10)->water = 2;
    EXPECT_TRUE(IsPartyAtWaterOn(map.get(), 10, 10, false)) << "any water on the party's own cell";
    EXPECT_FALSE(IsPartyAtWaterOn(map.get(), 10, 10, true)) << "not in the boat";
    Cell(10, 10)->water = 0;
    Cell(11, 10)->water = 1;
    EXPECT_TRUE(IsPartyAtWaterOn(map.get(), 10, 10, false));
    Cell(11, 10)->passable[3] = 0;  // its side towards the party
    EXPECT_FALSE(IsPartyAtWaterOn(map.get(), 10, 10, false));
    Cell(11, 10)->passable[3] = 1;
    Cell(11, 10)->passable[1] = 0;  // the far side does not matter
    EXPECT_TRUE(IsPartyAtWaterOn(map.get(), 10, 10, false));
    // Side 3 is open again at this point, so only the kind of water can turn the answer to false.
    Cell(11, 10)->water = 2;
    EXPECT_FALSE(IsPartyAtWaterOn(map.get(), 10, 10, false)) << "a neighbour counts only with water 1";
    Cell(10, 9)->water = 1;
    EXPECT_TRUE(IsPartyAtWaterOn(map.get(), 10, 10, false)) << "the neighbour towards minus y";
}

// In the corners some neighbours lie off the grid and must be skipped, not read. At (0, 0) the one
// towards plus y still counts. A missing map, missing cells and a party off the grid all give
// false.
TEST_F(PartyAtWater, GridEdgesAndMissingMaps) {
    Cell(0, 1)->water = 1;
    EXPECT_TRUE(IsPartyAtWaterOn(map.get(), 0, 0, false));
    EXPECT_FALSE(IsPartyAtWaterOn(map.get(), kMapSize - 1, kMapSize - 1, false));
    EXPECT_FALSE(IsPartyAtWaterOn(nullptr, 0, 0, false));
    const auto fresh = std::make_unique<MapRecord>();  // never reset: every cell reads as missing
    EXPECT_FALSE(IsPartyAtWaterOn(fresh.get(), 0, 0, false));
    EXPECT_FALSE(IsPartyAtWaterOn(map.get(), -5, 3, false));
}

TEST(TutorialBookCursor, MovesWrapsAndKeepsToListedEntries) {
    struct Case {
        int cursor, step, count, result;
    };
    // Steps of 1 wrap at the number of entries: 10 + 1 of 11 goes to 0. Steps of 6 wrap at 12
    // places whatever the count: 10 + 6 = 16 goes to 4. If the place reached has no entry, the
    // cursor stays, as with 5 + 6 = 11 when only 0 to 10 are listed.
    const Case cases[] = {
        {10, 1, 11, 0}, {0, -1, 11, 10}, {5, 6, 11, 5}, {4, 6, 11, 10}, {10, 6, 11, 4},
        {5, 6, 12, 11}, {11, 1, 12, 0}, {11, -6, 12, 5}, {3, 1, 11, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveTutorialBookCursor(c.cursor, c.step, c.count), c.result)
            << c.cursor << " by " << c.step << " of " << c.count;
    }
    // The twelfth entry is there once waypoints was seen or when the second argument is true;
    // either is enough.
    EXPECT_EQ(TutorialBookTopicCount(0, false), 11);
    EXPECT_EQ(TutorialBookTopicCount(Bit(TUTORIAL_WAYPOINTS), false), 12);
    EXPECT_EQ(TutorialBookTopicCount(0, true), 12);
}

}  // namespace

namespace {

// The main party's six member slots pointed at local records for one test.
class PartyRest : public ::testing::Test {
protected:
    // gParty is shared by the whole test program, so its pointers are kept aside and the slots
    // emptied. A null slot stands for no member.
    void SetUp() override {
        for (int i = 0; i < kPartySize; ++i) {
            saved[i] = gParty.members[i];
            gParty.members[i] = nullptr;
        }
    }
    // Must run after each test, as the slots point at records on that test's stack.
    void TearDown() override {
        for (int i = 0; i < kPartySize; ++i) gParty.members[i] = saved[i];
    }
    // Mana and its maximum stay 0, which must not count as below half.
    static Character Fresh() {
        Character c{};
        c.hitPoints = c.hitPointsMax = 20;
        c.stamina = c.staminaMax = 20;
        return c;
    }
    Character* saved[kPartySize];
};

TEST_F(PartyRest, AnyLivingMemberBelowHalfNeedsRest) {
    struct Case {
        const char* name;
        int hp, stamina, mana, manaMax;
        uint8_t dead;
        bool needs;
    };
    // The limit is strict: 10 of 20 passes and 9 of 20 needs rest. With a mana maximum of 0 the
    // mana is not below half of it. A member who is dead or at 0 hit points is left out, so the
    // low stamina in the last two rows has no effect.
    const Case cases[] = {
        {"fresh", 20, 20, 0, 0, 0, false},
        {"exactly half", 10, 10, 5, 10, 0, false},
        {"hit points below half", 9, 20, 0, 0, 0, true},
        {"stamina below half", 20, 9, 0, 0, 0, true},
        {"mana below half", 20, 20, 4, 10, 0, true},
        {"no mana at all", 20, 20, 0, 0, 0, false},
        {"dead", 9, 9, 0, 0, 1, false},
        {"at 0 hit points", 0, 9, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        Character first = Fresh();
        Character second = Fresh();
        second.hitPoints = c.hp;
        second.stamina = c.stamina;
        second.mana = c.mana;
        second.manaMax = c.manaMax;
        second.deadMarker = c.dead;
        gParty.members[0] = &first;
        // The first member is always fresh and slots 1 and 2 are empty, so the search has to go on
        // past both to find the tired one. The records live for one pass only, so the check
        // belongs inside the loop.
        gParty.members[3] = &second;
        EXPECT_EQ(PartyNeedsRest(), c.needs) << c.name;
    }
}

}  // namespace
