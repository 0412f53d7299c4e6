// The one entry for a step, strafe or turn asked for by the player.
#include "exploration/move_with_slide.h"

#include "exploration/party_movement.h"

void MovePartyAtOnce(PartyMove move) {
    switch (move) {
        case PARTY_MOVE_FORWARD: StepPartyForward(0, 0); break;
        case PARTY_MOVE_BACK: StepPartyBack(0); break;
        case PARTY_MOVE_STRAFE_LEFT: StepPartyLeft(0); break;
        case PARTY_MOVE_STRAFE_RIGHT: StepPartyRight(0); break;
        case PARTY_MOVE_TURN_LEFT: TurnPartyLeft(); break;
        case PARTY_MOVE_TURN_RIGHT: TurnPartyRight(); break;
    }
}

// No slide runs yet: every move is made at once.
bool MovePartyWithSlide(PartyMove move) {
    MovePartyAtOnce(move);
    return false;
}
