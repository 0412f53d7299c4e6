// Stand-in moves: the party moves at once within the grid, walls and doors aside.
#include "exploration/party_movement.h"

#include "world/world_state.h"

namespace {

void MoveInDirection(uint8_t direction) {
    int32_t x = 0;
    int32_t y = 0;
    if (!GetCellAhead(gWorld.x, gWorld.y, direction, &x, &y)) return;
    if (x < 0 || x > 298 || y < 0 || y > 298) return;
    gWorld.x = x;
    gWorld.y = y;
    gWorld.stepToggle ^= 1;
}

}  // namespace

void StepPartyForward(uint8_t, uint8_t) { MoveInDirection(gWorld.facing); }
void StepPartyBack(uint8_t) { MoveInDirection(static_cast<uint8_t>((gWorld.facing + 2) % 4)); }
void StepPartyLeft(uint8_t) { MoveInDirection(static_cast<uint8_t>((gWorld.facing + 3) % 4)); }
void StepPartyRight(uint8_t) { MoveInDirection(static_cast<uint8_t>((gWorld.facing + 1) % 4)); }

void TurnPartyLeft() {
    gWorld.facing = static_cast<uint8_t>((gWorld.facing + 3) % 4);
    gWorld.stepToggle ^= 1;
}

void TurnPartyRight() {
    gWorld.facing = static_cast<uint8_t>((gWorld.facing + 1) % 4);
    gWorld.stepToggle ^= 1;
}

bool CanStepForward() { return true; }
bool CanStepBack() { return true; }
bool CanStepLeft() { return true; }
bool CanStepRight() { return true; }

void CompletePartyStep(uint8_t, uint8_t, int32_t) {}
void StartViewShake(int32_t) {}
void AdvanceDoorAnimations() {}
void DrainSwimmingStamina() {}
void RevealAutomapAroundParty() {}
