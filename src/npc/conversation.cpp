// Keyword conversation: the talk log, the typed line, choosing a topic and answering it.
#include "npc/conversation.h"

#include <cstdio>
#include <cstring>

#include "content/item_defs.h"
#include "core/game_logs.h"
#include "core/random_rolls.h"
#include "npc/npc_encounter.h"
#include "party/give_items.h"
#include "party/party.h"
#include "world/npc_table.h"
#include "world/world_state.h"

// Turns a typed line into an NPC's answer by matching keywords. SubmitTalkLine logs the line as
// the party's speech, normalises it and lets FindDialogueTopic choose a topic from gCurrentNpc's
// dialogue; AnswerTopic then logs the answer and hands out the topic's callback, item and
// keywords. Speech from both sides passes through AddTalkLogLine, which copies it to the Adventure
// Log and wraps it into gTalkLog. What happens once per topic is remembered by flags in the topic
// itself.
TalkLog gTalkLog;
TalkInput gTalkInput;
// SubmitTalkLine draws an index from 0 to 2, so that range must change along with the number of
// answers.
const char* const kTalkMissAnswers[3] = {"I don't know anything about that.", "I'm not sure what you mean.",
                                         "Perhaps ask about something else."};

namespace {

constexpr LogKind kTalkLogKind = 8;

TextWidthFn gMeasure = nullptr;
void* gMeasureData = nullptr;

// An installed measure takes precedence over the font; with neither, widths are 0.
int MeasureWithLogFont(const char* text) {
    if (gMeasure != nullptr) return gMeasure(text, gMeasureData);
    if (gTalkLog.font == nullptr) return 0;
    const Font font = UsableFont(*gTalkLog.font);
    return static_cast<int>(MeasureTextEx(font, text, static_cast<float>(gTalkLog.fontSize),
                                          static_cast<float>(gTalkLog.spacing)).x);
}

// Folds ASCII letters alone, independent of the locale; other bytes compare as they are.
char FoldAZ(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal with A-Z folded, each text read within size bytes.
bool EqualFolded(const char* a, const char* b, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (FoldAZ(a[i]) != FoldAZ(b[i])) return false;
        if (a[i] == '\0') return true;
    }
    // Texts that agree over the full size without a terminator count as equal.
    return true;
}

// A word is bounded by spaces or the ends of the text; punctuation is no boundary. For "inn" in
// "the inner inn", the start at 4 fails because "e" follows, and the one at 10 matches because the
// text ends there. The length is passed in, so the keyword needs no terminator.
bool ContainsWholeWordN(const char* keyword, size_t keyLength, const char* text) {
    const size_t textLength = std::strlen(text);
    for (size_t p = 0; p < textLength; ++p) {
        if (p > 0 && text[p - 1] != ' ') continue;
        // Later starts leave even less text, so the search can stop.
        if (textLength - p < keyLength) break;
        size_t i = 0;
        while (i < keyLength && FoldAZ(keyword[i]) == FoldAZ(text[p + i])) ++i;
        if (i < keyLength) continue;
        const char after = text[p + keyLength];
        if (after == '\0' || after == ' ') return true;
    }
    return false;
}

// Caps the count from the data at the array's size, so loops over the keywords stay inside it.
int TopicKeywordCount(const DialogueTopic* topic) {
    return topic->keywordCount < kTopicKeywords ? topic->keywordCount : kTopicKeywords;
}

bool TopicKeywordOccurs(const DialogueTopic* topic, int i, const char* text) {
    const char* keyword = topic->keywords[i];
    return ContainsWholeWordN(keyword, strnlen(keyword, kTopicKeywordSize - 1), text);
}

// Reads at most textSize bytes, so the source may lack a terminator, and the result has one even
// when cut. outSize must be at least 1 and the buffers must not overlap.
void CopyCut(char* out, size_t outSize, const char* text, size_t textSize) {
    size_t n = strnlen(text, textSize);
    if (n > outSize - 1) n = outSize - 1;
    std::memcpy(out, text, n);
    out[n] = '\0';
}

int32_t ClampedShownCount() {
    if (gTalkKeywordCount < 0) return 0;
    return gTalkKeywordCount > kShownKeywordCapacity ? kShownKeywordCapacity : gTalkKeywordCount;
}

// Both stored counts are clamped before they bound a loop, so a bad count can't read outside the
// arrays.
bool PartyOrShownHas(const char* keyword) {
    const int partyCount = gParty.keywordCount < 0 ? 0
                           : gParty.keywordCount > kTalkKeywordCapacity ? kTalkKeywordCapacity
                                                                        : gParty.keywordCount;
    for (int i = 0; i < partyCount; ++i) {
        if (EqualFolded(gParty.talkKeywords[i], keyword, kTalkKeywordSize)) return true;
    }
    const int shownCount = ClampedShownCount();
    for (int i = 0; i < shownCount; ++i) {
        if (EqualFolded(ShownKeywords[i], keyword, kShownKeywordSize)) return true;
    }
    return false;
}

// a, b and c joined into out, cut to outSize - 1 characters.
void Join(char* out, size_t outSize, const char* a, const char* b, const char* c) {
    size_t n = 0;
    for (const char* part : {a, b, c}) {
        // The room left shrinks with each part. With outSize 8, "Party", "> " and "hi" give
        // "Party> ": 5 and 2 characters fill the 7, and the last part adds none.
        const size_t length = strnlen(part, outSize - 1 - n);
        std::memcpy(out + n, part, length);
        n += length;
    }
    out[n] = '\0';
}

void ScrollToEnd() {
    // With 30 lines and 10 visible the scroll becomes 20; a log that fits keeps its scroll.
    if (gTalkLog.lineCount > gTalkLog.visibleLines) gTalkLog.scroll = gTalkLog.lineCount - gTalkLog.visibleLines;
}

void StoreLine(const char* text, int32_t indent, uint8_t speaker) {
    if (gTalkLog.lineCount < 0) gTalkLog.lineCount = 0;
    // A full log drops new lines; the old ones are not shifted out.
    if (gTalkLog.lineCount >= kTalkLogLines) return;
    const int32_t n = gTalkLog.lineCount++;
    CopyCut(gTalkLog.lines[n], kTalkLogLineSize, text, kTalkLineMax);  // one long word may pass 255
    gTalkLog.lineIndent[n] = indent;
    gTalkLog.lineSpeaker[n] = speaker;
}

void AnswerTopic(DialogueTopic* topic, const char* name) {
    static char line[kTalkLineMax + 1];
    // Runs before the answer is copied, so an answer changed by the callback is the one spoken.
    // The flag is set before the call, so answering the topic again from inside it can't run it
    // twice.
    if (topic->callback != nullptr && topic->callbackDone == 0) {
        topic->callbackDone = 1;
        topic->callback();
    }
    char answer[kTopicAnswerSize];
    CopyCut(answer, sizeof answer, topic->answer, kTopicAnswerSize);
    Join(line, sizeof line, name, "> ", answer);
    AddTalkLogLine(line, npcSpeakerNpc);
    if (topic->rewardItemId > 0 && topic->rewardGiven == 0) {
        topic->rewardGiven = 1;
        const int32_t mapId = gWorld.currentMap ? gWorld.currentMap->id : gWorld.mapId;
        GiveItemToParty(topic->rewardItemId, topic->rewardItemCount, mapId, gWorld.x, gWorld.y, 1, 1);
        // An id without a definition gives no message, since there is no name to print.
        if (const ItemDef* def = FindItemDefById(topic->rewardItemId)) {
            if (topic->rewardItemCount < 2) {
                std::snprintf(line, sizeof line, "[Received: %s]", def->name);
            } else {
                std::snprintf(line, sizeof line, "[Received: %s x%d]", def->name, topic->rewardItemCount);
            }
            AddTalkLogLine(line, npcSpeakerNpc);
        }
    }
    // Learned once for the party, whereas the shown keywords below are gone through on each
    // answer. Learning comes first, so the check for shown keywords sees the party's list as it
    // stands afterwards.
    if (topic->learnCount > 0 && topic->learned == 0) {
        topic->learned = 1;
        const int count = topic->learnCount < kTopicGivenKeywords ? topic->learnCount : kTopicGivenKeywords;
        for (int i = 0; i < count; ++i) {
            char keyword[kTopicKeywordSize];
            CopyCut(keyword, sizeof keyword, topic->learnKeywords[i], kTopicKeywordSize);
            if (keyword[0] != '\0') AddTalkKeyword(&gParty, keyword);
        }
    }
    const int showCount = topic->showCount < kTopicGivenKeywords ? topic->showCount : kTopicGivenKeywords;
    for (int i = 0; i < showCount; ++i) {
        char keyword[kTopicKeywordSize];
        CopyCut(keyword, sizeof keyword, topic->showKeywords[i], kTopicKeywordSize);
        if (keyword[0] == '\0') continue;
        const int32_t shown = ClampedShownCount();
        if (shown >= kShownKeywordCapacity) break;
        // Skips what the party knows or the list already holds, so asking again adds no
        // duplicates.
        if (PartyOrShownHas(keyword)) continue;
        CopyCut(ShownKeywords[shown], kShownKeywordSize, keyword, sizeof keyword);
        gTalkKeywordCount = shown + 1;
    }
}

}  // namespace

