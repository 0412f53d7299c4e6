// The encounter's steps after the intro: segments, wanted items, rewards.
#include "npc/npc_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "content/item_defs.h"
#include "exploration/rich_text.h"
#include "core/game_logs.h"
#include "npc/npc_encounter.h"
#include "party/party.h"
#include "world/encounters.h"
#include "world/floor_items.h"
#include "world/npc_table.h"

namespace {

// Steps the encounter's logic by direct calls, with no frames run: cutting texts at bars, asking
// for wanted items, giving rewards, logging the intro and filling the monster block for a fight.
// The fixture points gCurrentNpc at its own record, so a test sets fields there, calls an advance,
// and reads the outcome from gNpcEncounter, gParty and the adventure log. AdvanceWantedItems looks
// for a wanted item the party carries, falls through to the rewards, and ends in the menu.
// HandOverNpcWantedItem and GiveNpcReward finish the step on show and move on, so they need an
// advance before them.
TEST(NpcTextSegments, SegmentsAreCutAtBarsTrimmedAndBounded) {
    struct Case {
        const char* text;
        int32_t n;
        int32_t capacity;
        const char* expected;
    };
    // The capacity counts the terminator, so "abcdef" into 4 bytes keeps three letters. An index
    // below zero or past the last bar must still write an empty string.
    const Case cases[] = {
        {"Well, well... | A strange prisoner.", 0, 512, "Well, well..."},
        {"Well, well... | A strange prisoner.", 1, 512, "A strange prisoner."},
        {"Well, well... | A strange prisoner.", 2, 512, ""},  // missing
        {"one", 0, 512, "one"},
        {"  spaced  ", 0, 512, "spaced"},
        {"a||b", 1, 512, ""},
        {"a||b", 2, 512, "b"},
        {"abcdef", 0, 4, "abc"},
        {"", 0, 512, ""},
        {"x|y", -1, 512, ""},
    };
    for (const Case& c : cases) {
        char out[512];
        // A buffer full of 'z' makes a missing terminator or an untouched buffer fail the
        // comparison; a zeroed one would hide both.
        std::memset(out, 'z', sizeof out);
        CopyTextSegment(c.text, c.n, out, c.capacity);
        EXPECT_STREQ(out, c.expected) << c.text << " #" << c.n;
    }
    // The count is the number of bars plus one, empty segments included: "a||b|" has three bars
    // and gives 4.
    EXPECT_EQ(CountTextSegments("a | b"), 2);
    EXPECT_EQ(CountTextSegments("a||b|"), 4);
}

class NpcEncounterStepsTest : public ::testing::Test {
protected:
    // The item definitions must be in the table before Carry runs, because it looks them up by id.
    // The ids, 164 and 41, differ from the table indexes, 0 and 1, so mixing up the two would
    // show. Only the arrow is stackable.
    void SetUp() override {
        FreeItemDefs();
        ResetParty(&gParty);
        ClearFloorItems();
        ClearAdventureLog();
        gItemTable[0] = NewUnknownItemDef(ItemBasics{.id = 164, .name = "Guard Seal"});
        gItemTable[1] = NewUnknownItemDef(ItemBasics{.id = 41, .name = "Arrow", .stackable = true});
        ResetNpcRecord(&npc_);
        gCurrentNpc = &npc_;
        gNpcEncounter = NpcEncounterState{};
        gNpcEncounter.mode = NPC_MODE_INTRO;
        calls_.clear();
        sRecorder = this;
    }
    // The record and the recorder live inside the fixture object, so both global pointers are
    // cleared before that object is destroyed.
    void TearDown() override {
        gCurrentNpc = nullptr;
        gNpcEncounter = NpcEncounterState{};
        FreeItemDefs();
        ResetParty(&gParty);
        ClearFloorItems();
        ClearAdventureLog();
        sRecorder = nullptr;
    }
    // Overwrites the slot rather than adding to it: a second call with count 5 leaves 5, whatever
    // was there before.
    void Carry(int slot, int32_t id, int32_t count) {
        gParty.backpack[slot].item = FindItemDefById(id);
        gParty.backpack[slot].count = count;
    }
    int32_t Carried(int32_t id) const {
        int32_t n = 0;
        for (const ItemSlot& s : gParty.backpack) {
            if (s.item && s.item->id == id) n += s.count;
        }
        return n;
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < gAdventureLog.count; ++i) lines.emplace_back(GetAdventureLogLine(i)->text);
        return lines;
    }
    // NPC callbacks are plain function pointers with no context argument, so they reach the
    // running test through sRecorder. Writing down the carried count at the moment of the call
    // proves the order: a 1 means the seal was still in the backpack.
    static void WantedCallback() { sRecorder->calls_.push_back("wanted carried " + std::to_string(sRecorder->Carried(164))); }
    static void RewardCallback() { sRecorder->calls_.push_back("reward"); }

