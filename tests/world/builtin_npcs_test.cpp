// The story characters: their records, their dialogues and the two story callbacks.
#include "world/builtin_npcs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "content/item_defs.h"
#include "party/party.h"
#include "world/floor_items.h"
#include "world/world_state.h"

namespace {

// Sets up the three characters with an empty party, no items on the floor and no item definitions.
// A test that needs an item has to define it first. The whole world state is copied and put back,
// because the quest test changes the party's position.
class BuiltinNpcsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedWorld_ = gWorld;
        FreeItemDefs();
        ResetParty(&gParty);
        ClearFloorItems();
        AddBuiltinNpcs();
    }
    void TearDown() override {
        gWorld = savedWorld_;
        FreeItemDefs();
        ResetParty(&gParty);
        ClearFloorItems();
        // Lowering the count is enough to take the characters out of use for later tests. The
        // table itself is not wiped.
        NpcCount = 0;
    }
    // Compares only as many characters as the expected start has, so long answers need not be
    // repeated in full.
    static bool StartsWith(const char* text, const char* start) {
        return std::strncmp(text, start, std::strlen(start)) == 0;
    }

private:
    WorldState savedWorld_;
};

TEST_F(BuiltinNpcsTest, TheThreeRecords) {
    // Goods and counts go together by index, and -1 marks an unused place. The knight's 41 with
    // count 10 means ten of item 41. The warden does not trade, so all of his places are empty.
    struct Row {
        int32_t map, x, y, portrait;
        uint16_t anim;
        uint8_t canTrade;
        int32_t gold, adjust, attackActor;
        int32_t goods[3];
        uint8_t counts[3];
        const char* introKey;
        const char* name;
        const char* greeting;
        int topics;
    } rows[] = {
        {2, 12, 10, 0, 264, 1, 250, 1, 92, {114, 41, 13}, {1, 10, 1}, "npc_panorius_intro", "Panorius",
         "Greetings, travelers.", 16},
        {1, 11, 24, 600, 265, 1, 1, 50, 93, {68, 65, 86}, {5, 5, 10}, "npc_prisoner_intro", "Prisoner",
         "What do you want?", 21},
        {1, 8, 26, 601, 266, 0, 0, 1, 94, {-1, -1, -1}, {0, 0, 0}, "npc_warden_intro", "Warden Qutalhan",
         "What do you want?", 14},
    };
    ASSERT_EQ(NpcCount, 3);
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        const NpcRecord& npc = NpcTable[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(npc.mapId, r.map);
        EXPECT_EQ(npc.x, r.x);
        EXPECT_EQ(npc.y, r.y);
        EXPECT_EQ(npc.portraitGfxId, r.portrait);
        EXPECT_EQ(npc.animId, r.anim);
        EXPECT_EQ(npc.animPlaying, 1);
        EXPECT_EQ(npc.canTalk, 1);
        EXPECT_EQ(npc.canBeAttacked, 1);
        EXPECT_EQ(npc.canTrade, r.canTrade);
        EXPECT_EQ(npc.traderGold, r.gold);
        EXPECT_EQ(npc.priceAdjustPercent, r.adjust);
        EXPECT_EQ(npc.attackActorId, r.attackActor);
        EXPECT_EQ(npc.remeetSteps, 1);
        EXPECT_EQ(npc.active, 1);
        for (int g = 0; g < 3; ++g) {
            EXPECT_EQ(npc.goodsItemIds[g], r.goods[g]);
            EXPECT_EQ(npc.goodsCounts[g], r.counts[g]);
        }
        // All three goods lists end at or before this place.
        EXPECT_EQ(npc.goodsItemIds[3], -1);
        EXPECT_STREQ(npc.introKey, r.introKey);
        ASSERT_NE(npc.dialogue, nullptr);
        EXPECT_STREQ(npc.dialogue->name, r.name);
        EXPECT_EQ(npc.dialogue->topicCount, r.topics);
        // The greeting takes index 0 and is included in the topic count, so the topics the other
        // tests look up start at 1.
        EXPECT_EQ(npc.dialogue->topics[0].kind, TOPIC_GREETING);
        EXPECT_STREQ(npc.dialogue->topics[0].answer, r.greeting);
    }
    // Both pointers lead into NpcTable itself, so the story callbacks change the live records.
    EXPECT_EQ(StoryKnightNpc, &NpcTable[0]);
    EXPECT_EQ(StoryWardenNpc, &NpcTable[2]);
    const NpcRecord& knight = NpcTable[0];
    // The wanted lists also go together by index: place 0 holds the item, the request text, the
    // thanks text and the callback of the same wish.
    EXPECT_EQ(knight.wantedItemIds[0], 164);
    EXPECT_EQ(knight.wantedItemIds[1], -1);
    EXPECT_TRUE(StartsWith(knight.wantedRequestTexts[0], "What is this? Hentonius is behind all of this?|"));
    const std::string request = knight.wantedRequestTexts[0];
    // Four separators cut the request into five parts. The last one is checked below.
    EXPECT_EQ(std::count(request.begin(), request.end(), '|'), 4);
    EXPECT_TRUE(request.ends_with("|Here, take this. It's not much, but I think you can use it."));
    EXPECT_STREQ(knight.wantedThanksTexts[0], "Breastplate received!");
    EXPECT_EQ(knight.wantedCallbacks[0], &CompleteClearNameQuest);
    EXPECT_EQ(knight.leaveCallback, nullptr);
    EXPECT_EQ(NpcTable[1].leaveCallback, nullptr);
    EXPECT_EQ(NpcTable[2].leaveCallback, &HideQuestNpc);
}