void SetTalkLogMeasure(TextWidthFn measure, void* userData) {
    gMeasure = measure;
    gMeasureData = userData;
}

bool ContainsWholeWord(const char* keyword, const char* text) {
    if (keyword == nullptr || text == nullptr) return false;
    return ContainsWholeWordN(keyword, std::strlen(keyword), text);
}

// Counts keywords that occur, not occurrences: "gold gold" scores 1 for the keyword "gold".
int CountTopicKeywordMatches(const DialogueTopic* topic, const char* text) {
    if (topic == nullptr || text == nullptr) return 0;
    int matches = 0;
    for (int i = 0; i < TopicKeywordCount(topic); ++i) {
        if (TopicKeywordOccurs(topic, i, text)) ++matches;
    }
    return matches;
}

bool TopicHasKeywordMatch(const DialogueTopic* topic, const char* text) {
    return CountTopicKeywordMatches(topic, text) > 0;
}

void NormaliseTalkLine(const char* text, char out[kTalkInputSize]) { NormaliseKeyword(text, out, kTalkInputSize); }

DialogueTopic* FindDialogueTopic(Dialogue* dialogue, const char* normalisedLine) {
    if (dialogue == nullptr || normalisedLine == nullptr) return nullptr;
    const int topicCount = dialogue->topicCount < kDialogueTopics ? dialogue->topicCount : kDialogueTopics;
    for (int t = 0; t < topicCount; ++t) {
        DialogueTopic* topic = &dialogue->topics[t];
        // Anger topics are tried in a pass of their own, so one matching word here beats any score
        // of a keyword topic. The first match in dialogue order wins.
        if (topic->kind != TOPIC_ANGER || TopicKeywordCount(topic) == 0) continue;
        if (CountTopicKeywordMatches(topic, normalisedLine) > 0) {
            dialogue->angered = 1;
            return topic;
        }
    }
    // Large enough for a tie between all topics, because topicCount is capped at the same size.
    DialogueTopic* candidates[kDialogueTopics];
    int candidateCount = 0;
    int best = 0;
    for (int t = 0; t < topicCount; ++t) {
        DialogueTopic* topic = &dialogue->topics[t];
        if (topic->kind != TOPIC_KEYWORD) continue;
        const int keywordCount = TopicKeywordCount(topic);
        const int required = topic->requiredKeywordIndex;
        // The required keyword must occur, whatever else matches. An index of 128 or more, or one
        // past the topic's keywords, sets no requirement.
        if (required < 128 && required < keywordCount && !TopicKeywordOccurs(topic, required, normalisedLine)) {
            continue;
        }
        if (keywordCount == 0) continue;
        const int score = CountTopicKeywordMatches(topic, normalisedLine);
        if (score == 0) continue;
        // A better score throws out the earlier candidates. Scores of 1, 2 and 2 leave the last
        // two topics, and one of them is drawn.
        if (score > best) {
            best = score;
            candidateCount = 0;
        }
        if (score == best) candidates[candidateCount++] = topic;
    }
    if (candidateCount == 0) return nullptr;
    // A sole winner is returned without using up a random roll.
    if (candidateCount == 1) return candidates[0];
    return candidates[RandomValueBetween(0, candidateCount - 1)];
}