    NpcRecord npc_;
    std::vector<std::string> calls_;
    static NpcEncounterStepsTest* sRecorder;
};
NpcEncounterStepsTest* NpcEncounterStepsTest::sRecorder = nullptr;

TEST_F(NpcEncounterStepsTest, WantedItemIsAskedForOnlyWhenCarriedAndTheCallbackRunsBeforeItLeaves) {
    npc_.wantedItemIds[0] = 164;
    npc_.wantedRequestTexts[0] = "Is that my seal?";
    npc_.wantedThanksTexts[0] = "Thank you!";
    npc_.wantedCallbacks[0] = &WantedCallback;

    // Not carried: skipped silently, straight to the menu, and still wanted.
    AdvanceWantedItems();
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
    EXPECT_EQ(npc_.wantedHandedOver[0], 0);

    Carry(3, 164, 1);
    // The same call works again from the menu. The earlier skip left the handed-over flag at 0, so
    // the slot is still open now that the seal is carried.
    AdvanceWantedItems();
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_WANTED);
    EXPECT_STREQ(gNpcEncounter.segment, "Is that my seal?");
    EXPECT_EQ(gNpcEncounter.typeTimer, kNpcTypeFrames);
    HandOverNpcWantedItem();
    EXPECT_EQ(calls_, std::vector<std::string>{"wanted carried 1"});
    EXPECT_EQ(Carried(164), 0);
    EXPECT_EQ(gParty.backpack[3].item, nullptr);
    EXPECT_EQ(npc_.wantedHandedOver[0], 1);
    // The thanks keep the mode; the next continue moves on.
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_WANTED);
    EXPECT_STREQ(gNpcEncounter.segment, "Thank you!");
    // The seal has already been handed over, so this call only leaves the thanks. A single
    // recorded callback shows that the hand-over did not run twice.
    HandOverNpcWantedItem();
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
    EXPECT_EQ(calls_.size(), 1u);
}

// Each slot takes one unit and is checked against what is left. With one arrow, slot 0 uses it up
// and slot 1 is passed over, still open, on the way to the menu.
TEST_F(NpcEncounterStepsTest, TwoWantedSlotsOfOneItemNeedTwoOfIt) {
    npc_.wantedItemIds[0] = 41;
    npc_.wantedItemIds[1] = 41;
    Carry(0, 41, 1);
    AdvanceWantedItems();
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_WANTED);
    EXPECT_EQ(gNpcEncounter.wantedIndex, 0);
    EXPECT_STREQ(gNpcEncounter.segment, "...");  // no request text
    HandOverNpcWantedItem();  // no thanks text: on at once
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
    EXPECT_EQ(npc_.wantedHandedOver[1], 0);

    Carry(0, 41, 5);
    // Clearing the flag opens slot 0 again. Both slots now take one arrow each from the stack, 5 -
    // 1 - 1 = 3.
    npc_.wantedHandedOver[0] = 0;
    AdvanceWantedItems();
    HandOverNpcWantedItem();
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_WANTED);
    EXPECT_EQ(gNpcEncounter.wantedIndex, 1);
    HandOverNpcWantedItem();
    EXPECT_EQ(Carried(41), 3);
    EXPECT_EQ(npc_.wantedHandedOver[0], 1);
    EXPECT_EQ(npc_.wantedHandedOver[1], 1);
}

