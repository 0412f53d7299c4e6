// Keyword conversation: whole-word matching, choosing a topic, answering a typed line and wrapping the talk log.
#include "npc/conversation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content/item_defs.h"
#include "core/game_logs.h"
#include "npc/npc_encounter.h"
#include "party/party.h"
#include "support/random_script.h"
#include "world/floor_items.h"
#include "world/npc_table.h"

namespace {

// Types lines at a dialogue named Sage and reads the result back from the talk log, the adventure
// log, the party and the shown keywords. All of these are globals, so SetUp and TearDown both
// reset them, and a test adds only the topics it needs. Type fills gTalkInput and submits it, as a
// player pressing Enter would. Text is measured at a fixed 6 px per character so that line breaks
// can be worked out by hand, and ScopedRandomScript supplies the draws where a topic or a miss
// answer is picked at random.
constexpr int kCharWidth = 6;
int FixedWidth(const char* text, void*) { return static_cast<int>(std::strlen(text)) * kCharWidth; }

// Lines come oldest first, so back() is the newest one.
std::vector<std::string> AdventureLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < gAdventureLog.count; ++i) lines.emplace_back(GetAdventureLogLine(i)->text);
    return lines;
}

class ConversationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Zeroing comes before the sizes below and also leaves the font null: a test that looks at
        // wrapped talk lines must call UseFont first.
        std::memset(static_cast<void*>(&gTalkLog), 0, sizeof gTalkLog);
        std::memset(static_cast<void*>(&gTalkInput), 0, sizeof gTalkInput);
        gTalkLog.width = 233;
        gTalkLog.height = 124;
        gTalkLog.margin = 2;
        gTalkLog.visibleLines = 10;
        gTalkLog.active = 1;
        SetTalkLogMeasure(&FixedWidth, nullptr);
        gTalkKeywordCount = 0;
        FreeItemDefs();
        ResetParty(&gParty);
        ClearFloorItems();
        ClearAdventureLog();
        // SetUp may run again within a test; this frees the earlier dialogue, so npc_.dialogue has
        // to be set anew below.
        dialogue_ = std::make_unique<Dialogue>();
        InitDialogue(dialogue_.get(), "Sage");
        ResetNpcRecord(&npc_);
        npc_.dialogue = dialogue_.get();
        gCurrentNpc = &npc_;
    }
    void TearDown() override {
        SetTalkLogMeasure(nullptr, nullptr);
        // The font and the current NPC are members of this fixture, so the globals must let go of
        // them before it is destroyed.
        gTalkLog.font = nullptr;
        gCurrentNpc = nullptr;
        gTalkKeywordCount = 0;
        FreeItemDefs();
        ResetParty(&gParty);
        ClearFloorItems();
        ClearAdventureLog();
    }
    void UseFont() { gTalkLog.font = &font_; }
    // The required argument is an index into keywords, not a count: 0 makes the first one
    // mandatory, -1 none. The null check is an EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    DialogueTopic* AddTopic(const char* answer, std::vector<const char*> keywords, int required = -1) {
        DialogueTopic* topic =
            AddKeywordTopic(dialogue_.get(), answer, keywords.data(), static_cast<int>(keywords.size()), required);
        EXPECT_NE(topic, nullptr);
        return topic;
    }
    static void Type(const char* text) {
        std::snprintf(gTalkInput.text, sizeof gTalkInput.text, "%s", text);
        // Taken from the stored text, not the argument, so length and cursor still agree with the
        // buffer when snprintf cuts a long line.
        gTalkInput.length = static_cast<int32_t>(std::strlen(gTalkInput.text));
        gTalkInput.cursor = gTalkInput.length;
        SubmitTalkLine();
    }

    std::unique_ptr<Dialogue> dialogue_;
    NpcRecord npc_;
    Font font_{};
};

TEST_F(ConversationTest, WholeWordMatching) {
    // Letter case is ignored, but spaces count literally, so "tell me" misses "tell  me". An empty
    // keyword matches where a word of no letters would stand: before a leading space or between
    // two spaces, yet not in an empty text.
    struct Case {
        const char* keyword;
        const char* text;
        bool match;
    } cases[] = {
        {"hut", "shut the door", false}, {"hut", "a hut here", true}, {"hut", "huts", false},
        {"hut", "hut", true},            {"HUT", "the hut", true},    {"tell me", "please tell me more", true},
        {"tell me", "tell mee", false},  {"tell me", "tell  me", false},
        {"", " leading", true},          {"", "doubled  space", true}, {"", "no spaces", false},
        {"", "", false},                 {"abc", "ab", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContainsWholeWord(c.keyword, c.text), c.match) << '"' << c.keyword << "\" in \"" << c.text << '"';
    }
}

