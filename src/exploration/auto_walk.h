// Auto-Walk: the party walking by itself along a path chosen on the automap, and the offer to resume it.
#pragma once

#include <cstdint>

#include "exploration/automap_path.h"

inline constexpr int32_t kAutoWalkStepFrames = 14;

// Shared by the automap (which chooses the target and starts the walk) and the exploration frame (which
// steps it). The interrupted and prompt-shown flags are the exploration state's resumeOffer and
// resumePromptOpen, which the frame's popup tests read. Not saved.
struct AutoWalkState {
    uint8_t walking;
    AutomapCell path[kAutomapPathCapacity];
    int32_t count;
    int32_t position;  // the next entry
    int32_t countdown;
    uint8_t doorOpened;  // the door in front was pushed and is waited for

    int32_t targetX, targetY;  // -1 none
    AutomapCell targetPath[kAutomapPathCapacity];
    int32_t targetCount;
    uint8_t targetChosen;

    AutomapCell suspendedPath[kAutomapPathCapacity];
    int32_t suspendedCount;
    int32_t suspendedPosition;
    int32_t suspendedTargetX, suspendedTargetY;
};
extern AutoWalkState gAutoWalk;

bool IsAutoWalking();
// Ends the walk and the chosen target and clears the status line.
void CancelAutoWalk();
// While walking: keeps the walk for the "Resume auto-walk?" offer, then ends it.
void SuspendAutoWalk();
// Drops a kept walk and the offer.
void ClearAutoWalkResume();
// The exploration frame's offer step: the prompt shows.
void UpdateAutoWalkOffer();
// Starts walking the chosen target's path from its second entry; false without one.
bool StartAutoWalk();
// The walk's "Auto Walking" status line.
void ShowAutoWalkingLine();

// The prompt's answer this frame.
enum ResumeAnswer : uint8_t {
    RESUME_NONE,
    RESUME_ACCEPT,
    RESUME_DECLINE,
};
// Applies an answer to a shown prompt: RESUME restores the kept walk, CANCEL drops it; both close the prompt.
void AnswerResumePrompt(ResumeAnswer answer);
// Each exploration frame: the prompt's window and buttons while it is shown.
void RunResumeAutoWalkPrompt();
