// The one entry for a step, strafe or turn asked for by the player.
#pragma once

#include <cstdint>

enum PartyMove : uint8_t {
    PARTY_MOVE_FORWARD,
    PARTY_MOVE_BACK,
    PARTY_MOVE_STRAFE_LEFT,
    PARTY_MOVE_STRAFE_RIGHT,
    PARTY_MOVE_TURN_LEFT,
    PARTY_MOVE_TURN_RIGHT,
};

// Starts the smooth-2D slide of the move when it may run; otherwise makes the move at once. True when a
// slide started.
bool MovePartyWithSlide(PartyMove move);
// The move at once, without a slide.
void MovePartyAtOnce(PartyMove move);
