// The one entry for a step, strafe or turn asked for by the player.
#include "exploration/move_with_slide.h"

#include "core/view_camera.h"
#include "exploration/party_movement.h"
#include "exploration/view_motion.h"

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

bool MovePartyWithSlide(PartyMove move) {
    static constexpr int32_t kSlides[] = {SLIDE_FORWARD, SLIDE_BACK, SLIDE_STRAFE_LEFT, SLIDE_STRAFE_RIGHT,
                                          SLIDE_TURN_LEFT, SLIDE_TURN_RIGHT};
    if (move < sizeof kSlides / sizeof kSlides[0] && TryStartViewSlide(kSlides[move])) return true;
    MovePartyAtOnce(move);  // a bump, a door or the boat is handled without a slide
    return false;
}