TEST_F(ConversationTest, AKeywordScoresOnceAndARequiredKeywordBlocksItsTopic) {
    DialogueTopic* blocked = AddTopic("blocked", {"help", "problem", "problems", "want"}, 0);
    DialogueTopic* plain = AddTopic("plain", {"problem"});
    EXPECT_EQ(CountTopicKeywordMatches(plain, "problem problem problem"), 1);
    // The blocked topic would score three here (problem, problems, want) against one for plain,
    // but its required "help" is absent, so it drops out.
    EXPECT_EQ(FindDialogueTopic(dialogue_.get(), "i want problem problems"), plain);
    EXPECT_EQ(FindDialogueTopic(dialogue_.get(), "help"), blocked);
    EXPECT_EQ(FindDialogueTopic(dialogue_.get(), "nothing here"), nullptr);
    EXPECT_FALSE(TopicHasKeywordMatch(plain, "problems"));
}

TEST_F(ConversationTest, MoreMatchesWinAndTiesAreDrawn) {
    DialogueTopic* two = AddTopic("two", {"are", "you"});
    DialogueTopic* three = AddTopic("three", {"who", "are", "you"});
    DialogueTopic* otherThree = AddTopic("other three", {"who", "you", "are", "introduce"});
    AddTopic("greeting", {"hi"});
    {
        // Both three-keyword topics score 3 and the two-keyword one 2, so the draw is between two
        // candidates, 0 to 1 inclusive. Candidates keep the order in which they were added: 1
        // picks the later topic, 0 the earlier.
        ScopedRandomScript script({1});
        EXPECT_EQ(FindDialogueTopic(dialogue_.get(), "who are you"), otherThree);
        EXPECT_EQ(script.Draws(), (std::vector<ScopedRandomScript::Draw>{{ScopedRandomScript::kValue, 0, 1}}));
    }
    {
        ScopedRandomScript script({0});
        EXPECT_EQ(FindDialogueTopic(dialogue_.get(), "who are you"), three);
    }
    ScopedRandomScript script({0, 2});
    EXPECT_EQ(FindDialogueTopic(dialogue_.get(), "are you"), two);  // three topics tie at two matches
    EXPECT_EQ(FindDialogueTopic(dialogue_.get(), "are you"), otherThree);
    EXPECT_EQ(FindDialogueTopic(dialogue_.get(), "introduce"), otherThree);  // a single candidate draws nothing
    EXPECT_EQ(script.Draws().size(), 2u);
    EXPECT_EQ(script.Draws()[0].high, 2);
}

TEST_F(ConversationTest, AnAngerTopicWinsSetsAngeredAndAnswersEmpty) {
    // This ordinary topic matches both typed words, so the empty answer shows that anger is not
    // decided by the higher score. The anger keyword "Stupid!" still matches "stupid" without its
    // exclamation mark.
    AddTopic("fine", {"you", "stupid"});
    const char* anger[] = {"Stupid!"};
    ASSERT_TRUE(AddAngerTopic(dialogue_.get(), anger, 1));
    UseFont();
    Type("You stupid");
    EXPECT_EQ(dialogue_->angered, 1);
    ASSERT_EQ(gTalkLog.lineCount, 2);
    // The wrapped talk line loses the trailing space that the adventure log keeps.
    EXPECT_STREQ(gTalkLog.lines[1], "Sage>");
    EXPECT_EQ(AdventureLines().back(), "Sage> ");
}

TEST_F(ConversationTest, ByeEndsTheTalkOnlyAsTheWholeLettersOnlyLine) {
    struct Case {
        const char* typed;
        bool ends;
    } cases[] = {{"Bye!", true}, {"b y e", true}, {"BYE", true}, {"goodbye", false}, {"ok bye", false}};
    for (const Case& c : cases) {
        // Each case needs a fresh start, as an ended talk leaves the log inactive and the typed
        // text in place.
        SetUp();
        Type(c.typed);
        EXPECT_EQ(gTalkLog.active, c.ends ? 0 : 1) << c.typed;
        // A line that does not end the talk adds two lines, the party's and a miss answer; which
        // answer is drawn does not matter here. "ok bye" shrinks to "okbye", which is not "bye".
        EXPECT_EQ(gAdventureLog.count, c.ends ? 0 : 2) << c.typed;
        EXPECT_STREQ(gTalkInput.text, c.ends ? c.typed : "") << c.typed;
    }
}

