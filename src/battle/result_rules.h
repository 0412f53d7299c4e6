// The result panel's rules without drawing: the step clock, when an action ends, the monster name shown,
// and where a drawn line goes in the Battle Log.
#pragma once

#include <cstddef>
#include <cstdint>

struct ActorDef;

inline constexpr int32_t kResultStepFrames = 60;
inline constexpr int kResultLineCount = 4;
inline constexpr int kResultLineSize = 999;
inline constexpr int32_t kResultLineOffsets[kResultLineCount] = {14, 25, 36, 47};
inline constexpr int kResultLastStep = 6;

// What holds a step short this frame.
struct ResultClockInput {
    bool effectRunning;
    bool fastHeld;  // Space or the right bumper
    bool slowHeld;  // Backspace or the left bumper
    int battleSpeed;
};

// One frame of a running step (s above 0): f + 1, the shortcuts, and past frame 60 the next step at frame 1.
// True when the step has just advanced.
bool AdvanceResultClock(int32_t* frames, uint8_t* step, const ResultClockInput& in);

// How an action's showing ends.
enum ResultEndRule : uint8_t {
    END_AT_LAST_STEP = 0,     // only at step 6
    END_NOW = 1,              // as soon as the step advances past 1
    END_NOW_BACK_TO_ITEM = 2, // the same, and the order goes back to Use Item
    END_AFTER_TARGETS = 3,    // once the step exceeds the number of targets + 1
    END_AFTER_STRIKE = 4,     // at step 3 after a miss or no reach, at step 4 unless a state is to be shown
};

// By message code first, then by order (member) or by the attack's kind (monster).
ResultEndRule GetMemberEndRule(uint8_t code, uint8_t order);
ResultEndRule GetMonsterEndRule(uint8_t code, bool hasAttack, bool singleTarget);

struct ResultEndInput {
    ResultEndRule rule;
    uint8_t step;          // the step just begun
    int targets;           // targets counted for END_AFTER_TARGETS
    bool struck;           // a strike that hit and reached
    bool stateToShow;      // target 0 has an inflicted row set
};
bool ShouldResultActionEnd(const ResultEndInput& in);

// "%s" with the name text when identified, else "?? %s ??" with the unidentified name; empty for null.
void FormatMonsterDisplayName(char* out, size_t size, const ActorDef* def, bool identified, uint8_t language);

// Battle Log placing of a drawn line.
int GetResultLineBand(int32_t y, int32_t panelY);
int GetResultLineKey(uint8_t partyStep, uint8_t memberOrder, uint8_t monsterStep, bool monsterAllTargets);
uint8_t GetResultLineKind(bool victory, bool firstLine, bool red);
// The first line slot: y - panel y + 1 within 0..20.
bool IsFirstResultLine(int32_t y, int32_t panelY);

// A battle reward added to a total without wrapping.
int32_t AddGoldSaturated(int32_t gold, int32_t won);
uint32_t AddExperienceSaturated(uint32_t experience, int32_t won);
