// Talking to the story characters: the answers their keywords call up and what the answers give.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/game_logs.h"
#include "npc/conversation.h"
#include "npc/npc_encounter.h"
#include "party/party.h"
#include "support/random_script.h"
#include "world/builtin_npcs.h"

namespace {

// Talks to the built-in characters by submitting typed lines and checking the answers. Say picks a
// character by index in NpcTable, puts the text into gTalkInput, submits it, and returns the
// newest adventure log line, speaker's name included. Learned keywords gather in gParty and
// suggested ones in ShownKeywords; both carry over from line to line within a test, so the order
// of the questions matters, and the fixture resets them between tests.
class StoryTalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(static_cast<void*>(&gTalkLog), 0, sizeof gTalkLog);
        std::memset(static_cast<void*>(&gTalkInput), 0, sizeof gTalkInput);
        gTalkLog.active = 1;
        gTalkKeywordCount = 0;
        ResetParty(&gParty);
        ClearAdventureLog();
        AddBuiltinNpcs();
    }
    void TearDown() override {
        gCurrentNpc = nullptr;
        gTalkKeywordCount = 0;
        ResetParty(&gParty);
        ClearAdventureLog();
        NpcCount = 0;
    }
    static std::string Say(int npc, const char* text) {
        gCurrentNpc = &NpcTable[npc];
        std::snprintf(gTalkInput.text, sizeof gTalkInput.text, "%s", text);
        SubmitTalkLine();
        const AdventureLogEntry* last = GetAdventureLogLineFromNewest(0);
        return last ? last->text : "";
    }
    static bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }
};

TEST_F(StoryTalkTest, TheKnightAnswers) {
    // Unknown questions have more than one wording, as the two misses below show, so the random
    // numbers are scripted to make whole answers comparable.
    ScopedRandomScript script({0});
    EXPECT_EQ(Say(0, "Who are you?"), "Panorius> Name's Panorius. I'm, | well, ... was, | an elite King's Guard.");
    EXPECT_EQ(GetAdventureLogLineFromNewest(0)->kind & 0x7f, 8);
    const std::string miss = Say(0, "problem");
    EXPECT_EQ(miss, "Panorius> I don't know anything about that.");
    EXPECT_TRUE(StartsWith(Say(0, "help"), "Panorius> OK then. What do I have to lose anyway?"));
    EXPECT_EQ(Say(0, "Is the magician's hut near?"), "Panorius> I don't know anything about it.");
}

TEST_F(StoryTalkTest, ThePrisonerTeachesAndSuggests) {
    const int32_t before = gParty.keywordCount;
    // A reset party already knows three keywords, so the first one taught lands at index 3. Asking
    // again must not add it twice.
    ASSERT_EQ(before, 3);
    EXPECT_TRUE(StartsWith(Say(1, "What is happening here?"), "Prisoner> The guards ran. All of them."));
    EXPECT_EQ(gParty.keywordCount, 4);
    EXPECT_STREQ(gParty.talkKeywords[3], "Parchments");
    Say(1, "What is happening here?");
    EXPECT_EQ(gParty.keywordCount, 4);
    EXPECT_TRUE(StartsWith(Say(1, "Who are you?"), "Prisoner> Name's Bimthar."));
    // Suggestions are kept apart from the party's keywords. Following the first one adds the next
    // behind it, at index 1.
    ASSERT_EQ(gTalkKeywordCount, 1);
    EXPECT_STREQ(ShownKeywords[0], "Tragic tale");
    EXPECT_TRUE(StartsWith(Say(1, "Tragic tale"), "Prisoner> I slipped near a trader's wagon"));
    EXPECT_EQ(gTalkKeywordCount, 2);
    EXPECT_STREQ(ShownKeywords[1], "Help you escape?");
}

TEST_F(StoryTalkTest, TheWardenAnswersWhatHeIsDoing) {
    EXPECT_TRUE(StartsWith(Say(2, "what are you doing"), "Warden Qutalhan> I forgot an important document."));
    EXPECT_EQ(Say(2, "heard you like torture prisoners"), "Warden Qutalhan> I only punish those who deserve it!");
}

}  // namespace
