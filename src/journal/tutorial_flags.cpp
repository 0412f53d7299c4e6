// The tutorial topics, the tutorial word kept in the settings file and the run-time tutorial state.
#include "journal/tutorial_flags.h"

#include "core/input.h"
#include "core/settings.h"

// Holds the shared tutorial state and answers questions about topics. Titles, descriptions and
// page counts come from tables indexed by topic number, while the seen bits and the skip flag
// share the one word in gSettings. The functions that change that word save the settings
// themselves, so callers need no save of their own.
TutorialState gTutorial;
TutorialBookState gTutorialBook;

namespace {

constexpr const char* kTitles[kListedTutorialTopics] = {
    "Picking Locks", "Battles",   "Meeting NPCs", "Mapping", "Casting Spells", "Inventory",
    "Crafting",      "Exploring", "Leveling Up",  "Resting", "Water",          "Waypoints",
};

constexpr const char* kDescriptions[kListedTutorialTopics] = {
    "Opening locked doors and chests: matching the symbols, timing the light, traps and who does the picking.",
    "Rounds and orders, the battle icons, choosing targets, faster rounds and auto battle.",
    "NPCs you meet: talking and keywords, trading, attacking and saying goodbye.",
    "The big map: its buttons and zoom, moving it around, notes and auto-walk.",
    "Opening the spellbook, choosing a spell, the power level bar and fizzled spells.",
    "The character sheet: the backpack, equipping gear, who can use what and using items.",
    "The crafting pot: putting ingredients in, brewing, recipes and Mich-An-Pot knowledge.",
    "Walking, the 2D / 3D views, the screen icons, using things, searching, the log and notes.",
    "Experience and levels, spending skill points, attribute gains and learning spells.",
    "Making camp to get back Hit Points, Stamina and Mana, waking up and the dangers.",
    "Water: swimming, the Stamina every step costs, drowning and the Swimming skill.",
    "The Strange Globe: remembering places in the waypoint book and traveling back.",
};

// Must agree with the page tables in tutorial_pages.cpp, whose lengths are counted separately: a
// page added to Exploring there needs the 8 here raised to 9.
constexpr int32_t kPageCounts[kListedTutorialTopics] = {3, 5, 3, 5, 4, 5, 4, 8, 5, 4, 3, 3};

}  // namespace

const char* GetTutorialTitle(int topic) {
    return topic >= 0 && topic < kListedTutorialTopics ? kTitles[topic] : "";
}

const char* GetTutorialDescription(int topic) {
    return topic >= 0 && topic < kListedTutorialTopics ? kDescriptions[topic] : "";
}

int GetTutorialPageCount(int topic) {
    if (topic == TUTORIAL_TIP_BOOK) return 1;
    if (topic == TUTORIAL_NEW_PARTY) return 3;
    return topic >= 0 && topic < kListedTutorialTopics ? kPageCounts[topic] : 0;
}

bool IsTutorialBitSet(int bit) {
    // The range test comes first because shifting a 32-bit word by 32 or more, or by a negative
    // amount, is undefined.
    return bit >= 0 && bit < 32 && (gSettings.tutorialWord >> bit) & 1u;
}

void MarkTutorialSeen(int topic) {
    // Keeps the shift within 0..31; topic 12 sets 0x1000.
    const int bit = ((topic % 32) + 32) % 32;
    gSettings.tutorialWord |= 1u << bit;
    SaveSettings();
}

bool IsSkipTutorials() { return (gSettings.tutorialWord & TUTORIAL_FLAG_SKIP) != 0; }

void SetSkipTutorials(bool on) {
    if (IsSkipTutorials() == on) return;
    if (on) {
        gSettings.tutorialWord |= TUTORIAL_FLAG_SKIP;
    } else {
        gSettings.tutorialWord &= ~TUTORIAL_FLAG_SKIP;
    }
    SaveSettings();
}

void ResetTutorialFlags() {
    // The skip flag is bit 31 of the same word, so this also turns skipping off.
    gSettings.tutorialWord = 0;
    gTutorial.lockCounter = 0;
    SaveSettings();
}

int GlyphFamilyOf(uint8_t device, uint8_t padFamily) {
    // The result picks the phrase column on the tutorial pages. A pad of unknown family counts as
    // 1.
    if (device != INPUT_GAMEPAD) return 0;
    return padFamily == PAD_PLAYSTATION_STYLE ? 2 : 1;
}

int GetGlyphFamily() { return GlyphFamilyOf(gInput.device, gInput.padFamily); }

bool IsTutorialBookOpen() { return gTutorialBook.open != 0; }

void ReopenTutorialBook() {
    gTutorialBook.open = 1;
    gTutorialBook.firstFrame = 1;
    gTutorialBook.requested = -1;
    // With no delay the overlay draws at once and doesn't capture again, so the earlier backdrop
    // stays. The cursor is left on the replayed entry.
    gTutorialBook.modalDelay = 0;
}
