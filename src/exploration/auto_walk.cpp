// Auto-Walk stand-ins: no walk ever runs.
#include "exploration/auto_walk.h"

bool IsAutoWalking() { return false; }
void CancelAutoWalk() {}
void SuspendAutoWalk() {}
void UpdateAutoWalkOffer() {}
bool StepAutoWalk() { return false; }
void RunResumeAutoWalkPrompt() {}
