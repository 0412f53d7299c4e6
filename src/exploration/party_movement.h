// Party movement: steps, strafes, turns, the probes that let a smooth 2D slide start, and door opening.
#pragma once

#include <cstdint>

// Steps through the cell's sides; `immediate` moves at once even in 3D.
void StepPartyForward(uint8_t ignoreDoors, uint8_t immediate);
void StepPartyBack(uint8_t immediate);
void StepPartyLeft(uint8_t immediate);
void StepPartyRight(uint8_t immediate);
void TurnPartyLeft();
void TurnPartyRight();

// True when the step would move the party without opening anything; they change nothing.
bool CanStepForward();
bool CanStepBack();
bool CanStepLeft();
bool CanStepRight();

// The effects after a step attempt; a shake direction below 0 means no shake.
void CompletePartyStep(uint8_t moved, uint8_t boatMessage, int32_t shakeDirection);
void StartViewShake(int32_t direction);
// Once per exploration frame.
void AdvanceDoorAnimations();
void DrainSwimmingStamina();
void RevealAutomapAroundParty();
