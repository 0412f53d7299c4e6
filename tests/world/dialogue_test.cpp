// Dialogue builders: keyword normalisation, the limits of lists, answers and topics, and the ByKeyword setters.
#include "world/dialogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Returns a ready dialogue on the heap. InitDialogue has to run before topics are added, because
// some defaults are not zero, such as a reward count of 1.
std::unique_ptr<Dialogue> MakeDialogue(const char* name = "Someone") {
    auto dialogue = std::make_unique<Dialogue>();
    InitDialogue(dialogue.get(), name);
    return dialogue;
}

// Normalising lower-cases letters, drops digits and punctuation and keeps spaces, so "1234!" ends
// up empty and its topic is still added. The longest input has 36 characters: 26 + 10 go in, 26 +
// 5 are kept. Keyword and anger topics follow the same rule.
TEST(DialogueTest, KeywordsAreStoredNormalised) {
    struct Case {
        const char* given;
        const char* stored;
    } cases[] = {
        {"Qutalhan", "qutalhan"},
        {"magician's", "magicians"},
        {"1234!", ""},
        {"Tell Me", "tell me"},
        {"What's up, Bimthar?", "whats up bimthar"},
        {"abcdefghijklmnopqrstuvwxyzabcdefghij", "abcdefghijklmnopqrstuvwxyzabcde"},  // cut at 31
    };
    for (const Case& c : cases) {
        auto d = MakeDialogue();
        const char* list[] = {c.given};
        DialogueTopic* topic = AddKeywordTopic(d.get(), "answer", list, 1, -1);
        ASSERT_NE(topic, nullptr);
        EXPECT_STREQ(topic->keywords[0], c.stored) << c.given;
        ASSERT_TRUE(AddAngerTopic(d.get(), list, 1));
        EXPECT_STREQ(d->topics[1].keywords[0], c.stored) << c.given;
    }
}

TEST(DialogueTest, ListsKeepTheirFirstEntries) {
    auto d = MakeDialogue();
    const char* many[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
    // Of the 11 keywords passed, the first 8 are stored and the rest are dropped without refusing
    // the topic; index 2 stays valid because it lies inside those 8.
    DialogueTopic* topic = AddKeywordTopic(d.get(), "x", many, 11, 2);
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->keywordCount, 8);
    EXPECT_STREQ(topic->keywords[7], "h");
    EXPECT_EQ(topic->requiredKeywordIndex, 2);
    EXPECT_EQ(topic->kind, TOPIC_KEYWORD);

    // Learned and shown keywords are stored as passed: capitals and punctuation stay.
    const char* given[] = {"Parchments", "Help you escape?", "Why?", "Four", "Five"};
    // Both lists hold 4 entries, so the fifth one is left out.
    SetTopicLearnKeywords(topic, given, 5);
    SetTopicShowKeywords(topic, given, 5);
    EXPECT_EQ(topic->learnCount, 4);
    EXPECT_EQ(topic->showCount, 4);
    EXPECT_STREQ(topic->learnKeywords[1], "Help you escape?");
    EXPECT_STREQ(topic->showKeywords[3], "Four");
    SetTopicLearnKeywords(nullptr, given, 2);  // a refused topic is passed on as none
}