TEST_F(ConversationTest, AnEmptyInputDoesNothing) {
    // With 30 lines and 10 visible the end of the log is at scroll 20, so a scroll still at 0
    // shows that the empty line was dropped before anything moved.
    gTalkLog.lineCount = 30;
    Type("");
    EXPECT_EQ(gAdventureLog.count, 0);
    EXPECT_EQ(gTalkLog.scroll, 0);
    EXPECT_EQ(gTalkLog.active, 1);
}

TEST_F(ConversationTest, AMissAnswerIsDrawnAndTheInputCleared) {
    AddTopic("x", {"known"});
    ScopedRandomScript script({2});
    // The "%s" must come through unchanged, which shows that typed text is not used as a format
    // string.
    Type("Unknown 100%s");
    EXPECT_EQ(AdventureLines(), (std::vector<std::string>{"Party> Unknown 100%s", "Sage> Perhaps ask about something else."}));
    // One draw from 0 to 2 picks among three miss answers; the scripted 2 gives the last.
    EXPECT_EQ(script.Draws(), (std::vector<ScopedRandomScript::Draw>{{ScopedRandomScript::kValue, 0, 2}}));
    EXPECT_STREQ(gTalkInput.text, "");
    EXPECT_EQ(gTalkInput.length, 0);
    EXPECT_EQ(gTalkInput.cursor, 0);
    EXPECT_EQ(AdventureLines().size(), 2u);
    EXPECT_EQ(GetAdventureLogLine(0)->kind & 0x7f, 8);
}

TEST_F(ConversationTest, RewardsAndCallbacksHappenOnceSuggestionsEveryTime) {
    static int calls = 0;
    // The callback captures nothing, so it can only reach a static counter, and that has to be
    // cleared by hand when the test is repeated in one process.
    calls = 0;
    gItemTable[0] = NewUnknownItemDef(ItemBasics{.id = 40, .name = "Lantern"});
    DialogueTopic* topic = AddTopic("Take it.", {"gift"});
    topic->rewardItemId = 40;
    topic->rewardItemCount = 2;
    topic->callback = [] { ++calls; };
    const char* learn[] = {"Parchments", "quendrik"};  // the second is held already (A-Z folded)
    // Only "Tragic tale" ends up shown: "Tragic Tale" repeats it in other letter case, the empty
    // text is skipped, and "who are you?" is left out as well.
    const char* show[] = {"Tragic tale", "who are you?", "Tragic Tale", ""};
    SetTopicLearnKeywords(topic, learn, 2);
    SetTopicShowKeywords(topic, show, 4);
    // A reset party already holds some keywords, so the checks count from here rather than from
    // zero.
    const int32_t keywordsBefore = gParty.keywordCount;

    Type("gift");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(AdventureLines(), (std::vector<std::string>{"Party> gift", "Sage> Take it.", "[Received: Lantern x2]"}));
    EXPECT_EQ(gParty.keywordCount, keywordsBefore + 1);
    EXPECT_STREQ(gParty.talkKeywords[keywordsBefore], "Parchments");
    ASSERT_EQ(gTalkKeywordCount, 1);
    EXPECT_STREQ(ShownKeywords[0], "Tragic tale");

    Type("gift");
    EXPECT_EQ(calls, 1);
    // Three lines from the first time plus the question and answer of the second.
    EXPECT_EQ(AdventureLines().size(), 5u);  // no second reward line
    EXPECT_EQ(gParty.keywordCount, keywordsBefore + 1);
    EXPECT_EQ(gTalkKeywordCount, 1);
    gTalkKeywordCount = 0;  // a new encounter: suggested again
    Type("gift");
    EXPECT_EQ(gTalkKeywordCount, 1);
}

TEST_F(ConversationTest, ARewardWithoutADefinitionIsOfferedButNotAnnounced) {
    DialogueTopic* topic = AddTopic("Here.", {"gift"});
    topic->rewardItemId = 999;
    Type("gift");
    // The flag is set although item 999 has no definition and nothing reached the backpack.
    EXPECT_EQ(topic->rewardGiven, 1);
    EXPECT_EQ(AdventureLines(), (std::vector<std::string>{"Party> gift", "Sage> Here."}));
    EXPECT_EQ(FindFirstBackpackItemIndex(&gParty), -1);
}