TEST_F(BuiltinNpcsTest, KeywordsRequiredIndexesAndGivenKeywords) {
    const Dialogue* knight = NpcTable[0].dialogue;
    const DialogueTopic& sad = knight->topics[5];
    // A topic keeps at most eight keywords and drops the rest.
    EXPECT_EQ(sad.keywordCount, 8);  // eleven passed
    EXPECT_STREQ(sad.keywords[6], "tell me");
    EXPECT_EQ(knight->topics[6].requiredKeywordIndex, 1);
    EXPECT_STREQ(knight->topics[6].keywords[1], "help");
    EXPECT_STREQ(knight->topics[11].keywords[2], "magicians");
    EXPECT_STREQ(knight->topics[14].keywords[1], "qutalhan");
    EXPECT_TRUE(StartsWith(knight->topics[1].answer, "The forest has become infested with nasty creatures."));
    EXPECT_TRUE(StartsWith(knight->topics[6].answer, "OK then. What do I have to lose anyway?"));

    const Dialogue* prisoner = NpcTable[1].dialogue;
    EXPECT_EQ(prisoner->topics[1].learnCount, 1);
    EXPECT_STREQ(prisoner->topics[1].learnKeywords[0], "Parchments");
    EXPECT_STREQ(prisoner->topics[2].showKeywords[0], "Tragic tale");
    EXPECT_STREQ(prisoner->topics[12].showKeywords[0], "Help you with ball chain?");
    // Keywords are stored without the apostrophe, here and in the warden's "whats" below.
    EXPECT_STREQ(prisoner->topics[12].keywords[1], "dont");
    // Two topics give the same answer, but the second one has a required keyword.
    EXPECT_STREQ(prisoner->topics[4].answer, prisoner->topics[5].answer);
    EXPECT_EQ(prisoner->topics[5].requiredKeywordIndex, 2);
    EXPECT_EQ(prisoner->topics[9].keywordCount, 8);
    EXPECT_TRUE(StartsWith(prisoner->topics[18].answer,
                           "Well, \"carefully planned scientific success\" would be a terrible lie."));

    const Dialogue* warden = NpcTable[2].dialogue;
    EXPECT_EQ(warden->topics[3].requiredKeywordIndex, 2);
    EXPECT_STREQ(warden->topics[2].keywords[1], "whats");
    EXPECT_TRUE(StartsWith(warden->topics[5].answer, "Quendrik? | Yes, I knew Quendrik."));
}