TEST_F(NpcEncounterStepsTest, RewardsGiveItemsAndGoldOnceAndLogThem) {
    // Slots 1 and 3 are filled and 0 and 2 left empty, so the advance has to skip gaps. Item id -1
    // makes the second reward gold only.
    SetNpcReward(&npc_, 1, 41, 3, 0, "Take these.", &RewardCallback);
    SetNpcReward(&npc_, 3, -1, 1, 25, nullptr, nullptr);
    gParty.gold = 10;
    AdvanceWantedItems();  // nothing wanted: the rewards
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_REWARD);
    EXPECT_EQ(gNpcEncounter.rewardIndex, 1);
    EXPECT_STREQ(gNpcEncounter.segment, "Take these.");
    GiveNpcReward();
    EXPECT_EQ(calls_, std::vector<std::string>{"reward"});
    EXPECT_EQ(Carried(41), 3);
    ASSERT_EQ(gNpcEncounter.mode, NPC_MODE_REWARD);
    EXPECT_EQ(gNpcEncounter.rewardIndex, 3);
    EXPECT_STREQ(gNpcEncounter.segment, "...");
    GiveNpcReward();
    EXPECT_EQ(gParty.gold, 35);
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Received Arrow (3x).");
    EXPECT_EQ(lines[1], "Received 25 gold.");
    // The mask leaves the top bit of the kind out of the comparison; only the low seven bits are
    // checked.
    EXPECT_EQ(GetAdventureLogLine(0)->kind & 0x7F, 5);
    // Given once: the next encounter goes straight to the menu.
    AdvanceNpcRewards();
    EXPECT_EQ(gNpcEncounter.mode, NPC_MODE_MENU);
}

// 2,000,000,000 + 2,000,000,000 does not fit in 32 signed bits and would wrap to a negative purse.
// The sum has to stop at 2,147,483,647 instead.
TEST_F(NpcEncounterStepsTest, RewardGoldSaturatesThePurse) {
    SetNpcReward(&npc_, 0, -1, 1, 2'000'000'000, nullptr, nullptr);
    gParty.gold = 2'000'000'000;
    AdvanceNpcRewards();
    GiveNpcReward();
    EXPECT_EQ(gParty.gold, 2'147'483'647);
}

TEST_F(NpcEncounterStepsTest, IntroSegmentIsLoggedUnlessEmptyOrDots) {
    const char* segments[] = {"", "...", "Hello there."};
    for (const char* s : segments) {
        std::snprintf(gNpcEncounter.segment, sizeof gNpcEncounter.segment, "%s", s);
        LogNpcIntroSegment();
    }
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Hello there."});
    EXPECT_EQ(GetAdventureLogLine(0)->kind & 0x7F, 8);
}

// Each group owns nine entries, so group g starts at entry 9 * g: the NPC at 0, its companions at
// 9 and 18. A companion count of 0 or 1 leaves the later groups zeroed, and a count of 5 still
// leaves entry 27 empty.
TEST(NpcAttackBlock, TheNpcFightsAloneInGroupZeroWithItsCompanionGroupsBehind) {
    NpcRecord npc;
    ResetNpcRecord(&npc);
    npc.attackActorId = 92;
    npc.companionActorIds = {17, 18};
    npc.companionMinCounts = {2, 1};
    npc.companionMaxCounts = {4, 3};
    for (int groups : {0, 1, 2, 5}) {
        npc.companionGroupCount = groups;
        MonsterGroupBlock block;
        // A leftover 7 would show up as an extra monster, so the builder has to clear the entries
        // it does not use.
        block.actorIds.fill(7);  // every entry is overwritten
        BuildNpcAttackBlock(npc, &block);
        EXPECT_EQ(block.actorIds[0], 92);
        EXPECT_EQ(block.percents[0], 100);
        EXPECT_EQ(block.minCounts[0], 1);
        EXPECT_EQ(block.maxCounts[0], 1);
        EXPECT_EQ(block.actorIds[9], groups >= 1 ? 17 : 0) << groups;
        EXPECT_EQ(block.minCounts[9], groups >= 1 ? 2 : 0) << groups;
        EXPECT_EQ(block.maxCounts[9], groups >= 1 ? 4 : 0) << groups;
        EXPECT_EQ(block.actorIds[18], groups >= 2 ? 18 : 0) << groups;
        EXPECT_EQ(block.percents[18], groups >= 2 ? 100 : 0) << groups;
        EXPECT_EQ(block.actorIds[27], 0) << groups;
        for (int e = 1; e < 9; ++e) EXPECT_EQ(block.actorIds[e], 0) << groups << " " << e;
    }
}

}  // namespace