TEST_F(ConversationTest, KeywordListsStopAtTheirCapacity) {
    DialogueTopic* topic = AddTopic("ok", {"more"});
    const char* learn[] = {"Extra"};
    SetTopicLearnKeywords(topic, learn, 1);
    const char* show[] = {"Last", "Beyond"};
    SetTopicShowKeywords(topic, show, 2);
    gParty.keywordCount = 128;
    for (int i = 0; i < 128; ++i) std::snprintf(gParty.talkKeywords[i], kTalkKeywordSize, "k%d", i);
    // One of the 32 places is left: "Last" takes index 31 and "Beyond" is dropped. The party's
    // list of 128 is full as well, so "Extra" is not learned.
    gTalkKeywordCount = 31;
    Type("more");
    EXPECT_EQ(gParty.keywordCount, 128);
    EXPECT_EQ(gTalkKeywordCount, 32);
    EXPECT_STREQ(ShownKeywords[31], "Last");

    // Counts read from a file beyond their lists are not followed past them.
    topic->learned = 0;
    // With learned cleared, the topic tries to teach "Extra" again, now against counts far past
    // both lists. The shown count stays 77: it is neither raised nor clamped.
    gParty.keywordCount = 5000;
    gTalkKeywordCount = 77;
    Type("more");
    EXPECT_EQ(gTalkKeywordCount, 77);
}

TEST_F(ConversationTest, TheTalkLogWrapsWithTheSpeakerIndent) {
    UseFont();
    // Room for (233 - 4) / 6 = 38 characters on the first line, (229 - 36) / 6 = 32 after "Sage> ".
    AddTalkLogLine("Sage> aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii|jj kk", 0);
    // Up to "ffff" the first line has 35 characters, and " gggg" would make 40, past the 38 that
    // fit. The second line ends early because "|" forces a break.
    ASSERT_EQ(gTalkLog.lineCount, 3);
    EXPECT_STREQ(gTalkLog.lines[0], "Sage> aaaa bbbb cccc dddd eeee ffff");
    EXPECT_STREQ(gTalkLog.lines[1], "gggg hhhh iiii");
    EXPECT_STREQ(gTalkLog.lines[2], "jj kk");
    EXPECT_EQ(gTalkLog.lineIndent[0], 0);
    // Six characters of "Sage> " at 6 px each; continuation lines start under the answer, not
    // under the name.
    EXPECT_EQ(gTalkLog.lineIndent[1], 36);
    EXPECT_EQ(gTalkLog.lineIndent[2], 36);
    EXPECT_EQ(gTalkLog.lineSpeaker[2], 0);
    AddTalkLogLine("Party> x", npcSpeakerParty);
    EXPECT_EQ(gTalkLog.lineSpeaker[3], npcSpeakerParty);
    AddTalkLogLine("no prefix at all but long enough to wrap onto a second line", 0);
    EXPECT_EQ(gTalkLog.lineIndent[5], 0);
}

TEST_F(ConversationTest, ALongWordIsCutAndAFullLogStillReachesTheAdventureLog) {
    UseFont();
    std::string word(300, 'w');
    AddTalkLogLine(word.c_str(), 0);
    ASSERT_EQ(gTalkLog.lineCount, 1);
    // The word has no space to break at, so it stays on one line however wide it is and is cut to
    // 255 characters.
    EXPECT_EQ(std::string(gTalkLog.lines[0]), std::string(255, 'w'));
    for (int i = 0; i < 250; ++i) AddTalkLogLine("line", 0);
    // The talk log stops taking lines at 199, while the adventure log gets the long word and all
    // 250 short ones.
    EXPECT_EQ(gTalkLog.lineCount, 199);
    EXPECT_EQ(gAdventureLog.count, 251);
    EXPECT_STREQ(GetAdventureLogLineFromNewest(0)->text, "line");
    EXPECT_EQ(GetAdventureLogLineFromNewest(0)->kind & 0x7f, 8);
}

TEST_F(ConversationTest, WithoutAFontLinesReachOnlyTheAdventureLog) {
    // SetUp has installed the measure function, so it is the null font that keeps this line out of
    // the talk log.
    AddTalkLogLine("Sage> hello", 0);
    EXPECT_EQ(gTalkLog.lineCount, 0);
    EXPECT_EQ(AdventureLines(), std::vector<std::string>{"Sage> hello"});
}

}  // namespace
