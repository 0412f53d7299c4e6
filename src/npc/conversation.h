// Keyword conversation: the talk log, the typed line, choosing a topic and answering it.
#pragma once

#include <cstdint>

#include "raylib.h"
#include "ui/text_draw.h"
#include "world/dialogue.h"

inline constexpr int kTalkLogLines = 199;
inline constexpr int kTalkLogLineSize = 256;  // at most 255 characters
inline constexpr int kTalkInputSize = 128;    // at most 127 characters
inline constexpr int kTalkLineMax = 1023;     // a whole speech line before wrapping
inline constexpr uint8_t npcSpeakerNpc = 0;
inline constexpr uint8_t npcSpeakerParty = 1;

struct TalkLog {
    int32_t x, y, width, height;
    int32_t margin;
    const Font* font;  // null: lines reach only the Adventure Log
    int32_t fontSize;
    int32_t spacing;
    Color colour;
    char lines[kTalkLogLines][kTalkLogLineSize];
    int32_t lineCount;
    int32_t scroll;
    int32_t visibleLines;
    int32_t typeLine;
    int32_t typeChar;
    int32_t typeDelay;
    int32_t typeCounter;
    uint8_t typeDone;
    int32_t cursorCounter;
    uint8_t cursorVisible;
    int32_t cursorWidth;
    int32_t cursorPeriod;
    uint8_t active;
    Dialogue* dialogue;
    int32_t lineIndent[kTalkLogLines];
    uint8_t lineSpeaker[kTalkLogLines];
};

struct TalkInput {
    char text[kTalkInputSize];
    int32_t length;
    int32_t cursor;
    int32_t heldKey;
    int32_t heldFrames;
    uint8_t repeating;
};

extern TalkLog gTalkLog;
extern TalkInput gTalkInput;
extern const char* const kTalkMissAnswers[3];

// Width of a text in the log font; the game measures with the log's font, tests install a fake. Null restores
// the font measure.
void SetTalkLogMeasure(TextWidthFn measure, void* userData);
// Width of a text through that measure; 0 without a log font.
int MeasureTalkLogText(const char* text);

// Whole-word occurrence of keyword in text, A-Z folded; an empty keyword matches only at a space that starts
// the text or follows a space.
bool ContainsWholeWord(const char* keyword, const char* text);
int CountTopicKeywordMatches(const DialogueTopic* topic, const char* text);
bool TopicHasKeywordMatch(const DialogueTopic* topic, const char* text);
// A-Z lowered, a-z and spaces kept, the rest dropped, at most 127 characters.
void NormaliseTalkLine(const char* text, char out[kTalkInputSize]);
// The anger topic that matches first, else the keyword topic with most matches (ties drawn); null when none.
DialogueTopic* FindDialogueTopic(Dialogue* dialogue, const char* normalisedLine);

// Copies the line to the Adventure Log and, with a log font, wraps it into the talk log.
void AddTalkLogLine(const char* text, uint8_t speaker);
// Answers the typed line of gTalkInput as gCurrentNpc; "bye" ends the talk.
void SubmitTalkLine();
// Ends the talk: the log becomes inactive.
void EndTalk();
