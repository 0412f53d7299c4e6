// Party movement: steps, strafes, turns, the probes that let a smooth 2D slide start, door opening, the
// effects of a completed step and placing the party on a map.
#pragma once

#include <cstdint>

inline constexpr int32_t kBumpSound = 24;
inline constexpr int32_t kViewShakeFrames = 6;

// Set by every completed step; the cell triggers run one NPC check for it and clear it.
extern uint8_t gNpcCheckRequested;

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
// Starts the 6-frame shake in that direction (0 forward, 1 back, 2 left, 3 right) unless one runs.
void StartViewShake(int32_t direction);
// Once per exploration frame.
void AdvanceDoorAnimations();
void DrainSwimmingStamina();
void RevealAutomapAroundParty();

// Puts the party on a map cell, facing 0..3 or -1 to keep the facing, stops any glide, turn or slide and
// reveals around it. False, changing nothing, for an unknown map, x or y outside 0..298 or another facing.
bool PlacePartyAt(int32_t mapId, int32_t x, int32_t y, int32_t facing);
