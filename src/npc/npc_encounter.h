// The NPC met on the map and the talk screen's state that outlives a frame.
#pragma once

#include <cstdint>

struct NpcRecord;

// The NPC being met; null when none.
extern NpcRecord* gCurrentNpc;
// The keywords suggested during one encounter; gTalkKeywordCount of them are in use (0..32).
inline constexpr int kShownKeywordCapacity = 32;
inline constexpr int kShownKeywordSize = 32;  // at most 31 characters
extern char ShownKeywords[kShownKeywordCapacity][kShownKeywordSize];
extern int32_t gTalkKeywordCount;
// Once per completed step in exploration: meets the first ready NPC on the party's cell (it becomes
// gCurrentNpc, the screen SCREEN_NPC and the encounter starts), else every NPC counts the step and walks.
void CheckNpcEncounter();
// Calls so far, for the tests of the cell triggers.
int32_t GetCheckNpcEncounterCalls();
// The encounter screen's start, run when an NPC is met (the encounter screen defines it).
void StartNpcEncounter(NpcRecord* npc);
// The encounter ends by leaving: the record's leave changes, no current NPC, no suggestions, exploration.
void EndNpcEncounterByLeaving();