// The index is checked against the stored count, not the passed one: with 10 passed and 8 stored,
// index 7 is kept while 8 becomes 255, the value for none.
TEST(DialogueTest, RequiredIndexOutsideTheStoredKeywordsMeansNone) {
    struct Case {
        int count, index;
        uint8_t stored;
    } cases[] = {{3, 0, 0}, {3, 2, 2}, {3, 3, 255}, {3, -1, 255}, {10, 8, 255}, {10, 7, 7}, {0, 0, 255}};
    const char* list[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    for (const Case& c : cases) {
        auto d = MakeDialogue();
        DialogueTopic* topic = AddKeywordTopic(d.get(), "x", list, c.count, c.index);
        ASSERT_NE(topic, nullptr);
        EXPECT_EQ(topic->requiredKeywordIndex, c.stored) << c.count << " " << c.index;
    }
}

TEST(DialogueTest, TheSixtyFifthTopicIsRefusedAndChangesNothing) {
    auto d = MakeDialogue();
    const char* list[] = {"k"};
    for (int i = 0; i < 64; ++i) ASSERT_TRUE(AddGreetingTopic(d.get(), "hello"));
    // A full dialogue refuses with a null pointer or false, depending on the function. The last
    // topic must keep its answer, which shows that a refused call does not write over it.
    EXPECT_EQ(AddKeywordTopic(d.get(), "x", list, 1, 0), nullptr);
    EXPECT_FALSE(AddGreetingTopic(d.get(), "x"));
    EXPECT_FALSE(AddGiveItemTopic(d.get(), "x", 3));
    EXPECT_FALSE(AddAngerTopic(d.get(), list, 1));
    EXPECT_EQ(d->topicCount, 64);
    EXPECT_STREQ(d->topics[63].answer, "hello");
}

TEST(DialogueTest, LongTextsAreCut) {
    std::string longName(100, 'n');
    auto d = MakeDialogue(longName.c_str());
    // Limits are 63 characters for the name and 1023 for an answer, not counting the terminator.
    EXPECT_EQ(std::string(d->name), std::string(63, 'n'));
    std::string answer(1500, 'a');
    ASSERT_TRUE(AddGreetingTopic(d.get(), answer.c_str()));
    EXPECT_EQ(std::string(d->topics[0].answer), std::string(1023, 'a'));
    const char* list[] = {"k"};
    ASSERT_NE(AddKeywordTopic(d.get(), answer.c_str(), list, 1, -1), nullptr);
    EXPECT_EQ(std::string(d->topics[1].answer).size(), 1023u);
}

TEST(DialogueTest, ByKeywordSettersFindTheFirstTopicWithTheStoredKeyword) {
    auto d = MakeDialogue();
    ASSERT_TRUE(AddGreetingTopic(d.get(), "hi"));
    const char* anger[] = {"you"};
    ASSERT_TRUE(AddAngerTopic(d.get(), anger, 1));
    ASSERT_TRUE(AddGiveItemTopic(d.get(), "give", 7));
    // AddGiveItemTopic takes no keywords, so one is planted by hand. Once the keyword topics below
    // are added, "you" is held by topics 1 to 4: anger, give-item and two keyword topics.
    d->topics[2].keywordCount = 1;
    std::snprintf(d->topics[2].keywords[0], kTopicKeywordSize, "you");
    const char* a[] = {"what", "are", "You"};
    const char* b[] = {"you", "problem"};
    ASSERT_NE(AddKeywordTopic(d.get(), "first", a, 3, -1), nullptr);
    ASSERT_NE(AddKeywordTopic(d.get(), "second", b, 2, -1), nullptr);

    // The answer setter also takes a give-item topic; the others take keyword topics only.
    EXPECT_TRUE(SetTopicAnswerByKeyword(d.get(), "you", "changed"));
    // The anger topic at index 1 holds the word too but is passed over.
    EXPECT_STREQ(d->topics[2].answer, "changed");
    EXPECT_STREQ(d->topics[3].answer, "first");
    EXPECT_FALSE(SetTopicAnswerByKeyword(d.get(), "You", "x"));  // not normalised: no match
    // This is the second keyword of topic 4, so the search goes through the whole list and not
    // just its first entry.
    EXPECT_TRUE(SetTopicAnswerByKeyword(d.get(), "problem", "third"));
    EXPECT_STREQ(d->topics[4].answer, "third");

    // Marks everything as already done. Each setter has to clear its own flag; otherwise the new
    // reward, callback or keywords would count as delivered.
    d->topics[3].rewardGiven = 1;
    d->topics[3].callbackDone = 1;
    d->topics[3].learned = 1;
    EXPECT_TRUE(SetTopicRewardByKeyword(d.get(), "you", 114, 2));
    EXPECT_EQ(d->topics[3].rewardItemId, 114);
    EXPECT_EQ(d->topics[3].rewardItemCount, 2);
    EXPECT_EQ(d->topics[3].rewardGiven, 0);
    EXPECT_TRUE(SetTopicCallbackByKeyword(d.get(), "you", [] {}));
    EXPECT_NE(d->topics[3].callback, nullptr);
    EXPECT_EQ(d->topics[3].callbackDone, 0);
    const char* learn[] = {"Newristal"};
    EXPECT_TRUE(SetLearnKeywordsByKeyword(d.get(), "you", learn, 1));
    EXPECT_EQ(d->topics[3].learnCount, 1);
    EXPECT_EQ(d->topics[3].learned, 0);
    EXPECT_FALSE(SetTopicRewardByKeyword(d.get(), "nobody", 1, 1));
    EXPECT_FALSE(SetTopicCallbackByKeyword(d.get(), "nobody", nullptr));
    EXPECT_FALSE(SetLearnKeywordsByKeyword(d.get(), "nobody", learn, 1));
    EXPECT_EQ(FindGreetingTopic(d.get()), &d->topics[0]);
}

TEST(DialogueTest, InitResetsEveryTopicToItsDefaults) {
    auto d = MakeDialogue();
    const char* list[] = {"a"};
    DialogueTopic* topic = AddKeywordTopic(d.get(), "x", list, 1, 0);
    topic->rewardGiven = 1;
    d->angered = 1;
    // Topic 0 was in use, so clearing topicCount alone is not enough: the slot's kind, keyword
    // count and required index must return to their defaults as well.
    InitDialogue(d.get(), "Again");
    EXPECT_EQ(d->topicCount, 0);
    EXPECT_EQ(d->angered, 0);
    EXPECT_EQ(d->topics[0].kind, TOPIC_NONE);
    EXPECT_EQ(d->topics[0].rewardItemCount, 1);
    EXPECT_EQ(d->topics[0].requiredKeywordIndex, kNoRequiredKeyword);
    EXPECT_EQ(d->topics[0].keywordCount, 0);
    EXPECT_EQ(FindGreetingTopic(d.get()), nullptr);
}

}  // namespace