TEST_F(BuiltinNpcsTest, CompleteClearNameQuestRewardsRewritesAndRelocates) {
    // The fixture has removed all item definitions, so the reward, item 114, needs one before the
    // quest can put it in the backpack.
    gItemTable[0] = NewUnknownItemDef(ItemBasics{.id = 114, .name = "Breastplate"});
    gWorld.currentMap = nullptr;
    // Places the party on the knight's own cell, (12, 10) on map 2.
    gWorld.mapId = 2;
    gWorld.x = 12;
    gWorld.y = 10;
    CompleteClearNameQuest();
    EXPECT_EQ(FindBackpackIndexByItemId(114), FindFirstBackpackItemIndex(&gParty));
    // The comparison above would also hold if both searches found nothing and returned -1, so this
    // line rules that out.
    EXPECT_NE(FindBackpackIndexByItemId(114), -1);
    const Dialogue* knight = NpcTable[0].dialogue;
    // The callback replaces the answers of topics 2, 4 and 6 in place. Before it, topic 6 began
    // with "OK then."
    EXPECT_STREQ(knight->topics[6].answer, "Thank you for helping me clear my name!");
    EXPECT_STREQ(knight->topics[2].answer,
                 "I'm OK now, thanks to you! I'm ready to go to Newristal to clear my name.");
    EXPECT_STREQ(knight->topics[4].answer, "Name's Panorius. I'm, | well, ... was, | an elite King's Guard.");
    const NpcRecord& npc = NpcTable[0];
    // The callback only records the move: the target is stored beside the pending flag, here map 7
    // at (10, 10).
    EXPECT_EQ(npc.relocationPending, 1);
    EXPECT_EQ(npc.relocationMapId, 7);
    EXPECT_EQ(npc.relocationX, 10);
    EXPECT_EQ(npc.relocationY, 10);
    EXPECT_TRUE(StartsWith(npc.farewellText, "I'm off to Newristal to find a King's legion general there"));
}

TEST_F(BuiltinNpcsTest, HideQuestNpcMovesTheWardenToTheCorner) {
    // The warden is not removed from the table. His record stays on map 1 and moves from (8, 26)
    // to (0, 0), so StoryWardenNpc keeps a valid target.
    HideQuestNpc();
    EXPECT_EQ(NpcTable[2].mapId, 1);
    EXPECT_EQ(NpcTable[2].x, 0);
    EXPECT_EQ(NpcTable[2].y, 0);
}

TEST_F(BuiltinNpcsTest, ASecondCallGivesTheSameRecordsAndFreshTopics) {
    // Changes something in each area that a rebuild has to restore: a topic, the mood, a position,
    // the number of records and the answers rewritten by the quest.
    NpcTable[1].dialogue->topics[1].learned = 1;
    NpcTable[1].dialogue->angered = 1;
    NpcTable[0].x = 3;
    // Adds a fourth record, so the count of 3 below shows that the builder starts again from an
    // empty table.
    ASSERT_NE(AddNpc(4, 4, 4, 0, 0), nullptr);
    CompleteClearNameQuest();
    AddBuiltinNpcs();
    EXPECT_EQ(NpcCount, 3);
    EXPECT_EQ(NpcTable[0].x, 12);
    // CompleteClearNameQuest had set this flag. If it survived the rebuild, the fresh knight would
    // still have a move pending.
    EXPECT_EQ(NpcTable[0].relocationPending, 0);
    EXPECT_EQ(NpcTable[1].dialogue->topics[1].learned, 0);
    EXPECT_EQ(NpcTable[1].dialogue->angered, 0);
    EXPECT_TRUE(StartsWith(NpcTable[0].dialogue->topics[6].answer, "OK then."));
}

}  // namespace
