// An NPC's conversation: the speaker's name and its topics, with the operations that build them.
#include "world/dialogue.h"

#include <cstring>

namespace {

// Builds and edits an NPC's conversation inside fixed arrays, without allocating. InitDialogue has
// to run first, because AppendTopic takes the next slot from topicCount; the Add functions then
// fill that slot and report a full or null dialogue by null or false. Later changes find their
// topic by keyword, and the first match in the order of adding wins. Texts go through CopyCut,
// which treats null as empty, cuts what doesn't fit and always ends with a zero, so it needs a
// size of at least 1.
void CopyCut(char* out, int outSize, const char* text) {
    if (text == nullptr) text = "";
    size_t n = strnlen(text, static_cast<size_t>(outSize - 1));
    std::memcpy(out, text, n);
    out[n] = '\0';
}

// The slot is cleared before the kind is set, because clearing would wipe the kind. Callers have
// to check for null, which leaves the dialogue unchanged.
DialogueTopic* AppendTopic(Dialogue* dialogue, uint8_t kind) {
    if (dialogue == nullptr || dialogue->topicCount >= kDialogueTopics) return nullptr;
    DialogueTopic* topic = &dialogue->topics[dialogue->topicCount++];
    InitDialogueTopic(topic);
    topic->kind = kind;
    return topic;
}

// Keywords beyond kTopicKeywords are dropped, and a null list or negative count stores none.
// Keywords that become equal after normalising are both kept.
void StoreKeywords(DialogueTopic* topic, const char* const* keywords, int count) {
    if (keywords == nullptr || count < 0) count = 0;
    if (count > kTopicKeywords) count = kTopicKeywords;
    for (int i = 0; i < count; ++i) NormaliseKeyword(keywords[i], topic->keywords[i], kTopicKeywordSize);
    topic->keywordCount = static_cast<uint8_t>(count);
}

// The comparison is exact, so the keyword has to be normalised already: "You" doesn't find "you".
// A keyword too long for a slot never matches its own shortened copy.
bool HasStoredKeyword(const DialogueTopic& topic, const char* keyword) {
    int count = topic.keywordCount < kTopicKeywords ? topic.keywordCount : kTopicKeywords;
    for (int i = 0; i < count; ++i) {
        if (strncmp(topic.keywords[i], keyword, kTopicKeywordSize) == 0) return true;
    }
    return false;
}

// Greeting and anger topics are never returned, even though anger topics store keywords too.
DialogueTopic* FindByKeyword(Dialogue* dialogue, const char* keyword, bool giveItemToo) {
    if (dialogue == nullptr || keyword == nullptr) return nullptr;
    int count = dialogue->topicCount < kDialogueTopics ? dialogue->topicCount : kDialogueTopics;
    for (int i = 0; i < count; ++i) {
        DialogueTopic& topic = dialogue->topics[i];
        bool kindFits = topic.kind == TOPIC_KEYWORD || (giveItemToo && topic.kind == TOPIC_GIVE_ITEM);
        if (kindFits && HasStoredKeyword(topic, keyword)) return &topic;
    }
    return nullptr;
}

// Copies the text as written, with capitals and punctuation, unlike StoreKeywords. Slots beyond
// the new count keep their old text, so readers have to go by the returned count.
uint8_t CopyGivenKeywords(char (*out)[kTopicKeywordSize], const char* const* keywords, int count) {
    if (keywords == nullptr || count < 0) count = 0;
    if (count > kTopicGivenKeywords) count = kTopicGivenKeywords;
    for (int i = 0; i < count; ++i) CopyCut(out[i], kTopicKeywordSize, keywords[i]);
    return static_cast<uint8_t>(count);
}

}  // namespace

// Keeps ASCII letters and spaces, lowers capitals and drops everything else, digits included. With
// an outSize of 8, "What's up" becomes "whats u": the apostrophe takes no room, and the eighth
// place is for the final zero.
void NormaliseKeyword(const char* text, char* out, int outSize) {
    if (out == nullptr || outSize < 1) return;
    int n = 0;
    for (const char* p = text ? text : ""; *p != '\0' && n < outSize - 1; ++p) {
        char c = *p;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || c == ' ') out[n++] = c;
    }
    out[n] = '\0';
}

void InitDialogueTopic(DialogueTopic* topic) {
    if (topic == nullptr) return;
    std::memset(static_cast<void*>(topic), 0, sizeof *topic);
    topic->rewardItemCount = 1;
    // Zero would name the first keyword as required, so "none" needs its own value after the
    // clearing.
    topic->requiredKeywordIndex = kNoRequiredKeyword;
}

