// The tutorial topics, the tutorial word kept in the settings file and the run-time tutorial state.
#pragma once

#include <cstdint>

// A topic number; -1 means that no topic is open.
enum TutorialTopic : int32_t {
    TUTORIAL_NONE = -1,
    TUTORIAL_PICKING_LOCKS = 0,
    TUTORIAL_BATTLES = 1,
    TUTORIAL_MEETING_NPCS = 2,
    TUTORIAL_MAPPING = 3,
    TUTORIAL_CASTING_SPELLS = 4,
    TUTORIAL_INVENTORY = 5,
    TUTORIAL_CRAFTING = 6,
    TUTORIAL_EXPLORING = 7,
    TUTORIAL_LEVELING_UP = 8,
    TUTORIAL_RESTING = 9,
    TUTORIAL_WATER = 10,
    TUTORIAL_WAYPOINTS = 11,
    TUTORIAL_TIP_BOOK = 12,
    TUTORIAL_NEW_PARTY = 13,
};

constexpr int kTutorialTopicCount = 14;
constexpr int kListedTutorialTopics = 12;  // the topics with a title, a description and a book entry
constexpr uint32_t TUTORIAL_FLAG_SKIP = 0x80000000u;  // "Skip tutorials" is ticked
constexpr int kTutorialBodySize = 1024;

struct TutorialState {
    int32_t currentTopic = TUTORIAL_NONE;
    int32_t page = 0;
    int32_t pageCount = 0;
    uint8_t closeRequested = 0;
    uint8_t continued = 0;  // the tip follows another topic: no fade-in
    int32_t modalDelay = 0;  // 2 right after a modal opening, 1 a frame later, 0 once captured
    uint8_t replay = 0;      // started from the book
    int32_t lockCounter = 0;  // the Picking Locks trigger's frames
    char body[kTutorialBodySize] = {};
};

extern TutorialState gTutorial;

// The tutorial book's run-time state.
struct TutorialBookState {
    uint8_t open = 0;
    uint8_t firstFrame = 0;  // the press that opened the book does not close it
    int32_t modalDelay = 0;  // 2, 1, 0 as the tutorial window's
    int32_t cursor = 0;      // the selected entry, kept between openings
    int32_t requested = -1;  // -1 or the entry chosen with "Show" this frame
};
extern TutorialBookState gTutorialBook;

bool IsTutorialBookOpen();
// The book opens again over the same backdrop at the end of a replay.
void ReopenTutorialBook();

// The topic's English title and book description (topics 0..11), and its page count (every topic).
const char* GetTutorialTitle(int topic);
const char* GetTutorialDescription(int topic);
int GetTutorialPageCount(int topic);

bool IsTutorialBitSet(int bit);
// Sets the topic's bit (the topic modulo 32) and writes the settings file.
void MarkTutorialSeen(int topic);
bool IsSkipTutorials();
// Writes the settings file only when the flag changes.
void SetSkipTutorials(bool on);
// Every bit cleared and the Picking Locks counter with them; writes the settings file.
void ResetTutorialFlags();
// 0 keyboard and mouse (or keyboard alone), 1 an Xbox-style pad, 2 a PlayStation-style pad.
int GetGlyphFamily();
int GlyphFamilyOf(uint8_t device, uint8_t padFamily);
