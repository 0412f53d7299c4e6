// Auto-Walk: walking the party along a path found on the automap (stand-ins until the automap exists).
#pragma once

bool IsAutoWalking();
// Ends the walk and clears the status line.
void CancelAutoWalk();
// Keeps a running walk for the "Resume auto-walk?" offer, then ends it.
void SuspendAutoWalk();
// Shows the "Resume auto-walk?" prompt when a suspended walk is on offer.
void UpdateAutoWalkOffer();
// One frame of the walk; true when the frame ends here without drawing.
bool StepAutoWalk();
void RunResumeAutoWalkPrompt();
