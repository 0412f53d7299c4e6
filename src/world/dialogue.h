// An NPC's conversation: the speaker's name and its topics, with the operations that build them.
#pragma once

#include <cstdint>

inline constexpr int kDialogueTopics = 64;
inline constexpr int kDialogueNameSize = 64;     // at most 63 characters
inline constexpr int kTopicAnswerSize = 1024;    // at most 1,023 characters
inline constexpr int kTopicKeywords = 8;
inline constexpr int kTopicKeywordSize = 32;     // at most 31 characters
inline constexpr int kTopicGivenKeywords = 4;    // learned or shown
inline constexpr uint8_t kNoRequiredKeyword = 255;

enum TopicKind : uint8_t {
    TOPIC_NONE = 0,  // a free slot
    TOPIC_GREETING = 1,
    TOPIC_KEYWORD = 2,
    TOPIC_GIVE_ITEM = 3,
    TOPIC_ANGER = 4,
};

using TopicCallback = void (*)();

struct DialogueTopic {
    uint8_t kind;
    char answer[kTopicAnswerSize];
    char keywords[kTopicKeywords][kTopicKeywordSize];  // normalised
    uint8_t keywordCount;
    int32_t giveItemId;
    uint8_t giveItemDone;
    int32_t rewardItemId;  // 0 or less: none
    uint8_t rewardItemCount;
    uint8_t rewardGiven;
    TopicCallback callback;
    uint8_t callbackDone;
    uint8_t requiredKeywordIndex;  // kNoRequiredKeyword: none
    char learnKeywords[kTopicGivenKeywords][kTopicKeywordSize];
    uint8_t learnCount;
    uint8_t learned;
    char showKeywords[kTopicGivenKeywords][kTopicKeywordSize];
    uint8_t showCount;
};

struct Dialogue {
    char name[kDialogueNameSize];
    DialogueTopic topics[kDialogueTopics];
    uint8_t topicCount;
    uint8_t angered;
};

// A-Z lowered, a-z and spaces kept, everything else dropped, at most outSize - 1 characters kept.
void NormaliseKeyword(const char* text, char* out, int outSize);

void InitDialogue(Dialogue* dialogue, const char* name);
void InitDialogueTopic(DialogueTopic* topic);
bool AddGreetingTopic(Dialogue* dialogue, const char* answer);
// The new topic, or null when the dialogue is full. A required index outside the stored keywords means none.
DialogueTopic* AddKeywordTopic(Dialogue* dialogue, const char* answer, const char* const* keywords, int count,
                               int requiredIndex);
bool AddGiveItemTopic(Dialogue* dialogue, const char* answer, int32_t itemId);
bool AddAngerTopic(Dialogue* dialogue, const char* const* keywords, int count);
// The ByKeyword operations compare with the stored, normalised keywords.
bool SetTopicAnswerByKeyword(Dialogue* dialogue, const char* keyword, const char* answer);
bool SetTopicRewardByKeyword(Dialogue* dialogue, const char* keyword, int32_t itemId, uint8_t count);
bool SetTopicCallbackByKeyword(Dialogue* dialogue, const char* keyword, TopicCallback callback);
// Learned and shown keywords are stored as passed (cut to 31 characters); at most 4 each.
void SetTopicLearnKeywords(DialogueTopic* topic, const char* const* keywords, int count);
void SetTopicShowKeywords(DialogueTopic* topic, const char* const* keywords, int count);
bool SetLearnKeywordsByKeyword(Dialogue* dialogue, const char* keyword, const char* const* keywords, int count);
DialogueTopic* FindGreetingTopic(Dialogue* dialogue);