void AddTalkLogLine(const char* text, uint8_t speaker) {
    if (text == nullptr) text = "";
    // Passed through "%s" so that a percent sign in the speech is not read as a format.
    AddAdventureLogLine(kTalkLogKind, "%s", text);
    if (gTalkLog.font == nullptr) return;

    static char copy[kTalkLineMax + 1];
    static char line[kTalkLineMax + 1];
    static char trial[kTalkLineMax + 1];
    // The loop below writes terminators into the text, so it works on a copy.
    CopyCut(copy, sizeof copy, text, kTalkLineMax);

    int32_t indent = 0;
    // Wrapped lines hang under the speech rather than the speaker's name. In "Party> hello" the
    // mark is at 5, so the prefix is the 7 characters "Party> " and its width becomes the indent.
    // A prefix over 127 characters would not fit the buffer and gives no indent.
    if (const char* mark = std::strstr(copy, "> ")) {
        const size_t prefixLength = static_cast<size_t>(mark - copy) + 2;
        if (prefixLength >= 1 && prefixLength <= 127) {
            char prefix[128];
            std::memcpy(prefix, copy, prefixLength);
            prefix[prefixLength] = '\0';
            indent = MeasureWithLogFont(prefix);
        }
    }

    int32_t lineIndent = 0;
    line[0] = '\0';
    size_t lineLength = 0;
    char* p = copy;
    while (true) {
        // One word: up to a space, a "|" or the end.
        char* end = p;
        while (*end != '\0' && *end != ' ' && *end != '|') ++end;
        const char stop = *end;
        *end = '\0';
        const size_t wordLength = static_cast<size_t>(end - p);
        // Runs of spaces produce empty words, which are skipped and so collapse to one space.
        if (wordLength > 0) {
            // The first word of a line is taken unmeasured, so a word wider than the log gets a
            // line of its own instead of being split.
            if (lineLength == 0) {
                std::memcpy(line, p, wordLength + 1);
                lineLength = wordLength;
            } else {
                Join(trial, sizeof trial, line, " ", p);
                // The margin counts on both sides: width 300, indent 40 and margin 10 leave 240.
                const int room = gTalkLog.width - lineIndent - 2 * gTalkLog.margin;
                if (MeasureWithLogFont(trial) <= room) {
                    std::memcpy(line, trial, sizeof trial);
                    lineLength = std::strlen(line);
                } else {
                    StoreLine(line, lineIndent, speaker);
                    lineIndent = indent;
                    std::memcpy(line, p, wordLength + 1);
                    lineLength = wordLength;
                }
            }
        }
        // Forces a line break, even with nothing gathered: "a||b" gives "a", an empty line and
        // "b".
        if (stop == '|') {
            StoreLine(line, lineIndent, speaker);
            lineIndent = indent;
            line[0] = '\0';
            lineLength = 0;
        }
        if (stop == '\0') break;
        p = end + 1;
    }
    // Stores the remainder, so an empty text still takes up one line.
    StoreLine(line, lineIndent, speaker);
    gTalkLog.typeDone = 0;
    gTalkLog.typeCounter = 0;
}