void InitDialogue(Dialogue* dialogue, const char* name) {
    if (dialogue == nullptr) return;
    CopyCut(dialogue->name, kDialogueNameSize, name);
    dialogue->topicCount = 0;
    dialogue->angered = 0;
    // Resets the unused slots as well, so nothing from an earlier conversation remains.
    for (DialogueTopic& topic : dialogue->topics) InitDialogueTopic(&topic);
}

bool AddGreetingTopic(Dialogue* dialogue, const char* answer) {
    DialogueTopic* topic = AppendTopic(dialogue, TOPIC_GREETING);
    if (topic == nullptr) return false;
    CopyCut(topic->answer, kTopicAnswerSize, answer);
    return true;
}

DialogueTopic* AddKeywordTopic(Dialogue* dialogue, const char* answer, const char* const* keywords, int count,
                               int requiredIndex) {
    DialogueTopic* topic = AppendTopic(dialogue, TOPIC_KEYWORD);
    if (topic == nullptr) return nullptr;
    CopyCut(topic->answer, kTopicAnswerSize, answer);
    StoreKeywords(topic, keywords, count);
    // Checked against the stored count, not the one passed in. If only 3 keywords fitted, a
    // required index of 4 becomes none instead of pointing at an empty slot.
    topic->requiredKeywordIndex = requiredIndex >= 0 && requiredIndex < topic->keywordCount
                                      ? static_cast<uint8_t>(requiredIndex)
                                      : kNoRequiredKeyword;
    return topic;
}

bool AddGiveItemTopic(Dialogue* dialogue, const char* answer, int32_t itemId) {
    DialogueTopic* topic = AppendTopic(dialogue, TOPIC_GIVE_ITEM);
    if (topic == nullptr) return false;
    CopyCut(topic->answer, kTopicAnswerSize, answer);
    topic->giveItemId = itemId;
    return true;
}

bool AddAngerTopic(Dialogue* dialogue, const char* const* keywords, int count) {
    DialogueTopic* topic = AppendTopic(dialogue, TOPIC_ANGER);
    if (topic == nullptr) return false;
    StoreKeywords(topic, keywords, count);
    return true;
}

bool SetTopicAnswerByKeyword(Dialogue* dialogue, const char* keyword, const char* answer) {
    DialogueTopic* topic = FindByKeyword(dialogue, keyword, true);
    if (topic == nullptr) return false;
    CopyCut(topic->answer, kTopicAnswerSize, answer);
    return true;
}

bool SetTopicRewardByKeyword(Dialogue* dialogue, const char* keyword, int32_t itemId, uint8_t count) {
    DialogueTopic* topic = FindByKeyword(dialogue, keyword, false);
    if (topic == nullptr) return false;
    topic->rewardItemId = itemId;
    topic->rewardItemCount = count;
    // Marks the new reward as not yet given, even if the topic's earlier one was.
    topic->rewardGiven = 0;
    return true;
}

bool SetTopicCallbackByKeyword(Dialogue* dialogue, const char* keyword, TopicCallback callback) {
    DialogueTopic* topic = FindByKeyword(dialogue, keyword, false);
    if (topic == nullptr) return false;
    topic->callback = callback;
    // Cleared so that the new callback doesn't inherit the done mark of the one it replaces.
    topic->callbackDone = 0;
    return true;
}

// Replaces the topic's earlier list and clears its learned mark. A null list or a count of 0
// leaves the topic with nothing to learn.
void SetTopicLearnKeywords(DialogueTopic* topic, const char* const* keywords, int count) {
    if (topic == nullptr) return;
    topic->learnCount = CopyGivenKeywords(topic->learnKeywords, keywords, count);
    topic->learned = 0;
}

void SetTopicShowKeywords(DialogueTopic* topic, const char* const* keywords, int count) {
    if (topic == nullptr) return;
    topic->showCount = CopyGivenKeywords(topic->showKeywords, keywords, count);
}

bool SetLearnKeywordsByKeyword(Dialogue* dialogue, const char* keyword, const char* const* keywords, int count) {
    DialogueTopic* topic = FindByKeyword(dialogue, keyword, false);
    if (topic == nullptr) return false;
    SetTopicLearnKeywords(topic, keywords, count);
    return true;
}

// Returns the first greeting if several were added, or null if there is none.
DialogueTopic* FindGreetingTopic(Dialogue* dialogue) {
    if (dialogue == nullptr) return nullptr;
    int count = dialogue->topicCount < kDialogueTopics ? dialogue->topicCount : kDialogueTopics;
    for (int i = 0; i < count; ++i) {
        if (dialogue->topics[i].kind == TOPIC_GREETING) return &dialogue->topics[i];
    }
    return nullptr;
}