int MeasureTalkLogText(const char* text) { return MeasureWithLogFont(text); }

void EndTalk() { gTalkLog.active = 0; }

void SubmitTalkLine() {
    gTalkInput.text[kTalkInputSize - 1] = '\0';
    if (gTalkInput.text[0] == '\0') return;
    ScrollToEnd();

    char letters[kTalkInputSize];
    int n = 0;
    // Drops everything but letters, so "Bye!" and "b y e" both end the talk, while "goodbye" does
    // not. This comes before the line is logged.
    for (const char* p = gTalkInput.text; *p != '\0' && n < kTalkInputSize - 1; ++p) {
        const char c = FoldAZ(*p);
        if (c >= 'a' && c <= 'z') letters[n++] = c;
    }
    letters[n] = '\0';
    if (std::strcmp(letters, "bye") == 0) {
        EndTalk();
        return;
    }

    static char line[kTalkLineMax + 1];
    Join(line, sizeof line, "Party> ", gTalkInput.text, "");
    AddTalkLogLine(line, npcSpeakerParty);
    // Points at the row after the party's line, where the answer will start. typeDone has to be
    // set after AddTalkLogLine, which clears it; the answer's own call clears it again.
    gTalkLog.typeLine = gTalkLog.lineCount;
    gTalkLog.typeChar = 0;
    gTalkLog.typeDone = 1;
    ScrollToEnd();

    char normalised[kTalkInputSize];
    NormaliseTalkLine(gTalkInput.text, normalised);
    // Without an NPC or a dialogue the line is logged but gets no answer, not even a miss.
    Dialogue* dialogue = gCurrentNpc != nullptr ? gCurrentNpc->dialogue : nullptr;
    if (dialogue != nullptr) {
        char name[kDialogueNameSize];
        CopyCut(name, sizeof name, dialogue->name, kDialogueNameSize);
        if (DialogueTopic* topic = FindDialogueTopic(dialogue, normalised)) {
            AnswerTopic(topic, name);
        } else {
            Join(line, sizeof line, name, "> ", kTalkMissAnswers[RandomValueBetween(0, 2)]);
            AddTalkLogLine(line, npcSpeakerNpc);
        }
    }
    // Text, length and cursor are cleared together so that they still agree when typing resumes.
    gTalkInput.text[0] = '\0';
    gTalkInput.length = 0;
    gTalkInput.cursor = 0;
}
